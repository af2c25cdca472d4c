/*
 * Starts and stops quick-time events from the timeline and lets their grades decide whether a task
 * may be entered. QTETask announces its settings and grade windows on entry and sends a stop with
 * the same ID on exit. The single condition stores the grade broadcast by
 * BattleUIEvent_PlayPerformance, while the multi condition reads several from a trigger listener.
 * Both start listening in Init and stop in UnInit, so Init must come before the events they judge.
 */
#include "fightview/QTETasks.h"

#include <algorithm>

#include "assets/TemplateComponents.h"
#include "containers/InterHelper.h"
#include "core/HotFix.h"
#include "frame/EventCenter.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(QTETask);
YARV_REGISTER_TEMPLATE_COMPONENT(QTEResaultCondition);
YARV_REGISTER_TEMPLATE_COMPONENT(QTEResaultConditionMulti);

// Reads into a local and assigns at the end, so a failure leaves `out` untouched.
bool NodeTimeGap::FromJson(const engine::JsonValue& j, NodeTimeGap& out, std::string& error) {
  YARV_HOTFIX("NodeTimeGap.FromJson", j, &out, &error);
  if (!j.is_object()) {
    error = "an object";
    return false;
  }
  NodeTimeGap g;
  // A missing key counts as success and keeps the default; only a present value that cannot be
  // converted fails.
  auto read = [&](const char* key, auto& field) {
    auto it = j.find(key);
    return it == j.end() || engine::detail::FromValue(*it, field, error, key);
  };
  if (!read("from", g.from) || !read("to", g.to) || !read("withHead", g.withHead) || !read("withTail", g.withTail))
    return false;
  out = g;
  return true;
}

engine::JsonValue NodeTimeGap::ToJson(const NodeTimeGap& gap) {
  YARV_HOTFIX_AS(engine::JsonValue, "NodeTimeGap.ToJson", gap);
  // The keys must match those read in FromJson for a gap to survive a round trip.
  return engine::JsonValue{{"from", static_cast<double>(gap.from)},
                           {"to", static_cast<double>(gap.to)},
                           {"withHead", gap.withHead},
                           {"withTail", gap.withTail}};
}

// Alters all four fields: from 0.5 and to 1 become 1 and 2.5, and both flags flip.
engine::JsonValue NodeTimeGap::TemplateSample(const NodeTimeGap& current) {
  YARV_HOTFIX_AS(engine::JsonValue, "NodeTimeGap.TemplateSample", current);
  NodeTimeGap g = current;
  g.from = current.from + 0.5f;
  g.to = current.to + 1.5f;
  g.withHead = !current.withHead;
  g.withTail = !current.withTail;
  return ToJson(g);
}

// ---- QTETask ----

bool QTETask::Enter() {
  YARV_HOTFIX("QTETask.Enter", this);
  // If the base refuses entry, no start is announced and isPlaying is not set.
  if (!RunTimeNode::Enter()) return false;
  isPlaying = true;
  const int32_t clicks = qteType == QuickTimeEventType::QTE_Time_Limit_Click ? clickCount : 1;
  // The values carry no names, so their order is the contract with the receiver; new ones belong
  // at the end.
  const Value payload[] = {Value(qteType),
                           Value(qteHappenType),
                           Value(playTime),
                           Value::Boxed(engine::Vec3(offsetPosition)),
                           Value(baseAngle),
                           Value::Boxed(GenDict()),
                           Value(effectedByTimeScale),
                           Value(ID()),
                           Value(clicks)};
  EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_StartQTE, Values(payload));
  return true;
}

// Always reports Running, so the task never ends itself from here.
TaskState QTETask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("QTETask.InternalExecute", this, deltaTime);
  return TaskState::Running;
}

void QTETask::Exit() {
  YARV_HOTFIX_VOID("QTETask.Exit", this);
  RunTimeNode::Exit();
  // Sends at most one stop per successful Enter. The flag is cleared before the notice, so a
  // listener that calls Exit again causes no second one.
  if (!isPlaying) return;
  isPlaying = false;
  EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_StopQTE, {Value(ID())});
}

std::shared_ptr<QTETask::TimeGapSetting> QTETask::GenDict() {
  YARV_HOTFIX("QTETask.GenDict", this);
  // Windows already present are kept; defaults fill in only when there are no grades.
  if (performanceEvaluate.empty()) InitQTETrigger();
  auto dict = std::make_shared<TimeGapSetting>();
  // The two lists are parallel and the surplus is ignored: 4 grades with 3 gaps give 3 entries.
  const size_t n = std::min(performanceEvaluate.size(), performanceEvaluate_Time.size());
  // Each gap is copied into a new object, so the receiver cannot alter this task's list.
  for (size_t i = 0; i < n; ++i)
    dict->Set(performanceEvaluate[i], std::make_shared<MathLib::TimeGap>(performanceEvaluate_Time[i]));
  return dict;
}

void QTETask::InitQTETrigger() {
  YARV_HOTFIX_VOID("QTETask.InitQTETrigger", this);
  std::shared_ptr<TimeGapSetting> defaults;
  // Covers both a type without an entry and an entry holding null.
  if (!QuickTimeEventDefine::DefaultQTETriggerSetting().TryGetValue(qteType, defaults) || !defaults)
    defaults = QuickTimeEventDefine::DefaultTimeGapSetting1();
  performanceEvaluate.clear();
  performanceEvaluate_Time.clear();
  for (const auto& [grade, gap] : *defaults) {
    // Skipping before either push keeps the two lists equally long.
    if (!gap) continue;
    performanceEvaluate.push_back(grade);
    performanceEvaluate_Time.emplace_back(*gap->Copy());
  }
}

