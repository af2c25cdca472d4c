/*
 * Shows the tasks of one task type together with a point bar and its reward tiers, and lets the
 * player claim both. Opening fixes the type and fills a recycling list, which calls SetTaskItem
 * for its cells. Claims leave as bus notifications, and the window changes only when the answering
 * events come back: task events refill the list, daily info redraws the bar and the tiers. The
 * tier last clicked is remembered in mCurReceiveData, because the reward popup reports back only a
 * reward type. SetUp must run before anything that uses the view's references.
 */
#include "survival/windows/SurvivalTrainingTaskUI.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientRedDotData.h"
#include "session/ClientPlayerData.h"
#include "session/ClientTaskData.h"
#include "session/TextArgs.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "tables/StoryTables.h"
#include "ui/DungeonGetRewardUI.h"
#include "ui/Message.h"
#include "ui/TaskListView.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(SurvivalTrainingTaskUI);

namespace {

using Window = SurvivalTrainingTaskUI;

// Accepts null, so callers can pass the result of a Find straight in.
void Show(engine::Transform* t, bool on) {
  if (t && t->Object()) t->Object()->SetActive(on);
}

// Gives 0 while there is no player cache or no player data; the level only feeds the task order.
int32_t PlayerLevel() {
  const auto player = ClientPlayerData::Inited() ? ClientPlayerData::Instance()->PlayerData() : nullptr;
  return player ? player->Level : 0;
}

// The caption sits in the button's first child; a button without children is left as it is.
void Label(engine::Transform* button) {
  if (button && button->ChildCount() > 0)
    UIComponents::SetUIText(button->Child(0), UIComponents::GetDescription(Window::kReceiveText));
}

}  // namespace

bool Window::TaskBefore(const Task& a, const Task& b, int32_t level) {
  YARV_HOTFIX("SurvivalTrainingTaskUI.TaskBefore", a.ID, b.ID, level);
  return TaskListView::TaskBefore(a, b, level);
}

float Window::WalletPlace(int32_t point, int32_t max) {
  YARV_HOTFIX("SurvivalTrainingTaskUI.WalletPlace", point, max);
  return TaskListView::MarkerPlace(point, max);
}

int32_t Window::DailyPointMax() {
  YARV_HOTFIX("SurvivalTrainingTaskUI.DailyPointMax");
  return ClientTaskData::DailyPointMax("SurvivalTrainingTaskUI");
}

void Window::SetUp() {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.SetUp", this);
  if (m_setUp) return;
  m_setUp = true;
  mView.Find(GetTransform(), "SurvivalTrainingTaskUI");
  if (engine::Transform* all = mView.mGetAllBut.get()) {
    UIComponents::SetClickAfterClearClick(
        all, UIComponents::ClickCall::Lambda([this](engine::SceneObject*, Value) { StartReceiveAllReward(); }), Value());
    // Hidden at first, so the button does not show before the list has been filled.
    Show(all, false);
  }
  if (engine::Transform* close = GetTransform()->Find("closeBtn"))
    UIComponents::SetClickAfterClearClick(close, UIComponents::ClickCall::Lambda([](engine::SceneObject*, Value) {
                                            if (auto* ui = UIManager::Instance()) ui->Close(std::string(kWindowName));
                                          }),
                                          Value());
  // The bar starts at alpha 0 and is raised to 1 at the end of SetWallet, so it is not seen before
  // its tiers have been placed.
  if (mView.mTaskBar) UIComponents::SetCanvasGroupAlpha(mView.mTaskBar.get(), 0, 0, false);
}

void Window::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.OpenWindow", this, args);
  SetUp();
  UIBase::OpenWindow(args);
  if (!args.empty()) {
    // The type may come as a boxed enum, as the ready page sends it, or as a text that
    // ParseTaskType understands. When neither fits, the error is logged and the earlier type
    // stays, as it does when the window is opened without arguments.
    if (const auto boxed = args[0].Get<Task::TaskType>()) {
      mCurrentTaskType = *boxed;
    } else if (const auto parsed = ParseTaskType(ToText(args[0]))) {
      mCurrentTaskType = *parsed;
    } else {
      LogUtils::LogError("SurvivalTrainingTaskUI", "OpenWindow: argument 0 names no task kind");
    }
  }
  // Has to follow the choice of type, since the list is filled by mCurrentTaskType.
  Refresh();
}

void Window::CloseWindow() {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
  // Closing hands the common title back to the map. On floor 7 it reads "Map Level 7"; without a
  // survival cache the floor counts as 0.
  auto* cache = LiveInstance<ClientSurvivalTrainingData>();
  const int32_t floor = cache ? cache->CurFloor : 0;
  if (EventCenter::Inited())
    EventCenter::Instance()->SendNotify(EEventKey::SetCommonTitleInfo,
                                        {Value(kTitleKind), Value("Map Level " + std::to_string(floor))});
}

