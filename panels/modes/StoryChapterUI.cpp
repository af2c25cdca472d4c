/*
 * Runs the story stage window, from requesting the stage list to asking for a fight. OpenWindow
 * subscribes to the list event, sends the request and raises a mask with a timeout; the event
 * leads to Refresh, which copies the cached stages into curDungeons, fills the strip and scrolls
 * to the stage to play next. A selection on the strip passes through OnStripSelected to OnSelect,
 * which sets stageindex and draws the details, and the start button ends in OnClickChanllenge. The
 * positions in curDungeons are the stage indices used throughout. A separate popup showing a hero
 * card with a number, and a list item without behaviour, follow at the end.
 */
#include "panels/modes/StoryChapterUI.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "assets/TemplateComponents.h"
#include "assets/UpdateManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/TypeRegistry.h"
#include "engine/PositionedScroll.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "heroes/ServiceArgs.h"
#include "modes/ClientDungeonData.h"
#include "session/ClientPlayerData.h"
#include "session/TimeInvokeManager.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/MaskTool.h"
#include "ui/widgets/lists/UIStoryChapter.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(StoryChapterUI);
YARV_REGISTER_TEMPLATE_COMPONENT(ChapterRewardShow);
YARV_REGISTER_TYPE(StoryChapterUIItem);

