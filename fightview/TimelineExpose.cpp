// Script exposure of the timeline (tasks, controller, conditions), the QTE vocabulary with its
// grading and listener, the combat data dispatcher, battle areas and the stage catalogue.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fightview/ActorTimeLineStage.h"
#include "fightview/BattleArea.h"
#include "fightview/CombatDataDispatcher.h"
#include "fightview/QuickTimeEventDefine.h"
#include "fightview/StageUsageSetting.h"
#include "fightview/TimeLineCondition.h"
#include "fightview/TimeLineController.h"
#include "fightview/TimeLineTask.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

using Listener = QuickTimeEventDefine::QuickTimeEventTriggerListener;
using QteType = QuickTimeEventDefine::QuickTimeEventType;

// Optional trailing arguments of the script forms.
bool InternalDoWait(TimeLineTask& t, std::optional<float> dt) { return t.InternalDoWait(dt); }
TaskState Execute(TimeLineTask& t, std::optional<float> dt) { return t.Execute(dt); }
// lifeTime is virtual, so a script reads the value of the task's own node type, which need not be
// its playTime.
float LifeTime(TimeLineTask& t) { return t.lifeTime(); }
bool IsActive(TimeLineTask& t) { return t.isActive(); }

// The property registration takes a getter function, so the constant is wrapped in one. No setter
// is given, which leaves it read-only for scripts.
float PerfectLine() { return QuickTimeEventDefine::PERFECT_LINE; }

TimeLineController* ControllerInstance() { return TimeLineController::Instance(); }
// The script's list arrives as a vector of its own, and AddTasks sees it through a span. That span
// is good only until this call returns.
void AddTasks(TimeLineController& c, std::vector<TimeLineTask*> tasks) { c.AddTasks(tasks); }

// Script form that takes the event type in place of a setting and looks the setting up in the
// default table.
float EvaluateDefaultTriggerTime(QteType type, PerformanceType grade) {
  // Starts null and the lookup's result is ignored, so a type without an entry reaches
  // EvaluateTriggerTime as a null setting. The shared pointer keeps a found setting alive during
  // the call.
  std::shared_ptr<QuickTimeEventDefine::TimeGapSetting> set;
  (void)QuickTimeEventDefine::DefaultQTETriggerSetting().TryGetValue(type, set);
  return QuickTimeEventDefine::EvaluateTriggerTime(set.get(), grade);
}

// Scripts create listeners through this function. A callback left out becomes a null one, and the
// shared pointer lets script and engine code hold the same listener.
std::shared_ptr<Listener> NewListener(std::optional<Listener::TriggeredCallBack> triggered,
                                      std::optional<Listener::FinalCallBack> final) {
  return std::make_shared<Listener>(triggered.value_or(nullptr), final.value_or(nullptr));
}
void ListenerSet(Listener& l, std::optional<Listener::TriggeredCallBack> triggered,
                 std::optional<Listener::FinalCallBack> final) {
  // Both values are passed in each call: a callback the script leaves out goes to Set as null, so
  // it cannot be used to say that only the other one should change.
  l.Set(triggered.value_or(nullptr), final.value_or(nullptr));
}
// Returns a snapshot of the registered IDs in list order. A script can keep or change it while the
// listener registers and unregisters others.
std::vector<int32_t> ListenerIds(Listener& l) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < l.listener().Count(); ++i) out.push_back(l.listener()[i]);
  return out;
}
void ListenerDispose(Listener& l) { l.Dispose(); }

CombatDataDispatcher* DispatcherInstance() { return CombatDataDispatcher::Instance(); }
// notifyInstant comes after the optional callbacks and is itself required, so a script that wants
// no callback must still pass nil in its place.
void ListenNewCombat(CombatDataDispatcher& d, int32_t skillID, std::optional<Listener::TriggeredCallBack> triggered,
                     std::optional<Listener::FinalCallBack> final, bool notifyInstant) {
  d.ListenNewCombat(skillID, triggered.value_or(nullptr), final.value_or(nullptr), notifyInstant);
}

// Gives scripts the area names only, not the areas. No result from InBattleArea and an empty one
// both become an empty list, so a script cannot tell them apart.
std::vector<std::string> AreaNames(BattleAreaInfo& info, engine::Vec3 position) {
  std::vector<std::string> out;
  if (auto found = info.InBattleArea(position))
    for (const BattleArea& a : *found) out.push_back(a.areaName);
  return out;
}