// Refills the list only; the point bar and the tiers are redrawn by setDailyInfo.
void Window::Refresh() {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.Refresh", this);
  SetDailyList();
}

void Window::RegisterEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  if (m_registered) return;
  m_registered = true;
  using H = EventCenter::EventHandler;
  auto* bus = EventCenter::Instance();
  // The handlers are not stored: UnRegisterEvent binds the same methods to the same window again.
  // An event added here needs its counterpart there.
  bus->Register(EEventKey::OnTaskNotify, H::Bind<&Window::onTaskNotify>(this));
  bus->Register(EEventKey::OnFinishTask, H::Bind<&Window::onFinishTask>(this));
  bus->Register(EEventKey::OnDailiRewardsGot, H::Bind<&Window::onDailyGot>(this));
  bus->Register(EEventKey::OnDailyInfoGot, H::Bind<&Window::setDailyInfo>(this));
}

void Window::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  m_registered = false;
  if (!EventCenter::Inited()) return;
  using H = EventCenter::EventHandler;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::OnTaskNotify, H::Bind<&Window::onTaskNotify>(this));
  bus->UnRegister(EEventKey::OnFinishTask, H::Bind<&Window::onFinishTask>(this));
  bus->UnRegister(EEventKey::OnDailiRewardsGot, H::Bind<&Window::onDailyGot>(this));
  bus->UnRegister(EEventKey::OnDailyInfoGot, H::Bind<&Window::setDailyInfo>(this));
}

void Window::SetDailyList() {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.SetDailyList", this);
  // Read once and copied into the comparison, so the order cannot shift in the middle of a sort.
  const int32_t level = PlayerLevel();
  mView.Fill(
      mCurrentTaskType, [level](const Task& a, const Task& b) { return TaskBefore(a, b, level); },
      LoopVerticalScrollRect::FillCall::Bind<&Window::SetTaskItem>(this), tasklist, mReceiveAllRewardInfo);
}

void Window::SetTaskItem(engine::Transform* cell, int32_t index) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.SetTaskItem", this, cell, index);
  // The index is checked against the current tasklist, so a cell asked for beyond its end stays
  // untouched.
  if (!cell || index < 0 || index >= static_cast<int32_t>(tasklist.size())) return;
  // A shared copy, which the click below also holds; the task stays alive even if tasklist is
  // refilled before the player clicks.
  const std::shared_ptr<Task> task = tasklist[static_cast<size_t>(index)];
  UIComponents::SetUIText(cell->Find("title"), task->Name);
  UIComponents::SetUIText(cell->Find("desc"), task->Description);
  m_uiHelper.SetImageByName(cell->Find("bg/icon"), task->Icon);
  float fill = 0;
  if (!task->Conditions.empty()) {
    // Only the first condition drives the bar. With 3 of 4 done the fill is 0.75; without
    // conditions, or with a total below 1, it stays 0 and nothing is divided by zero.
    const Task::Condition& first = task->Conditions.front();
    if (first.TotalCount >= 1) fill = static_cast<float>(first.CurCount) / static_cast<float>(first.TotalCount);
  }
  if (engine::Transform* bar = cell->Find("FinishSlider/mask"))
    if (auto* image = bar->Object()->GetComponent<engine::Image>()) image->SetFillAmount(fill);
  engine::Transform* receive = cell->Find("receiveCompleteBtn");
  engine::Transform* over = cell->Find("over");
  // Completed shows a working button, Over shows only the "over" mark, and any other status shows
  // a grey button without a click. Each branch sets both objects, because a recycled cell still
  // carries the look of its previous task.
  switch (task->Status) {
    case Task::TaskStatus::Completed:
      Show(receive, true);
      Show(over, false);
      if (receive) {
        // Undoes the grey that the default branch may have left on this cell.
        UIComponents::RecorverImageFromGray(receive);
        Label(receive);
        // The click looks the window up through this reference when it runs and does nothing if
        // the window is gone.
        engine::Ref<Window> self(this);
        UIComponents::SetClickAfterClearClick(receive, UIComponents::ClickCall::Lambda([self, task](engine::SceneObject*, Value) {
                                                if (Window* w = self.get()) w->FinishTask(task);
                                              }),
                                              Value());
      }
      break;
    case Task::TaskStatus::Over:
      Show(receive, false);
      Show(over, true);
      break;
    default:
      Show(receive, true);
      Show(over, false);
      if (receive) {
        // A recycled cell keeps no click of the task it showed before.
        UIComponents::ClearClick(receive);
        UIComponents::ImageToGray(receive, false);
        Label(receive);
      }
      break;
  }
  engine::Transform* grid = cell->Find("MyReward");
  engine::Transform* rewardItem = cell->Find("MyReward/Item");
  if (grid && rewardItem) UIComponents::BuildRewardItems(&m_uiHelper, GetTransform(), grid, rewardItem, task->Rewards);
  if (mView.mDailyList) UIComponents::AddParticleMaskToObj(mView.mDailyList.get(), false);
}

