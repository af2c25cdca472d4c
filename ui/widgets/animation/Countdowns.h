#pragma once
// Count-downs in panels: a label counting whole seconds down on the real-time clock, a short
// count of ticks pulsing the object's scale on game time, and a running timer in hours,
// minutes and seconds on the scaled frame time. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

// Counts down from m_time whole seconds of unscaled time since the start (truncated toward
// zero), redrawing the label when the whole number changes. Once the remaining time reaches
// -1 s it shows 0 and sends EEventKey::OnTimeCountDownEnd with m_sendMsg, once per start.
// Without a text element on its object it disables itself.
class UITimeCountDown : public engine::Cloneable<UITimeCountDown> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.UITimeCountDown";
  enum class ETimeType : int32_t { SS = 0, MM_SS = 1, HH_MM_SS = 2, DD_HH_MM_SS = 3, DD_HH = 4, max = 5 };
  static constexpr std::array<int32_t, 4> Format_Carry = {1, 60, 3600, 86400};

  engine::Ref<engine::Text> m_uiLabel;
  ETimeType m_timeType = ETimeType::SS;
  float m_time = 0;
  float m_beginTime = 0;
  int32_t m_nTime = -1;
  std::string m_foretext, m_backtext;
  // A format with {0} to {3} for the fields; when set it replaces the fore and back texts.
  std::optional<std::string> m_bottomText;
  std::string m_sendMsg;
  bool misDoubleshow = false;
  bool mIsCountOver = false;

  UITimeCountDown() = default;
  // A copy counts nothing until started.
  UITimeCountDown(const UITimeCountDown& other) : Cloneable(other) {}

  void SetTime(ETimeType type, float time, const std::string& sendMsg, const std::string& txt1, const std::string& txt2,
               bool isDoubleshow);
  // The same with the format text txt and no fore or back text.
  void SetTime1(ETimeType type, float time, const std::string& txt, const std::string& sendMsg, bool isDoubleshow);
  // The whole seconds shown last; -1 before the first display after a start.
  [[nodiscard]] int32_t GetTime() const;
  // The label for t seconds in the current layout.
  [[nodiscard]] std::string FormatLabel(int32_t t) const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

// countdownNum ticks of scaleTime seconds of game time: each calls OnExecuteCallBack with the
// object's transform and the ticks left (n, n - 1, ..., 1) while the scale grows from
// beginScale to targetScale; when the last tick's time is over, OnEndCallBack gets the
// transform and 0. A new start stops the earlier one, so only its end is reported.
class NewCountdownText : public engine::Cloneable<NewCountdownText, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewCountdownText";
  using CountdownCallBack = engine::Delegate<engine::Transform*, int32_t>;

  engine::Event<engine::Transform*, int32_t> OnExecuteCallBack;
  engine::Event<engine::Transform*, int32_t> OnEndCallBack;
  int32_t mCountdownCount = 0;
  float mTargetScale = 1;
  float mScaleTime = 1;

  NewCountdownText() = default;
  NewCountdownText(const NewCountdownText& other) : Cloneable(other) {}

  // Stops the ticks of an earlier start.
  void Init() override;
  void StartCountdown(int32_t countdownNum, float beginScale, float targetScale, float scaleTime,
                      CountdownCallBack executeCallBack, CountdownCallBack endCallBack);

 protected:
  void OnDestroyed() override;

 private:
  engine::Routine Tick();
  void Stop();
  engine::Routine m_tick;
  std::shared_ptr<engine::Sequence> m_sequence;
};

// A timer shown as "hh:mm:ss" (total hours) in `text`, counting up (add) or down with the
// scaled frame time from SetInfo on; counting down, it hides `root` once below 0 (and goes on).
class NewCutDown : public engine::Cloneable<NewCutDown> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewCutDown";

  engine::Ref<engine::SceneObject> text;
  engine::Ref<engine::SceneObject> root;
  float time = 0;
  bool add = true;
  bool start = false;

  NewCutDown() = default;
  NewCutDown(const NewCutDown& other) : Cloneable(other) {}

  void SetInfo(engine::SceneObject* _root, engine::SceneObject* _text, int32_t _time, bool _add);

 protected:
  void OnUpdate() override;
};

}  // namespace yarv::YarvGame::UI