namespace {

constexpr std::string_view kStoryChapterLog = "StoryChapterUI";
constexpr std::string_view kStoryChapterBgEffect = "UIBGEffect";

// A function-local static is built on first use, so it is ready whatever the initialisation order
// of other globals. OnEnable sets it; OnDisable and OnDestroyed empty it.
engine::Ref<StoryChapterUI>& StoryChapterOpen() {
  static engine::Ref<StoryChapterUI> open;
  return open;
}

// The initialiser runs during static initialisation and the constant itself is not read. The
// installed function looks the panel up at each call, so it may be called while no window is open
// and then does nothing.
[[maybe_unused]] const bool kStoryChapterUIRegistered = [] {
  RegisterStaticReset([] { StoryChapterOpen() = nullptr; });
  StoryChapterPanelSlot::HideStartControls() = [] {
    if (StoryChapterUI* panel = StoryChapterUI::GetInstance()) panel->HideStartControls();
  };
  return true;
}();

bool StoryChapterLive(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// An empty reference stands for a dead root or a missing path; callers test it or pass the null
// on.
engine::Ref<engine::Transform> StoryChapterFind(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(StoryChapterLive(root) ? root->Find(path) : nullptr);
}

// The vector is a by-value parameter, so the storage behind the argument list lasts until
// SendNotify returns. Without a live bus the message is dropped silently.
void StoryChapterSend(EEventKey key, std::vector<Value> values = {}) {
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(key, Values(values.data(), values.size()));
}

void StoryChapterToast(const std::string& text) {
  if (Message* box = LiveInstance<Message>()) box->sendNotice(text);
}

// Null both when the table is not available and when it has no row for the id, so callers need one
// test.
StoryChapterUI::Row StoryChapterRow(int32_t id) {
  DataBase::dungeons* table = LiveInstance<DataBase::dungeons>();
  return table ? table->GetData(id) : nullptr;
}

// OnCreate switches this effect off and CloseSelf switches it on again.
void StoryChapterShowBgEffect(bool on) {
  engine::Transform* root = UIManager::Inited() ? UIManager::Instance()->uiRootTrans() : nullptr;
  if (engine::Transform* effect = root ? root->Find(kStoryChapterBgEffect) : nullptr) effect->Object()->SetActive(on);
}

// The cast matters because isdigit is undefined for negative char values. An empty text counts as
// not numeric.
bool StoryChapterAllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

// Null while no panel is enabled, so callers must test the result.
StoryChapterUI* StoryChapterUI::GetInstance() {
  YARV_HOTFIX("StoryChapterUI.GetInstance");
  return StoryChapterOpen().get();
}

// Hides both controls that OnSelect chooses between; the next selection brings one of them back.
void StoryChapterUI::HideStartControls() {
  YARV_HOTFIX_VOID("StoryChapterUI.HideStartControls", this);
  if (engine::SceneObject* o = openvalue.get()) o->SetActive(false);
  if (engine::SceneObject* o = mStartBut.get()) o->SetActive(false);
}

void StoryChapterUI::OnCreate() {
  YARV_HOTFIX_VOID("StoryChapterUI.OnCreate", this);
  UIBase::OnCreate();
  if (ClientDungeonData* cache = LiveInstance<ClientDungeonData>()) {
    // The story kind is no member of FightEndType; the fight states read it as its number.
    cache->DungeonFightType = static_cast<EnumCenter::FightEndType>(kStoryType);
    cache->DungeonAotoChangeNewChapter = false;
  }
  curDungeons.clear();
  CacheComponents();
  StoryChapterShowBgEffect(false);
}

void StoryChapterUI::OnEnable() {
  YARV_HOTFIX_VOID("StoryChapterUI.OnEnable", this);
  UIBase::OnEnable();
  StoryChapterOpen() = engine::Ref<StoryChapterUI>(this);
}

void StoryChapterUI::OnDisable() {
  YARV_HOTFIX_VOID("StoryChapterUI.OnDisable", this);
  UIBase::OnDisable();
  // The reference is emptied only if it still names this panel. If another one was enabled in the
  // meantime, its entry stays.
  if (StoryChapterOpen().get() == this) StoryChapterOpen() = nullptr;
}

// The bus handler and the timer are both bound to this object, so they have to be removed before
// it goes; otherwise a late event would call into a destroyed panel.
void StoryChapterUI::OnDestroyed() {
  YARV_HOTFIX_VOID("StoryChapterUI.OnDestroyed", this);
  SubscribeList(false);
  if (TimeInvokeManager::Inited())
    TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&StoryChapterUI::OnMaskExpired>(this));
  if (StoryChapterOpen().get() == this) StoryChapterOpen() = nullptr;
  UIBase::OnDestroyed();
}

void StoryChapterUI::CacheComponents() {
  YARV_HOTFIX_VOID("StoryChapterUI.CacheComponents", this);
  // The lookups run once. BindStrip is also called from Refresh and therefore has its own handling
  // of repeated calls.
  if (mCached) return;
  mCached = true;
  engine::Transform* root = GetTransform();
  mTitle = StoryChapterFind(root, "chapterinfo/maintitle");
  mSubtitle = StoryChapterFind(root, "chapterinfo/subtitle");
  mIntroduction = StoryChapterFind(root, "chapterinfo/introductions/Text");
  mStartButton = StoryChapterFind(root, "stagepanel/startbut");
  if (mStartButton) mStartBut = engine::Ref<engine::SceneObject>(mStartButton->Object());
  if (engine::Transform* note = StoryChapterFind(root, "stagepanel/openvalue").get()) {
    openvalue = engine::Ref<engine::SceneObject>(note->Object());
    mOpenvalueText = StoryChapterFind(note, "Text");
  }
  mViewport = StoryChapterFind(root, "stagepanel/Viewport");
  BindStrip();
  mClose = StoryChapterFind(root, "closeBtn");
  if (mClose) UIComponents::SetClickAfterClearClick(mClose.get(), UIComponents::ClickCall::Bind<&StoryChapterUI::CloseSelf>(this), Value());
  mMask = StoryChapterFind(root, "mask");
  // The mask starts hidden whatever the template says; OpenWindow raises it for the wait.
  if (mMask) mMask->Object()->SetActive(false);
}

void StoryChapterUI::BindStrip() {
  YARV_HOTFIX_VOID("StoryChapterUI.BindStrip", this);
  // Without a viewport there is nothing to bind. The scroll view is searched again on later calls
  // until it has been found.
  if (!mViewport) return;
  if (!mUIStoryChapterScrollView)
    mUIStoryChapterScrollView = engine::Ref<UIStoryChapterScrollView>(mViewport->Object()->GetComponent<UIStoryChapterScrollView>());
  // The strip takes its controller when it is created: bound again at each fill.
  engine::ScrollPositionController* controller =
      mUIStoryChapterScrollView ? mUIStoryChapterScrollView->scrollPositionController.get() : nullptr;
  if (!controller) return;
  // The callback holds a reference and tests it instead of capturing this, since the controller
  // belongs to another object and may fire after the panel has gone.
  engine::Ref<StoryChapterUI> self(this);
  controller->OnItemSelected([self](int32_t entry) {
    if (StoryChapterUI* panel = self.get()) panel->OnStripSelected(entry);
  });
}

// Repeated calls with the same state do nothing, so the handler is registered at most once. The
// flag changes after the bus call, which means that a subscription that found no bus is tried
// again next time.
void StoryChapterUI::SubscribeList(bool on) {
  YARV_HOTFIX_VOID("StoryChapterUI.SubscribeList", this, on);
  if (on == mListSubscribed) return;
  // With the bus already gone there is nothing to unregister from, so clearing the flag is enough.
  if (!on && !EventCenter::Inited()) {
    mListSubscribed = false;
    return;
  }
  EventCenter* bus = LiveInstance<EventCenter>();
  if (!bus) return;
  // Both branches use the same binding, which is what lets the bus match the handler on removal.
  const auto handler = EventCenter::EventHandler::Bind<&StoryChapterUI::onDungeonsByGroupIdGot>(this);
  if (on)
    bus->Register(EEventKey::OnDungeonsByIDGot, handler);
  else
    bus->UnRegister(EEventKey::OnDungeonsByIDGot, handler);
  mListSubscribed = on;
}

void StoryChapterUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("StoryChapterUI.OpenWindow", this, args);
  // No base opening: no RegisterEvent and no script hook for this panel.
  SubscribeList(true);
  // The handler has to be on the bus by now, or an answer to this request could pass unheard.
  StoryChapterSend(EEventKey::RequireDungeonsByID, {Value(kStoryGroup), Value(kStoryType)});
  if (mMask) mMask->Object()->SetActive(true);
  if (auto* timers = TimeInvokeManager::Instance()) {
    const auto expire = engine::Delegate<>::Bind<&StoryChapterUI::OnMaskExpired>(this);
    // Removing the timer first makes a reopening restart the wait instead of adding a second
    // timer.
    timers->UnRegInvokeEvent(expire);
    timers->RegInvokeEvent(expire, MaskTool::kDefaultExpires);
  }
}