// Sends only the id and changes nothing on screen; the cell is redrawn when OnFinishTask or
// OnTaskNotify arrives.
void Window::FinishTask(const std::shared_ptr<Task>& task) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.FinishTask", this, task);
  if (task) EventCenter::Instance()->SendNotify(EEventKey::RequireFinishTask, {Value(task->ID)});
}

void Window::SetDailyProgress() {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.SetDailyProgress", this);
  mView.ShowProgress(DailyPointMax());
}

void Window::SetWallet() {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.SetWallet", this);
  auto* tasks = ClientTaskData::Instance();
  const ClientTaskData::DailyInfoList tiers = tasks->DailyInfos;
  const int32_t max = DailyPointMax();
  // An empty reference means that a cell was destroyed behind the window's back, so the set has to
  // be built again even if the count still fits.
  const bool someGone =
      std::any_of(mRewardWalletItems.begin(), mRewardWalletItems.end(), [](const auto& m) { return !m; });
  // Cells are reused while their number matches the tiers and all of them live; otherwise they are
  // all made anew.
  if (mRewardWalletItems.size() != tiers.size() || someGone) {
    // The known cells go first and by reference: the loop below moves them from the handle to the
    // grid, so clearing the handle alone would miss them.
    for (const auto& cell : mRewardWalletItems)
      if (engine::Transform* m = cell.get()) m->Object()->GetEngine().DestroyImmediate(m->Object());
    mRewardWalletItems.clear();
    if (engine::Transform* handle = mView.mDailyProccesScrollbarGrid.get()) {
      // Collected before destroying, because each DestroyImmediate would shift the child indices
      // under the loop.
      std::vector<engine::SceneObject*> old;
      for (size_t i = 0; i < handle->ChildCount(); ++i) old.push_back(handle->Child(i)->Object());
      for (engine::SceneObject* o : old) o->GetEngine().DestroyImmediate(o);
      if (mView.mDailyProccesRewardItem)
        for (engine::Transform* made : UIComponents::CreateSpecifyItemToChild(
                 handle, mView.mDailyProccesRewardItem.get(), static_cast<int32_t>(tiers.size()), true))
          mRewardWalletItems.emplace_back(made);
    }
  }
  const int32_t points = tasks->CurDailyPoint;
  bool reachable = false;
  // Bounded by both sizes, as no cells exist when the handle or the cell template is missing.
  for (size_t k = 0; k < tiers.size() && k < mRewardWalletItems.size(); ++k) {
    const auto& tier = tiers[k];
    engine::Transform* cell = mRewardWalletItems[k].get();
    if (!tier || !cell) continue;
    // The scroll bar serves as a ruler. New cells hang under its handle; setting the value moves
    // the handle to the tier's place, and reparenting to the grid leaves this cell there while the
    // rest travel on to the next tier. The value must therefore be set before SetParent.
    UIComponents::SetScrollBarValue(mView.mDailyProccesScrollbar.get(), WalletPlace(tier->Point, max));
    if (engine::Transform* grid = mView.mDailyProccesGrid.get()) cell->SetParent(grid, true);
    SetWalletItem(cell, tier);
    // With 60 points, an unclaimed tier of 40 counts as reachable, while one of 80 or an already
    // claimed one does not.
    if (tier->Point <= points && !tier->HasGot) reachable = true;
  }
  if (mView.mTaskBar) UIComponents::SetCanvasGroupAlpha(mView.mTaskBar.get(), 1, 0, true);
  // The dot lights for a claimable tier or a completed task of the shown type. It has the same
  // red-dot type as the tasks button of the ready page.
  const bool dot = reachable || ClientTaskData::IsSomeTaskCompleted(tasks->GetTasksByType(mCurrentTaskType));
  if (auto* dots = LiveInstance<ClientRedDotData>()) dots->onNewNotifyRedDot(RedDotType::WCDT_SurvivalTask, dot);
}

