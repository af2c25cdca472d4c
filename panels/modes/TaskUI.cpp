/*
 * Shows one kind of task as a recycling list and the day's activity points as a bar with reward
 * markers. Opening picks the kind, and Refresh fills tasklist, whose entries SetTaskItem draws
 * cell by cell as the list asks for them. The progress area takes a separate path: it stays hidden
 * until OnDailyInfoGot runs setDailyInfo, which draws the bar and then the markers. Clicks change
 * nothing here; they send requests on the event bus, and the answering events cause the redraw. A
 * marker click also stores its reward in mCurReceiveData, which the claim callback of the pop-up
 * reads later.
 */
#include "panels/modes/TaskUI.h"

#include <algorithm>
#include <exception>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "heroes/ClientRedDotData.h"
#include "profile/UICommonHelperFunctions.h"
#include "session/ClientPlayerData.h"
#include "session/ClientTaskData.h"
#include "session/TextArgs.h"
#include "tables/StoryTables.h"
#include "ui/DungeonGetRewardUI.h"
#include "ui/Message.h"
#include "ui/TaskListView.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(TaskUI);

namespace {

void ShowTaskPart(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

// Without player data the level counts as 0, so each task with a level limit above 0 is drawn as
// locked instead of the panel failing.
int32_t TaskPlayerLevel() {
  const auto player = ClientPlayerData::Instance()->PlayerData();
  return player ? player->Level : 0;
}

}  // namespace

bool TaskUI::TaskBefore(const Task& a, const Task& b, int32_t level) {
  YARV_HOTFIX("TaskUI.TaskBefore", a.ID, b.ID, level);
  return TaskListView::TaskBefore(a, b, level);
}

float TaskUI::MarkerPlace(int32_t point, int32_t maxPoint) {
  YARV_HOTFIX("TaskUI.MarkerPlace", point, maxPoint);
  return TaskListView::MarkerPlace(point, maxPoint);
}

int32_t TaskUI::DailyPointMax() {
  YARV_HOTFIX("TaskUI.DailyPointMax");
  return ClientTaskData::DailyPointMax("TaskUI");
}

void TaskUI::Build() {
  YARV_HOTFIX_VOID("TaskUI.Build", this);
  if (m_built) return;
  m_built = true;
  mView.Find(GetTransform(), "TaskUI");
  if (engine::Transform* all = mView.mGetAllBut.get()) {
    UIComponents::SetClickAfterClearClick(all, UIComponents::ClickCall::Bind<&TaskUI::StartReceiveAllReward>(this),
                                          Value());
    ShowTaskPart(all, false);
  }
  // The progress area starts transparent, because nothing is known about the day's points yet;
  // SetWallet makes it visible once the markers have been drawn.
  if (mView.mTaskBar) UIComponents::SetCanvasGroupAlpha(mView.mTaskBar.get(), 0, 0, false);
}

void TaskUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("TaskUI.OpenWindow", this, args);
  Build();
  UIBase::OpenWindow(args);
  // The kind is reset at each opening, so one chosen by an earlier opening never carries over. A
  // boxed kind is tried first, then the argument's text; an argument that fits neither is logged
  // and leaves the main-line kind in place.
  mCurrentTaskType = Task::TaskType::MT_Main;
  if (!args.empty()) {
    if (const auto boxed = args[0].Get<Task::TaskType>()) {
      mCurrentTaskType = *boxed;
    } else if (const auto parsed = ParseTaskType(ToText(args[0]))) {
      mCurrentTaskType = *parsed;
    } else {
      LogUtils::LogError("TaskUI", "OpenWindow: argument 0 names no task kind; the main-line tasks show");
    }
  }
  Refresh();
}

