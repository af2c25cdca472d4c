/*
 * Caches the player's tasks by kind and turns server replies into ordered lists, badges and bus
 * events. Bus requests are parsed and sent to the client; the replies come back through handlers
 * that store their data before they notify, so listeners can read the cache. Two orders exist:
 * Arrange sets one when a list arrives or changes, and GetTasksByType sorts the stored list again
 * for display. UpdateAllInfo clears mIsDataGot, onGetTasks sets it per kind, and a polled
 * IsAllDataGot ends the wait. Initialize must run before lists are sorted for display, because it
 * fills the ranks.
 */
#include "session/ClientTaskData.h"

#include <algorithm>
#include <exception>
#include <string>
#include <system_error>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "frame/CoroutineTool.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/ProfileClient.h"
#include "session/SessionSlots.h"
#include "session/TextArgs.h"
#include "tables/StoryTables.h"

namespace yarv {

namespace pb = gorun::protobuf;

YARV_REGISTER_TYPE(ClientTaskData);

namespace {
constexpr Task::TaskType kKinds[] = {Task::TaskType::MT_Main, Task::TaskType::MT_SurvivalTraining,
                                     Task::TaskType::MT_Daily, Task::TaskType::MT_Growth};


// By state, the highest state value first.
void SortByStateDescending(ClientTaskData::TaskList& tasks) {
  // Compares the numeric enum values, not the ranks in sorttable. The sort is stable, so tasks of
  // equal state keep the order they came in.
  std::stable_sort(tasks.begin(), tasks.end(), [](const auto& a, const auto& b) {
    return static_cast<int32_t>(a->Status) > static_cast<int32_t>(b->Status);
  });
}
}  // namespace

void ClientTaskData::Initialize() {
  YARV_HOTFIX_VOID("ClientTaskData.Initialize", this);
  Tasks.clear();
  // Display ranks, lowest first. While this table is empty, Rank gives 0 for every state and
  // GetTasksByType orders by progress and id alone.
  sorttable = {{Task::TaskStatus::Completed, 0}, {Task::TaskStatus::Incomplete, 1}, {Task::TaskStatus::Over, 2}};
}

void ClientTaskData::StartNetwork() {
  YARV_HOTFIX_VOID("ClientTaskData.StartNetwork", this);
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  if (!client) {
    LogUtils::LogError("ClientTaskData", "StartNetwork: no game-server client");
    return;
  }
  // Takes the handlers off the earlier client and the bus before they are registered again, so a
  // request or reply is not handled twice.
  if (m_client) StopNetwork();
  m_client = client;
  auto& events = ProfileEvents(*client);
  events.OnGetTaskList.Add(engine::Delegate<Task::TaskType, const TaskList&>::Bind<&ClientTaskData::onGetTasks>(this));
  events.OnNotifyTask.Add(engine::Delegate<const pb::TaskInfo&>::Bind<&ClientTaskData::onNotifyTask>(this));
  events.OnCompleteTask.Add(engine::Delegate<SysError>::Bind<&ClientTaskData::onFinishTask>(this));
  events.OnGetDailyInfo.Add(engine::Delegate<int32_t, const DailyInfoList&>::Bind<&ClientTaskData::onGetDailyInfo>(this));
  events.OnGetDailyRewards.Add(
      engine::Delegate<SysError, const std::vector<Reward>&>::Bind<&ClientTaskData::onGetDailyRewards>(this));
  auto* bus = EventCenter::Instance();
  // The bus handlers are tied to having a client: a start without one returns above and registers
  // none of them.
  bus->Register(EEventKey::RequireTaskInfo, EventCenter::EventHandler::Bind<&ClientTaskData::UpdateTaskByType>(this));
  bus->Register(EEventKey::RequireFinishTask, EventCenter::EventHandler::Bind<&ClientTaskData::FinishTask>(this));
  bus->Register(EEventKey::RequireDailyRewards, EventCenter::EventHandler::Bind<&ClientTaskData::GetDailyAwards>(this));
  bus->Register(EEventKey::RequireDailyInfo, EventCenter::EventHandler::Bind<&ClientTaskData::GetDailyInfo>(this));
}

void ClientTaskData::StopNetwork() {
  YARV_HOTFIX_VOID("ClientTaskData.StopNetwork", this);
  Client* client = m_client;
  m_client = nullptr;
  if (!client) return;
  auto& events = ProfileEvents(*client);
  events.OnGetTaskList.Remove(engine::Delegate<Task::TaskType, const TaskList&>::Bind<&ClientTaskData::onGetTasks>(this));
  events.OnNotifyTask.Remove(engine::Delegate<const pb::TaskInfo&>::Bind<&ClientTaskData::onNotifyTask>(this));
  events.OnCompleteTask.Remove(engine::Delegate<SysError>::Bind<&ClientTaskData::onFinishTask>(this));
  events.OnGetDailyInfo.Remove(
      engine::Delegate<int32_t, const DailyInfoList&>::Bind<&ClientTaskData::onGetDailyInfo>(this));
  events.OnGetDailyRewards.Remove(
      engine::Delegate<SysError, const std::vector<Reward>&>::Bind<&ClientTaskData::onGetDailyRewards>(this));
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::RequireTaskInfo, EventCenter::EventHandler::Bind<&ClientTaskData::UpdateTaskByType>(this));
  bus->UnRegister(EEventKey::RequireFinishTask, EventCenter::EventHandler::Bind<&ClientTaskData::FinishTask>(this));
  bus->UnRegister(EEventKey::RequireDailyRewards,
                  EventCenter::EventHandler::Bind<&ClientTaskData::GetDailyAwards>(this));
  bus->UnRegister(EEventKey::RequireDailyInfo, EventCenter::EventHandler::Bind<&ClientTaskData::GetDailyInfo>(this));
}

