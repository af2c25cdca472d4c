#pragma once
// The survival task window "SurvivalTrainingTaskUI": the tasks of one kind (the survival tasks
// when the main window or the ready page opens it) with progress bars and receive buttons, and
// the day's activity points as a bar with one cell per reward tier; a tier's cell opens the
// reward preview "DungeonGetRewardUI" (states 1 ready, 2 not reached, 3 taken), from which the
// tier is taken. The window owns no task data: it reads ClientTaskData, asks through the bus
// requests the task cache serves and redraws on the cache's results. It keeps the survival task
// badge (17) and, closing, gives the main window's title back ("Map Level " and the floor).
// Main thread only.
//
// Template children under "Panel": "ScrollRect/ScrollRect" (the list) with "Viewport", its cell
// template "Viewport/Item" and "Viewport/Content"; "nothing"; "TaskBar" with "ProTex",
// "Reward/Item" (the tier cell: "Text", "effect", "Icon" with an image bank of three pictures),
// "Reward/Grid" and "Reward/ExpBar" with "Bar" and "Scrollbar/SlidingArea/Handle"; "GetAllBut".
// "closeBtn" under the root. A task cell has "bg/icon", "title", "desc", "MyReward" with
// "MyReward/Item", "receiveCompleteBtn", "over" and "FinishSlider/mask".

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

namespace yarv::YarvGame::UI {

class SurvivalTrainingTaskUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.SurvivalTrainingTaskUI";
  static constexpr std::string_view kWindowName = "SurvivalTrainingTaskUI";
  static constexpr float kLastPlace = TaskListView::kLastPlace;
  static constexpr int32_t kNothingToReceiveText = 98;
  static constexpr int32_t kReceiveText = 202;
  static constexpr int32_t kTitleKind = 6;

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void Refresh() override;

  // The display order (a strict weak ordering): Completed, Incomplete, Over; within a status,
  // tasks the player's `level` reaches before the others.
  [[nodiscard]] static bool TaskBefore(const Task& a, const Task& b, int32_t level);
  // A tier's place on the bar: point / max, 0.995 when that is 1 or more (or max below 1).
  [[nodiscard]] static float WalletPlace(int32_t point, int32_t max);
  // DailyPointMax of globaltable as a whole number; 0 (logged) without one.
  [[nodiscard]] static int32_t DailyPointMax();

  void SetDailyList();
  void SetTaskItem(engine::Transform* cell, int32_t index);
  void SetDailyProgress();
  void SetWallet();
  void SetWalletItem(engine::Transform* cell, const std::shared_ptr<Task::DailyInfo>& tier);
  void WalletPreView(const std::shared_ptr<Task::DailyInfo>& tier);
  void onStartReceiveReward(int32_t type);
  void FinishTask(const std::shared_ptr<Task>& task);
  void StartReceiveAllReward();

  void onTaskNotify(Values values);
  void onFinishTask(Values values);
  void onDailyGot(Values values);
  void setDailyInfo(Values values);

  Task::TaskType mCurrentTaskType = Task::TaskType::MT_Daily;
  std::vector<std::shared_ptr<Task>> tasklist;
  std::vector<std::shared_ptr<Task>> mReceiveAllRewardInfo;
  std::vector<engine::Ref<engine::Transform>> mRewardWalletItems;
  std::shared_ptr<Task::DailyInfo> mCurReceiveData;
  UIHelper m_uiHelper;

  [[nodiscard]] LoopVerticalScrollRect* List() const { return mView.m_loopVerticalScrollRect.get(); }

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void SetUp();

  bool m_setUp = false;
  bool m_registered = false;
  TaskListView mView;
};

}  // namespace yarv::YarvGame::UI