void Window::SetWalletItem(engine::Transform* cell, const std::shared_ptr<Task::DailyInfo>& tier) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.SetWalletItem", this, cell, tier);
  if (!cell || !tier) return;
  UIComponents::SetUIText(cell->Find("Text"), tier->Point);
  engine::Transform* icon = cell->Find("Icon");
  engine::Transform* effect = cell->Find("effect");
  const int32_t points = ClientTaskData::Instance()->CurDailyPoint;
  // Picture 2 is a claimed tier, 1 a claimable one, 0 one still out of reach. HasGot is tested
  // first, so a claimed tier keeps 2 whatever the points. With 50 points, unclaimed tiers of 40
  // and 60 get 1 and 0; only picture 1 shows the effect.
  const int32_t picture = tier->HasGot ? 2 : points < tier->Point ? 0 : 1;
  if (icon) m_uiHelper.SetImageByIndex(icon, picture);
  Show(effect, picture == 1);
  if (icon) {
    engine::Ref<Window> self(this);
    UIComponents::SetClickAfterClearClick(icon, UIComponents::ClickCall::Lambda([self, tier](engine::SceneObject*, Value) {
                                            if (Window* w = self.get()) w->WalletPreView(tier);
                                          }),
                                          Value());
  }
}

void Window::WalletPreView(const std::shared_ptr<Task::DailyInfo>& tier) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.WalletPreView", this, tier);
  if (!tier) return;
  // Must be set before the popup can answer, since onStartReceiveReward takes the tier from here.
  mCurReceiveData = tier;
  const int32_t points = ClientTaskData::Instance()->CurDailyPoint;
  using State = DungeonGetRewardUI::ReceiveRewardStateType;
  // Follows the same order of tests as the picture in SetWalletItem, so icon and popup agree. With
  // 50 points and a tier of 40 the state is Receive and the progress text "50/40".
  const State state = tier->HasGot ? State::Finish : points < tier->Point ? State::CanNot : State::Receive;
  std::vector<Value> args{Value(), Value(static_cast<int32_t>(DungeonGetRewardUI::ReceiveRewardType::Task)),
                          Value(static_cast<int32_t>(state)), Value::Boxed(tier->Rewards),
                          Value(Format("{0}/{1}", points, tier->Point))};
  auto* windows = UIManager::Instance();
  if (!windows) return;
  engine::Ref<Window> self(this);
  windows->GetAsync(
      std::string(DungeonGetRewardUI::kWindowName),
      [self](UIBase* ui) {
        // The popup arrives later through the callback: a window of another class gives null, and
        // this window may have gone in the meantime. In both cases no receive function is set.
        auto* popup = dynamic_cast<DungeonGetRewardUI*>(ui);
        if (!popup || !self) return;
        popup->SetReceiveFunc(DungeonGetRewardUI::ReceiveCall::Lambda([self](int32_t type) {
          if (Window* w = self.get()) w->onStartReceiveReward(type);
        }));
      },
      true, false, std::move(args));
}

void Window::onStartReceiveReward(int32_t type) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.onStartReceiveReward", this, type);
  // Ignores other reward types, a call without a chosen tier and a tier already claimed. The tier
  // object is shared, so a claim recorded in it since the popup opened is noticed here. The
  // request names the tier by its points.
  if (type != static_cast<int32_t>(DungeonGetRewardUI::ReceiveRewardType::Task) || !mCurReceiveData ||
      mCurReceiveData->HasGot)
    return;
  EventCenter::Instance()->SendNotify(EEventKey::RequireDailyRewards, {Value(mCurReceiveData->Point)});
}

void Window::StartReceiveAllReward() {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.StartReceiveAllReward", this);
  if (mReceiveAllRewardInfo.empty())
    if (auto* box = LiveInstance<Message>()) box->sendNotice(UIComponents::GetDescription(kNothingToReceiveText));
}

void Window::onTaskNotify(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.onTaskNotify", this, values);
  Refresh();
}

void Window::onFinishTask(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.onFinishTask", this, values);
  auto* cache = ClientTaskData::Instance();
  // The rewards are read from the cached task with the finished id. If the current type has no
  // such task, no awards are shown, but the list is still refreshed.
  if (const auto task = cache->GetTask(mCurrentTaskType, cache->CurFinishedID))
    if (auto* box = LiveInstance<Message>()) box->ShowAwards(task->Rewards);
  Refresh();
}

void Window::onDailyGot(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.onDailyGot", this, values);
  // Argument 0 is the result code, and only 0 goes on. A missing or unreadable code stops here
  // too, the latter because it is read as -1.
  if (values.empty() || ParseIntArg(values[0]).value_or(-1) != 0) return;
  std::vector<Reward> rewards;
  if (values.size() > 1)
    if (const auto given = values[1].Get<std::vector<Reward>>()) rewards = *given;
  if (auto* box = LiveInstance<Message>()) box->ShowAwards(rewards);
  // Asks for fresh daily info; its answer reaches setDailyInfo, which redraws the claimed tier and
  // updates the red dot.
  EventCenter::Instance()->SendNotify(EEventKey::RequireDailyInfo);
}

void Window::setDailyInfo(Values values) {
  YARV_HOTFIX_VOID("SurvivalTrainingTaskUI.setDailyInfo", this, values);
  SetDailyProgress();
  SetWallet();
}

}  // namespace yarv::YarvGame::UI