void ClientTaskData::UpdateAllInfo() {
  YARV_HOTFIX_VOID("ClientTaskData.UpdateAllInfo", this);
  // All flags drop before the first request goes out, so a list from an earlier refresh cannot
  // satisfy the new wait.
  for (auto kind : kKinds) mIsDataGot[kind] = false;
  for (auto kind : kKinds) {
    // A request that fails is only logged. Its flag stays false, so the wait below lasts until a
    // list of that kind arrives some other way.
    if (!m_client || !m_client->getTaskList(static_cast<int32_t>(kind)))
      LogUtils::LogError("ClientTaskData", "UpdateAllInfo: the task list request was not sent");
  }
  // The second function is polled; the first runs once it answers true.
  CoroutineTool::Instance()->StartCoroutine(
      [] { EventCenter::Instance()->SendNotify(EEventKey::OnTaskInfoGot); },
      [this] { return IsAllDataGot(); });
}

int32_t ClientTaskData::Rank(Task::TaskStatus status) const {
  YARV_HOTFIX("ClientTaskData.Rank", this, status);
  auto it = sorttable.find(status);
  // A state the table does not know goes after every known one.
  return it != sorttable.end() ? it->second : static_cast<int32_t>(sorttable.size());
}

ClientTaskData::TaskList& ClientTaskData::GetTasksByType(Task::TaskType type) {
  YARV_HOTFIX_AS(TaskList&, "ClientTaskData.GetTasksByType", this, type);
  TaskList& list = Tasks[type];
  // Among Incomplete tasks, condition counts 5 and 2 put the 5 first; with equal counts, id 9
  // comes before id 7. The id settles remaining ties, so std::sort need not be stable as long as
  // ids differ.
  std::sort(list.begin(), list.end(), [this](const TaskPtr& x, const TaskPtr& y) {
    const int32_t rx = Rank(x->Status), ry = Rank(y->Status);
    if (rx != ry) return rx < ry;
    const int64_t cx = x->GetConditionCount(), cy = y->GetConditionCount();
    if (cx != cy) return cx > cy;
    return x->ID > y->ID;
  });
  return list;
}

ClientTaskData::TaskPtr ClientTaskData::GetTask(Task::TaskType type, int32_t taskId) {
  YARV_HOTFIX("ClientTaskData.GetTask", this, type, taskId);
  // Uses find rather than GetTasksByType, so a lookup neither creates an empty list nor reorders
  // one a caller is walking through.
  auto it = Tasks.find(type);
  if (it == Tasks.end()) return nullptr;
  for (const auto& task : it->second)
    if (task->ID == taskId) return task;
  return nullptr;
}

bool ClientTaskData::IsAllDataGot() {
  YARV_HOTFIX("ClientTaskData.IsAllDataGot", this);
  for (const auto& [kind, got] : mIsDataGot)
    if (!got) return false;
  // Runs on each call that answers true, and its sorting can reorder the stored lists, so do not
  // call this while iterating over one.
  CheckRedDot();
  return true;
}

bool ClientTaskData::IsSomeTaskCompleted(const TaskList& tasks) {
  YARV_HOTFIX("ClientTaskData.IsSomeTaskCompleted", tasks.size());
  return std::any_of(tasks.begin(), tasks.end(),
                     [](const TaskPtr& t) { return t->Status == Task::TaskStatus::Completed; });
}