void StoryChapterUI::CloseWindow() {
  YARV_HOTFIX_VOID("StoryChapterUI.CloseWindow", this);
  UIBase::CloseWindow();
  // A closed window must not report a timeout later, so the pending timer is dropped.
  if (TimeInvokeManager::Inited())
    TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&StoryChapterUI::OnMaskExpired>(this));
}

// Counterpart of the subscription made in OpenWindow. It is harmless without one because
// SubscribeList compares with its flag.
void StoryChapterUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("StoryChapterUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  SubscribeList(false);
}

void StoryChapterUI::OnMaskExpired() {
  YARV_HOTFIX_VOID("StoryChapterUI.OnMaskExpired", this);
  // A hidden mask means the list has arrived, so there is nothing to report. The test also proves
  // that mMask is set for the last line.
  if (!MaskShown()) return;
  LogUtils::LogError(kStoryChapterLog, "no stage list arrived in time; the mask is taken down");
  mMask->Object()->SetActive(false);
}

bool StoryChapterUI::MaskShown() const {
  YARV_HOTFIX("StoryChapterUI.MaskShown", this);
  return mMask && mMask->Object()->ActiveSelf();
}

// The event's values are ignored; Refresh reads the list from the dungeon cache.
void StoryChapterUI::onDungeonsByGroupIdGot(Values values) {
  YARV_HOTFIX_VOID("StoryChapterUI.onDungeonsByGroupIdGot", this, values);
  Refresh();
}

