#pragma once
// The task panel (window "TaskUI"): the tasks of one kind from the task cache, in display order,
// with a receive button for completed tasks and a go button for unfinished ones that can be
// jumped to; and the day's activity points, a progress bar with one marker per daily progress
// reward, each marker opening the reward preview "DungeonGetRewardUI" from which the reward is
// claimed. The panel owns no task data: it reads ClientTaskData, asks through the bus requests
// the cache serves (RequireDailyInfo, RequireFinishTask, RequireDailyRewards) and redraws on the
// cache's results (OnTaskNotify, OnFinishTask, OnDailiRewardsGot, OnDailyInfoGot), whose
// handlers are registered while the panel is open.
//
// Opened without arguments it shows the main-line tasks; otherwise args[0] names the kind (a
// boxed Task::TaskType, or a value whose text is a kind's name or number). The list is a
// recycling list: only the visible rows have cell objects. The markers are made once and reused
// while their number stays. Main thread only.
//
// Template children under "Panel": "ScrollRect/ScrollRect" (the list) with its "Viewport", the
// cell template "Viewport/Item" and "Viewport/Content"; "nothing"; "TaskBar" with "ProTex",
// "Reward/Item" (the marker template), "Reward/Grid" and "Reward/ExpBar" with "Bar" (the fill
// image) and "Scrollbar" (a scroll bar whose handle is "Scrollbar/SlidingArea/Handle");
// "GetAllBut".

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "session/Task.h"
#include "ui/framework/UIBase.h"
#include "ui/TaskListView.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {

class TaskUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "TaskUI";
  static constexpr std::string_view kWindowName = "TaskUI";
  // Where a marker of a reward needing at least the day's maximum sits on the bar.
  static constexpr float kLastPlace = TaskListView::kLastPlace;
  // Description texts: the toast of the receive-all button, the receive and the go labels.
  static constexpr int32_t kNothingToReceiveText = 98;
  static constexpr int32_t kReceiveText = 202;
  static constexpr int32_t kGoText = 203;

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void Refresh() override;

  // The display order (a strict weak ordering): Completed, Incomplete, then the rest; within a
  // state, tasks the player's level `level` unlocks before locked ones.
  [[nodiscard]] static bool TaskBefore(const Task& a, const Task& b, int32_t level);
  // The marker's place on the bar for a reward needing `point` of `maxPoint`: point / maxPoint
  // below 1, else kLastPlace (also for a maximum below 1).
  [[nodiscard]] static float MarkerPlace(int32_t point, int32_t maxPoint);
  // The `Param` of the globaltable row DailyPointMax as a whole number; 0 (logged) without one.
  [[nodiscard]] static int32_t DailyPointMax();

  // The receive callback the preview gets: claims the previewed progress reward when the
  // pop-up reports the task type (2) and the reward is not claimed yet.
  void onStartReceiveReward(int32_t receiveType);

  [[nodiscard]] Task::TaskType CurrentTaskType() const { return mCurrentTaskType; }
  [[nodiscard]] const std::vector<std::shared_ptr<Task>>& TaskList() const { return tasklist; }
  // The markers, in the order of the daily infos; valid until the next SetWallet.
  [[nodiscard]] std::vector<engine::Transform*> Markers() const;
  [[nodiscard]] LoopVerticalScrollRect* List() const;

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  // Looks the children up, binds and hides the receive-all button and hides the progress area;
  // once, at the first opening.
  void Build();
  void SetDailyList();
  void SetTaskItem(engine::Transform* cell, int32_t index);
  void SetDailyProgress();
  void SetWallet();
  void SetWalletItem(engine::Transform* marker, const std::shared_ptr<Task::DailyInfo>& info);

  void onTaskNotify(Values values);
  void onFinishTask(Values values);
  void onDailyGot(Values values);
  void setDailyInfo(Values values);

  void FinishTask(engine::SceneObject* go, Value task);
  void GoToTargetPanel(engine::SceneObject* go, Value task);
  void WalletPreView(engine::SceneObject* go, Value dailyInfo);
  void StartReceiveAllReward(engine::SceneObject* go, Value param);

  bool m_built = false;
  TaskListView mView;
  std::vector<std::shared_ptr<Task>> mReceiveAllRewardInfo;
  std::vector<engine::Ref<engine::Transform>> mRewardWalletItems;
  std::vector<std::shared_ptr<Task>> tasklist;
  UIHelper m_uiHelper;
  Task::TaskType mCurrentTaskType = Task::TaskType::MT_Daily;
  std::shared_ptr<Task::DailyInfo> mCurReceiveData;
};

}  // namespace yarv
