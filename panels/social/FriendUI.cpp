/*
 * Draws the friend tabs over one recycled list and turns their buttons into bus notifications.
 * ShowTab takes a tab's entries from ClientFriendData or sends a request, whose result handler
 * later passes the list to KeepAndShow. mCurTagFriendInfoTable keeps those entries for the batch
 * buttons, while mCurFriendItems is the sorted copy that rows address by index. A row receives its
 * index in FriendInfoRow::OnSetData and calls back into AddFriendInfoItem. Init must come before
 * the rest, as it finds the transforms they use. Flower requests may raise a mask, which a result,
 * a stopped network, closing or a timeout takes down.
 */
#include "panels/social/FriendUI.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "assets/TemplateComponents.h"
#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "engine/Controls.h"
#include "engine/ScrollRect.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ServiceArgs.h"
#include "net/SysError.h"
#include "session/ClientPlayerData.h"
#include "session/SystemConfig.h"
#include "session/TimeInvokeManager.h"
#include "social/friends/ClientFriendData.h"
#include "ui/Message.h"
#include "ui/UIManager.h"
#include "ui/widgets/lists/LoopListGrid.h"
#include "ui/widgets/lists/UIItemPool.h"

// Row children (paths relative to the row):
//   "iconmask-image/icon-image"  avatar                      all tabs
//   "FriendName-Text", "Signature-Text", "LevelIcon-image/Text"  all tabs
//   "Power" (digit template "Power/Item"), "FC"               all tabs but 3
//   "GuildIcon-image" with "Text"                              all tabs but 3, with a guild
//   "OnlineState-Text", "Chat-Button" ("num-image" hidden), "ExtraInfo-Button",
//   "Like-Send-Button", "Like-Receive-Button" ("num-image", "num-image/Text")     tab 0
//   "RelationshipStatte" (a friend) or "AddFriend-Button"     tab 1
//   "Accept-Button", "Reject-Button"                          tab 2
//   "RemoveBlack-Button", "AddBlack-Button"                   tab 3
//   "AddStrangerToFriend-Button"                              tab 4

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(FriendUI);
YARV_REGISTER_TYPE(FriendInfoRow);