// Rebuilds everything from the cache, so it can run again on each list event. It ends the wait by
// lowering the mask and removing the timer, even if the list turned out empty.
void StoryChapterUI::Refresh() {
  YARV_HOTFIX_VOID("StoryChapterUI.Refresh", this);
  ClientDungeonData* cache = LiveInstance<ClientDungeonData>();
  // Null stages are left out, which lets the rest of the class dereference entries freely. It also
  // means that a stage index refers to this list and not to the cached one.
  curDungeons.clear();
  if (cache && cache->CurDungeons)
    for (const auto& d : *cache->CurDungeons)
      if (d) curDungeons.push_back(d);
  // An empty list gives a focus of -1 and a count of 0, and the loop below does not run.
  const int32_t focus = FindLastCanPlayStage();
  const int32_t count = static_cast<int32_t>(curDungeons.size());
  // The strip stops canshownum - 1 stages after the focus, or at the end of the list if that comes
  // sooner.
  const int32_t shown = std::min(focus + canshownum, count);
  std::vector<UIStoryChapterData> items;
  int32_t focusEntry = 0;
  for (int32_t i = 0; i < shown; ++i) {
    const auto& stage = curDungeons[static_cast<size_t>(i)];
    Row row = StoryChapterRow(stage->ID);
    if (!row) {
      LogUtils::LogError(kStoryChapterLog, "stage " + std::to_string(stage->ID) + " has no dungeons row; it is left out");
      continue;
    }
    // Entry and stage numbers drift apart when a row is missing. With focus 4 and no row for stage
    // 2, stage 4 becomes entry 3. If the focus stage itself has no row, the nearest earlier stage
    // that has one is kept.
    if (i <= focus) focusEntry = static_cast<int32_t>(items.size());
    items.emplace_back(std::move(row), i, stage->CanChallenge, stage->IsPassed);
  }
  // This has to be read before the list is moved into UpdateData.
  const bool any = !items.empty();
  BindStrip();
  if (UIStoryChapterScrollView* view = mUIStoryChapterScrollView.get()) {
    view->UpdateData(std::move(items));
    if (engine::ScrollPositionController* controller = view->scrollPositionController.get())
      if (any) controller->ScrollTo(focusEntry, 0);
  } else {
    LogUtils::LogError(kStoryChapterLog, "the window has no strip on \"stagepanel/Viewport\"");
  }
  if (mMask) mMask->Object()->SetActive(false);
  if (TimeInvokeManager::Inited())
    TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&StoryChapterUI::OnMaskExpired>(this));
}

// Tries three patterns over the whole list in order of priority, so a match of an earlier pattern
// wins even when a later one would match nearer the start. Returns an index into curDungeons, or
// -1 when that is empty.
int32_t StoryChapterUI::FindLastCanPlayStage() const {
  YARV_HOTFIX("StoryChapterUI.FindLastCanPlayStage", this);
  const int32_t c = static_cast<int32_t>(curDungeons.size());
  const auto at = [this](int32_t i) -> const Dungeon::MetaData& { return *curDungeons[static_cast<size_t>(i)]; };
  // Looks for a passed stage that can no longer be challenged and is followed by an unpassed one.
  // If stages 0 and 1 are passed and closed and stage 2 is new, the result is 1, the last passed
  // stage.
  for (int32_t i = 0; i < c; ++i)
    if (!at(i).CanChallenge && at(i).IsPassed && i + 1 < c && !at(i + 1).IsPassed) return i;
  // Otherwise the first stage that is open and not yet passed.
  for (int32_t i = 0; i < c; ++i)
    if (at(i).CanChallenge && !at(i).IsPassed) return i;
  // Otherwise the border between stages that can be replayed and closed ones: with stages 0 to 2
  // open and passed and stage 3 closed, the result is 3, the closed stage.
  for (int32_t i = 0; i < c; ++i)
    if (at(i).CanChallenge && at(i).IsPassed && i + 1 < c && !at(i + 1).CanChallenge) return i + 1;
  // No pattern fits, for instance when all stages are passed and still open: the last stage is
  // taken.
  return c - 1;
}

void StoryChapterUI::OnStripSelected(int32_t entry) {
  YARV_HOTFIX_VOID("StoryChapterUI.OnStripSelected", this, entry);
  // The strip's entries skip stages without a table row: its entry carries the stage index.
  UIStoryChapterScrollView* view = mUIStoryChapterScrollView.get();
  // A selection may refer to an entry that the current list no longer has; it is ignored without a
  // log.
  if (!view || entry < 0 || static_cast<size_t>(entry) >= view->ItemsSource().size()) return;
  OnSelect(view->ItemsSource()[static_cast<size_t>(entry)].index);
}