void TaskUI::CloseWindow() {
  YARV_HOTFIX_VOID("TaskUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

// Redraws the task list only. The bar and the markers follow OnDailyInfoGot, so a task event does
// not touch them here.
void TaskUI::Refresh() {
  YARV_HOTFIX_VOID("TaskUI.Refresh", this);
  SetDailyList();
}

void TaskUI::RegisterEvent() {
  YARV_HOTFIX_VOID("TaskUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::OnTaskNotify, EventCenter::EventHandler::Bind<&TaskUI::onTaskNotify>(this));
  bus->Register(EEventKey::OnFinishTask, EventCenter::EventHandler::Bind<&TaskUI::onFinishTask>(this));
  bus->Register(EEventKey::OnDailiRewardsGot, EventCenter::EventHandler::Bind<&TaskUI::onDailyGot>(this));
  bus->Register(EEventKey::OnDailyInfoGot, EventCenter::EventHandler::Bind<&TaskUI::setDailyInfo>(this));
}

void TaskUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("TaskUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // UnRegister needs a live bus. When the panel closes after the bus has gone, there is nothing to
  // remove and Instance() must not be reached.
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::OnTaskNotify, EventCenter::EventHandler::Bind<&TaskUI::onTaskNotify>(this));
  bus->UnRegister(EEventKey::OnFinishTask, EventCenter::EventHandler::Bind<&TaskUI::onFinishTask>(this));
  bus->UnRegister(EEventKey::OnDailiRewardsGot, EventCenter::EventHandler::Bind<&TaskUI::onDailyGot>(this));
  bus->UnRegister(EEventKey::OnDailyInfoGot, EventCenter::EventHandler::Bind<&TaskUI::setDailyInfo>(this));
}

LoopVerticalScrollRect* TaskUI::List() const {
  YARV_HOTFIX("TaskUI.List", this);
  return mView.m_loopVerticalScrollRect.get();
}

// The result has one entry per marker, so positions match the daily infos; an entry is null when
// its marker object has been destroyed.
std::vector<engine::Transform*> TaskUI::Markers() const {
  YARV_HOTFIX("TaskUI.Markers", this);
  std::vector<engine::Transform*> out;
  for (const auto& m : mRewardWalletItems) out.push_back(m.get());
  return out;
}

void TaskUI::SetDailyList() {
  YARV_HOTFIX_VOID("TaskUI.SetDailyList", this);
  // The level is read once and captured by value, so the whole sort compares against the same
  // number. Reading it anew in each comparison could break the strict ordering if it changed
  // midway.
  const int32_t level = TaskPlayerLevel();
  mView.Fill(
      mCurrentTaskType, [level](const Task& a, const Task& b) { return TaskBefore(a, b, level); },
      LoopVerticalScrollRect::FillCall::Bind<&TaskUI::SetTaskItem>(this), tasklist, mReceiveAllRewardInfo);
}

void TaskUI::SetTaskItem(engine::Transform* cell, int32_t index) {
  YARV_HOTFIX_VOID("TaskUI.SetTaskItem", this, cell, index);
  // The list asks by index, and tasklist may have become shorter since the cell was laid out, so
  // an index outside it draws nothing.
  if (!cell || index < 0 || index >= static_cast<int32_t>(tasklist.size())) return;
  const std::shared_ptr<Task> task = tasklist[static_cast<size_t>(index)];
  // Only the first condition is shown as progress. A task without conditions reads "0/0" and is
  // treated below as not being a login task.
  const Task::Condition* first = task->Conditions.empty() ? nullptr : &task->Conditions.front();
  UIComponents::SetUIText(cell->Find("title"), task->Name);
  UIComponents::SetUIText(cell->Find("FinishPro/Num"),
                          Format("{0}/{1}", first ? first->CurCount : 0, first ? first->TotalCount : 0));
  UIComponents::SetUIText(cell->Find("InfoTex"), Format("Point: {0}", task->Point));
  UIComponents::SetUIText(cell->Find("desc"), task->Description);
  m_uiHelper.SetImageByName(cell->Find("bg/icon"), task->Icon);
  engine::Transform* go = cell->Find("receiveGoBtn");
  engine::Transform* receive = cell->Find("receiveCompleteBtn");
  engine::Transform* levelLimit = cell->Find("LevelLimit");
  engine::Transform* over = cell->Find("over");
  // Cells are recycled and still carry the look of the task they showed before. Each branch below
  // therefore sets all four parts, go, receive, level limit and over, even those it hides; leaving
  // one out would let an old button show on another task.
  ShowTaskPart(levelLimit, false);
  auto label = [](engine::Transform* button, int32_t textId) {
    if (button && button->ChildCount() > 0) UIComponents::SetUIText(button->Child(0), UIComponents::GetDescription(textId));
  };
  const int32_t level = TaskPlayerLevel();
  if (task->Status == Task::TaskStatus::Completed) {
    ShowTaskPart(go, false);
    ShowTaskPart(receive, true);
    label(receive, kReceiveText);
    // The click carries the task itself, not its index, so it still names the right task after the
    // list has been sorted again. Clearing the earlier click first keeps a reused cell from also
    // finishing its former task.
    if (receive)
      UIComponents::SetClickAfterClearClick(receive, UIComponents::ClickCall::Bind<&TaskUI::FinishTask>(this),
                                            Value(task));
    ShowTaskPart(levelLimit, false);
    ShowTaskPart(over, false);
  } else if (task->Status == Task::TaskStatus::Over) {
    ShowTaskPart(go, false);
    ShowTaskPart(levelLimit, false);
    ShowTaskPart(receive, false);
    ShowTaskPart(over, true);
  } else if (task->CanJump && (!first || first->Type != Task::TaskSingleType::TYPE_LOGIN)) {
    // An unfinished task that can be jumped to gets its go button only from its level limit on. At
    // level 12 a limit of 12 shows the button, while a limit of 15 hides it and shows "Need Level
    // 15".
    if (level >= task->LevelLimitation) {
      ShowTaskPart(go, true);
      label(go, kGoText);
      if (go)
        UIComponents::SetClickAfterClearClick(go, UIComponents::ClickCall::Bind<&TaskUI::GoToTargetPanel>(this),
                                              Value(task));
      ShowTaskPart(receive, false);
      ShowTaskPart(levelLimit, false);
      ShowTaskPart(over, false);
    } else {
      ShowTaskPart(go, false);
      ShowTaskPart(over, false);
      ShowTaskPart(levelLimit, true);
      UIComponents::SetUIText(levelLimit, Format("Need Level {0}", task->LevelLimitation));
      ShowTaskPart(receive, false);
    }
  } else {
    // What remains is an unfinished task without a jump, or one whose first condition is a login:
    // there is nothing to press, so all four parts are hidden.
    ShowTaskPart(go, false);
    ShowTaskPart(receive, false);
    ShowTaskPart(levelLimit, false);
    ShowTaskPart(over, false);
  }
  engine::Transform* grid = cell->Find("MyReward");
  engine::Transform* rewardItem = cell->Find("MyReward/Item");
  if (grid && rewardItem) UIComponents::BuildRewardItems(&m_uiHelper, GetTransform(), grid, rewardItem, task->Rewards);
  if (mView.mDailyList) UIComponents::AddParticleMaskToObj(mView.mDailyList.get(), false);
}

void TaskUI::SetDailyProgress() {
  YARV_HOTFIX_VOID("TaskUI.SetDailyProgress", this);
  mView.ShowProgress(DailyPointMax());
}

void TaskUI::SetWallet() {
  YARV_HOTFIX_VOID("TaskUI.SetWallet", this);
  const ClientTaskData::DailyInfoList infos = ClientTaskData::Instance()->DailyInfos;
  const int32_t max = DailyPointMax();
  // Markers are reused while their number matches the daily infos and all of them still exist. If
  // either fails, the whole set is destroyed and made again, which keeps marker i paired with info
  // i.
  const bool someGone =
      std::any_of(mRewardWalletItems.begin(), mRewardWalletItems.end(), [](const auto& m) { return !m; });
  if (mRewardWalletItems.size() != infos.size() || someGone) {
    for (const auto& marker : mRewardWalletItems)
      if (engine::Transform* m = marker.get()) m->Object()->GetEngine().DestroyImmediate(m->Object());
    mRewardWalletItems.clear();
    if (mView.mDailyProccesScrollbarGrid && mView.mDailyProccesRewardItem)
      for (engine::Transform* made : UIComponents::CreateSpecifyItemToChild(
               mView.mDailyProccesScrollbarGrid.get(), mView.mDailyProccesRewardItem.get(), static_cast<int32_t>(infos.size()), true))
        mRewardWalletItems.emplace_back(made);
  }
  const int32_t points = ClientTaskData::Instance()->CurDailyPoint;
  bool claimable = false;
  for (size_t i = 0; i < infos.size() && i < mRewardWalletItems.size(); ++i) {
    const auto& info = infos[i];
    engine::Transform* marker = mRewardWalletItems[i].get();
    if (!info || !marker) continue;
    // All markers share this one scroll bar, so its value is set for a marker just before that
    // marker moves to the grid. Setting the values in a loop of their own would leave the bar at
    // the last reward's place for every marker.
    UIComponents::SetScrollBarValue(mView.mDailyProccesScrollbar.get(), MarkerPlace(info->Point, max));
    if (engine::Transform* grid = mView.mDailyProccesGrid.get()) {
      if (auto* rect = engine::RectTransform::Of(marker->Object()))
        rect->SetParent(grid, true);
      else
        marker->SetParent(grid, true);
    }
    SetWalletItem(marker, info);
    if (points >= info->Point && !info->HasGot) claimable = true;
  }
  if (mView.mTaskBar) UIComponents::SetCanvasGroupAlpha(mView.mTaskBar.get(), 1, 0, true);
  // The task red dot lights for a reached but unclaimed daily reward or for a completed task of
  // the kind now shown. With 60 points, an unclaimed reward at 40 lights it, while one at 80 does
  // not.
  const bool dot = claimable || ClientTaskData::IsSomeTaskCompleted(ClientTaskData::Instance()->GetTasksByType(mCurrentTaskType));
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_Task, dot);
}

void TaskUI::SetWalletItem(engine::Transform* marker, const std::shared_ptr<Task::DailyInfo>& info) {
  YARV_HOTFIX_VOID("TaskUI.SetWalletItem", this, marker, info);
  if (!marker || !info) return;
  UIComponents::SetUIText(marker->Find("Text"), info->Point);
  engine::Transform* icon = marker->Find("Icon");
  engine::Transform* effect = marker->Find("effect");
  const int32_t points = ClientTaskData::Instance()->CurDailyPoint;
  // The icon has three states: 2 for claimed, 0 for not reached and 1 for ready to claim, the last
  // with the effect. Claimed is tested first because such a reward has normally been reached too.
  // At 60 points, an unclaimed reward at 60 counts as ready.
  if (info->HasGot) {
    if (icon) m_uiHelper.SetImageByIndex(icon, 2);
    ShowTaskPart(effect, false);
  } else if (points < info->Point) {
    if (icon) m_uiHelper.SetImageByIndex(icon, 0);
    ShowTaskPart(effect, false);
  } else {
    if (icon) m_uiHelper.SetImageByIndex(icon, 1);
    ShowTaskPart(effect, true);
  }
  // The click is bound in all three states, since the preview also opens for rewards that are
  // claimed or out of reach; WalletPreView works out the state afresh.
  if (icon)
    UIComponents::SetClickAfterClearClick(icon, UIComponents::ClickCall::Bind<&TaskUI::WalletPreView>(this), Value(info));
}

void TaskUI::onTaskNotify(Values values) {
  YARV_HOTFIX_VOID("TaskUI.onTaskNotify", this, values);
  Refresh();
}

void TaskUI::onFinishTask(Values values) {
  YARV_HOTFIX_VOID("TaskUI.onFinishTask", this, values);
  auto* cache = ClientTaskData::Instance();
  // The finished task is looked up under the kind on show, so an ID the cache does not find there
  // brings up no award window; the list is redrawn either way.
  if (const auto task = cache->GetTask(mCurrentTaskType, cache->CurFinishedID)) Message::Instance()->ShowAwards(task->Rewards);
  Refresh();
}

void TaskUI::onDailyGot(Values values) {
  YARV_HOTFIX_VOID("TaskUI.onDailyGot", this, values);
  // The first value is the result, and 0 means success. A missing or unreadable one becomes -1 and
  // is treated as a failure: no awards, no new request.
  if (values.empty() || ParseIntArg(values[0]).value_or(-1) != 0) return;
  std::vector<Reward> rewards;
  if (values.size() > 1)
    if (const auto given = values[1].Get<std::vector<Reward>>()) rewards = *given;
  Message::Instance()->ShowAwards(rewards);
  // Asking for the daily info again is what redraws the markers: its answer arrives as
  // OnDailyInfoGot and runs setDailyInfo.
  EventCenter::Instance()->SendNotify(EEventKey::RequireDailyInfo);
}

void TaskUI::setDailyInfo(Values values) {
  YARV_HOTFIX_VOID("TaskUI.setDailyInfo", this, values);
  SetDailyProgress();
  SetWallet();
}

void TaskUI::FinishTask(engine::SceneObject* go, Value task) {
  YARV_HOTFIX_VOID("TaskUI.FinishTask", this, go, task);
  const auto t = task.Get<std::shared_ptr<Task>>();
  if (!t || !*t) return;
  EventCenter::Instance()->SendNotify(EEventKey::RequireFinishTask, {Value((*t)->ID)});
}

void TaskUI::GoToTargetPanel(engine::SceneObject* go, Value task) {
  YARV_HOTFIX_VOID("TaskUI.GoToTargetPanel", this, go, task);
  const auto t = task.Get<std::shared_ptr<Task>>();
  if (!t || !*t) return;
  if (auto* jumps = UICommonHelperFunctions::Instance()) jumps->TaskUIJumpToTargetUI(*t);
}

void TaskUI::WalletPreView(engine::SceneObject* go, Value dailyInfo) {
  YARV_HOTFIX_VOID("TaskUI.WalletPreView", this, go, dailyInfo);
  const auto info = dailyInfo.Get<std::shared_ptr<Task::DailyInfo>>();
  if (!info || !*info) return;
  // Kept for onStartReceiveReward, since the pop-up's callback reports only a type and not which
  // reward was previewed. It must be set before the pop-up can call back.
  mCurReceiveData = *info;
  const int32_t points = ClientTaskData::Instance()->CurDailyPoint;
  using State = DungeonGetRewardUI::ReceiveRewardStateType;
  // Claimed wins over the points. An unclaimed reward at 50 with 30 points gives CanNot and the
  // text "30/50"; with 50 points it gives Receive.
  const State state = mCurReceiveData->HasGot ? State::Finish : points < mCurReceiveData->Point ? State::CanNot : State::Receive;
  std::vector<Value> args{Value(), Value(static_cast<int32_t>(DungeonGetRewardUI::ReceiveRewardType::Task)),
                          Value(static_cast<int32_t>(state)), Value::Boxed(mCurReceiveData->Rewards),
                          Value(Format("{0}/{1}", points, mCurReceiveData->Point))};
  if (!YarvGame::UIManager::Inited()) return;
  // The window arrives asynchronously and its callback may come later still, so both hold a Ref
  // and check it; a panel destroyed meanwhile is skipped.
  engine::Ref<TaskUI> self(this);
  YarvGame::UIManager::Instance()->GetAsync(
      std::string(DungeonGetRewardUI::kWindowName),
      [self](UIBase* ui) {
        auto* popup = dynamic_cast<DungeonGetRewardUI*>(ui);
        if (!popup || !self) return;
        popup->SetReceiveFunc(DungeonGetRewardUI::ReceiveCall::Lambda([self](int32_t type) {
          if (TaskUI* panel = self.get()) panel->onStartReceiveReward(type);
        }));
      },
      true, false, std::move(args));
}

void TaskUI::StartReceiveAllReward(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TaskUI.StartReceiveAllReward", this, go, param);
  if (mReceiveAllRewardInfo.empty()) Message::Instance()->sendNotice(UIComponents::GetDescription(kNothingToReceiveText));
}

void TaskUI::onStartReceiveReward(int32_t receiveType) {
  YARV_HOTFIX_VOID("TaskUI.onStartReceiveReward", this, receiveType);
  // HasGot is tested again here because the reward may have been claimed while the pop-up was
  // open. The request names the reward by its point threshold.
  if (receiveType != static_cast<int32_t>(DungeonGetRewardUI::ReceiveRewardType::Task) || !mCurReceiveData ||
      mCurReceiveData->HasGot)
    return;
  EventCenter::Instance()->SendNotify(EEventKey::RequireDailyRewards, {Value(mCurReceiveData->Point)});
}

}  // namespace yarv