// Handing out the shared pointer keeps the catalogue alive while a script holds it.
std::shared_ptr<StageUsageSetting> CatalogueInstance() { return ActorTimeLineStage::stageUsageSetting(); }
// The usable stage names in catalogue order, or nil without a catalogue.
std::optional<std::vector<std::string>> UsableStageNames(const std::string& usageType, const std::string& mapName) {
  auto found = ActorTimeLineStage::GetUsableStageInfos(usageType, mapName);
  // Nil and an empty list are different answers: a catalogue in which nothing matches gives an
  // empty list.
  if (!found) return std::nullopt;
  std::vector<std::string> out;
  // Only the keys are copied out; the stage infos stay on this side.
  for (int32_t i = 0; i < found->Count(); ++i) out.push_back(found->Keys()[i]);
  return out;
}
// Returned by value, so changes a script makes to the list do not reach the catalogue.
std::vector<std::string> StageNames(StageUsageSetting& s) { return s.stageNames; }
// A copy of the usage at index (nil outside the list): the list shrinks under a script that holds one.
std::shared_ptr<StageUsage> StageUsageAt(StageUsageSetting& s, int32_t index) {
  // Indices count from 0: with 3 usages, 0 to 2 give a copy, while 3 and -1 give nil. The sign is
  // tested before the cast because -1 would turn into a huge unsigned number.
  return index >= 0 && static_cast<size_t>(index) < s.stageUsages.size()
             ? std::make_shared<StageUsage>(s.stageUsages[static_cast<size_t>(index)])
             : nullptr;
}