void StoryChapterUI::OnSelect(int32_t index) {
  YARV_HOTFIX_VOID("StoryChapterUI.OnSelect", this, index);
  if (index < 0 || static_cast<size_t>(index) >= curDungeons.size()) {
    LogUtils::LogError(kStoryChapterLog, "OnSelect: no stage " + std::to_string(index));
    return;
  }
  // OnClickChanllenge reads this index again when the button is pressed.
  stageindex = index;
  const auto& stage = *curDungeons[static_cast<size_t>(index)];
  const Row row = StoryChapterRow(stage.ID);
  if (!row) {
    LogUtils::LogError(kStoryChapterLog, "OnSelect: stage " + std::to_string(stage.ID) + " has no dungeons row");
    return;
  }
  // A name such as "Dawn|The Gate" gives the title "Dawn" and the subtitle "-The Gate-". Without a
  // bar, the subtitle becomes kNoSubtitle.
  const auto parts = UIComponents::SplitString(row->Name, "|");
  UIComponents::SetUIText(mTitle.get(), parts.empty() ? std::string() : parts[0]);
  UIComponents::SetUIText(mSubtitle.get(), parts.size() >= 2 ? "-" + parts[1] + "-" : std::string(kNoSubtitle));
  UIComponents::SetUIText(mIntroduction.get(), row->Description);

  // A passed stage counts as open even if it cannot be challenged at the moment.
  const bool open = stage.CanChallenge || stage.IsPassed;
  if (engine::Transform* button = mStartButton.get()) {
    // The click is renewed while the button is active, and the button is hidden afterwards for a
    // closed stage. The row goes along as the click value, replacing that of the previous
    // selection.
    button->Object()->SetActive(true);
    UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&StoryChapterUI::OnClickChanllenge>(this),
                                          Value(row));
    if (!open) button->Object()->SetActive(false);
  }
  // This must come before the note is placed, because it sets curcellrectTransform, which the note
  // is aligned to.
  DrawSelectLogo(index);
  engine::SceneObject* note = openvalue.get();
  if (open) {
    if (note) note->SetActive(false);
    return;
  }
  if (!note) return;
  note->SetActive(true);
  if (engine::Transform* cell = curcellrectTransform.get()) {
    auto* from = cell->Object()->GetComponent<engine::RectTransform>();
    auto* to = note->GetComponent<engine::RectTransform>();
    // Only the horizontal position is taken over: a cell at x 320 puts the note at (320, 0, 0).
    // The cell's scale is copied next so that the note matches its size.
    if (from && to) to->SetAnchoredPosition3D({from->anchoredPosition3D.x, 0, 0});
    note->GetTransform()->SetLocalScale(cell->LocalScale());
  }
  UIComponents::SetUIText(mOpenvalueText.get(), std::string(kNeedComplete) + SetOpenvalueText(row));
}

void StoryChapterUI::DrawSelectLogo(int32_t index) {
  YARV_HOTFIX_VOID("StoryChapterUI.DrawSelectLogo", this, index);
  engine::Transform* viewport = mViewport.get();
  if (!StoryChapterLive(viewport)) return;
  for (size_t k = 0; k < viewport->ChildCount(); ++k) {
    engine::Transform* child = viewport->Child(k);
    // Inactive children are the template and cells kept unused: they show no stage.
    if (!child || !child->Object()->ActiveSelf()) continue;
    auto* cell = child->Object()->GetComponent<UIStoryChapterCell>();
    if (!cell) continue;
    // The mark is set on every active cell, not just on the chosen one, so the previous selection
    // loses its mark in the same pass. If no active cell shows the index, curcellrectTransform
    // keeps its old value.
    const bool selected = cell->mindex == index;
    if (engine::Transform* mark = child->Find("select")) mark->Object()->SetActive(selected);
    if (selected) curcellrectTransform = engine::Ref<engine::Transform>(child);
  }
}

