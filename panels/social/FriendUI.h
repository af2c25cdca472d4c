#pragma once
// The friends window "FriendUI": five tabs of players (friends, search, requests, black list,
// strangers) in one recycling list (LoopListGrid, rows FriendInfoRow bound by index), the count
// texts against the server's caps, three red dots on the tab toggles, and the actions behind
// the row and bottom buttons: search and recommendations, add, accept and refuse one or all,
// the option pop-up of a friend, the black-list actions, flowers one by one or all at once, the
// flower shop and the chat hand-off.
//
// The request-then-open manager opens it once the friend cache holds the full friend reply; the
// panel reads that cache (ClientFriendData), sends every request as an L2CSE_ key that the
// friend service serves, and handles the eleven CS2LE_ results while it is open. Requests made
// in one pass read the cache as it stands: it changes only when each result arrives, so the
// caps are the client's hint and the server decides.
//
// A single flower request shows the panel's mask until its result arrives; the mask goes anyway
// after kMaskTimeout seconds (logged), when the friend cache's network stops, and when the panel
// closes.
//
// A flower result greys the flower button of the player it names, found by player id among the
// rows shown at that moment (a recycled row shows another player). Names, signatures and guild
// names of other players are escaped before they reach a text. Main thread only.
//
// Template children, under "Panel": "MaskImage", "FriendInfoList" (a scroll view whose
// "Viewport" holds the content with a one-column grid layout and the row template
// "ContentItemTemplate"), "ContentTags/ContentTagsGroup" with five toggles (red dots under
// "Friends-Toggle", "Request-Toggle" and "Stranger-Toggle"), "NoFriendHint-Text" with "Text";
// under "bottom": "FriendCurNumInfo-Text", "FlowerNum-Text", "KeywordSearch" (with "InputField"
// and "Search-Button"), "Notoall-Button", "Recommend-Button", "Yestoall-Button",
// "BlackCurNumInfo-Text", "AddAllFirend-Button", "GivetAllFlowerBut", "GetAllFlowerBut",
// "RemoveAll", "AddAll", "FlowerShopBut". Row children: see FriendUI.cpp's row table.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/EEventKey.h"
#include "social/friends/Friend.h"
#include "ui/UIComponents.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/MaskTool.h"

namespace yarv {
class LoopListGrid;
}

namespace yarv::YarvGame::UI {

class FriendUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FriendUI";
  static constexpr std::string_view kWindowName = "FriendUI";
  using FriendInfoPtr = social::FriendInfoPtr;
  using FriendInfoList = std::vector<FriendInfoPtr>;
  using RelationType = social::Friend::RelationType;

  // Tabs.
  static constexpr int32_t kTabFriends = 0;
  static constexpr int32_t kTabSearch = 1;
  static constexpr int32_t kTabRequests = 2;
  static constexpr int32_t kTabBlack = 3;
  static constexpr int32_t kTabStrangers = 4;
  static constexpr int32_t kTabCount = 5;

  // Description ids.
  static constexpr int32_t kDescOpenLevel = 4;
  static constexpr int32_t kDescFlowersReceived = 147;
  static constexpr int32_t kDescFlowersSent = 148;
  static constexpr int32_t kDescDone = 149;
  static constexpr int32_t kDescDeleted = 150;
  static constexpr int32_t kDescFriendListFull = 151;
  static constexpr int32_t kDescEmptySearch = 152;
  static constexpr int32_t kDescSendCap = 153;
  static constexpr int32_t kDescReceiveCap = 154;
  static constexpr int32_t kDescOptionProfile = 198;
  static constexpr int32_t kDescOptionDelete = 199;
  static constexpr int32_t kDescOptionBlack = 200;
  static constexpr int32_t kDescEmptyList = 225;
  static constexpr int32_t kDescNothingWaiting = 226;
  static constexpr int32_t kDescNobodyToSend = 227;
  static constexpr int32_t kDescFriendCount = 229;
  static constexpr int32_t kDescFlowerCount = 230;
  static constexpr int32_t kDescBlackCount = 231;
  // The hint of each tab's empty list; -1: the hint stays hidden.
  static constexpr std::array<int32_t, kTabCount> kTabHints = {234, -1, 228, 233, 232};