namespace {

using FriendPanelInfo = social::Friend::FriendInfo;
using FriendPanelRelation = social::Friend::RelationType;
using FriendPanelClick = UIComponents::ClickCall;

constexpr std::string_view kFriendPanelLog = "FriendUI";
// Used both when the row renderer is set and when the pool's rows are hidden; the two must name
// the same kind, or the old rows of this list would not be the ones hidden.
constexpr auto kFriendPanelListKind = EnumCenter::LoopListType::FriendRecommendList;
constexpr std::string_view kFriendPanelProfileUI = "PersonalInfoUI";
constexpr std::string_view kFriendPanelShopUI = "ShopUI";
constexpr std::string_view kFriendPanelChatUI = "ChatUI";
constexpr std::string_view kFriendPanelChatParam = "FriendChat";
constexpr std::string_view kFriendPanelShopFeature = "SOFT_Friend";
constexpr std::string_view kFriendPanelOnline = "<color=green>online</color>";
constexpr std::string_view kFriendPanelOffline = "<color=#999999>last login was {0} ago</color>";

// The twelve switchable bottom controls.
constexpr std::string_view kFriendPanelSwitchable[] = {
    "FriendCurNumInfo-Text", "FlowerNum-Text", "KeywordSearch", "Notoall-Button", "Recommend-Button",
    "Yestoall-Button",       "BlackCurNumInfo-Text", "AddAllFirend-Button", "GivetAllFlowerBut", "GetAllFlowerBut",
    "RemoveAll",             "AddAll"};

// Row children hidden before each fill.
constexpr std::string_view kFriendRowHidden[] = {
    "Like-Send-Button", "Like-Receive-Button", "Chat-Button",      "ExtraInfo-Button",        "AddFriend-Button",
    "RelationshipStatte", "Accept-Button",     "Reject-Button",    "RemoveBlack-Button",      "AddStrangerToFriend-Button",
    "AddBlack-Button",  "GuildIcon-image",     "OnlineState-Text"};

bool FriendPanelLive(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Gives null for a dead root or an unknown path. The show and text helpers accept null, so lookups
// can be nested in them without checks, and a window lacking a control simply goes without it.
engine::Transform* FriendPanelFind(engine::Transform* root, std::string_view path) {
  return FriendPanelLive(root) ? root->Find(path) : nullptr;
}

void FriendPanelShow(engine::Transform* t, bool on) {
  if (FriendPanelLive(t)) t->Object()->SetActive(on);
}

void FriendPanelSetText(engine::Transform* t, const std::string& text) {
  if (!FriendPanelLive(t)) return;
  if (auto* label = t->Object()->GetComponent<engine::Text>()) label->SetText(text);
}

// Without a live Message the notice is dropped, so callers must not rely on the player having seen
// it.
void FriendPanelToast(const std::string& text) {
  if (Message* box = LiveInstance<Message>()) box->sendNotice(text);
}

void FriendPanelToastId(int32_t id) { FriendPanelToast(UIComponents::GetDescription(id)); }

void FriendPanelErrorToast(int32_t code) {
  if (Message* box = LiveInstance<Message>()) box->sendNoticeByErrorCode(code);
}

void FriendPanelOpen(std::string_view window, std::vector<Value> args) {
  if (UIManager* ui = LiveInstance<UIManager>()) ui->GetAsync(std::string(window), nullptr, true, false, std::move(args));
}

ClientFriendData* FriendPanelCache() { return LiveInstance<ClientFriendData>(); }

// Without a configuration the cap is 0, and the flower checks, which test for "count >= cap", then
// refuse to send or receive.
int32_t FriendPanelCap(SystemConfig::ESystemParsType type) {
  SystemConfig* config = LiveInstance<SystemConfig>();
  return config ? config->getSystemParasByType(type) : 0;
}

// For a count of 12 and a cap of 50 the text is the description followed by ":12/50".
std::string FriendPanelCount(int32_t descriptionId, int32_t number, int32_t cap) {
  return UIComponents::GetDescription(descriptionId) + ":" + std::to_string(number) + "/" + std::to_string(cap);
}

// The uuid of a click parameter; empty (logged) for another kind of value.
std::string FriendPanelUuid(const Value& param, std::string_view who) {
  // Callers treat an empty id as "send nothing", so both a wrong kind of value and an empty string
  // end there.
  if (auto text = param.Get<std::string>()) return *text;
  LogUtils::LogError(kFriendPanelLog, std::string(who) + ": the parameter is no player id: " + ToText(param));
  return {};
}

// A result code: a boxed SysError or a number; -1 when it is neither.
int32_t FriendPanelCode(Values values, size_t i) {
  // A result that is too short yields -1, which FriendPanelAccepted handles as a failure and not
  // as success.
  if (i >= values.size()) return -1;
  if (const auto code = values[i].Get<SysError>()) return static_cast<int32_t>(*code);
  return service_args::Number<int32_t>(values[i]).value_or(-1);
}

std::string FriendPanelText(Values values, size_t i) { return i < values.size() ? ToText(values[i]) : std::string(); }

// True when the result code at `i` is 0; otherwise the code's notice is shown.
bool FriendPanelAccepted(Values values, size_t i) {
  const int32_t code = FriendPanelCode(values, i);
  if (code == 0) return true;
  // Shows the notice itself, so handlers just return when this function gives false.
  FriendPanelErrorToast(code);
  return false;
}

// The list of a list result; null when argument 0 is no list of friend entries.
social::FriendInfoListPtr FriendPanelList(Values values) {
  if (values.empty()) return nullptr;
  // Null covers three cases: no arguments, a first argument of another kind, and a boxed null
  // pointer. The handlers then leave the shown list as it is.
  auto list = values[0].Get<social::FriendInfoListPtr>();
  return list ? *list : nullptr;
}

FriendUI::FriendInfoList FriendPanelPresent(const FriendUI::FriendInfoList& list) {
  FriendUI::FriendInfoList out;
  // Null entries are dropped so that the emptiness test for the hint and the row count speak of
  // real players.
  out.reserve(list.size());
  for (const auto& info : list)
    if (info) out.push_back(info);
  return out;
}

// A click callback that reaches the panel only while it lives.
template <void (FriendUI::*Method)(engine::SceneObject*, Value)>
FriendPanelClick FriendPanelGuarded(FriendUI* panel) {
  // For callbacks handed to another object that may keep them after this panel is gone; the method
  // is reached through a reference that then reads null.
  engine::Ref<FriendUI> self(panel);
  return FriendPanelClick::Lambda([self](engine::SceneObject* go, Value param) {
    if (FriendUI* live = self.get()) (live->*Method)(go, std::move(param));
  });
}

// Without player data the level is 0, so a feature with a positive opening level stays shut.
int32_t FriendPanelLevel() {
  ClientPlayerData* players = LiveInstance<ClientPlayerData>();
  const auto player = players ? players->PlayerData() : nullptr;
  return player ? player->Level : 0;
}

}  // namespace

LoopListGrid* FriendUI::List() const {
  YARV_HOTFIX_AS(LoopListGrid*, "FriendUI.List", this);
  return mGrid.get();
}

// ------------------------------------------------------------------------------ lifecycle

void FriendUI::Init() {
  YARV_HOTFIX_VOID("FriendUI.Init", this);
  // OpenWindow calls this each time, but the lookups and bindings run once. The flag is set before
  // them, so a window with missing parts is not searched again.
  if (isInit) return;
  isInit = true;
  engine::Transform* root = GetTransform();
  mPanel = engine::Ref<engine::Transform>(FriendPanelFind(root, "Panel"));
  mBottom = engine::Ref<engine::Transform>(FriendPanelFind(root, "bottom"));
  // Logged and carried on: the lookups below then give null and the controls concerned are
  // skipped.
  if (!mPanel || !mBottom) LogUtils::LogError(kFriendPanelLog, "the window lacks \"Panel\" or \"bottom\"");
  engine::Transform* panel = mPanel.get();
  mMaskImage = engine::Ref<engine::Transform>(FriendPanelFind(panel, "MaskImage"));
  mFriendInfoList = engine::Ref<engine::Transform>(FriendPanelFind(panel, "FriendInfoList"));
  mTagsGroup = engine::Ref<engine::Transform>(FriendPanelFind(panel, "ContentTags/ContentTagsGroup"));
  mItemTemplate = engine::Ref<engine::Transform>(FriendPanelFind(panel, "FriendInfoList/Viewport/ContentItemTemplate"));
  mHint = engine::Ref<engine::Transform>(FriendPanelFind(panel, "NoFriendHint-Text"));
  // The array is indexed by tab. Dots are looked up for friends, requests and strangers, the same
  // three that CheckRedDot switches.
  mRedDots[kTabFriends] =
      engine::Ref<engine::Transform>(FriendPanelFind(panel, "ContentTags/ContentTagsGroup/Friends-Toggle/RedDot"));
  mRedDots[kTabRequests] =
      engine::Ref<engine::Transform>(FriendPanelFind(panel, "ContentTags/ContentTagsGroup/Request-Toggle/RedDot"));
  mRedDots[kTabStrangers] =
      engine::Ref<engine::Transform>(FriendPanelFind(panel, "ContentTags/ContentTagsGroup/Stranger-Toggle/RedDot"));
  // The template is itself a child of the scroll view's viewport, so it would show as an extra row
  // if left active.
  FriendPanelShow(mItemTemplate.get(), false);

  // The caps are read once here, so a configuration that changes later does not reach an existing
  // panel.
  mTotalFriendNum = FriendPanelCap(SystemConfig::ESystemParsType::SPT_MAXFriendList);
  mTotalSendFlowerNum = FriendPanelCap(SystemConfig::ESystemParsType::SPT_MaxSendFlowers);
  mTotalReceiveFlowerNum = FriendPanelCap(SystemConfig::ESystemParsType::SPT_MaxReceiveFlowers);
  mTotalBlackNum = FriendPanelCap(SystemConfig::ESystemParsType::SPT_MAXFriendList);

  // The recycling list: one grid on the scroll view, rows made from the template.
  if (engine::Transform* list = mFriendInfoList.get()) {
    engine::SceneObject* obj = list->Object();
    // A grid already on the object is reused, which avoids two grids driving the same scroll view.
    LoopListGrid* grid = obj->GetComponent<LoopListGrid>();
    if (!grid) grid = obj->AddComponent<LoopListGrid>();
    grid->mUseLoopItems = true;
    grid->mUseClickEvent = false;
    engine::Ref<FriendUI> self(this);
    // Cells are recycled, so the renderer takes the row component a cell already has and adds one
    // just the first time. The panel is handed over as a reference because a row may outlive it;
    // OnSetData checks it before calling back.
    grid->SetItemRender(mItemTemplate ? mItemTemplate->Object() : nullptr,
                        [self](engine::SceneObject* cell) -> BaseLoopListItem* {
                          FriendInfoRow* row = cell->GetComponent<FriendInfoRow>();
                          if (!row) row = cell->AddComponent<FriendInfoRow>();
                          row->mPanel = self;
                          return row;
                        },
                        kFriendPanelListKind);
    mGrid = engine::Ref<LoopListGrid>(grid);
  } else {
    LogUtils::LogError(kFriendPanelLog, "the window lacks \"Panel/FriendInfoList\"; no list is shown");
  }

  // A button missing from the bottom bar is skipped. Call it after mBottom is set, since the paths
  // are relative to that transform.
  const auto bind = [this](std::string_view path, FriendPanelClick call, Value param = Value()) {
    if (engine::Transform* t = FriendPanelFind(mBottom.get(), path)) UIComponents::SetClick(t, std::move(call), std::move(param));
  };
  bind("KeywordSearch/Search-Button", FriendPanelClick::Bind<&FriendUI::FindFriendByKeyName>(this));
  bind("Recommend-Button", FriendPanelClick::Bind<&FriendUI::GetFriendRecommendList>(this));
  // The parameter is the decision sent for each entry: 0 here and 1 for the next button.
  // ProcessFriendApplication applies the full-list check to 1.
  bind("Notoall-Button", FriendPanelClick::Bind<&FriendUI::TotalProcessFriendApplication>(this), Value(0));
  bind("Yestoall-Button", FriendPanelClick::Bind<&FriendUI::TotalProcessFriendApplication>(this), Value(1));
  bind("AddAllFirend-Button", FriendPanelClick::Bind<&FriendUI::AddAllFirendToMeList>(this));
  bind("GetAllFlowerBut", FriendPanelClick::Bind<&FriendUI::GetAllFlowerFunc>(this));
  bind("GivetAllFlowerBut", FriendPanelClick::Bind<&FriendUI::givetAllFlowerFunc>(this));
  bind("RemoveAll", FriendPanelClick::Bind<&FriendUI::RemoveBlackList>(this));
  bind("AddAll", FriendPanelClick::Bind<&FriendUI::ReAddBlackList>(this));
  bind("FlowerShopBut", FriendPanelClick::Bind<&FriendUI::OpenFlowerShop>(this));

  if (engine::Transform* group = mTagsGroup.get()) {
    using Toggle = UIComponents::ToggleCall;
    // A toggle's position in the group is its tab number, so the order of the group's children has
    // to match the kTab constants.
    for (size_t i = 0; i < group->ChildCount(); ++i) {
      const Value index(static_cast<int32_t>(i));
      UIComponents::SetToggleCallBack(group, static_cast<int32_t>(i), Toggle::Bind<&FriendUI::ContentTagsActive>(this),
                                      index, Toggle::Bind<&FriendUI::ContentTagsInActive>(this), index);
    }
  }
}

void FriendUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("FriendUI.OpenWindow", this, args);
  // Needed before the lines below, which read the tag group that Init finds.
  Init();
  UIBase::OpenWindow(args);
  // A kept panel closed on the friends tab has that toggle on still: turning it on again calls
  // nothing, so the tab is drawn here.
  engine::Transform* group = mTagsGroup.get();
  // Taken before InitTypeTags, which may turn the toggle on. Asked afterwards, it would be true in
  // both cases and a freshly switched tab would be drawn twice.
  const bool friendsOn = group && group->Child(kTabFriends) &&
                         UIComponents::GetActiveToggleTrans(group) == group->Child(kTabFriends);
  // The tab number is set to friends before the toggle moves, so ContentTagsActive sees no change
  // and does not reset anything. The reset it would have done is made here: the old table goes,
  // and the list starts at its top.
  if (mCurTagIDValue != kTabFriends) {
    isChangeToggle = true;
    mCurTagFriendInfoTable.reset();
  }
  mCurTagIDValue = kTabFriends;
  InitTypeTags(kTabFriends);
  if (friendsOn) ShowTab(kTabFriends);
  // On the friends tab this draws no application rows. It asks for the applications so that the
  // answer can light the dot on the requests tab.
  ShowFriendRequestTagContent();
}