// Turns the list of prerequisite ids, separated by semicolons, into a readable sentence part.
// Story ids are named by their position in the current list, other ids by the digits they contain.
std::string StoryChapterUI::SetOpenvalueText(const Row& row) const {
  YARV_HOTFIX_AS(std::string, "StoryChapterUI.SetOpenvalueText", this, row);
  if (!row) return {};
  std::string out;
  std::string stage;
  bool first = true;
  for (const std::string& s : UIComponents::SplitString(row->PreDungeonIDs, ";")) {
    std::string entry;
    // Searching backwards from position 0 is a prefix test: ids starting with "11" go to the story
    // branch below.
    if (s.rfind("11", 0) != 0) {
      // The length and digit tests guard the index 6 and the stoi call that follow.
      if (s.size() < 7 || !StoryChapterAllDigits(s)) {
        LogUtils::LogError(kStoryChapterLog, "prerequisite '" + s + "' of stage " + std::to_string(row->ID) +
                                                 " is no dungeon id of 7 digits; it is shown as it stands");
        entry = s;
      } else {
        // For "2103005" the first digit gives "Elite", characters 2 and 3 give chapter 3 and
        // character 6 gives stage 5, so the entry reads "Elite Chapter 3 - 5". Converting the
        // chapter to a number removes its leading zero.
        const std::string kind = s[0] == '2' ? "Elite" : "Normal";
        stage = std::string(1, s[6]);
        entry = kind + " Chapter " + std::to_string(std::stoi(s.substr(2, 2))) + " - " + stage;
      }
    } else {
      const auto id = YarvGame::service_args::Number<int32_t>(Value(s));
      for (size_t i = 0; id && i < curDungeons.size(); ++i)
        if (curDungeons[i]->ID == *id) {
          // The player sees numbers from 1, so the stage at index 3 is called stage 4.
          stage = std::to_string(i + 1);
          break;
        }
      entry = "Story Chapter  Stage " + stage;
    }
    // The joining word goes before each entry but the first, so a single prerequisite stands
    // alone.
    if (!first) out += " and ";
    out += entry;
    first = false;
  }
  return out;
}

void StoryChapterUI::OnClickChanllenge(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("StoryChapterUI.OnClickChanllenge", this, go, param);
  // The click value must hold the row stored by OnSelect. A value of another type and a null row
  // are both ignored.
  const auto boxed = param.Get<Row>();
  if (!boxed || !*boxed) return;
  const Row& row = *boxed;
  // Later story stages first ask whether the step 1 resources are due. If so, the download request
  // replaces the start, and the player has to press again afterwards.
  if (row->Type == kStoryType && row->ID >= Global::__DOWNLOADSTEP1_DUNGEON_STORY_ID) {
    UpdateManager* updates = LiveInstance<UpdateManager>();
    if (updates && updates->CheckStepVersion(1)) {
      StoryChapterSend(EEventKey::DownloadStepResourceInMainCity, {Value(1)});
      return;
    }
  }
  // The state is read afresh from curDungeons, since Refresh may have replaced the list after the
  // selection. The range test covers a list that became shorter.
  const bool open = stageindex >= 0 && static_cast<size_t>(stageindex) < curDungeons.size() &&
                    (curDungeons[static_cast<size_t>(stageindex)]->CanChallenge ||
                     curDungeons[static_cast<size_t>(stageindex)]->IsPassed);
  if (open) {
    StoryChapterSend(EEventKey::RequireFroamation, {Value(row->ID), Value(std::string("story"))});
    return;
  }
  ClientPlayerData* players = LiveInstance<ClientPlayerData>();
  const auto player = players ? players->PlayerData() : nullptr;
  // A missing player record counts as level 0, so any positive level limit is then given as the
  // reason.
  const int32_t level = player ? player->Level : 0;
  // The level is named before the general message: with a limit of 30, a player at 29 is told the
  // level and one at 30 gets the locked text.
  if (level < row->LevelLimitation)
    StoryChapterToast(UIComponents::GetDescription(kDescLevel) + std::to_string(row->LevelLimitation));
  else
    StoryChapterToast(UIComponents::GetDescription(kDescLocked));
}