void ClientTaskData::CheckRedDot() {
  YARV_HOTFIX_VOID("ClientTaskData.CheckRedDot", this);
  if (!ClientPlayerData::Instance()->PlayerData()) return;
  auto& slots = SessionSlots::Get();
  // GetTasksByType sorts in place, so iterators into the daily, growth and survival lists may
  // point at other tasks afterwards.
  const bool daily = IsSomeTaskCompleted(GetTasksByType(Task::TaskType::MT_Daily));
  const bool growth = IsSomeTaskCompleted(GetTasksByType(Task::TaskType::MT_Growth));
  const bool survival = IsSomeTaskCompleted(GetTasksByType(Task::TaskType::MT_SurvivalTraining));
  SessionSlots::Run(slots.NotifyRedDot, "ClientRedDotData.onNewNotifyRedDot", kRedDotTask, daily);
  SessionSlots::Run(slots.NotifyRedDot, "ClientRedDotData.onNewNotifyRedDot", kRedDotAchievement, growth);
  SessionSlots::Run(slots.NotifyRedDot, "ClientRedDotData.onNewNotifyRedDot", kRedDotSurvivalTask, survival);
}

void ClientTaskData::UpdateTaskByType(Values values) {
  YARV_HOTFIX_VOID("ClientTaskData.UpdateTaskByType", this, values);
  const auto type = values.empty() ? std::nullopt : ParseTaskType(ToText(values[0]));
  if (!type) {
    LogUtils::LogError("ClientTaskData", "RequireTaskInfo: argument 0 names no task kind");
    return;
  }
  if (!m_client || !m_client->getTaskList(static_cast<int32_t>(*type)))
    LogUtils::LogError("ClientTaskData", "RequireTaskInfo: the request was not sent");
}

void ClientTaskData::FinishTask(Values values) {
  YARV_HOTFIX_VOID("ClientTaskData.FinishTask", this, values);
  const auto id = values.empty() ? std::nullopt : ParseIntArg(values[0]);
  if (!id) {
    LogUtils::LogError("ClientTaskData", "RequireFinishTask: argument 0 is no task id");
    return;
  }
  // Holds the id last asked for: it is set before the send and stays whether the request fails or
  // the server refuses it. The success event carries no id.
  CurFinishedID = *id;
  if (!m_client || !m_client->completeTask(*id))
    LogUtils::LogError("ClientTaskData", "RequireFinishTask: the request was not sent");
}

void ClientTaskData::GetDailyAwards(Values values) {
  YARV_HOTFIX_VOID("ClientTaskData.GetDailyAwards", this, values);
  const auto point = values.empty() ? std::nullopt : ParseIntArg(values[0]);
  if (!point) {
    LogUtils::LogError("ClientTaskData", "RequireDailyRewards: argument 0 is no point step");
    return;
  }
  if (!m_client || !m_client->getDailyRewards(*point))
    LogUtils::LogError("ClientTaskData", "RequireDailyRewards: the request was not sent");
}

void ClientTaskData::GetDailyInfo(Values values) {
  YARV_HOTFIX_VOID("ClientTaskData.GetDailyInfo", this, values);
  if (!m_client || !m_client->getDailyInfo())
    LogUtils::LogError("ClientTaskData", "RequireDailyInfo: the request was not sent");
}

void ClientTaskData::Arrange(Task::TaskType type, TaskList& tasks) {
  YARV_HOTFIX_VOID("ClientTaskData.Arrange", type, tasks.size());
  switch (type) {
    case Task::TaskType::MT_SurvivalTraining:
      // Invalid survival tasks leave the cache altogether, for fresh lists and notifications
      // alike, so GetTask does not find them.
      std::erase_if(tasks, [](const TaskPtr& t) { return !t->IsValid; });
      SortByStateDescending(tasks);
      break;
    case Task::TaskType::MT_Daily:
      SortByStateDescending(tasks);
      break;
    case Task::TaskType::MT_Growth:
      // Lower level limits come first: 10, 5, 10 becomes 5, 10, 10, with the two tasks of limit 10
      // in their previous order.
      std::stable_sort(tasks.begin(), tasks.end(),
                       [](const TaskPtr& a, const TaskPtr& b) { return a->LevelLimitation < b->LevelLimitation; });
      break;
    default:
      break;
  }
}