void FriendUI::CloseWindow() {
  YARV_HOTFIX_VOID("FriendUI.CloseWindow", this);
  // Also cancels the mask's timer, so no timeout fires for a closed window.
  ShowMask(false);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

void FriendUI::OnDestroyed() {
  YARV_HOTFIX_VOID("FriendUI.OnDestroyed", this);
  // The singletons are asked whether they exist before they are used, so teardown touches no
  // instance that is not there. The delegates are removed so that neither the cache nor the timer
  // calls a destroyed panel.
  if (ClientFriendData::Inited())
    ClientFriendData::Instance()->NetworkStopped.Remove(engine::Delegate<>::Bind<&FriendUI::OnNetworkStopped>(this));
  if (TimeInvokeManager::Inited())
    TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&FriendUI::OnMaskExpired>(this));
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

// Redraws the current tab. The list keeps its scroll position, as isChangeToggle is set by tab
// changes and not here. On the search tab this also empties the search field and asks for new
// recommendations, which callers must allow for.
void FriendUI::Refresh() {
  YARV_HOTFIX_VOID("FriendUI.Refresh", this);
  UIBase::Refresh();
  ShowTab(mCurTagIDValue);
}

void FriendUI::RegisterEvent() {
  YARV_HOTFIX_VOID("FriendUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  EventCenter* bus = LiveInstance<EventCenter>();
  if (!bus) return;
  using H = EventCenter::EventHandler;
  // Each key registered here has its counterpart in UnRegisterEvent. A handler added to one list
  // must be added to the other, or the bus keeps calling a panel that has unregistered.
  bus->Register(EEventKey::CS2LE_GetAllFriendInfoResult, H::Bind<&FriendUI::OnGetAllFriendInfoResult>(this));
  bus->Register(EEventKey::CS2LE_GetFriendApplicationListResult, H::Bind<&FriendUI::OnGetFriendApplicationListResult>(this));
  bus->Register(EEventKey::CS2LE_GetFriendRecommendListResult, H::Bind<&FriendUI::OnGetFriendRecommendListResult>(this));
  bus->Register(EEventKey::CS2LE_FindFriendByKeyNameResult, H::Bind<&FriendUI::OnFindFriendByKeyNameResult>(this));
  bus->Register(EEventKey::CS2LE_SendFlowersResult, H::Bind<&FriendUI::OnSendFlowersResult>(this));
  bus->Register(EEventKey::CS2LE_ReceiveFlowersResult, H::Bind<&FriendUI::OnReceiveFlowersResult>(this));
  bus->Register(EEventKey::CS2LE_AddToFriendListResult, H::Bind<&FriendUI::OnAddToFriendListResult>(this));
  bus->Register(EEventKey::CS2LE_AddToBlackListResult, H::Bind<&FriendUI::OnAddToBlackListResult>(this));
  bus->Register(EEventKey::CS2LE_RemoveFromFriendListResult, H::Bind<&FriendUI::OnRemoveFromFriendListResult>(this));
  bus->Register(EEventKey::CS2LE_RemoveFromBlackListResult, H::Bind<&FriendUI::OnRemoveFromBlackListResult>(this));
  bus->Register(EEventKey::CS2LE_ProcessFriendApplicationResult,
                H::Bind<&FriendUI::OnProcessFriendApplicationResult>(this));
  if (ClientFriendData* cache = FriendPanelCache()) {
    const auto stopped = engine::Delegate<>::Bind<&FriendUI::OnNetworkStopped>(this);
    // Removed before it is added, so registering twice still leaves one subscription and one call
    // per stop.
    cache->NetworkStopped.Remove(stopped);
    cache->NetworkStopped.Add(stopped);
  }
}

void FriendUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("FriendUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // Comes before the bus test, so the cache lets go of the panel even when there is no bus to
  // unregister from.
  if (ClientFriendData::Inited())
    ClientFriendData::Instance()->NetworkStopped.Remove(engine::Delegate<>::Bind<&FriendUI::OnNetworkStopped>(this));
  if (!EventCenter::Inited()) return;
  EventCenter* bus = EventCenter::Instance();
  using H = EventCenter::EventHandler;
  bus->UnRegister(EEventKey::CS2LE_GetAllFriendInfoResult, H::Bind<&FriendUI::OnGetAllFriendInfoResult>(this));
  bus->UnRegister(EEventKey::CS2LE_GetFriendApplicationListResult, H::Bind<&FriendUI::OnGetFriendApplicationListResult>(this));
  bus->UnRegister(EEventKey::CS2LE_GetFriendRecommendListResult, H::Bind<&FriendUI::OnGetFriendRecommendListResult>(this));
  bus->UnRegister(EEventKey::CS2LE_FindFriendByKeyNameResult, H::Bind<&FriendUI::OnFindFriendByKeyNameResult>(this));
  bus->UnRegister(EEventKey::CS2LE_SendFlowersResult, H::Bind<&FriendUI::OnSendFlowersResult>(this));
  bus->UnRegister(EEventKey::CS2LE_ReceiveFlowersResult, H::Bind<&FriendUI::OnReceiveFlowersResult>(this));
  bus->UnRegister(EEventKey::CS2LE_AddToFriendListResult, H::Bind<&FriendUI::OnAddToFriendListResult>(this));
  bus->UnRegister(EEventKey::CS2LE_AddToBlackListResult, H::Bind<&FriendUI::OnAddToBlackListResult>(this));
  bus->UnRegister(EEventKey::CS2LE_RemoveFromFriendListResult, H::Bind<&FriendUI::OnRemoveFromFriendListResult>(this));
  bus->UnRegister(EEventKey::CS2LE_RemoveFromBlackListResult, H::Bind<&FriendUI::OnRemoveFromBlackListResult>(this));
  bus->UnRegister(EEventKey::CS2LE_ProcessFriendApplicationResult,
                  H::Bind<&FriendUI::OnProcessFriendApplicationResult>(this));
}

// ------------------------------------------------------------------------------ tabs

void FriendUI::InitTypeTags(int32_t index) {
  YARV_HOTFIX_VOID("FriendUI.InitTypeTags", this, index);
  // A toggle that goes on calls ContentTagsActive, and that draws the tab; this method draws
  // nothing itself.
  if (engine::Transform* group = mTagsGroup.get()) UIComponents::SetToggleIndex(group, index);
}

void FriendUI::ContentTagsActive(engine::Transform* clicked, Value index) {
  YARV_HOTFIX_VOID("FriendUI.ContentTagsActive", this, clicked, index);
  const auto tab = service_args::Number<int32_t>(index);
  // A parameter that is no number leaves the current tab and its list untouched.
  if (!tab) {
    LogUtils::LogError(kFriendPanelLog, "ContentTagsActive: no tab index: " + ToText(index));
    return;
  }
  // A real change of tab drops the old table, so the batch buttons cannot act on the former tab's
  // players. The list is faded out here and faded in by ShowFriendInfoListScrollView, so the old
  // rows are not left standing while a request is under way.
  if (*tab != mCurTagIDValue) {
    isChangeToggle = true;
    mCurTagFriendInfoTable.reset();
    if (engine::Transform* list = mFriendInfoList.get()) UIComponents::SetCanvasGroupAlpha(list, 0, 0.5f, false);
  }
  mCurTagIDValue = *tab;
  // Called for the same tab too, which makes it a redraw that keeps the scroll position.
  ShowTab(*tab);
}

void FriendUI::ContentTagsInActive(engine::Transform* clicked, Value index) {
  YARV_HOTFIX_VOID("FriendUI.ContentTagsInActive", this, clicked, index);
}

void FriendUI::ShowTab(int32_t index) {
  YARV_HOTFIX_VOID("FriendUI.ShowTab", this, index);
  // A number outside the tabs changes no content; just the red dots are brought up to date.
  if (index >= 0 && index < kTabCount) {
    // Everything switchable goes off first and each case turns on its own controls. A new control
    // must be added to kFriendPanelSwitchable, or it stays visible after leaving its tab.
    HideSwitchableControls();
    engine::Transform* bottom = mBottom.get();
    switch (index) {
      case kTabFriends:
        ShowGoodFriendTagContent();
        FriendPanelShow(FriendPanelFind(bottom, "GetAllFlowerBut"), true);
        FriendPanelShow(FriendPanelFind(bottom, "GivetAllFlowerBut"), true);
        break;
      case kTabSearch:
        FriendPanelShow(FriendPanelFind(bottom, "KeywordSearch"), true);
        FriendPanelShow(FriendPanelFind(bottom, "Recommend-Button"), true);
        FriendPanelShow(FriendPanelFind(bottom, "AddAllFirend-Button"), true);
        // Nothing is known about the list until the answer comes, so the hint is hidden now and
        // decided in KeepAndShow.
        ShowHint(-1);
        GetFriendRecommendList(nullptr, Value());
        break;
      case kTabRequests:
        // No rows are drawn here. They arrive with the application list, which is requested anew
        // each time the tab is drawn.
        ShowFriendRequestTagContent();
        break;
      case kTabBlack:
        // Shown from the cache at once, without a request; the count below is read from the same
        // cache.
        ShowCachedRelation(FriendPanelRelation::RT_Black, kTabHints[kTabBlack]);
        FriendPanelShow(FriendPanelFind(bottom, "BlackCurNumInfo-Text"), true);
        RefreshBlackListNumInfo();
        FriendPanelShow(FriendPanelFind(bottom, "RemoveAll"), true);
        FriendPanelShow(FriendPanelFind(bottom, "AddAll"), true);
        break;
      case kTabStrangers:
        ShowCachedRelation(FriendPanelRelation::RT_Stranger, kTabHints[kTabStrangers]);
        break;
      default:
        break;
    }
  }
  // Runs last and for each tab, so the flower totals are recounted from the cache whenever a tab
  // is drawn.
  CheckToggleRedDot();
}

void FriendUI::HideSwitchableControls() {
  YARV_HOTFIX_VOID("FriendUI.HideSwitchableControls", this);
  for (std::string_view path : kFriendPanelSwitchable) FriendPanelShow(FriendPanelFind(mBottom.get(), path), false);
}

void FriendUI::ShowGoodFriendTagContent() {
  YARV_HOTFIX_VOID("FriendUI.ShowGoodFriendTagContent", this);
  // Reads the cache again, which is why the flower results call this method: the rows are rebuilt
  // from the entries as they stand after the result.
  ShowCachedRelation(FriendPanelRelation::RT_Good, kTabHints[kTabFriends]);
  FriendPanelShow(FriendPanelFind(mBottom.get(), "FlowerNum-Text"), true);
  FriendPanelShow(FriendPanelFind(mBottom.get(), "FriendCurNumInfo-Text"), true);
  RefreshGoodFriendNumInfo();
  RefreshFlowerNumInfo();
}

void FriendUI::ShowFriendRequestTagContent() {
  YARV_HOTFIX_VOID("FriendUI.ShowFriendRequestTagContent", this);
  // The method also runs while another tab is shown, from OpenWindow for instance; the buttons
  // must then stay hidden, but the count and the request are still wanted.
  if (mCurTagIDValue == kTabRequests) {
    FriendPanelShow(FriendPanelFind(mBottom.get(), "Notoall-Button"), true);
    FriendPanelShow(FriendPanelFind(mBottom.get(), "Yestoall-Button"), true);
    FriendPanelShow(FriendPanelFind(mBottom.get(), "FriendCurNumInfo-Text"), true);
  }
  RefreshGoodFriendNumInfo();
  // Answered in OnGetFriendApplicationListResult, which updates the dot on any tab and draws the
  // rows just when the requests tab is current.
  Send(EEventKey::L2CSE_GetFriendApplicationList, {});
}

void FriendUI::ShowCachedRelation(RelationType relation, int32_t hintId) {
  YARV_HOTFIX_VOID("FriendUI.ShowCachedRelation", this, relation, hintId);
  ClientFriendData* cache = FriendPanelCache();
  // A missing cache counts as an empty list, so the player sees the tab's hint instead of old
  // rows.
  KeepAndShow(cache ? cache->GetFriendInfoListByRelationID(static_cast<int32_t>(relation)) : FriendInfoList{}, hintId);
}

void FriendUI::KeepAndShow(const FriendInfoList& list, int32_t hintId) {
  YARV_HOTFIX_VOID("FriendUI.KeepAndShow", this, list, hintId);
  // The table is a vector of its own, so the black list buttons can erase from it without
  // shortening the list of the result or the cache.
  mCurTagFriendInfoTable = std::make_shared<FriendInfoList>(FriendPanelPresent(list));
  // The emptiness test is made after null entries were dropped; a list holding nothing but nulls
  // therefore shows the hint.
  ShowHint(mCurTagFriendInfoTable->empty() ? hintId : -1);
  ShowFriendInfoListScrollView(*mCurTagFriendInfoTable);
}

void FriendUI::ShowHint(int32_t hintId) {
  YARV_HOTFIX_VOID("FriendUI.ShowHint", this, hintId);
  engine::Transform* hint = mHint.get();
  // Any negative id means "no hint", so no description is looked up for it.
  if (hintId < 0) {
    FriendPanelShow(hint, false);
    return;
  }
  FriendPanelShow(hint, true);
  FriendPanelSetText(FriendPanelFind(hint, "Text"), UIComponents::GetDescription(hintId));
}

// ------------------------------------------------------------------------------ list and rows

void FriendUI::ShowFriendInfoListScrollView(const FriendInfoList& list) {
  YARV_HOTFIX_VOID("FriendUI.ShowFriendInfoListScrollView", this, list);
  // Row indices refer to this sorted copy and not to mCurTagFriendInfoTable, which keeps the order
  // in which the entries came.
  mCurFriendItems = FriendPanelPresent(list);
  // The sort is stable, so players who compare equal, such as two who are online, keep their
  // incoming order and do not jump about on a redraw.
  std::stable_sort(mCurFriendItems.begin(), mCurFriendItems.end(), &FriendUI::SortFriendByOnlineState);
  if (LoopListGrid* grid = mGrid.get()) {
    // Every cell is bound again, so a shorter list leaves no row of the former one shown.
    if (UIItemPool* pool = UIItemPool::Instance()) pool->HideItemLoopList(kFriendPanelListKind);
    grid->ClearItemList();
    // Just a change of tab goes back to the top (position 1). A redraw after a button press leaves
    // the player where they were in the list.
    if (isChangeToggle) {
      grid->mStartIndex = 0;
      if (grid->mScrollRect) grid->mScrollRect->SetVerticalNormalizedPosition(1);
    }
    std::vector<Value> entries;
    entries.reserve(mCurFriendItems.size());
    // A row is given its index as decimal text, so three entries become "0", "1" and "2".
    // FriendInfoRow::OnSetData turns it back into a number.
    for (size_t i = 0; i < mCurFriendItems.size(); ++i) entries.emplace_back(std::to_string(i));
    // Must follow the assignment and sort of mCurFriendItems, because a row being filled looks its
    // entry up there.
    grid->set_Data(std::move(entries));
  }
  // Cleared even without a grid, so one change of tab resets the scroll position at most once.
  isChangeToggle = false;
  FriendPanelShow(mItemTemplate.get(), false);
  if (engine::Transform* view = mFriendInfoList.get()) UIComponents::SetCanvasGroupAlpha(view, 1, 0.5f, false);
}

// Online players come first, then the offline ones by the shortest absence; nulls go last. Offline
// for 7200, online, and offline for 60 are put in the order online, 60, 7200. Two online players
// give false both ways, as std::stable_sort requires of equal elements.
bool FriendUI::SortFriendByOnlineState(const FriendInfoPtr& a, const FriendInfoPtr& b) {
  YARV_HOTFIX("FriendUI.SortFriendByOnlineState", a, b);
  if (!a || !b) return a && !b;
  if (a->IsOnline() != b->IsOnline()) return a->IsOnline();
  if (a->IsOnline()) return false;
  return a->OfflineTime() < b->OfflineTime();
}

// Takes the largest unit that fits and rounds down: 90000 seconds are \"1 days\", 45 days are \"1
// months\" and 3599 seconds are \"59 minutes\". Values up to 60, negative ones included, fall
// through to \"1 minutes\", so a zero does not appear.
std::string FriendUI::OfflineDuration(int32_t seconds) {
  YARV_HOTFIX("FriendUI.OfflineDuration", seconds);
  const double s = static_cast<double>(seconds);
  const double days = s / 86400.0;
  if (days >= 30) {
    const float months = static_cast<float>(days) / 30.0f;
    return std::to_string(static_cast<int64_t>(std::floor(months))) + " months";
  }
  if (days >= 1) return std::to_string(static_cast<int64_t>(std::floor(days))) + " days";
  if (s >= 3600) return std::to_string(static_cast<int64_t>(std::floor(s / 3600.0))) + " hours";
  if (s > 60) return std::to_string(static_cast<int64_t>(std::floor(s / 60.0))) + " minutes";
  return "1 minutes";
}

std::string FriendUI::OnlineText(const FriendInfoPtr& info) {
  YARV_HOTFIX("FriendUI.OnlineText", info);
  if (!info) return {};
  if (info->IsOnline()) return std::string(kFriendPanelOnline);
  // An absence of 7200 seconds reads \"last login was 2 hours ago\", in the grey of the template
  // text.
  return Format(kFriendPanelOffline, OfflineDuration(info->OfflineTime()));
}

void FriendUI::AddFriendInfoItem(engine::Transform* row, int32_t index) {
  YARV_HOTFIX_VOID("FriendUI.AddFriendInfoItem", this, row, index);
  // The index belongs to the list last shown. One that no longer fits is ignored and the row keeps
  // what it had.
  if (!FriendPanelLive(row) || index < 0 || static_cast<size_t>(index) >= mCurFriendItems.size()) return;
  const FriendInfoPtr& entry = mCurFriendItems[static_cast<size_t>(index)];
  if (!entry) return;
  const std::string& uuid = entry->uuid();
  // A recycled row still shows the controls of its former player and tab, so these are hidden
  // before the current tab turns on its own.
  for (std::string_view path : kFriendRowHidden) FriendPanelShow(FriendPanelFind(row, path), false);

  if (engine::Transform* icon = FriendPanelFind(row, "iconmask-image/icon-image"))
    (void)m_uiHelper.SetPlayerAvatar(icon, entry->Avatar());
  // Names, signatures and guild names are written by players. Escaping makes any tags in them
  // appear as plain characters instead of styling the label.
  FriendPanelSetText(FriendPanelFind(row, "FriendName-Text"), EscapeRichText(entry->Name()));
  FriendPanelSetText(FriendPanelFind(row, "Signature-Text"), EscapeRichText(entry->Signature()));
  FriendPanelSetText(FriendPanelFind(row, "LevelIcon-image/Text"), std::to_string(entry->Level()));
  if (engine::Transform* power = FriendPanelFind(row, "Power"))
    m_uiHelper.SetCustomFont(entry->FC(), FriendPanelFind(power, "Item"), power, "ui/NewCard/power/", "pwImg");

  // The former callback is removed before the new one is set, so a recycled button does not act on
  // an earlier player as well. The button is shown once its click is in place; a row without that
  // child is skipped.
  const auto setButton = [row](std::string_view path, FriendPanelClick call, Value param) {
    engine::Transform* button = FriendPanelFind(row, path);
    if (!button) return;
    UIComponents::SetClickAfterClearClick(button, std::move(call), std::move(param));
    FriendPanelShow(button, true);
  };
  switch (mCurTagIDValue) {
    case kTabFriends: {
      engine::Transform* chat = FriendPanelFind(row, "Chat-Button");
      FriendPanelShow(FriendPanelFind(chat, "num-image"), false);
      setButton("ExtraInfo-Button", FriendPanelClick::Bind<&FriendUI::ShowFriendOptionCanvas>(this), Value(uuid));
      if (chat) {
        UIComponents::ClearClick(chat);
        // The whole entry is passed here and not the uuid, as ChatWithFriendClicked hands it on to
        // the chat window.
        UIComponents::SetClick(chat, FriendPanelClick::Bind<&FriendUI::ChatWithFriendClicked>(this), Value(entry));
        FriendPanelShow(chat, true);
      }
      engine::Transform* online = FriendPanelFind(row, "OnlineState-Text");
      FriendPanelShow(online, true);
      FriendPanelSetText(online, OnlineText(entry));
      break;
    }
    case kTabSearch:
      // A search can turn up someone who is already a friend; that row gets the label in place of
      // the button.
      if (entry->Relation() == FriendPanelRelation::RT_Good)
        FriendPanelShow(FriendPanelFind(row, "RelationshipStatte"), true);
      else
        setButton("AddFriend-Button", FriendPanelClick::Bind<&FriendUI::AddToFriendList>(this), Value(uuid));
      break;
    case kTabRequests:
      // The pair is [uuid, decision], both as text, the form ProcessFriendApplication unpacks:
      // \"1\" accepts and \"0\" rejects.
      setButton("Accept-Button", FriendPanelClick::Bind<&FriendUI::ProcessFriendApplication>(this),
                Value::Boxed(std::vector<std::string>{uuid, "1"}));
      setButton("Reject-Button", FriendPanelClick::Bind<&FriendUI::ProcessFriendApplication>(this),
                Value::Boxed(std::vector<std::string>{uuid, "0"}));
      break;
    case kTabBlack:
      setButton("RemoveBlack-Button", FriendPanelClick::Bind<&FriendUI::RemoveFromBlackList>(this), Value(uuid));
      setButton("AddBlack-Button", FriendPanelClick::Bind<&FriendUI::AddBlackToFriend>(this), Value(uuid));
      break;
    case kTabStrangers:
      setButton("AddStrangerToFriend-Button", FriendPanelClick::Bind<&FriendUI::AddToFriendList>(this), Value(uuid));
      break;
    default:
      break;
  }

  // The black list hides the power display and, through the same flag, the guild.
  const bool showPower = mCurTagIDValue != kTabBlack;
  FriendPanelShow(FriendPanelFind(row, "FC"), showPower);
  FriendPanelShow(FriendPanelFind(row, "Power"), showPower);
  if (showPower && !entry->GuildName().empty()) {
    engine::Transform* guild = FriendPanelFind(row, "GuildIcon-image");
    FriendPanelShow(guild, true);
    FriendPanelSetText(FriendPanelFind(guild, "Text"), EscapeRichText(entry->GuildName()));
  }

  // Both flower buttons were hidden above, and the two calls show them again, greyed out or
  // clickable.
  if (mCurTagIDValue == kTabFriends) {
    RefreshSendFlowerButState(FriendPanelFind(row, "Like-Send-Button"), uuid, entry->Sendflower());
    RefreshReceiveFlowerButState(FriendPanelFind(row, "Like-Receive-Button"), uuid, entry->NumofFlower());
  }
}

void FriendUI::RefreshSendFlowerButState(engine::Transform* button, const std::string& uuid, int32_t sendflower) {
  YARV_HOTFIX_VOID("FriendUI.RefreshSendFlowerButState", this, button, uuid, sendflower);
  if (!FriendPanelLive(button)) return;
  FriendPanelShow(button, true);
  // Anything above 0 means that flowers were already sent to this player. OnSendFlowersResult
  // passes 1 to bring a visible button into this state.
  if (sendflower > 0) {
    // A greyed button keeps no click of a former player.
    UIComponents::ClearClick(button);
    UIComponents::ImageToGray(button, false);
    return;
  }
  // The button may have been greyed for the row's former player, so the colour is restored before
  // the click is bound.
  UIComponents::RecorverImageFromGray(button);
  UIComponents::SetClickAfterClearClick(button, FriendPanelClick::Bind<&FriendUI::StartSendFlowerTwo>(this), Value(uuid));
}

void FriendUI::RefreshReceiveFlowerButState(engine::Transform* button, const std::string& uuid, int32_t count) {
  YARV_HOTFIX_VOID("FriendUI.RefreshReceiveFlowerButState", this, button, uuid, count);
  if (!FriendPanelLive(button)) return;
  FriendPanelShow(button, true);
  engine::Transform* badge = FriendPanelFind(button, "num-image");
  // With nothing waiting, the badge goes, the click is removed and the button turns grey.
  // OnReceiveFlowersResult passes 0 to get here.
  if (count < 1) {
    FriendPanelShow(badge, false);
    UIComponents::ClearClick(button);
    UIComponents::ImageToGray(button, false);
    return;
  }
  FriendPanelShow(badge, true);
  FriendPanelSetText(FriendPanelFind(badge, "Text"), std::to_string(count));
  // Undoes a grey state left by an earlier player, as in the send button.
  UIComponents::RecorverImageFromGray(button);
  UIComponents::SetClickAfterClearClick(button, FriendPanelClick::Bind<&FriendUI::StartGetFlower>(this), Value(uuid));
}

// Finds the row by player and not by the transform that was clicked, since the list may have been
// redrawn before the result arrives. Gives null when the player has no active row, for example
// after being scrolled out of view.
engine::Transform* FriendUI::ShownRowOf(const std::string& uuid) const {
  YARV_HOTFIX_AS(engine::Transform*, "FriendUI.ShownRowOf", this, uuid);
  const LoopListGrid* grid = mGrid.get();
  if (!grid || uuid.empty()) return nullptr;
  for (const auto& renderer : grid->mItemList) {
    const auto* row = dynamic_cast<const FriendInfoRow*>(renderer.get());
    // An inactive row can still carry the index of an earlier fill, and the list may have become
    // shorter since. Both are ruled out before the index is used.
    if (!row || !row->Object()->ActiveSelf() || row->mIndex < 0 ||
        static_cast<size_t>(row->mIndex) >= mCurFriendItems.size())
      continue;
    const FriendInfoPtr& entry = mCurFriendItems[static_cast<size_t>(row->mIndex)];
    if (entry && entry->uuid() == uuid) return row->GetTransform();
  }
  return nullptr;
}

// ------------------------------------------------------------------------------ counts and dots

void FriendUI::RefreshGoodFriendNumInfo() {
  YARV_HOTFIX_VOID("FriendUI.RefreshGoodFriendNumInfo", this);
  ClientFriendData* cache = FriendPanelCache();
  // Without a cache the count is shown as 0 beside the cap.
  FriendPanelSetText(FriendPanelFind(mBottom.get(), "FriendCurNumInfo-Text"),
                     FriendPanelCount(kDescFriendCount, cache ? cache->GetGoodFriendNum() : 0, mTotalFriendNum));
}

void FriendUI::RefreshFlowerNumInfo() {
  YARV_HOTFIX_VOID("FriendUI.RefreshFlowerNumInfo", this);
  ClientFriendData* cache = FriendPanelCache();
  FriendPanelSetText(FriendPanelFind(mBottom.get(), "FlowerNum-Text"),
                     FriendPanelCount(kDescFlowerCount, cache ? cache->GetSendFlowerNum() : 0, mTotalSendFlowerNum));
}

void FriendUI::RefreshBlackListNumInfo() {
  YARV_HOTFIX_VOID("FriendUI.RefreshBlackListNumInfo", this);
  ClientFriendData* cache = FriendPanelCache();
  FriendPanelSetText(FriendPanelFind(mBottom.get(), "BlackCurNumInfo-Text"),
                     FriendPanelCount(kDescBlackCount, cache ? cache->GetBlacklistNum() : 0, mTotalBlackNum));
}

// Recounts the waiting flowers and then sets the dots. Two friends with 2 and 3 and one stranger
// with 1 give totals of 5 and 1. Without a cache the former totals stay in force.
void FriendUI::CheckToggleRedDot() {
  YARV_HOTFIX_VOID("FriendUI.CheckToggleRedDot", this);
  if (ClientFriendData* cache = FriendPanelCache()) {
    int64_t friends = 0;
    int64_t strangers = 0;
    for (const auto& info : cache->GetAllFriendList()) {
      if (!info || info->NumofFlower() < 1) continue;
      if (info->Relation() == FriendPanelRelation::RT_Good) friends += info->NumofFlower();
      if (info->Relation() == FriendPanelRelation::RT_Stranger) strangers += info->NumofFlower();
    }
    // Summed in 64 bits and then limited, because a total that wrapped round to a negative number
    // would switch the dot off.
    mTotalFriendFlowerNum = static_cast<int32_t>(std::min<int64_t>(friends, INT32_MAX));
    mTotalStrangerFlowerNum = static_cast<int32_t>(std::min<int64_t>(strangers, INT32_MAX));
  }
  CheckRedDot();
}

// Sets the dots from the three stored counters without recounting, so handlers that have just
// adjusted a counter call this and not CheckToggleRedDot.
void FriendUI::CheckRedDot() {
  YARV_HOTFIX_VOID("FriendUI.CheckRedDot", this);
  FriendPanelShow(mRedDots[kTabRequests].get(), mFriendApplicationNum > 0);
  FriendPanelShow(mRedDots[kTabFriends].get(), mTotalFriendFlowerNum > 0);
  FriendPanelShow(mRedDots[kTabStrangers].get(), mTotalStrangerFlowerNum > 0);
}

// ------------------------------------------------------------------------------ actions

void FriendUI::Send(EEventKey key, std::vector<Value> values) {
  YARV_HOTFIX_VOID("FriendUI.Send", this, key, values);
  // The pack is built over the local vector, which lives until this function returns. Without a
  // bus the message is dropped, and no caller is told.
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(key, Values(values.data(), values.size()));
}

std::string FriendUI::SearchText() const {
  YARV_HOTFIX("FriendUI.SearchText", this);
  // A missing input field reads as empty text, so a search then ends in the \"empty\" notice.
  engine::Transform* field = FriendPanelFind(mBottom.get(), "KeywordSearch/InputField");
  auto* input = field ? field->Object()->GetComponent<engine::InputField>() : nullptr;
  return input ? input->text() : std::string();
}

void FriendUI::ClearSearchText() {
  YARV_HOTFIX_VOID("FriendUI.ClearSearchText", this);
  engine::Transform* field = FriendPanelFind(mBottom.get(), "KeywordSearch/InputField");
  if (auto* input = field ? field->Object()->GetComponent<engine::InputField>() : nullptr) input->SetText("");
}

void FriendUI::ShowMask(bool on) {
  YARV_HOTFIX_VOID("FriendUI.ShowMask", this, on);
  FriendPanelShow(mMaskImage.get(), on);
  const auto expire = engine::Delegate<>::Bind<&FriendUI::OnMaskExpired>(this);
  // The old timer goes in either case. Raising the mask again restarts the full time instead of
  // adding a second timer, and lowering it cancels the timeout.
  if (TimeInvokeManager::Inited()) TimeInvokeManager::Instance()->UnRegInvokeEvent(expire);
  if (on)
    if (TimeInvokeManager* timers = TimeInvokeManager::Instance()) timers->RegInvokeEvent(expire, kMaskTimeout);
}

bool FriendUI::MaskShown() const {
  YARV_HOTFIX("FriendUI.MaskShown", this);
  // Both parts are needed: a window without a mask image counts as not masked.
  return mMaskImage && mMaskImage->Object()->ActiveSelf();
}

void FriendUI::OnMaskExpired() {
  YARV_HOTFIX_VOID("FriendUI.OnMaskExpired", this);
  // Nothing is logged or changed if the mask is already down by the time the timer fires.
  if (!MaskShown()) return;
  LogUtils::LogError(kFriendPanelLog, "no flower result arrived in time; the mask is taken down");
  ShowMask(false);
}

void FriendUI::OnNetworkStopped() {
  YARV_HOTFIX_VOID("FriendUI.OnNetworkStopped", this);
  // With the network stopped the awaited flower result may not come, so the player is not left to
  // wait for the timeout.
  ShowMask(false);
}

void FriendUI::FindFriendByKeyName(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.FindFriendByKeyName", this, go, param);
  const std::string text = SearchText();
  if (text.empty()) {
    FriendPanelToastId(kDescEmptySearch);
    return;
  }
  Send(EEventKey::L2CSE_FindFriendByKeyName, {Value(text)});
}

void FriendUI::GetFriendRecommendList(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.GetFriendRecommendList", this, go, param);
  // Leaves the field empty, which also tells OnAddToFriendListResult that recommendations, and not
  // search results, are on screen.
  ClearSearchText();
  Send(EEventKey::L2CSE_GetFriendRecommendList, {});
}

void FriendUI::AddToFriendList(engine::SceneObject* go, Value uuid) {
  YARV_HOTFIX_VOID("FriendUI.AddToFriendList", this, go, uuid);
  const std::string id = FriendPanelUuid(uuid, "AddToFriendList");
  if (!id.empty()) Send(EEventKey::L2CSE_AddToFriendList, {Value(id)});
}

void FriendUI::AddAllFirendToMeList(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.AddAllFirendToMeList", this, go, param);
  if (!mCurTagFriendInfoTable || mCurTagFriendInfoTable->empty()) return;
  // Iterates over a copy. If a message sent from the loop leads back to KeepAndShow, the table is
  // replaced, and iterators into the old one would be left dangling.
  const FriendInfoList list = *mCurTagFriendInfoTable;
  // Recommended players who are already friends are passed over; the others each get a request of
  // their own.
  for (const auto& info : list)
    if (info && info->Relation() != FriendPanelRelation::RT_Good) AddToFriendList(go, Value(info->uuid()));
}

void FriendUI::ProcessFriendApplication(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.ProcessFriendApplication", this, go, param);
  const auto texts = param.Get<std::vector<std::string>>();
  // The size is tested before element 1 is read. A decision that is no number gives an empty
  // optional and is refused below with the malformed pairs.
  const std::optional<int32_t> type =
      texts && texts->size() >= 2 ? service_args::Number<int32_t>(Value((*texts)[1])) : std::nullopt;
  if (!texts || texts->size() < 2 || (*texts)[0].empty() || !type) {
    LogUtils::LogError(kFriendPanelLog, "ProcessFriendApplication: not [uuid, type]: " + ToText(param));
    return;
  }
  ClientFriendData* cache = FriendPanelCache();
  // The limit applies to accepting alone: with 50 friends and a cap of 50 a \"1\" is stopped with
  // a notice, while a \"0\" still goes out.
  if (*type == 1 && cache && cache->GetGoodFriendNum() >= mTotalFriendNum) {
    FriendPanelToastId(kDescFriendListFull);
    return;
  }
  Send(EEventKey::L2CSE_ProcessFriendApplication, {Value((*texts)[0]), Value(*type)});
}

void FriendUI::TotalProcessFriendApplication(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.TotalProcessFriendApplication", this, go, param);
  // The table belongs to whichever tab is current, so without the tab test this would answer
  // applications that these players have not made.
  if (mCurTagIDValue != kTabRequests || !mCurTagFriendInfoTable || mCurTagFriendInfoTable->empty()) return;
  // A copy for the same reason as in AddAllFirendToMeList: handling one entry may cause the table
  // to be replaced.
  const FriendInfoList list = *mCurTagFriendInfoTable;
  const std::string type = ToText(param);
  for (const auto& info : list)
    if (info) ProcessFriendApplication(go, Value::Boxed(std::vector<std::string>{info->uuid(), type}));
}

void FriendUI::ShowFriendOptionCanvas(engine::SceneObject* go, Value uuid) {
  YARV_HOTFIX_VOID("FriendUI.ShowFriendOptionCanvas", this, go, uuid);
  Message* box = LiveInstance<Message>();
  // The clicked object is required because the menu is placed relative to its position.
  if (!box || !go) return;
  // The option box receives these callbacks and may still hold them after the panel is destroyed,
  // hence the guarded form.
  paramDelegateOne = FriendPanelGuarded<&FriendUI::CheckFriendInfo>(this);
  paramDelegateTwo = FriendPanelGuarded<&FriendUI::RemoveFromFriendList>(this);
  paramDelegateThree = FriendPanelGuarded<&FriendUI::AddToBlackList>(this);
  // The arguments are positional: the anchor, two offsets, then three groups of label, callback
  // and callback argument. A further option has to be added as a complete group.
  box->ShowOptionCanvas({Value::Boxed(go->GetTransform()->Position()), Value(kOptionOffsetX), Value(kOptionOffsetY),
                         Value(UIComponents::GetDescription(kDescOptionProfile)), Value::Boxed(paramDelegateOne), uuid,
                         Value(UIComponents::GetDescription(kDescOptionDelete)), Value::Boxed(paramDelegateTwo), uuid,
                         Value(UIComponents::GetDescription(kDescOptionBlack)), Value::Boxed(paramDelegateThree), uuid});
}

void FriendUI::CheckFriendInfo(engine::SceneObject* go, Value uuid) {
  YARV_HOTFIX_VOID("FriendUI.CheckFriendInfo", this, go, uuid);
  FriendPanelOpen(kFriendPanelProfileUI, {Value(), uuid});
}

void FriendUI::RemoveFromFriendList(engine::SceneObject* go, Value uuid) {
  YARV_HOTFIX_VOID("FriendUI.RemoveFromFriendList", this, go, uuid);
  const std::string id = FriendPanelUuid(uuid, "RemoveFromFriendList");
  // Nothing is removed locally; the list is redrawn when OnRemoveFromFriendListResult reports
  // success.
  if (!id.empty()) Send(EEventKey::L2CSE_RemoveFromFriendList, {Value(id)});
}

void FriendUI::AddToBlackList(engine::SceneObject* go, Value uuid) {
  YARV_HOTFIX_VOID("FriendUI.AddToBlackList", this, go, uuid);
  const std::string id = FriendPanelUuid(uuid, "AddToBlackList");
  if (!id.empty()) Send(EEventKey::L2CSE_AddToBlackList, {Value(id)});
}

void FriendUI::RemoveFromBlackList(engine::SceneObject* go, Value uuid) {
  YARV_HOTFIX_VOID("FriendUI.RemoveFromBlackList", this, go, uuid);
  const std::string id = FriendPanelUuid(uuid, "RemoveFromBlackList");
  if (!id.empty()) Send(EEventKey::L2CSE_RemoveFromBlackList, {Value(id)});
}

void FriendUI::AddBlackToFriend(engine::SceneObject* go, Value uuid) {
  YARV_HOTFIX_VOID("FriendUI.AddBlackToFriend", this, go, uuid);
  const std::string id = FriendPanelUuid(uuid, "AddBlackToFriend");
  if (id.empty()) return;
  // The player is taken off the black list before the friend request is sent, and ReAddBlackList
  // keeps the same order.
  Send(EEventKey::L2CSE_RemoveFromBlackList, {Value(id)});
  Send(EEventKey::L2CSE_AddToFriendList, {Value(id)});
  if (mCurTagIDValue == kTabBlack && mCurTagFriendInfoTable) Refresh();
}

void FriendUI::RemoveBlackList(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.RemoveBlackList", this, go, param);
  // On other tabs the table holds other players, so the check keeps this from sending black list
  // removals for them.
  if (mCurTagIDValue != kTabBlack || !mCurTagFriendInfoTable) return;
  FriendInfoList& list = *mCurTagFriendInfoTable;
  while (!list.empty()) {
    // Copied out first, since the erase on the next line destroys the vector's own pointer while
    // the uuid is still needed.
    const FriendInfoPtr first = list.front();
    list.erase(list.begin());
    if (first) Send(EEventKey::L2CSE_RemoveFromBlackList, {Value(first->uuid())});
  }
  RefreshBlackListNumInfo();
  // Rebuilds the emptied table from the cache, so the rows shown afterwards are those the cache
  // still counts as blocked.
  Refresh();
}

void FriendUI::ReAddBlackList(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.ReAddBlackList", this, go, param);
  if (mCurTagIDValue != kTabBlack || !mCurTagFriendInfoTable) return;
  FriendInfoList& list = *mCurTagFriendInfoTable;
  while (!list.empty()) {
    const FriendInfoPtr first = list.front();
    list.erase(list.begin());
    // A null entry has already been erased at this point, so skipping it cannot make the loop run
    // on without end.
    if (!first) continue;
    Send(EEventKey::L2CSE_RemoveFromBlackList, {Value(first->uuid())});
    Send(EEventKey::L2CSE_AddToFriendList, {Value(first->uuid())});
  }
  RefreshBlackListNumInfo();
  Refresh();
}

// A check and not a send: true means that the cap is reached and its notice has been shown. With a
// cap of 20, a count of 19 gives false and 20 gives true.
bool FriendUI::StartSendFlower() {
  YARV_HOTFIX("FriendUI.StartSendFlower", this);
  ClientFriendData* cache = FriendPanelCache();
  if ((cache ? cache->GetSendFlowerNum() : 0) < mTotalSendFlowerNum) return false;
  FriendPanelToastId(kDescSendCap);
  return true;
}

// The receiving counterpart of StartSendFlower: it collects nothing, and returns true, after a
// notice, when the cap is reached.
bool FriendUI::StartGetFlowerTwo() {
  YARV_HOTFIX("FriendUI.StartGetFlowerTwo", this);
  ClientFriendData* cache = FriendPanelCache();
  if ((cache ? cache->GetReceiveFlowerNum() : 0) < mTotalReceiveFlowerNum) return false;
  FriendPanelToastId(kDescReceiveCap);
  return true;
}

void FriendUI::StartSendFlowerTwo(engine::SceneObject* go, Value uuid) {
  YARV_HOTFIX_VOID("FriendUI.StartSendFlowerTwo", this, go, uuid);
  const std::string id = FriendPanelUuid(uuid, "StartSendFlowerTwo");
  if (id.empty()) return;
  ClientFriendData* cache = FriendPanelCache();
  // Tested before the mask goes up, so a refused click leaves the panel usable.
  if ((cache ? cache->GetSendFlowerNum() : 0) >= mTotalSendFlowerNum) {
    FriendPanelToastId(kDescSendCap);
    return;
  }
  mCurrentItemTran = engine::Ref<engine::Transform>(go ? go->GetTransform() : nullptr);
  SendFlowers(id);
}

void FriendUI::StartGetFlower(engine::SceneObject* go, Value uuid) {
  YARV_HOTFIX_VOID("FriendUI.StartGetFlower", this, go, uuid);
  const std::string id = FriendPanelUuid(uuid, "StartGetFlower");
  if (id.empty()) return;
  ClientFriendData* cache = FriendPanelCache();
  if ((cache ? cache->GetReceiveFlowerNum() : 0) >= mTotalReceiveFlowerNum) {
    FriendPanelToastId(kDescReceiveCap);
    return;
  }
  mCurrentItemTran = engine::Ref<engine::Transform>(go ? go->GetTransform() : nullptr);
  // Raised here because ReceiveFlowers, unlike SendFlowers, does not do it itself.
  ShowMask(true);
  ReceiveFlowers(id);
}

void FriendUI::SendFlowers(const std::string& uuid) {
  YARV_HOTFIX_VOID("FriendUI.SendFlowers", this, uuid);
  // The mask goes up before the message leaves. If the result came back during the send, the other
  // order would raise the mask after its result and leave it up until the timeout.
  ShowMask(true);
  Send(EEventKey::L2CSE_SendFlowers, {Value(uuid), Value(1)});
}

void FriendUI::ReceiveFlowers(const std::string& uuid) {
  YARV_HOTFIX_VOID("FriendUI.ReceiveFlowers", this, uuid);
  // Sends without a mask, so GetAllFlowerFunc, which calls this directly, leaves the panel
  // uncovered.
  Send(EEventKey::L2CSE_ReceiveFlowers, {Value(uuid)});
}

void FriendUI::givetAllFlowerFunc(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.givetAllFlowerFunc", this, go, param);
  ClientFriendData* cache = FriendPanelCache();
  // The strangers tab works on strangers, and any other tab on friends. The list is taken from the
  // cache and not from the shown table.
  const FriendInfoList list =
      cache ? cache->GetFriendInfoListByRelationType(mCurTagIDValue == kTabStrangers ? FriendPanelRelation::RT_Stranger
                                                                                     : FriendPanelRelation::RT_Good)
            : FriendInfoList{};
  if (list.empty()) {
    FriendPanelToastId(kDescEmptyList);
    return;
  }
  bool any = false;
  for (const auto& info : list) {
    // Players who already got flowers are passed over, matching the greyed state of their row
    // buttons.
    if (!info || info->Sendflower() >= 1) continue;
    any = true;
    // The count is read again before each send, and reaching the cap ends the batch. `any` is
    // already set, and the return skips the last line, so the player sees the cap notice alone.
    if (StartSendFlower()) return;
    SendFlowers(info->uuid());
  }
  // Reached with `any` false when the list has players but each of them already got flowers; an
  // empty list was reported earlier with another notice.
  if (!any) FriendPanelToastId(kDescNobodyToSend);
}

void FriendUI::GetAllFlowerFunc(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.GetAllFlowerFunc", this, go, param);
  ClientFriendData* cache = FriendPanelCache();
  const FriendInfoList list =
      cache ? cache->GetFriendInfoListByRelationType(mCurTagIDValue == kTabStrangers ? FriendPanelRelation::RT_Stranger
                                                                                     : FriendPanelRelation::RT_Good)
            : FriendInfoList{};
  if (list.empty()) {
    FriendPanelToastId(kDescEmptyList);
    return;
  }
  bool any = false;
  for (const auto& info : list) {
    // Players with nothing waiting cost no request and do not count towards `any`.
    if (!info || info->NumofFlower() <= 0) continue;
    any = true;
    // Ends the batch at the receiving cap; StartGetFlowerTwo has then already told the player why.
    if (StartGetFlowerTwo()) return;
    ReceiveFlowers(info->uuid());
  }
  if (!any) FriendPanelToastId(kDescNothingWaiting);
}

void FriendUI::OpenFlowerShop(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("FriendUI.OpenFlowerShop", this, go, param);
  const int32_t open = UIComponents::DefaultSystemOpenLevel(std::string(kFriendPanelShopFeature));
  // With an opening level of 10, a player at level 9 gets the notice ending in \"10\", and one at
  // level 10 gets in.
  if (FriendPanelLevel() < open) {
    FriendPanelToast(UIComponents::GetDescription(kDescOpenLevel) + std::to_string(open));
    return;
  }
  FriendPanelOpen(kFriendPanelShopUI, {Value(), Value(kFlowerShopNumber)});
}

void FriendUI::ChatWithFriendClicked(engine::SceneObject* go, Value entry) {
  YARV_HOTFIX_VOID("FriendUI.ChatWithFriendClicked", this, go, entry);
  UIManager* ui = LiveInstance<UIManager>();
  if (!ui) return;
  // Stored before the window is requested, so that the entry is in place by the time the chat
  // window opens.
  ui->SetUIParam(std::string(kFriendPanelChatParam), {entry});
  ui->GetAsync(std::string(kFriendPanelChatUI), nullptr, true, false, {Value(), Value(kChatFriendChannel)});
}

// ------------------------------------------------------------------------------ results

void FriendUI::OnGetAllFriendInfoResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnGetAllFriendInfoResult", this, values);
  InitTypeTags(mCurTagIDValue);
}

void FriendUI::OnGetFriendApplicationListResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnGetFriendApplicationListResult", this, values);
  const social::FriendInfoListPtr list = FriendPanelList(values);
  // A malformed answer changes neither the rows nor the number of applications.
  if (!list) return;
  if (mCurTagIDValue == kTabRequests) KeepAndShow(list->Items, kTabHints[kTabRequests]);
  // Updated on any tab, unlike the rows above, because the dot has to appear while the player is
  // looking elsewhere.
  mFriendApplicationNum = static_cast<int32_t>(list->Items.size());
  CheckRedDot();
}

void FriendUI::OnGetFriendRecommendListResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnGetFriendRecommendListResult", this, values);
  const social::FriendInfoListPtr list = FriendPanelList(values);
  if (!list) return;
  // The range test protects the array read; outside it, -1 means that no hint is shown for an
  // empty list.
  const int32_t hint = mCurTagIDValue >= 0 && mCurTagIDValue < kTabCount ? kTabHints[mCurTagIDValue] : -1;
  KeepAndShow(list->Items, hint);
}

void FriendUI::OnFindFriendByKeyNameResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnFindFriendByKeyNameResult", this, values);
  const social::FriendInfoListPtr list = FriendPanelList(values);
  // An answer that arrives after the player has left the search tab is dropped, so it does not
  // overwrite another tab's rows.
  if (!list || mCurTagIDValue != kTabSearch) return;
  KeepAndShow(list->Items, kTabHints[kTabSearch]);
}

void FriendUI::OnAddToFriendListResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnAddToFriendListResult", this, values);
  if (!FriendPanelAccepted(values, 1)) return;
  FriendPanelToastId(kDescDone);
  // Text in the field means that search results are shown. Refresh would empty the field and
  // replace them with recommendations, so they are left standing.
  if (mCurTagIDValue == kTabSearch && !SearchText().empty()) return;
  Refresh();
}

void FriendUI::OnProcessFriendApplicationResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnProcessFriendApplicationResult", this, values);
  // The code is the third argument here, while the add and remove results carry it second.
  if (!FriendPanelAccepted(values, 2)) return;
  Refresh();
  FriendPanelToastId(kDescDone);
  // Lowers the number at once, so the dot can go out without waiting; the next application list
  // sets it exactly.
  --mFriendApplicationNum;
  CheckRedDot();
  RefreshGoodFriendNumInfo();
}

void FriendUI::OnRemoveFromFriendListResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnRemoveFromFriendListResult", this, values);
  if (!FriendPanelAccepted(values, 1)) return;
  // Reached on success alone. On failure FriendPanelAccepted has shown the error notice, and the
  // list stays as drawn.
  FriendPanelToastId(kDescDeleted);
  RefreshGoodFriendNumInfo();
  CheckToggleRedDot();
  Refresh();
}

void FriendUI::OnAddToBlackListResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnAddToBlackListResult", this, values);
  if (!FriendPanelAccepted(values, 1)) return;
  FriendPanelToastId(kDescDone);
  RefreshGoodFriendNumInfo();
  Refresh();
}

void FriendUI::OnRemoveFromBlackListResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnRemoveFromBlackListResult", this, values);
  if (!FriendPanelAccepted(values, 1)) return;
  FriendPanelToastId(kDescDone);
  RefreshBlackListNumInfo();
  Refresh();
}