void StoryChapterUI::CloseSelf(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("StoryChapterUI.CloseSelf", this, go, param);
  // The background effect hidden in OnCreate returns before the window is closed.
  StoryChapterShowBgEffect(true);
  if (UIManager* ui = LiveInstance<UIManager>()) ui->Close(std::string(kWindowName));
}

// --- ChapterRewardShow ---

void ChapterRewardShow::OnCreate() {
  YARV_HOTFIX_VOID("ChapterRewardShow.OnCreate", this);
  UIBase::OnCreate();
  if (engine::Transform* close = StoryChapterFind(GetTransform(), "Panel/CloseBut").get())
    UIComponents::SetClickAfterClearClick(close, UIComponents::ClickCall::Bind<&ChapterRewardShow::CloseSelf>(this), Value());
}

void ChapterRewardShow::OnDestroyed() {
  YARV_HOTFIX_VOID("ChapterRewardShow.OnDestroyed", this);
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

void ChapterRewardShow::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("ChapterRewardShow.OpenWindow", this, args);
  // The sound plays before the arguments are read, so it is heard even if the popup stays
  // unfilled.
  UIComponents::PlayClickSound(kOpenSound);
  UIBase::OpenWindow(args);
  const auto number = [&args](size_t i) {
    // Going through text first lets a number and its written form be read in the same way.
    return args.size() > i ? YarvGame::service_args::Number<int32_t>(Value(ToText(args[i]))) : std::nullopt;
  };
  const auto card = number(1);
  const auto star = number(2);
  if (!card || !star) {
    LogUtils::LogError("ChapterRewardShow", "OpenWindow: arguments 1 and 2 must be a hero id and a number; the popup stays unfilled");
    return;
  }
  SetShowInfo(*card, *star);
}

void ChapterRewardShow::SetShowInfo(int32_t cardid, int32_t starnum) {
  YARV_HOTFIX_VOID("ChapterRewardShow.SetShowInfo", this, cardid, starnum);
  engine::Transform* root = GetTransform();
  // The number is set before the table lookup so that it shows even when the hero has no row.
  UIComponents::SetUIText(StoryChapterFind(root, "Panel/CardBg/textpanel/num").get(), std::to_string(starnum));
  DataBase::cards* table = LiveInstance<DataBase::cards>();
  const DataBase::cards::Row row = table ? table->GetData(cardid) : nullptr;
  if (!row) {
    LogUtils::LogError("ChapterRewardShow", "no cards row " + std::to_string(cardid) + "; only the number shows");
    return;
  }
  // A name such as "Knight-Frost" fills name with "Knight" and subname with "Frost"; further parts
  // are not shown.
  const auto parts = UIComponents::SplitString(row->Name, "-");
  UIComponents::SetUIText(StoryChapterFind(root, "Panel/CardBg/textpanel/name").get(), parts.empty() ? std::string() : parts[0]);
  if (engine::Transform* sub = StoryChapterFind(root, "Panel/CardBg/textpanel/subname").get()) {
    // The node is switched in both directions, because the hero shown before may have left it
    // hidden.
    sub->Object()->SetActive(parts.size() >= 2);
    if (parts.size() >= 2) UIComponents::SetUIText(sub, parts[1]);
  }
  m_uiHelper.SetImageByName(StoryChapterFind(root, "Panel/CardBg/heroicon").get(), "cardHalf/" + row->ModelPath);
}

void ChapterRewardShow::CloseSelf(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("ChapterRewardShow.CloseSelf", this, go, param);
  // The images are released on this path already; OnDestroyed releases them as well for a popup
  // that goes away without this click.
  m_uiHelper.UnloadImages();
  if (UIManager* ui = LiveInstance<UIManager>()) ui->Close(std::string(kWindowName));
}

// --- StoryChapterUIItem ---

void StoryChapterUIItem::ScrollCellIndex(int32_t index) {
  YARV_HOTFIX_VOID("StoryChapterUIItem.ScrollCellIndex", this, index);
}

// No action is attached to a press on this item; stage selection in the window above runs through
// the strip's controller.
void StoryChapterUIItem::OnPointerClick() {
  YARV_HOTFIX_VOID("StoryChapterUIItem.OnPointerClick", this);
}

}  // namespace yarv::YarvGame::UI
