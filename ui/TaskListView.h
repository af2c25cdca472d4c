#pragma once
// What the two task windows share (TaskUI in panels/modes/, SurvivalTrainingTaskUI in
// survival/windows/): the template children under "Panel", the tasks of one kind sorted and
// filled into the recycling list (or the "nothing" note), the day's activity-point bar and a
// reward marker's place on it. Each window keeps its own hot-fix entry points and hands its own
// order and cell fill in. Main thread only.
//
// Children under "Panel": "ScrollRect/ScrollRect" (the list) with "Viewport", its cell template
// "Viewport/Item" and "Viewport/Content"; "nothing"; "TaskBar" with "ProTex", "Reward/Item",
// "Reward/Grid" and "Reward/ExpBar" with "Bar" and "Scrollbar/SlidingArea/Handle"; "GetAllBut".

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "session/Task.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {

class TaskListView {
 public:
  static constexpr std::string_view kTypeName = "TaskListView";
  // Where a marker of a reward needing at least the day's maximum sits on the bar.
  static constexpr float kLastPlace = 0.995f;
  using Before = std::function<bool(const Task&, const Task&)>;

  // Looks the children up under `root`'s "Panel" and sets the recycling list up (its cell
  // template, content and viewport); `owner` names the window in the logged errors.
  void Find(engine::Transform* root, std::string_view owner);
  // The display order (a strict weak ordering): Completed, Incomplete, then the rest; within a
  // state, tasks the player's `level` reaches before the others.
  [[nodiscard]] static bool TaskBefore(const Task& a, const Task& b, int32_t level);
  // A marker's place on the bar for a reward needing `point` of `maxPoint`: point / maxPoint
  // below 1, else kLastPlace (also for a maximum below 1).
  [[nodiscard]] static float MarkerPlace(int32_t point, int32_t maxPoint);
  // The cached tasks of `type` into `tasks` in the order `before` gives (equal ones as cached),
  // the completed ones into `completed`; the list shows them through `onFill`, or, with none,
  // the "nothing" note and an emptied content. Then asks the task cache for the day's info.
  void Fill(Task::TaskType type, const Before& before, LoopVerticalScrollRect::FillCall onFill,
            std::vector<std::shared_ptr<Task>>& tasks, std::vector<std::shared_ptr<Task>>& completed);
  // The bar's fill and its text "points/max" for the day's points.
  void ShowProgress(int32_t max);

  engine::Ref<engine::Transform> mPanel, mDailyList, mDailyItem, mDailyViewport, mDailyViewportContent, mDailyNothing,
      mDailyProcces, mDailyProccesGrid, mDailyProccesScrollbar, mDailyProccesScrollbarGrid, mDailyProccesRewardItem,
      mProccessTex, mGetAllBut, mTaskBar;
  engine::Ref<LoopVerticalScrollRect> m_loopVerticalScrollRect;
};

}  // namespace yarv