void ClientTaskData::onGetTasks(Task::TaskType taskType, const TaskList& tasks) {
  YARV_HOTFIX_VOID("ClientTaskData.onGetTasks", this, taskType);
  // Copies the pointers because the incoming list is const and must not be reordered; the Task
  // objects themselves are shared.
  TaskList list = tasks;
  Arrange(taskType, list);
  Tasks[taskType] = std::move(list);
  // Set before the notification, so a handler that calls IsAllDataGot already counts this kind.
  mIsDataGot[taskType] = true;
  EventCenter::Instance()->SendNotify(EEventKey::OnTaskInfoGot, {Value(static_cast<int32_t>(taskType))});
}

void ClientTaskData::onNotifyTask(const pb::TaskInfo& info) {
  YARV_HOTFIX_VOID("ClientTaskData.onNotifyTask", this);
  auto task = std::make_shared<Task>(info);
  const Task::TaskType kind = task->Type;
  // This call sorts the list, so it has to come before the search: an iterator taken earlier could
  // point at another task afterwards.
  TaskList& list = GetTasksByType(kind);
  auto it = std::find_if(list.begin(), list.end(), [&](const TaskPtr& t) { return t->ID == task->ID; });
  auto* bus = EventCenter::Instance();
  if (it != list.end()) {
    *it = task;
  } else {
    // Stored before the guide events, so their handlers can find the task with GetTask. Only an id
    // new to the list gets here; an update of a known task does not trigger the guide.
    list.push_back(task);
    bus->SendNotify(EEventKey::SetGuideTaskID, {Value(task->ID)});
    bus->SendNotify(EEventKey::GuideCheck);
  }
  // The guide's handlers may have replaced the kind's list: arrange the stored one.
  Arrange(kind, Tasks[kind]);
  CheckRedDot();
  bus->SendNotify(EEventKey::OnTaskNotify, {Value(kind), Value(task)});
}

void ClientTaskData::onFinishTask(SysError result) {
  YARV_HOTFIX_VOID("ClientTaskData.onFinishTask", this, result);
  if (result != SysError::E_Ok) {
    // A refusal ends in the notice; OnFinishTask goes out for success only.
    SessionSlots::Run(SessionSlots::Get().SendErrorNotice, "Message.sendNoticeByErrorCode", static_cast<int32_t>(result));
    return;
  }
  EventCenter::Instance()->SendNotify(EEventKey::OnFinishTask, {Value(SysError::E_Ok)});
}

void ClientTaskData::onGetDailyInfo(int32_t curPoint, const DailyInfoList& dailyInfos) {
  YARV_HOTFIX_VOID("ClientTaskData.onGetDailyInfo", this, curPoint);
  CurDailyPoint = curPoint;
  DailyInfos = dailyInfos;
  EventCenter::Instance()->SendNotify(EEventKey::OnDailyInfoGot);
}

void ClientTaskData::onGetDailyRewards(SysError result, const std::vector<Reward>& rewards) {
  YARV_HOTFIX_VOID("ClientTaskData.onGetDailyRewards", this, result);
  if (result != SysError::E_Ok) {
    SessionSlots::Run(SessionSlots::Get().SendErrorNotice, "Message.sendNoticeByErrorCode", static_cast<int32_t>(result));
    return;
  }
  // Argument 0 is a constant 0, since failures returned above; the rewards travel boxed as one
  // value. CurDailyPoint and DailyInfos are not touched here.
  EventCenter::Instance()->SendNotify(EEventKey::OnDailiRewardsGot, {Value(int32_t{0}), Value::Boxed(rewards)});
}

int32_t ClientTaskData::DailyPointMax(const char* window) {
  YARV_HOTFIX("ClientTaskData.DailyPointMax", std::string(window));
  std::string param;
  try {
    // A null row and a lookup that throws both end in 0: the null row leaves param empty and is
    // logged by the number check below.
    if (const auto row = DataBase::globaltable::Instance()->GetData(DataBase::globaltable::KeyEnum::DailyPointMax))
      param = row->Param;
  } catch (const std::exception& e) {
    LogUtils::LogError(window, std::string("globaltable has no DailyPointMax: ") + e.what());
    return 0;
  }
  int32_t value = 0;
  const auto [end, ec] = InvariantFromChars(param.data(), param.data() + param.size(), value);
  // The whole text must be the number: "120" gives 120, while "120x" stops before the x and gives
  // 0.
  if (param.empty() || ec != std::errc() || end != param.data() + param.size()) {
    LogUtils::LogError(window, "the DailyPointMax of globaltable is no whole number: '" + param + "'");
    return 0;
  }
  return value;
}

}  // namespace yarv
