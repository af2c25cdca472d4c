/*
 * Runs three independent timers. The label timer compares the clock with its start time each
 * frame, so slow frames cause no drift; the pulse pairs a looping scale sequence with a routine
 * that reports the ticks, and the sequence's completion ends both; the running timer adds or
 * subtracts the frame step. Each is set going by its own start call, and starting again replaces
 * the earlier run's state.
 */
#include "ui/widgets/animation/Countdowns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "frame/EventCenter.h"
#include "session/ServerTimeManager.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TYPE(UITimeCountDown);
YARV_REGISTER_TYPE(NewCountdownText);
YARV_REGISTER_TYPE(NewCutDown);

// ---- UITimeCountDown ----

namespace {
float RealTime(const engine::Component& c) { return static_cast<float>(c.Object()->GetEngine().Time().unscaledTime); }
}  // namespace

void UITimeCountDown::OnCreate() {
  YARV_HOTFIX_VOID("UITimeCountDown.OnCreate", this);
  m_uiLabel = engine::Ref<engine::Text>(Object()->GetComponent<engine::Text>());
  if (!m_uiLabel) {
    SetEnabled(false);
    return;
  }
  m_uiLabel->SetText(std::string());
}

void UITimeCountDown::SetTime(ETimeType type, float time, const std::string& sendMsg, const std::string& txt1,
                              const std::string& txt2, bool isDoubleshow) {
  YARV_HOTFIX_VOID("UITimeCountDown.SetTime", this, type, time, sendMsg, txt1, txt2, isDoubleshow);
  m_timeType = type;
  m_time = time;
  m_foretext = txt1;
  m_backtext = txt2;
  m_sendMsg = sendMsg;
  misDoubleshow = isDoubleshow;
  m_beginTime = RealTime(*this);
  mIsCountOver = false;
  // No displayed value is negative, so -1 forces the next update to draw even if the new count
  // shows the same number.
  m_nTime = -1;
}

void UITimeCountDown::SetTime1(ETimeType type, float time, const std::string& txt, const std::string& sendMsg,
                               bool isDoubleshow) {
  YARV_HOTFIX_VOID("UITimeCountDown.SetTime1", this, type, time, txt, sendMsg, isDoubleshow);
  m_bottomText = txt;
  // SetTime overwrites the message with an empty string, so the real one is stored after it.
  SetTime(type, time, std::string(), std::string(), std::string(), isDoubleshow);
  misDoubleshow = isDoubleshow;
  m_sendMsg = sendMsg;
}

int32_t UITimeCountDown::GetTime() const {
  YARV_HOTFIX("UITimeCountDown.GetTime", this);
  return m_nTime;
}

std::string UITimeCountDown::FormatLabel(int32_t t) const {
  YARV_HOTFIX("UITimeCountDown.FormatLabel", this, t);
  std::vector<int32_t> fields;
  const int32_t layout = static_cast<int32_t>(m_timeType);
  // DD_HH has no place in Format_Carry, whose index doubles as the layout number. Hours are its
  // last field and the rest is dropped: 90000 s gives 1 and 1.
  if (m_timeType == ETimeType::DD_HH) {
    for (const int32_t carry : {86400, 3600}) {
      fields.push_back(t / carry);
      t %= carry;
    }
  } else if (layout >= 0 && layout <= 3) {
    // From the largest unit down, each taking the remainder of the one before. 3725 s gives 1, 2,
    // 5 for HH_MM_SS but 62, 5 for MM_SS, as the first field isn't capped.
    for (int32_t l = layout; l >= 0; --l) {
      fields.push_back(t / Format_Carry[static_cast<size_t>(l)]);
      t %= Format_Carry[static_cast<size_t>(l)];
    }
  }
  std::vector<std::string> texts;
  for (const int32_t f : fields) texts.push_back(misDoubleshow ? Format("{0:D2}", f) : std::to_string(f));
  // The format may name {0} to {3} whatever the layout, so absent fields are passed as empty
  // strings.
  if (m_bottomText) {
    while (texts.size() < 4) texts.emplace_back();
    return Format(*m_bottomText, texts[0], texts[1], texts[2], texts[3]);
  }
  std::string label = m_foretext;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) label += ':';
    label += texts[i];
  }
  return label + m_backtext;
}

void UITimeCountDown::OnUpdate() {
  YARV_HOTFIX_VOID("UITimeCountDown.OnUpdate", this);
  if (mIsCountOver) return;
  const double left = static_cast<double>(m_time) - (static_cast<double>(RealTime(*this)) - m_beginTime);
  // Truncation keeps 0 on display until a whole second past the end: with m_time 10, 10.5 s in
  // gives -0.5 and so 0, and 11 s in gives -1 and ends the count. The clamp comes before the cast
  // because converting an out-of-range double to int32_t is undefined.
  int32_t t = std::isfinite(left) ? static_cast<int32_t>(std::clamp(std::trunc(left), -2147483648.0, 2147483647.0)) : 0;
  if (t < 0) {
    // Set before the notification, so a listener that calls SetTime can clear it and start the
    // next count.
    mIsCountOver = true;
    EventCenter::Instance()->SendNotify(EEventKey::OnTimeCountDownEnd, {Value(m_sendMsg)});
    t = 0;
  }
  if (t == m_nTime) return;
  m_nTime = t;
  if (engine::Text* label = m_uiLabel.get()) label->SetText(FormatLabel(t));
}

