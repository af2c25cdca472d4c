#pragma once
// The quick-time event node and the two enter conditions that branch a stage on QTE grades.
// The node asks the fight's QTE layer for a QTE on the event bus when it enters and stops it when
// it exits; the layer announces the grade (EEventKey::BattleUIEvent_PlayPerformance [grade];
// EEventKey::BattleTimeLineEvent_PlayPerformance [grade, QTE id]). The conditions listen from the
// creation of their object to its destruction, across plays of their stage.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "containers/BestList.h"
#include "fightview/ActorTasks.h"
#include "fightview/QuickTimeEventDefine.h"
#include "fightview/RunTimeNode.h"
#include "fightview/TimeLineCondition.h"

namespace yarv {

// A grading window of an authored node: {"from": f, "to": t, "withHead": b, "withTail": b}.
struct NodeTimeGap : MathLib::TimeGap {
  NodeTimeGap() = default;
  NodeTimeGap(const MathLib::TimeGap& gap) : MathLib::TimeGap(gap) {}
  static bool FromJson(const engine::JsonValue& j, NodeTimeGap& out, std::string& error);
  static engine::JsonValue ToJson(const NodeTimeGap& gap);
  // A gap unlike `current` in every member, in the form above.
  static engine::JsonValue TemplateSample(const NodeTimeGap& current);
};

class QTETask : public RunTimeNode {
 public:
  static constexpr std::string_view kTypeName = "QTETask";
  using QuickTimeEventType = QuickTimeEventDefine::QuickTimeEventType;
  using QTEHappenTimeType = QuickTimeEventDefine::QTEHappenTimeType;
  using TimeGapSetting = QuickTimeEventDefine::TimeGapSetting;

  // After the base entry: isPlaying, and EEventKey::BattleUIEvent_StartQTE with [qteType,
  // qteHappenType, playTime, offsetPosition (a boxed Vec3), baseAngle, the windows (a boxed
  // shared TimeGapSetting), effectedByTimeScale, ID, clickCount for QTE_Time_Limit_Click else 1].
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  // The base exit; a playing QTE is stopped (EEventKey::BattleUIEvent_StopQTE [ID]).
  void Exit() override;
  // A new window set from the two lists, index by index while both have the index (a repeated
  // grade takes the later window); empty grade lists take the kind's defaults first.
  std::shared_ptr<TimeGapSetting> GenDict();
  // Both lists become copies of the kind's default set (the tap set for a kind without one).
  void InitQTETrigger();

  static constexpr auto JsonFields() {
    return std::tuple_cat(
        RunTimeNode::BaseJsonFields(),
        std::make_tuple(engine::JsonField("qteType", &QTETask::qteType),
                        engine::JsonField("qteHappenType", &QTETask::qteHappenType),
                        engine::JsonField("offsetPosition", &QTETask::offsetPosition),
                        engine::JsonField("baseAngle", &QTETask::baseAngle),
                        engine::JsonField("effectedByTimeScale", &QTETask::effectedByTimeScale),
                        engine::JsonField("performanceEvaluate", &QTETask::performanceEvaluate),
                        engine::JsonField("performanceEvaluate_Time", &QTETask::performanceEvaluate_Time),
                        engine::JsonField("clickCount", &QTETask::clickCount)));
  }

  QuickTimeEventType qteType = QuickTimeEventType::PlayerAttack;
  QTEHappenTimeType qteHappenType = QTEHappenTimeType::PlayerAttack;
  NodeVec3 offsetPosition;
  float baseAngle = 0;
  bool effectedByTimeScale = false;
  std::vector<PerformanceType> performanceEvaluate;
  std::vector<NodeTimeGap> performanceEvaluate_Time;
  int32_t clickCount = 1;
  bool isPlaying = false;
};

// Met when the last grade announced since the condition was created equals enterQteResault.
class QTEResaultCondition : public TimeLineCondition {
 public:
  static constexpr std::string_view kTypeName = "QTEResaultCondition";

  void Init() override;
  void UnInit() override;
  void PerformanceChanged(Values values);
  bool Enterable(TimeLineTask* task) override;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("enterQteResault", &QTEResaultCondition::enterQteResault));
  }

  PerformanceType enterQteResault = PerformanceType::Performance_Good;
  std::optional<PerformanceType> m_lastQteResault;

 private:
  bool m_registered = false;
};

// Met when the grades of the QTEs started since the condition was created match its entries,
// entry i against the i-th QTE; false while a tested QTE has no grade yet.
class QTEResaultConditionMulti : public TimeLineCondition {
 public:
  static constexpr std::string_view kTypeName = "QTEResaultConditionMulti";
  enum class CheckType : int32_t { Equals = 0, NotEquals = 1 };

  struct QteData {
    static constexpr std::string_view kTypeName = "QTEResaultConditionMulti.QteData";
    PerformanceType enterQteResault = PerformanceType::Performance_Good;
    CheckType checkType = CheckType::Equals;
    bool doCheck = true;
    // True when doCheck is off; else by checkType (any other value fails).
    bool Check(PerformanceType grade) const;
    static constexpr auto JsonFields() {
      return std::make_tuple(engine::JsonField("enterQteResault", &QteData::enterQteResault),
                             engine::JsonField("checkType", &QteData::checkType),
                             engine::JsonField("doCheck", &QteData::doCheck));
    }
  };

  void Init() override;
  void UnInit() override;
  bool Enterable(TimeLineTask* task) override;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("enterQteResaults", &QTEResaultConditionMulti::enterQteResaults));
  }

  std::vector<QteData> enterQteResaults;
  std::unique_ptr<QuickTimeEventDefine::QuickTimeEventTriggerListener> m_qteListener;
  // Shared by every instance; valid only during one Enterable call.
  static Container::BestList<int32_t>& ms_tempChcekLsit();
};

}  // namespace yarv