  // How long the mask waits for a flower result, as the wait masks elsewhere do.
  static constexpr float kMaskTimeout = MaskTool::kDefaultExpires;

  static constexpr int32_t kFlowerShopNumber = 3;
  static constexpr int32_t kChatFriendChannel = 2;
  static constexpr float kOptionOffsetX = 50;
  static constexpr float kOptionOffsetY = 0;

  // Init once, the base's (the handlers), then the friends tab drawn from the cache (also when
  // a kept panel opens again on that tab) and the application list fetched for the requests
  // dot. The arguments are not read.
  void OpenWindow(Values args) override;
  // The mask taken down, the base's, then the images are released.
  void CloseWindow() override;
  // Re-shows the current tab (the window manager calls it when the panel is on top again).
  void Refresh() override;

  // Finds the children, hides the row template, reads the caps, wires the bottom buttons and the
  // tab toggles. Once.
  void Init();
  void InitTypeTags(int32_t index);
  // A tab toggle turned on ([boxed tab index]); a new tab hides the list until it is filled.
  void ContentTagsActive(engine::Transform* clicked, Value index);
  void ContentTagsInActive(engine::Transform* clicked, Value index);

  // The displayed list: the non-null entries of `list`, sorted; from the first row after a tab
  // change, refilled in place (keeping the scroll position) otherwise.
  void ShowFriendInfoListScrollView(const FriendInfoList& list);
  // Fills `row` with displayed entry `index`; nothing for no row or an index past the list.
  void AddFriendInfoItem(engine::Transform* row, int32_t index);
  // Online first; offline by ascending OfflineTime; absent entries last. A strict weak ordering.
  [[nodiscard]] static bool SortFriendByOnlineState(const FriendInfoPtr& a, const FriendInfoPtr& b);
  // The row's online text.
  [[nodiscard]] static std::string OnlineText(const FriendInfoPtr& info);
  // The number and unit of an offline duration in seconds ("3 hours"; "1 minutes" up to 60 s).
  [[nodiscard]] static std::string OfflineDuration(int32_t seconds);

  void ShowGoodFriendTagContent();
  void ShowFriendRequestTagContent();
  void RefreshGoodFriendNumInfo();
  void RefreshFlowerNumInfo();
  void RefreshBlackListNumInfo();
  void CheckToggleRedDot();
  void CheckRedDot();
  void RefreshSendFlowerButState(engine::Transform* button, const std::string& uuid, int32_t sendflower);
  void RefreshReceiveFlowerButState(engine::Transform* button, const std::string& uuid, int32_t count);

  // Bottom and row buttons; each takes (clicked object, parameter).
  void FindFriendByKeyName(engine::SceneObject* go, Value param);
  void GetFriendRecommendList(engine::SceneObject* go, Value param);
  void AddToFriendList(engine::SceneObject* go, Value uuid);
  void AddAllFirendToMeList(engine::SceneObject* go, Value param);
  // [uuid, "1" accept or "0" refuse] as a boxed list of texts.
  void ProcessFriendApplication(engine::SceneObject* go, Value param);
  void TotalProcessFriendApplication(engine::SceneObject* go, Value param);
  void ShowFriendOptionCanvas(engine::SceneObject* go, Value uuid);
  void CheckFriendInfo(engine::SceneObject* go, Value uuid);
  void RemoveFromFriendList(engine::SceneObject* go, Value uuid);
  void AddToBlackList(engine::SceneObject* go, Value uuid);
  void RemoveFromBlackList(engine::SceneObject* go, Value uuid);
  void AddBlackToFriend(engine::SceneObject* go, Value uuid);
  void RemoveBlackList(engine::SceneObject* go, Value param);
  void ReAddBlackList(engine::SceneObject* go, Value param);
  void StartSendFlowerTwo(engine::SceneObject* go, Value uuid);
  void StartGetFlower(engine::SceneObject* go, Value uuid);
  void SendFlowers(const std::string& uuid);
  void ReceiveFlowers(const std::string& uuid);
  // True (toast 153 / 154) when the sent / received count is at or above its cap.
  [[nodiscard]] bool StartSendFlower();
  [[nodiscard]] bool StartGetFlowerTwo();
  void givetAllFlowerFunc(engine::SceneObject* go, Value param);
  void GetAllFlowerFunc(engine::SceneObject* go, Value param);
  void OpenFlowerShop(engine::SceneObject* go, Value param);
  // [entry]: stored as "FriendChat", then "ChatUI" opened with [empty, 2].
  void ChatWithFriendClicked(engine::SceneObject* go, Value entry);

