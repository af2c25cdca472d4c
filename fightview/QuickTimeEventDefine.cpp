/*
 * Grades quick-time events by elapsed time and keeps track of which ones started and how each
 * ended. The default window sets are built on first use and then shared; a grading call picks the
 * set for its kind and returns the grade of the first window that holds the time. The listener
 * joins two bus events by ID: a start appends the ID to a list, and a grade is stored under the ID
 * if the list has it. CallFinal then walks that list to hand out the grades in start order. Each
 * Register needs its own UnRegister, and the destructor takes off whatever pairs are left.
 */
#include "fightview/QuickTimeEventDefine.h"

#include "containers/InterHelper.h"
#include "core/HotFix.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"

namespace yarv {

YARV_REGISTER_TYPE(QuickTimeEventDefine);

namespace {
using Setting = QuickTimeEventDefine::TimeGapSetting;

// The head is included in each window, so neighbours meet without a gap or an overlap when the
// earlier one leaves its tail out: 0.1 belongs to good [0.1, 0.5), not to bad [0, 0.1).
std::shared_ptr<MathLib::TimeGap> Gap(float from, float to, bool withTail) {
  auto gap = std::make_shared<MathLib::TimeGap>();
  gap->from = from;
  gap->to = to;
  gap->withHead = true;
  gap->withTail = withTail;
  return gap;
}

using Listener = QuickTimeEventDefine::QuickTimeEventTriggerListener;
// Register and UnRegister each build the handler anew, so both must name the same method and the
// same object for the bus to pair them up.
template <void (Listener::*Method)(Values)>
EventCenter::EventHandler Handler(Listener* l) {
  return EventCenter::EventHandler::Bind<Method>(l);
}
}  // namespace

const std::shared_ptr<Setting>& QuickTimeEventDefine::DefaultTimeGapSetting1() {
  YARV_HOTFIX_AS(const std::shared_ptr<Setting>&, "QuickTimeEventDefine.DefaultTimeGapSetting1");
  static const std::shared_ptr<Setting> set = [] {
    auto s = std::make_shared<Setting>();
    s->Add(PerformanceType::Performance_Bad, Gap(0, 0.1f, false));
    s->Add(PerformanceType::Performance_Good, Gap(0.1f, 0.5f, false));
    s->Add(PerformanceType::Performance_Great, Gap(0.5f, 0.8f, false));
    // The last window includes its tail, so exactly 1.0 is still perfect. A later time falls in no
    // window.
    s->Add(PerformanceType::Performance_Perfect, Gap(0.8f, 1.0f, true));
    return s;
  }();
  return set;
}

const std::shared_ptr<Setting>& QuickTimeEventDefine::DefaultTimeGapSetting2() {
  YARV_HOTFIX_AS(const std::shared_ptr<Setting>&, "QuickTimeEventDefine.DefaultTimeGapSetting2");
  static const std::shared_ptr<Setting> set = [] {
    auto s = std::make_shared<Setting>();
    // Here the earliest time is the best one, the reverse of the tap set. There is no bad window:
    // from 0.5 on nothing matches and the caller's own fallback decides.
    s->Add(PerformanceType::Performance_Perfect, Gap(0, 0.3f, false));
    s->Add(PerformanceType::Performance_Great, Gap(0.3f, 0.5f, false));
    return s;
  }();
  return set;
}

const QuickTimeEventDefine::TriggerSettingMap& QuickTimeEventDefine::DefaultQTETriggerSetting() {
  using Map = TriggerSettingMap;
  YARV_HOTFIX_AS(const Map&, "QuickTimeEventDefine.DefaultQTETriggerSetting");
  static const Map map = [] {
    Map m;
    // The map holds the same shared sets that the two functions return, not copies, so a change
    // made through either is seen by both.
    m.Add(QuickTimeEventType::PlayerAttack, DefaultTimeGapSetting1());
    m.Add(QuickTimeEventType::QTE_Finger_Slide, DefaultTimeGapSetting2());
    return m;
  }();
  return map;
}

bool QuickTimeEventDefine::EvaluatePerformance(const TimeGapSetting* setting, float time, PerformanceType& performance) {
  YARV_HOTFIX("QuickTimeEventDefine.EvaluatePerformance", setting, time, performance);
  if (!setting) return false;
  for (int32_t i = 0; i < setting->Count(); ++i) {
    std::shared_ptr<MathLib::TimeGap> gap;
    // A grade stored with a null window is skipped, and the search goes on with the next one.
    if (!setting->TryGetElement(i, gap) || !gap) continue;
    if (gap->Contains(time)) {
      // The window's index is also the index of its key. With the tap set, 0.5 misses good, whose
      // tail is open, and returns great.
      performance = setting->Keys()[i];
      return true;
    }
  }
  return false;
}

PerformanceType QuickTimeEventDefine::EvaluatePerforamance(QuickTimeEventType type, float elapsedTime) {
  YARV_HOTFIX("QuickTimeEventDefine.EvaluatePerforamance", type, elapsedTime);
  // This start value is the answer for every miss, since EvaluatePerformance leaves it alone when
  // it returns false. PlayerDoge has no set and so grades bad at any time; a QTE_Finger_Slide
  // grades great at 0.4 and bad at 0.6.
  PerformanceType grade = PerformanceType::Performance_Bad;
  std::shared_ptr<Setting> setting;
  (void)DefaultQTETriggerSetting().TryGetValue(type, setting);
  EvaluatePerformance(setting.get(), elapsedTime, grade);
  return grade;
}

float QuickTimeEventDefine::EvaluateTriggerTime(const TimeGapSetting* setting, PerformanceType performance) {
  YARV_HOTFIX("QuickTimeEventDefine.EvaluateTriggerTime", setting, performance);
  std::shared_ptr<MathLib::TimeGap> gap;
  if (!setting || !setting->TryGetValue(performance, gap) || !gap) return -1;
  // For great in the tap set this is 0.5 + 0.3 * 0.5 = 0.65.
  return gap->from + (gap->to - gap->from) * 0.5f;
}

// ---- the listener ----

Listener::QuickTimeEventTriggerListener() { Register(); }

Listener::QuickTimeEventTriggerListener(TriggeredCallBack triggered, FinalCallBack final) {
  Register();
  Set(std::move(triggered), std::move(final));
}

// Loops over the count instead of calling UnRegister, which takes off one pair per call, so
// repeated Register calls are covered too.
Listener::~QuickTimeEventTriggerListener() {
  // The bus holds plain pointers to this listener: none may outlive it.
  if (m_registrations > 0 && EventCenter::Inited())
    if (EventCenter* bus = EventCenter::Instance())
      for (; m_registrations > 0; --m_registrations) {
        bus->UnRegister(EEventKey::BattleTimeLineEvent_PlayPerformance, Handler<&Listener::PerformanceChanged>(this));
        bus->UnRegister(EEventKey::BattleUIEvent_StartQTE, Handler<&Listener::ListenStartQTE>(this));
      }
}

// Keeps the started IDs and grades. To begin a new round call ClearData first and Set second,
// because ClearData drops the callbacks as well.
Listener* Listener::Set(TriggeredCallBack triggered, FinalCallBack final) {
  YARV_HOTFIX_AS(Listener*, "QuickTimeEventTriggerListener.Set", this, triggered, final);
  m_triggeredCallBack = std::move(triggered);
  m_finalCallBack = std::move(final);
  return this;
}

void Listener::Register() {
  YARV_HOTFIX_VOID("QuickTimeEventTriggerListener.Register", this);
  EventCenter* bus = EventCenter::Instance();
  // Without a bus nothing is counted, and the listener hears nothing until Register is called
  // again with one present.
  if (!bus) return;
  bus->Register(EEventKey::BattleUIEvent_StartQTE, Handler<&Listener::ListenStartQTE>(this));
  bus->Register(EEventKey::BattleTimeLineEvent_PlayPerformance, Handler<&Listener::PerformanceChanged>(this));
  ++m_registrations;
}

void Listener::UnRegister() {
  YARV_HOTFIX_VOID("QuickTimeEventTriggerListener.UnRegister", this);
  if (!EventCenter::Inited()) return;
  EventCenter* bus = EventCenter::Instance();
  if (!bus) return;
  bus->UnRegister(EEventKey::BattleTimeLineEvent_PlayPerformance, Handler<&Listener::PerformanceChanged>(this));
  bus->UnRegister(EEventKey::BattleUIEvent_StartQTE, Handler<&Listener::ListenStartQTE>(this));
  // The test keeps the count from going below zero when UnRegister is called without a matching
  // Register.
  if (m_registrations > 0) --m_registrations;
}

void Listener::ListenStartQTE(Values values) {
  YARV_HOTFIX_VOID("QuickTimeEventTriggerListener.ListenStartQTE", this, values);
  // Stays -1 when no ID can be read, and such a start is not recorded. Position 7 counts from
  // zero, with qteType at 0.
  int32_t id = -1;
  InternalModule::InterHelper::GetParamValue(values, 7, id);
  if (id != -1) m_listener.Add(id);
}

void Listener::PerformanceChanged(Values values) {
  YARV_HOTFIX_VOID("QuickTimeEventTriggerListener.PerformanceChanged", this, values);
  PerformanceType grade = PerformanceType::Performance_Bad;
  int32_t id = 0;
  InternalModule::InterHelper::GetParamValues(values, grade, id);
  const int32_t index = m_listener.IndexOf(id);
  // Grades of QTEs that this listener did not see start are dropped. The callback gets the place
  // in start order, not the ID: after starts 12 and 15, a grade for 15 reports index 1.
  if (index < 0) return;
  m_lastQteResault.Set(id, grade);
  if (m_triggeredCallBack) {
    // A copy: the callback may re-arm the listener.
    TriggeredCallBack triggered = m_triggeredCallBack;
    triggered(index, grade);
  }
}

void Listener::CallFinal() {
  YARV_HOTFIX_VOID("QuickTimeEventTriggerListener.CallFinal", this);
  if (!m_finalCallBack) return;
  FinalCallBack final = std::move(m_finalCallBack);
  // Cleared before the call, so the callback may Set a new pair without losing it afterwards, and
  // a nested CallFinal does nothing. The explicit null is needed because a moved-from
  // std::function has an unspecified state.
  m_finalCallBack = nullptr;
  std::vector<PerformanceType> grades;
  // With starts 12, 15, 20 and only 15 graded great, the result is bad, great, bad. With no grade
  // at all the list stays empty, so a receiver must check its size before indexing.
  if (m_lastQteResault.Count() > 0) {
    grades.reserve(static_cast<size_t>(m_listener.Count()));
    for (int32_t i = 0; i < m_listener.Count(); ++i)
      grades.push_back(m_lastQteResault.TryGetValue(m_listener[i], PerformanceType::Performance_Bad));
  }
  final(grades);
}

// Indices start from 0 again after this, and a late grade for a QTE started earlier is ignored
// because its ID is gone.
void Listener::ClearData() {
  YARV_HOTFIX_VOID("QuickTimeEventTriggerListener.ClearData", this);
  m_listener.Clear();
  m_lastQteResault.Clear();
  m_triggeredCallBack = nullptr;
  m_finalCallBack = nullptr;
}

// A reference to the live list, which grows with later starts and is emptied by ClearData.
const Listener::StartedList& Listener::listener() const {
  YARV_HOTFIX_AS(const StartedList&, "QuickTimeEventTriggerListener.listener", this);
  return m_listener;
}

const Listener::GradeMap& Listener::lastQteResault() const {
  YARV_HOTFIX_AS(const GradeMap&, "QuickTimeEventTriggerListener.lastQteResault", this);
  return m_lastQteResault;
}

void Listener::Dispose() {
  YARV_HOTFIX_VOID("QuickTimeEventTriggerListener.Dispose", this);
  Dispose(true);
}

// Only the first call has an effect. With disposing false it marks the object without
// unregistering, and the destructor then takes the handlers off.
void Listener::Dispose(bool disposing) {
  YARV_HOTFIX_VOID("QuickTimeEventTriggerListener.Dispose", this, disposing);
  if (!_isDisposed && disposing) UnRegister();
  _isDisposed = true;
}

}  // namespace yarv
