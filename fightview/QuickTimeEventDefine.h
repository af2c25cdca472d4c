#pragma once
// The quick-time event vocabulary that fights and runner modes share: the grade, the kinds, the
// moments, the results and the swipe directions; the grading windows (time intervals keyed by
// grade, tried in insertion order) with the default sets, and the listener that follows the QTEs
// of one performance on the event bus.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "containers/BestList.h"
#include "containers/Dictionary.h"
#include "containers/MathLib.h"
#include "core/Value.h"
#include "fight/FightTypes.h"

namespace yarv {

class QuickTimeEventDefine {
 public:
  static constexpr std::string_view kTypeName = "QuickTimeEventDefine";

  enum class EDirection : int32_t { None = 0, Left = 1, Right = 2, Forward = 4, Backward = 8 };
  enum class EQuickTimeEventResult : int32_t { QTE_None = -1, QTE_Faild = 0, QTE_Good = 1, QTE_Great = 2, QTE_Perfect = 3 };
  enum class QuickTimeEventType : int32_t {
    QTE_None = 0,
    QTE_Once_Click_Time = 1,
    QTE_Once_Click_Distance = 2,
    QTE_Time_Limit_Click = 3,
    QTE_Finger_Slide = 4,
    PlayerAttack = 5,
    PlayerDoge = 6,
    QTE_Count = 7,
  };
  enum class QTEHappenTimeType : int32_t { PlayerAttack = 0, PlayerDoge = 1, PlayerRetaliation = 2, QTEHTP_Count = 3 };

  // Grade windows in seconds, tried in insertion order. The default sets are shared: copy a
  // window (TimeGap::Copy) before changing it.
  using TimeGapSetting = Container::Dictionary<PerformanceType, std::shared_ptr<MathLib::TimeGap>>;

  static constexpr float PERFECT_LINE = 0.5f;

  // A tap: bad [0, 0.1), good [0.1, 0.5), great [0.5, 0.8), perfect [0.8, 1.0].
  static const std::shared_ptr<TimeGapSetting>& DefaultTimeGapSetting1();
  // A swipe: perfect [0, 0.3), great [0.3, 0.5).
  static const std::shared_ptr<TimeGapSetting>& DefaultTimeGapSetting2();
  // PlayerAttack: the tap set; QTE_Finger_Slide: the swipe set; no other kind.
  using TriggerSettingMap = Container::Dictionary<QuickTimeEventType, std::shared_ptr<TimeGapSetting>>;
  static const TriggerSettingMap& DefaultQTETriggerSetting();

  // True, with the grade of the first window holding the time; false (performance untouched)
  // when none does or the set is null.
  static bool EvaluatePerformance(const TimeGapSetting* setting, float time, PerformanceType& performance);
  // The grade of an elapsed time against the kind's default set; Performance_Bad outside every
  // window and for a kind without a set.
  static PerformanceType EvaluatePerforamance(QuickTimeEventType type, float elapsedTime);
  // The middle of the grade's window; -1 without a set or a window for the grade.
  static float EvaluateTriggerTime(const TimeGapSetting* setting, PerformanceType performance);

  // What the tutorial forces on the next QTE.
  class QTEGuideStatusInfo {
   public:
    QTEGuideStatusInfo(std::string key, int32_t resultType) : _QTEListenKey(std::move(key)), _QTEResultType(resultType) {}
    std::string _QTEListenKey;  // "BattleQTEStart" or "OnMonsterDodgeQTEStart"
    int32_t _QTEResultType;     // a PerformanceType value
  };

  // Follows QTE starts (EEventKey::BattleUIEvent_StartQTE, the ID at position 7) and grades
  // (EEventKey::BattleTimeLineEvent_PlayPerformance: grade, ID) on the event bus from its
  // construction until UnRegister or its first Dispose; its destruction unregisters too. The
  // callbacks belong to the caller and may be empty.
  class QuickTimeEventTriggerListener {
   public:
    static constexpr std::string_view kTypeName = "QuickTimeEventDefine.QuickTimeEventTriggerListener";
    using TriggeredCallBack = std::function<void(int32_t, PerformanceType)>;
    using FinalCallBack = std::function<void(const std::vector<PerformanceType>&)>;

    QuickTimeEventTriggerListener();
    QuickTimeEventTriggerListener(TriggeredCallBack triggered, FinalCallBack final);
    QuickTimeEventTriggerListener(const QuickTimeEventTriggerListener&) = delete;
    QuickTimeEventTriggerListener& operator=(const QuickTimeEventTriggerListener&) = delete;
    virtual ~QuickTimeEventTriggerListener();

    using StartedList = Container::BestList<int32_t>;
    using GradeMap = Container::Dictionary<int32_t, PerformanceType>;

    // Replaces both callbacks; returns the listener.
    QuickTimeEventTriggerListener* Set(TriggeredCallBack triggered, FinalCallBack final);
    void Register();
    void UnRegister();
    void ListenStartQTE(Values values);
    void PerformanceChanged(Values values);
    // Once per Set: the last grade of every started QTE in start order (Performance_Bad for one
    // without a grade), or an empty list when no grade came at all. Nothing without a callback.
    void CallFinal();
    // Forgets the started QTEs, the grades and both callbacks; the handlers stay registered.
    void ClearData();
    const StartedList& listener() const;
    const GradeMap& lastQteResault() const;
    void Dispose();
    virtual void Dispose(bool disposing);

   private:
    StartedList m_listener;
    GradeMap m_lastQteResault;
    TriggeredCallBack m_triggeredCallBack;
    FinalCallBack m_finalCallBack;
    bool _isDisposed = false;
    int32_t m_registrations = 0;  // handler pairs on the bus, taken off on destruction
  };
};

}  // namespace yarv
