#pragma once
// The cache of the player's tasks: one list per task kind, the daily activity points and their
// reward steps. Panels ask through the event bus (RequireTaskInfo, RequireFinishTask,
// RequireDailyRewards, RequireDailyInfo); the cache sends the requests, stores the replies and
// notifications, orders the lists for display, keeps the daily, growth and survival-training
// task badges and announces every change on the bus.
//
// Its handlers are on the current game-server client's events and on the bus from StartNetwork
// to StopNetwork and run inside the network pump. The lists live for the whole process: nothing
// empties them on network stop or logout. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "frame/EventCenter.h"
#include "frame/Singleton.h"
#include "net/SysError.h"
#include "session/ClientDataBase.h"
#include "session/Task.h"

namespace gorun::protobuf {
class TaskInfo;
}

namespace yarv {

class Client;

class ClientTaskData : public Singleton<ClientTaskData>, public ClientDataBase {
 public:
  static constexpr std::string_view kTypeName = "ClientTaskData";
  using TaskPtr = std::shared_ptr<Task>;
  using TaskList = std::vector<TaskPtr>;
  using DailyInfoList = std::vector<std::shared_ptr<Task::DailyInfo>>;
  // Badge types of the badge store.
  static constexpr int32_t kRedDotAchievement = 2;   // WCDT_Achievement: growth tasks
  static constexpr int32_t kRedDotTask = 10;         // WCDT_Task: daily tasks
  static constexpr int32_t kRedDotSurvivalTask = 17;  // WCDT_SurvivalTask

  void Initialize() override;
  void StartNetwork() override;
  void StopNetwork() override;
  // Marks the four kinds not got, requests their lists, and sends OnTaskInfoGot without
  // arguments once all four have arrived (a polled wait).
  void UpdateAllInfo() override;

  // The kind's list, sorted in place for display (Completed, Incomplete, Over; more progress
  // first; then the higher id); a kind without a list gets a new empty one. The reference stays
  // valid until the kind's next list arrives.
  TaskList& GetTasksByType(Task::TaskType type);
  // The first task of the kind with that id; null when there is none.
  [[nodiscard]] TaskPtr GetTask(Task::TaskType type, int32_t taskId);
  // False while a kind of the last full refresh has not arrived; otherwise refreshes the badges
  // and answers true (also before any refresh).
  bool IsAllDataGot();
  [[nodiscard]] static bool IsSomeTaskCompleted(const TaskList& tasks);
  // "DailyPointMax" of globaltable as a whole number, the top of the daily tasks' point bar; 0,
  // logged under `window`, when the row is missing or its value is no whole number.
  [[nodiscard]] static int32_t DailyPointMax(const char* window);
  // Sets the three task badges from the lists; nothing while no player record is held.
  void CheckRedDot();

  int32_t CurDailyPoint = 0;
  DailyInfoList DailyInfos;
  int32_t CurFinishedID = 0;
  std::map<Task::TaskType, TaskList> Tasks;

  // Bus requests (argument 0 read as text; one that does not parse sends nothing, logged).
  void UpdateTaskByType(Values values);
  void FinishTask(Values values);
  void GetDailyAwards(Values values);
  void GetDailyInfo(Values values);

 private:
  void onGetTasks(Task::TaskType taskType, const TaskList& tasks);
  void onNotifyTask(const gorun::protobuf::TaskInfo& info);
  void onFinishTask(SysError result);
  void onGetDailyInfo(int32_t curPoint, const DailyInfoList& dailyInfos);
  void onGetDailyRewards(SysError result, const std::vector<Reward>& rewards);
  // The per-kind order of a list that arrived or changed.
  static void Arrange(Task::TaskType type, TaskList& tasks);
  int32_t Rank(Task::TaskStatus status) const;

  std::map<Task::TaskStatus, int32_t> sorttable;
  std::map<Task::TaskType, bool> mIsDataGot;
  // The client the handlers are on; null while the network is stopped.
  Client* m_client = nullptr;
};

}  // namespace yarv