void FriendUI::OnSendFlowersResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnSendFlowersResult", this, values);
  // Comes before the code is examined, so that a refused send also gives the panel back to the
  // player.
  ShowMask(false);
  if (FriendPanelAccepted(values, 1)) {
    RefreshFlowerNumInfo();
    FriendPanelToastId(kDescFlowersSent);
    // The named player's own row, wherever the list has moved it.
    if (mCurTagIDValue == kTabFriends)
      if (engine::Transform* row = ShownRowOf(FriendPanelText(values, 0)))
        RefreshSendFlowerButState(FriendPanelFind(row, "Like-Send-Button"), FriendPanelText(values, 0), 1);
  }
  // Runs after failures too, bringing rows and counts back in line with the cache.
  if (mCurTagIDValue == kTabFriends) ShowGoodFriendTagContent();
}

void FriendUI::OnReceiveFlowersResult(Values values) {
  YARV_HOTFIX_VOID("FriendUI.OnReceiveFlowersResult", this, values);
  ShowMask(false);
  // The arguments are the uuid, the number received and the code, which is why the code is at
  // index 2 here and at 1 for sending.
  if (FriendPanelAccepted(values, 2)) {
    const std::string uuid = FriendPanelText(values, 0);
    if (mCurTagIDValue == kTabFriends)
      if (engine::Transform* row = ShownRowOf(uuid))
        RefreshReceiveFlowerButState(FriendPanelFind(row, "Like-Receive-Button"), uuid, 0);
    FriendPanelToastId(kDescFlowersReceived);
    const int64_t received = values.size() > 1 ? service_args::Number<int32_t>(values[1]).value_or(0) : 0;
    ClientFriendData* cache = FriendPanelCache();
    const FriendInfoPtr sender = cache ? cache->GetFriendInfoByUUID(uuid) : nullptr;
    // Subtracts in 64 bits and limits the result, so no count from the message can overflow the
    // stored total. A total of 5 with 3 received becomes 2.
    const auto lower = [received](int32_t total) {
      return static_cast<int32_t>(std::clamp<int64_t>(total - received, INT32_MIN, INT32_MAX));
    };
    // A sender the cache does not know is counted as a stranger. One with a relation other than
    // friend or stranger changes neither total.
    if (!sender || sender->Relation() == FriendPanelRelation::RT_Stranger)
      mTotalStrangerFlowerNum = lower(mTotalStrangerFlowerNum);
    else if (sender->Relation() == FriendPanelRelation::RT_Good)
      mTotalFriendFlowerNum = lower(mTotalFriendFlowerNum);
    // Uses the totals just lowered; a recount would come with the next ShowTab.
    CheckRedDot();
  }
  if (mCurTagIDValue == kTabFriends) ShowGoodFriendTagContent();
}

// ------------------------------------------------------------------------------ FriendInfoRow

void FriendInfoRow::Awake() { YARV_HOTFIX_VOID("FriendInfoRow.Awake", this); }

void FriendInfoRow::OnSetData(const std::vector<Value>& datas) {
  YARV_HOTFIX_VOID("FriendInfoRow.OnSetData", this, datas);
  // An empty set of data leaves the row and its index as they were.
  if (datas.empty()) return;
  const auto index = service_args::Number<int32_t>(datas[0]);
  if (!index) {
    LogUtils::LogError("FriendInfoRow", "entry is not a decimal index: " + ToText(datas[0]));
    return;
  }
  // Kept for ShownRowOf, which finds a player's row through this index when a flower result
  // arrives.
  mIndex = *index;
  // The panel may be gone while its rows still exist; the reference is then null and the row is
  // left unfilled.
  if (FriendUI* panel = mPanel.get()) panel->AddFriendInfoItem(GetTransform(), *index);
}

}  // namespace yarv::YarvGame::UI