// ---- NewCountdownText ----

void NewCountdownText::Init() {
  YARV_HOTFIX_VOID("NewCountdownText.Init", this);
  BaseNewComponent::Init();
  if (m_tick) Object()->GetEngine().Routines().Stop(m_tick);
  m_tick = engine::Routine();
}

void NewCountdownText::Stop() {
  YARV_HOTFIX_VOID("NewCountdownText.Stop", this);
  if (m_tick) Object()->GetEngine().Routines().Stop(m_tick);
  m_tick = engine::Routine();
  if (m_sequence) m_sequence->Kill();
  m_sequence.reset();
}

void NewCountdownText::StartCountdown(int32_t countdownNum, float beginScale, float targetScale, float scaleTime,
                                      CountdownCallBack executeCallBack, CountdownCallBack endCallBack) {
  YARV_HOTFIX_VOID("NewCountdownText.StartCountdown", this, countdownNum, beginScale, targetScale, scaleTime);
  Stop();
  // Only this start's callbacks are kept; those of an earlier start are dropped.
  OnExecuteCallBack.Clear();
  OnExecuteCallBack.Add(executeCallBack);
  OnEndCallBack.Clear();
  OnEndCallBack.Add(endCallBack);
  mCountdownCount = countdownNum;
  mTargetScale = targetScale;
  mScaleTime = scaleTime;
  engine::Transform* tf = GetTransform();
  tf->SetLocalScale({beginScale, beginScale, beginScale});
  m_sequence = engine::TweenRunner::Of(Object()->GetEngine()).MakeSequence();
  if (auto scale = engine::DOScale(tf, {targetScale, targetScale, targetScale}, scaleTime)) m_sequence->Append(scale);
  m_sequence->SetLoops(countdownNum, engine::LoopType::Restart);
  // The completion may be called after the component is gone, so it holds a Ref and checks it.
  engine::Ref<NewCountdownText> self(this);
  m_sequence->OnComplete([self] {
    NewCountdownText* me = self.get();
    if (!me) return;
    // Every tick's time is over: the end sees no tick left, whichever ran first this frame.
    if (me->m_tick) me->Object()->GetEngine().Routines().Stop(me->m_tick);
    me->m_tick = engine::Routine();
    // State is cleared before the call, so an end callback that starts a new countdown doesn't
    // have it wiped on return.
    me->m_sequence.reset();
    me->mCountdownCount = 0;
    me->OnEndCallBack.Invoke(me->GetTransform(), me->mCountdownCount);
  });
  m_tick = Object()->GetEngine().Routines().Start(this, Tick());
}

engine::Routine NewCountdownText::Tick() {
  // The bound is copied because the loop lowers the count: checked against the live value, 3 ticks
  // would stop after 2.
  const int32_t n = mCountdownCount;
  for (int32_t i = 0; i < n; ++i) {
    OnExecuteCallBack.Invoke(GetTransform(), mCountdownCount);
    co_yield engine::WaitForSeconds{mScaleTime};
    --mCountdownCount;
  }
}

void NewCountdownText::OnDestroyed() {
  YARV_HOTFIX_VOID("NewCountdownText.OnDestroyed", this);
  if (m_sequence) m_sequence->Kill();
  m_sequence.reset();
}

// ---- NewCutDown ----

void NewCutDown::SetInfo(engine::SceneObject* _root, engine::SceneObject* _text, int32_t _time, bool _add) {
  YARV_HOTFIX_VOID("NewCutDown.SetInfo", this, _root, _text, _time, _add);
  root = engine::Ref<engine::SceneObject>(_root);
  text = engine::Ref<engine::SceneObject>(_text);
  time = static_cast<float>(_time);
  add = _add;
  start = true;
}

void NewCutDown::OnUpdate() {
  YARV_HOTFIX_VOID("NewCutDown.OnUpdate", this);
  if (!start) return;
  const float step = ServerTimeManager::GetOneSecond();
  time = add ? time + step : time - step;
  if (engine::SceneObject* t = text.get()) UIComponents::SetUIText(t->GetTransform(), ServerTimeManager::FormatTime(time, "hh"));
  // Strictly below 0, so a timer standing at exactly 0 still shows its root.
  if (!add && time < 0)
    if (engine::SceneObject* r = root.get()) r->SetActive(false);
}

}  // namespace yarv::YarvGame::UI