// Constructed during static initialisation, so nothing has to call it by name. The strings in the
// list are the names that scripts use: renaming a C++ member only needs its pointer changed here,
// but changing a string breaks the scripts that use it.
const engine::lua::Registration kTimelineExposed([] {
  // The name and value pairs are written by hand, here and in the enumerations below. A new
  // enumerator stays unknown to scripts until it is added to its list.
  lua::Enumeration<TaskState>("TaskState", {{"Idle", TaskState::Idle},
                                       {"Waiting", TaskState::Waiting},
                                       {"Running", TaskState::Running},
                                       {"Pause", TaskState::Pause},
                                       {"End", TaskState::End}});
  lua::Enumeration<TimeLineType>("TimeLineType", {{"World", TimeLineType::World},
                                             {"Stage", TimeLineType::Stage},
                                             {"Actor", TimeLineType::Actor},
                                             {"Others", TimeLineType::Others}});
  lua::Enumeration<TimeLineConditionCheckType>("TimeLineConditionCheckType", {{"And", TimeLineConditionCheckType::And},
                                                                         {"Or", TimeLineConditionCheckType::Or},
                                                                         {"Not", TimeLineConditionCheckType::Not},
                                                                         {"Nor", TimeLineConditionCheckType::Nor}});
  // Reading id takes an ID, so two reads in a row give two different numbers; _idValue looks
  // without taking. Assigning taskState goes through set_taskState and so updates lastState, while
  // the fields are written directly. A new startTime therefore does not touch a wait that Awake
  // has already set, but a new timeScale counts from the next Execute. Clearing intied makes the
  // next DoAwake take a new ID and start the wait again. InternalDoWait and Execute use the
  // wrappers above, so the step can be left out.
  yarv::lua::Class<TimeLineTask>("TimeLineTask")
      .StaticProperty<&TimeLineTask::id>("id")
      .StaticProperty<&TimeLineTask::_idValue, &TimeLineTask::set_idValue>("_idValue")
      .Property<&TimeLineTask::ID, &TimeLineTask::set_ID>("ID")
      .Property<&TimeLineTask::taskState, &TimeLineTask::set_taskState>("taskState")
      .Property<&TimeLineTask::runtimeWaitTime>("runtimeWaitTime")
      .Property<&TimeLineTask::ExecuteDeltaTime, &TimeLineTask::set_ExecuteDeltaTime>("ExecuteDeltaTime")
      .Property<&TimeLineTask::ElapsedTime, &TimeLineTask::set_ElapsedTime>("ElapsedTime")
      .Property<&LifeTime>("lifeTime")
      .Property<&IsActive, &TimeLineTask::set_isActive>("isActive")
      .Field<&TimeLineTask::startTime>("startTime")
      .Field<&TimeLineTask::playTime>("playTime")
      .Field<&TimeLineTask::timeScale>("timeScale")
      .Field<&TimeLineTask::timeLineType>("timeLineType")
      .Field<&TimeLineTask::loop>("loop")
      .Field<&TimeLineTask::conditionCheckType>("conditionCheckType")
      .Field<&TimeLineTask::preWaitTime>("preWaitTime")
      .Field<&TimeLineTask::intied>("intied")
      .Method<&TimeLineTask::DoAwake>("DoAwake")
      .Method<&TimeLineTask::DoWait>("DoWait")
      .Method<&InternalDoWait>("InternalDoWait")
      .Method<&TimeLineTask::Enter>("Enter")
      .Method<&Execute>("Execute")
      .Method<&TimeLineTask::LateExecute>("LateExecute")
      .Method<&TimeLineTask::DoPause>("DoPause")
      .Method<&TimeLineTask::Exit>("Exit")
      .Method<&TimeLineTask::Reset>("Reset")
      .Method<&TimeLineTask::EnterConditionCheck>("EnterConditionCheck");
  // Update is the same step that the game-run states make, so a script that calls it as well moves
  // the tasks on by an extra step in that frame. AddTasks is bound to the wrapper above, because
  // the C++ method takes a span.
  yarv::lua::Class<TimeLineController>("TimeLineController")
      .Static<&ControllerInstance>("Instance")
      .Method<&TimeLineController::Update>("Update")
      .Method<&TimeLineController::AddTask>("AddTask")
      .Method<&AddTasks>("AddTasks")
      .Method<&TimeLineController::PauseTask>("PauseTask")
      .Method<&TimeLineController::ContinueTask>("ContinueTask")
      .Method<&TimeLineController::PauseAllTasks>("PauseAllTasks")
      .Method<&TimeLineController::ContinueAllTasks>("ContinueAllTasks")
      .Method<&TimeLineController::StopTargetTask>("StopTargetTask")
      .Method<&TimeLineController::StopAllTasks>("StopAllTasks");
  // The dotted name follows the nesting of the C++ type, as it does for the QuickTimeEventDefine
  // enumerations below.
  lua::Enumeration<TimeLineCondition::TimeLineConditionType>(
      "TimeLineCondition.TimeLineConditionType",
      {{"Enterable", TimeLineCondition::TimeLineConditionType::Enterable},
       {"ForceExit", TimeLineCondition::TimeLineConditionType::ForceExit}});
  // Only these two fields are open to scripts, and Enterable is not. A script has conditions
  // evaluated through EnterConditionCheck of the task that holds them. The conditionCheckType here
  // is a different member from the task's field of that name.
  yarv::lua::Class<TimeLineCondition>("TimeLineCondition")
      .Field<&TimeLineCondition::conditionCheckType>("conditionCheckType")
      .Field<&TimeLineCondition::triggerTime>("triggerTime");

  // Registered without a prefix because the type is not nested in QuickTimeEventDefine. Its values
  // are what EvaluateTriggerTime takes as the grade.
  lua::Enumeration<PerformanceType>("PerformanceType", {{"Performance_None", PerformanceType::Performance_None},
                                                   {"Performance_Bad", PerformanceType::Performance_Bad},
                                                   {"Performance_Good", PerformanceType::Performance_Good},
                                                   {"Performance_Great", PerformanceType::Performance_Great},
                                                   {"Performance_Perfect", PerformanceType::Performance_Perfect}});
  using D = QuickTimeEventDefine;
  lua::Enumeration<D::EDirection>("QuickTimeEventDefine.EDirection", {{"None", D::EDirection::None},
                                                                 {"Left", D::EDirection::Left},
                                                                 {"Right", D::EDirection::Right},
                                                                 {"Forward", D::EDirection::Forward},
                                                                 {"Backward", D::EDirection::Backward}});
  // The spelling QTE_Faild is part of the name that scripts use, so it has to stay the same here
  // even if the C++ enumerator is renamed.
  lua::Enumeration<D::EQuickTimeEventResult>("QuickTimeEventDefine.EQuickTimeEventResult",
                                        {{"QTE_None", D::EQuickTimeEventResult::QTE_None},
                                         {"QTE_Faild", D::EQuickTimeEventResult::QTE_Faild},
                                         {"QTE_Good", D::EQuickTimeEventResult::QTE_Good},
                                         {"QTE_Great", D::EQuickTimeEventResult::QTE_Great},
                                         {"QTE_Perfect", D::EQuickTimeEventResult::QTE_Perfect}});
  lua::Enumeration<QteType>("QuickTimeEventDefine.QuickTimeEventType",
                       {{"QTE_None", QteType::QTE_None},
                        {"QTE_Once_Click_Time", QteType::QTE_Once_Click_Time},
                        {"QTE_Once_Click_Distance", QteType::QTE_Once_Click_Distance},
                        {"QTE_Time_Limit_Click", QteType::QTE_Time_Limit_Click},
                        {"QTE_Finger_Slide", QteType::QTE_Finger_Slide},
                        {"PlayerAttack", QteType::PlayerAttack},
                        {"PlayerDoge", QteType::PlayerDoge},
                        {"QTE_Count", QteType::QTE_Count}});
  // PlayerAttack and PlayerDoge also occur in QuickTimeEventType. The two are separate types, so a
  // value of one must not be passed for the other on the strength of its name.
  lua::Enumeration<D::QTEHappenTimeType>("QuickTimeEventDefine.QTEHappenTimeType",
                                    {{"PlayerAttack", D::QTEHappenTimeType::PlayerAttack},
                                     {"PlayerDoge", D::QTEHappenTimeType::PlayerDoge},
                                     {"PlayerRetaliation", D::QTEHappenTimeType::PlayerRetaliation},
                                     {"QTEHTP_Count", D::QTEHappenTimeType::QTEHTP_Count}});
  // Only static members are registered, so scripts use the class as a holder of functions.
  // EvaluateTriggerTime here is the wrapper that takes a type and a grade, unlike the C++ function
  // of that name, whose first argument is a setting.
  yarv::lua::Class<D>("QuickTimeEventDefine")
      .StaticProperty<&PerfectLine>("PERFECT_LINE")
      .Static<&D::EvaluatePerforamance>("EvaluatePerforamance")
      .Static<&EvaluateDefaultTriggerTime>("EvaluateTriggerTime");
  // The listener property returns the copied IDs, so adding a number to that list registers
  // nothing; scripts have to call Register and UnRegister.
  yarv::lua::Class<Listener>("QuickTimeEventDefine.QuickTimeEventTriggerListener")
      .Static<&NewListener>("New")
      .Method<&ListenerSet>("Set")
      .Method<&Listener::Register>("Register")
      .Method<&Listener::UnRegister>("UnRegister")
      .Method<&Listener::CallFinal>("CallFinal")
      .Method<&Listener::ClearData>("ClearData")
      .Method<&ListenerDispose>("Dispose")
      .Property<&ListenerIds>("listener");
  yarv::lua::Class<CombatDataDispatcher>("CombatDataDispatcher")
      .Static<&DispatcherInstance>("Instance")
      .Method<&ListenNewCombat>("ListenNewCombat")
      .Method<&CombatDataDispatcher::ClearOldCombatData>("ClearOldCombatData")
      .Method<&CombatDataDispatcher::GetTriggerCountFromSkill>("GetTriggerCountFromSkill");
  // InBattleArea keeps its C++ name but returns the list of names built by AreaNames.
  yarv::lua::Class<BattleAreaInfo>("BattleAreaInfo").Method<&AreaNames>("InBattleArea");

  // An object obtained from GetStageUsage is a copy, so assigning its fields in a script leaves
  // the catalogue's own entry unchanged.
  yarv::lua::Class<StageUsage>("StageUsage")
      .Field<&StageUsage::m_preloadCfgName>("m_preloadCfgName")
      .Field<&StageUsage::stageUsageTypes>("stageUsageTypes")
      .Field<&StageUsage::useToAllMap>("useToAllMap")
      .Field<&StageUsage::usageMaps>("usageMaps")
      .Field<&StageUsage::enterActorDefines>("enterActorDefines")
      .Field<&StageUsage::subUsageType>("subUsageType")
      .Method<&StageUsage::AddNewMap>("AddNewMap")
      .Method<&StageUsage::DeleteMap>("DeleteMap")
      .Method<&StageUsage::AddNewUsageType>("AddNewUsageType")
      .Method<&StageUsage::DeleteUsageType>("DeleteUsageType")
      .Method<&StageUsage::GetEnterActorDefines>("GetEnterActorDefines");
  // RemoveAt works on the catalogue itself, not on a copy. Once a removal has shrunk the list from
  // 3 usages to 2, GetStageUsage(2) gives nil, so a script should not keep indices across
  // removals.
  yarv::lua::Class<StageUsageSetting>("StageUsageSetting")
      .Property<&StageNames>("stageNames")
      .Method<&StageUsageAt>("GetStageUsage")
      .Method<&StageUsageSetting::RemoveAt>("RemoveAt");
  // The catalogue is reached through a static function here, not through a property.
  // GetUsableStageInfos gives scripts the stage names alone, or nil, although the C++ function of
  // that name returns the infos keyed by them.
  yarv::lua::Class<ActorTimeLineStage>("ActorTimeLineStage")
      .Static<&CatalogueInstance>("stageUsageSetting")
      .Static<&UsableStageNames>("GetUsableStageInfos")
      .Static<&ActorTimeLineStage::ClearRandomStageIndex>("ClearRandomStageIndex")
      .Static<&ActorTimeLineStage::LastLoadStageIndex>("LastLoadStageIndex")
      .Method<&ActorTimeLineStage::PlayBackToTime>("PlayBackToTime")
      .Method<&ActorTimeLineStage::ExtendLifeTime>("ExtendLifeTime")
      .Method<&ActorTimeLineStage::InvokeComingCurtainCall>("InvokeComingCurtainCall")
      .Method<&ActorTimeLineStage::CaculateStageLifeTime>("CaculateStageLifeTime");
});

}  // namespace
}  // namespace yarv
