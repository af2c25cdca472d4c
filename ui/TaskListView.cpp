/*
 * Looks up the widgets of a task window, fills its recycling list with sorted tasks and draws the
 * daily point bar. Find has to run first: it stores the references that Fill and ShowProgress work
 * on, and a child that was not found is skipped later. Fill reads the tasks from ClientTaskData
 * into vectors owned by the window, sorts them with the window's own comparison and refills the
 * list. TaskBefore and MarkerPlace are stateless helpers the windows can use for ordering and
 * marker placement.
 */
#include "ui/TaskListView.h"

#include <algorithm>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "session/ClientTaskData.h"
#include "ui/UIComponents.h"

namespace yarv {

namespace {

// A null root gives an empty reference, so one missing parent leaves its children empty too and
// the remaining lookups still run.
engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

void Show(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

// Any status other than the two named ones shares rank 2 and sorts last.
int32_t StatusRank(Task::TaskStatus status) {
  switch (status) {
    case Task::TaskStatus::Completed: return 0;
    case Task::TaskStatus::Incomplete: return 1;
    default: return 2;
  }
}

}  // namespace

void TaskListView::Find(engine::Transform* root, std::string_view owner) {
  YARV_HOTFIX_VOID("TaskListView.Find", this, root);
  mPanel = Under(root, "Panel");
  engine::Transform* panel = mPanel.get();
  mDailyList = Under(panel, "ScrollRect/ScrollRect");
  mDailyItem = Under(panel, "ScrollRect/ScrollRect/Viewport/Item");
  mDailyViewport = Under(panel, "ScrollRect/ScrollRect/Viewport");
  mDailyViewportContent = Under(mDailyViewport.get(), "Content");
  mDailyNothing = Under(panel, "nothing");
  mDailyProcces = Under(panel, "TaskBar/Reward/ExpBar/Bar");
  mDailyProccesGrid = Under(panel, "TaskBar/Reward/Grid");
  mDailyProccesScrollbar = Under(panel, "TaskBar/Reward/ExpBar/Scrollbar");
  mDailyProccesScrollbarGrid = Under(panel, "TaskBar/Reward/ExpBar/Scrollbar/SlidingArea/Handle");
  mDailyProccesRewardItem = Under(panel, "TaskBar/Reward/Item");
  mProccessTex = Under(panel, "TaskBar/ProTex");
  mGetAllBut = Under(panel, "GetAllBut");
  mTaskBar = Under(panel, "TaskBar");
  if (engine::Transform* list = mDailyList.get()) {
    auto* loop = list->Object()->GetComponent<LoopVerticalScrollRect>();
    // The component is added only when the list has none, so calling Find again reuses the one
    // already there.
    if (!loop) loop = list->Object()->AddComponent<LoopVerticalScrollRect>();
    loop->cellTemplate = mDailyItem;
    if (engine::Transform* content = mDailyViewportContent.get())
      loop->content = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content->Object()));
    if (engine::Transform* viewport = mDailyViewport.get())
      loop->viewport = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(viewport->Object()));
    // The error does not stop the setup: the component is still stored below, and Fill goes on
    // using it.
    if (!loop->content) LogUtils::LogError(owner, "the task list has no content rectangle; no task rows show");
    m_loopVerticalScrollRect = engine::Ref<LoopVerticalScrollRect>(loop);
  } else {
    LogUtils::LogError(owner, "the panel has no task list \"Panel/ScrollRect/ScrollRect\"");
  }
}

bool TaskListView::TaskBefore(const Task& a, const Task& b, int32_t level) {
  YARV_HOTFIX("TaskListView.TaskBefore", a.ID, b.ID, level);
  const int32_t ra = StatusRank(a.Status), rb = StatusRank(b.Status);
  if (ra != rb) return ra < rb;
  // True only when the level reaches a's limit but not b's. At level 10, limits 5 and 20 give
  // true, and swapped give false; limits 5 and 8 give false both ways, so those tasks count as
  // equal.
  return level >= a.LevelLimitation && level < b.LevelLimitation;
}

float TaskListView::MarkerPlace(int32_t point, int32_t maxPoint) {
  YARV_HOTFIX("TaskListView.MarkerPlace", point, maxPoint);
  // No division unless the maximum is at least 1 and the point below it.
  if (maxPoint < 1 || point >= maxPoint) return kLastPlace;
  // The casts prevent integer division, which would give 0 for every point below the maximum; 30
  // of 120 gives 0.25.
  return static_cast<float>(point) / static_cast<float>(maxPoint);
}

void TaskListView::Fill(Task::TaskType type, const Before& before, LoopVerticalScrollRect::FillCall onFill,
                        std::vector<std::shared_ptr<Task>>& tasks, std::vector<std::shared_ptr<Task>>& completed) {
  YARV_HOTFIX_VOID("TaskListView.Fill", this, type);
  // The cell template stays active while the list refills and is hidden again near the end, on
  // both branches.
  Show(mDailyItem.get(), true);
  tasks.clear();
  // Only this fill's completed tasks are receive-all candidates.
  completed.clear();
  for (const auto& task : ClientTaskData::Instance()->GetTasksByType(type)) {
    // Null entries are dropped here because the sort below dereferences every pointer.
    if (!task) continue;
    tasks.push_back(task);
    // Collected before the sort, so this vector keeps the cache's order and not the display order.
    if (task->Status == Task::TaskStatus::Completed) completed.push_back(task);
  }
  // `before` must be a strict weak ordering, otherwise the sort has undefined behaviour.
  std::stable_sort(tasks.begin(), tasks.end(),
                   [&before](const std::shared_ptr<Task>& a, const std::shared_ptr<Task>& b) { return before(*a, *b); });
  LoopVerticalScrollRect* loop = m_loopVerticalScrollRect.get();
  if (tasks.empty()) {
    Show(mDailyNothing.get(), true);
    if (loop) {
      loop->totalCount = 0;
      loop->RefillCells(0);
    }
    if (engine::Transform* content = mDailyViewportContent.get()) {
      std::vector<engine::SceneObject*> children;
      // The children are collected first, so that destroying one cannot shift the indexes this
      // loop walks.
      for (size_t i = 0; i < content->ChildCount(); ++i) children.push_back(content->Child(i)->Object());
      for (engine::SceneObject* child : children) child->GetEngine().Destroy(child);
    }
  } else {
    Show(mDailyNothing.get(), false);
    if (loop) {
      loop->totalCount = static_cast<int32_t>(tasks.size());
      // Count and callback are set before RefillCells, so the refill works with this fill's
      // values.
      loop->onFill = std::move(onFill);
      loop->RefillCells(0);
    }
  }
  Show(mDailyItem.get(), false);
  // Sent last, once the vectors and the list hold this fill's tasks.
  EventCenter::Instance()->SendNotify(EEventKey::RequireDailyInfo);
}

void TaskListView::ShowProgress(int32_t max) {
  YARV_HOTFIX_VOID("TaskListView.ShowProgress", this, max);
  const int32_t points = ClientTaskData::Instance()->CurDailyPoint;
  // A maximum below 1 gives an empty bar instead of a division by zero; 60 points of 120 fill 0.5.
  const float fill = max >= 1 ? static_cast<float>(points) / static_cast<float>(max) : 0.0f;
  if (engine::Transform* bar = mDailyProcces.get())
    if (auto* image = bar->Object()->GetComponent<engine::Image>()) image->SetFillAmount(fill);
  UIComponents::SetUIText(mProccessTex.get(), Format("{0}/{1}", points, max));
}

}  // namespace yarv