  // The mask's time-out and the friend cache's network stop: the mask goes.
  void OnMaskExpired();
  void OnNetworkStopped();

  // Result handlers.
  void OnGetAllFriendInfoResult(Values values);
  void OnGetFriendApplicationListResult(Values values);
  void OnGetFriendRecommendListResult(Values values);
  void OnFindFriendByKeyNameResult(Values values);
  void OnAddToFriendListResult(Values values);
  void OnProcessFriendApplicationResult(Values values);
  void OnRemoveFromFriendListResult(Values values);
  void OnAddToBlackListResult(Values values);
  void OnRemoveFromBlackListResult(Values values);
  void OnSendFlowersResult(Values values);
  void OnReceiveFlowersResult(Values values);

  // Panel state.
  int32_t mCurTagIDValue = -1;
  // The current tab's list as last fetched; null from a tab change until the new list shows.
  std::shared_ptr<FriendInfoList> mCurTagFriendInfoTable;
  FriendInfoList mCurFriendItems;
  bool isChangeToggle = true;
  int32_t mFriendApplicationNum = 0;
  int32_t mTotalFriendFlowerNum = 0;
  int32_t mTotalStrangerFlowerNum = 0;
  int32_t mTotalFriendNum = 0;
  int32_t mTotalSendFlowerNum = 0;
  int32_t mTotalReceiveFlowerNum = 0;
  int32_t mTotalBlackNum = 0;
  // The flower button of the last single send or receive.
  engine::Ref<engine::Transform> mCurrentItemTran;
  // The callbacks of the last option pop-up: profile, delete, black list. The pop-up outlives
  // the panel: each does nothing once the panel is gone.
  UIComponents::ClickCall paramDelegateOne;
  UIComponents::ClickCall paramDelegateTwo;
  UIComponents::ClickCall paramDelegateThree;

  // The list widget (null before Init or without a scroll view).
  [[nodiscard]] LoopListGrid* List() const;
  // The row showing the player `uuid` now; null when none does.
  [[nodiscard]] engine::Transform* ShownRowOf(const std::string& uuid) const;

 protected:
  void RegisterEvent() override;
  void UnRegisterEvent() override;
  void OnDestroyed() override;

 private:
  void ShowTab(int32_t index);
  // Keeps `list` (non-null entries) as the tab's list, shows it and the hint `hintId` when it is
  // empty (-1: hint hidden).
  void KeepAndShow(const FriendInfoList& list, int32_t hintId);
  void ShowCachedRelation(RelationType relation, int32_t hintId);
  void ShowHint(int32_t hintId);
  void HideSwitchableControls();
  void Send(EEventKey key, std::vector<Value> values);
  [[nodiscard]] std::string SearchText() const;
  void ClearSearchText();
  void ShowMask(bool on);
  [[nodiscard]] bool MaskShown() const;

  bool isInit = false;
  engine::Ref<engine::Transform> mPanel;
  engine::Ref<engine::Transform> mBottom;
  engine::Ref<engine::Transform> mMaskImage;
  engine::Ref<engine::Transform> mFriendInfoList;
  engine::Ref<engine::Transform> mTagsGroup;
  engine::Ref<engine::Transform> mItemTemplate;
  engine::Ref<engine::Transform> mHint;
  std::array<engine::Ref<engine::Transform>, kTabCount> mRedDots;
  engine::Ref<LoopListGrid> mGrid;
  UIHelper m_uiHelper;
};

// One row of the friends list: the grid binds it to the decimal index of a displayed entry and
// it asks its panel to fill it.
class FriendInfoRow : public engine::Cloneable<FriendInfoRow, BaseLoopListItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FriendInfoRow";

  FriendInfoRow() = default;
  FriendInfoRow(const FriendInfoRow& other) : Cloneable(other) {}

  void Awake() override;
  void OnSetData(const std::vector<Value>& datas) override;

  engine::Ref<FriendUI> mPanel;
  // The displayed entry shown; -1 before the first fill.
  int32_t mIndex = -1;
};

}  // namespace yarv::YarvGame::UI