// ---- QTEResaultCondition ----

void QTEResaultCondition::Init() {
  YARV_HOTFIX_VOID("QTEResaultCondition.Init", this);
  TimeLineCondition::Init();
  if (m_registered) return;
  m_registered = true;
  // The handler is bound to this object, so it must be unregistered before the object is
  // destroyed.
  EventCenter::Instance()->Register(EEventKey::BattleUIEvent_PlayPerformance,
                                    EventCenter::EventHandler::Bind<&QTEResaultCondition::PerformanceChanged>(this));
}

void QTEResaultCondition::UnInit() {
  YARV_HOTFIX_VOID("QTEResaultCondition.UnInit", this);
  TimeLineCondition::UnInit();
  if (!m_registered) return;
  m_registered = false;
  // At shutdown the event centre may already be gone, and then there is nothing to unregister
  // from.
  if (EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::BattleUIEvent_PlayPerformance,
                                        EventCenter::EventHandler::Bind<&QTEResaultCondition::PerformanceChanged>(this));
}

void QTEResaultCondition::PerformanceChanged(Values values) {
  YARV_HOTFIX_VOID("QTEResaultCondition.PerformanceChanged", this, values);
  PerformanceType grade = PerformanceType::Performance_None;
  // A notice without a readable grade leaves the previous one in place.
  if (InternalModule::InterHelper::GetParamValue(values, 0, grade)) m_lastQteResault = grade;
}

bool QTEResaultCondition::Enterable(TimeLineTask* task) {
  YARV_HOTFIX("QTEResaultCondition.Enterable", this, task);
  // Until a first grade arrives the condition fails, even when the wanted grade is
  // Performance_None.
  return TimeLineCondition::Enterable(task) && m_lastQteResault && *m_lastQteResault == enterQteResault;
}

// ---- QTEResaultConditionMulti ----

Container::BestList<int32_t>& QTEResaultConditionMulti::ms_tempChcekLsit() {
  // One scratch list shared by all instances saves an allocation per check, but allows only one
  // Enterable to use it at a time.
  YARV_HOTFIX_AS(Container::BestList<int32_t>&, "QTEResaultConditionMulti.ms_tempChcekLsit");
  static Container::BestList<int32_t> list;
  return list;
}

bool QTEResaultConditionMulti::QteData::Check(PerformanceType grade) const {
  YARV_HOTFIX("QTEResaultConditionMulti.QteData.Check", this, grade);
  if (!doCheck) return true;
  switch (checkType) {
    case CheckType::Equals:
      return grade == enterQteResault;
    case CheckType::NotEquals:
      return grade != enterQteResault;
  }
  // Reached only when checkType holds a number outside the two enumerators.
  return false;
}

void QTEResaultConditionMulti::Init() {
  YARV_HOTFIX_VOID("QTEResaultConditionMulti.Init", this);
  TimeLineCondition::Init();
  if (!m_qteListener) m_qteListener = std::make_unique<QuickTimeEventDefine::QuickTimeEventTriggerListener>();
}

void QTEResaultConditionMulti::UnInit() {
  YARV_HOTFIX_VOID("QTEResaultConditionMulti.UnInit", this);
  TimeLineCondition::UnInit();
  if (!m_qteListener) return;
  m_qteListener->CallFinal();
  m_qteListener->Dispose();
  // Released last, since both calls above still need the listener.
  m_qteListener.reset();
}

bool QTEResaultConditionMulti::Enterable(TimeLineTask* task) {
  YARV_HOTFIX("QTEResaultConditionMulti.Enterable", this, task);
  if (!TimeLineCondition::Enterable(task)) return false;
  // With nothing to compare, the base's verdict stands.
  if (!m_qteListener || enterQteResaults.empty()) return true;
  auto& tested = ms_tempChcekLsit();
  tested.Clear();
  // Indices are added in ascending order, so the last one is the highest; the early test below
  // relies on that.
  for (size_t i = 0; i < enterQteResaults.size(); ++i)
    if (enterQteResaults[i].doCheck) tested.Add(static_cast<int32_t>(i));
  if (tested.Count() == 0) return true;
  const auto& started = m_qteListener->listener();
  const auto& grades = m_qteListener->lastQteResault();
  // Refuses early when too few grades have come in: with entries 0 and 2 checked and 2 grades, 2
  // >= 2 fails.
  if (tested[tested.Count() - 1] >= grades.Count()) {
    tested.Clear();
    return false;
  }
  bool met = true;
  for (int32_t k = 0; k < tested.Count() && met; ++k) {
    const int32_t i = tested[k];
    PerformanceType grade = PerformanceType::Performance_None;
    // Entry i is judged by the i-th started event, whose element is the key into the grades. The
    // bound is tested before indexing, and an event without a grade fails.
    met = i < started.Count() && grades.TryGetValue(started[i], grade) &&
          enterQteResaults[static_cast<size_t>(i)].Check(grade);
  }
  tested.Clear();
  return met;
}

}  // namespace yarv
