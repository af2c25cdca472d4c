#pragma once
// The room of a team dungeon (window "TeamBattleMainUI"): three seats with each member's
// heroes, the two heroes each member chose, who is ready and who leads, the team buffs that
// ready members unlock and the rewarded attempts left. From it the player picks heroes,
// suggests heroes to teammates, gets ready or starts, invites, removes members, leaves or
// dismisses the room, buys attempts, and opens the team chat and the dungeon details.
//
// The panel keeps no room state: every refresh draws ClientTeamDungeonData::CurTeamInfo() as it
// is, at opening and on each OnGetTeamInfo, and nothing else redraws it (the attempts label
// after a purchase excepted). Members and heroes are matched by uuid, never by their place in
// the member list, which the server may send in any order. Room actions go out as bus keys for
// the team-dungeon service; the hero suggestion and the removal of a chosen hero go straight to
// the game-server client, report nothing when refused, and show only through the next room
// info. The heads' names and the owner's name in a suggestion's chat line are escaped with
// EscapeRichText(..., RichTextKeep::None). Main thread only.
//
// Click parameters: own heroes carry [owner uuid, card uuid], other members' heroes [owner
// uuid, card uuid, card name, suggester uuid or ""], the action button and the removal button a
// MultipleTeam::TeamPlayer, a chosen hero's "out" its card uuid. A parameter of another kind or
// length is ignored. A card without a `cards` row shows its item unfilled and with no click.
//
// Template children: "Player1" to "Player3" (each with "BG" holding "WaitBG", "ReadyBG",
// "CapMark", "head1" with "headinfo" ("lv/Text", "mask/image", "name"), "noone" and "Ready",
// "kickout", "xian", hero items "HeroItem1" to "HeroItem6" ("qualityDi", "hero", "ssr",
// "quality0", "subType", "lv" with "lv/item", "power" with "power/item" and "pwImg", "tag",
// "none", "image", "image (1)") and chosen items "ChooseItem1", "ChooseItem2" ("HeroItem" with
// "qualityDi", "hero", "quality0", "subType", "lv", "lv/item", "out"; "Default", "Default1",
// "title/Text", "title/SubText")); "Buff" with the toggles "Buff1" to "Buff3" (each "Open",
// "bg") and the tip box "BuffTips" ("Item" with "Icon", "Name", "Desc"; "BG"); "Btnbattle" with
// its label "Text"; "ChatBtn" with "RedDot"; "DetailsBtn"; "AttackNum/bg/Num";
// "AttackNum/AddBut".

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/HotFix.h"
#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "heroes/Card.h"
#include "modes/MultipleTeam.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv::YarvGame::UI {

class TeamBattleMainUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.TeamBattleMainUI";
  static constexpr std::string_view kWindowName = "TeamBattleMainUI";
  // The class constant __MAXPLAYERCOUNT (a spelling C++ reserves).
  static constexpr int32_t kMaxPlayerCount = 3;
  static constexpr int32_t kHeroItemCount = 6;
  static constexpr int32_t kChooseItemCount = 2;
  static constexpr int32_t kBuffCount = 3;
  // The purchase kind of rewarded team attempts (EnumCenter::BuyType::T_TeamGameChallengeNum).
  static constexpr int32_t kAttemptsBuyType = 16;
  static constexpr int32_t kTitleOpen = 5;
  static constexpr int32_t kTitleClose = -1;
  // Description ids of the rule toasts.
  static constexpr int32_t kDescDissolved = 83;
  static constexpr int32_t kDescRemoved = 84;
  static constexpr int32_t kDescNotFull = 85;
  static constexpr int32_t kDescNotReady = 86;
  static constexpr int32_t kDescTooFewHeroes = 87;

  static constexpr std::string_view kLabelBattle = "TO BATTLE";
  static constexpr std::string_view kLabelReady = "READY";
  static constexpr std::string_view kLabelCancel = "CANCEL";
  static constexpr std::string_view kCanNotBattle = "Can not battle!!!";
  static constexpr std::string_view kNoRight = "You don't have the right to do that.";
  static constexpr std::string_view kBoxTitle = "TeamBattle";
  static constexpr std::string_view kKickText = "Are you sure to remove this player?";
  static constexpr std::string_view kDismissText = "You\u2019ll dismisss this team, are you sure?";
  static constexpr std::string_view kLeaveText = "Are you sure to leave the team?";
  static constexpr std::string_view kSuggestFormat = "Suggest {0} set on {1}";
  static constexpr std::string_view kNoMyInfo = "TeamBattleMainUI myInfo is NULL!!!";

  static constexpr std::array<std::string_view, 4> ssrArray = {"N", "R", "SR", "SSR"};
  static constexpr std::array<std::string_view, 4> qualityArray = {"baise", "lanse", "zise", "chengse"};

  using TeamPlayer = ClientCore::MultipleTeam::TeamPlayer;

  // The base's (the handlers, the fixed buttons, the chat dot), then CurDungeonID, the title,
  // formation and exit-listening keys, a refresh and the chat dot's state. The arguments are not
  // read.
  void OpenWindow(Values args) override;
  // The base's, then the images are released and EndListenExitTeam is sent.
  void CloseWindow() override;

  // Bus handlers.
  void OnUpdateInfo(Values values);
  void onDungeonTeamGot(Values values);
  // [reason]: reason 1 toasts description 84; then the panel closes.
  void onExtitTeam(Values values);
  // [result]: 0 toasts description 83 and closes the panel; other results change nothing.
  void onDissolveTeamResult(Values values);
  // [window name]: for this window, the leave (member) or dismiss (leader) confirmation.
  void onCloseCommonTitle(Values values);
  // Closes this window, then SetCommonTitleInfo [-1, "TeamBattleMainUI"].
  void CloseSelf(Values values);
  // [buy type, count]: for buy type 16 the count is added to the room's RewardTimes and the
  // attempts label redrawn.
  void onBuyAttackNumSuccess(Values values);

  // Draws the room (as each OnGetTeamInfo does).
  void RefreshShow();

  // Sprite names by a `cards` row's Qualifications (1 to 4); empty (logged) for another value.
  [[nodiscard]] std::string GetCardSSRImageName(int32_t q);
  [[nodiscard]] std::string GetCardQualityDiImageName(int32_t q);
  [[nodiscard]] std::string GetCardQualityqizhiImageName(int32_t q);
  // The suggestion mark of the suggester's seat: 1 "ui/Common/suggest3", 3 "ui/Common/suggest2",
  // seat 2 and a uuid of no member "ui/Common/suggest1".
  [[nodiscard]] std::string GetSuggestIconName(const std::string& playerUUID);

  // The hero choice of the local player (bound to no button of this panel; scripts call it):
  // a ready member other than the leader becomes not ready first, then "FightHeroSelectUI"
  // opens with the chosen heroes of the dungeon team in choice order as its only argument.
  // Another member, or a parameter that is no TeamPlayer, is ignored.
  void OnClickSelectCard(engine::SceneObject* go, Value param);

  // Whether the local player led the room at the last refresh that found it.
  [[nodiscard]] bool IsCap() const {
    YARV_HOTFIX("TeamBattleMainUI.IsCap", this);
    return mIsCap;
  }
  [[nodiscard]] int32_t CurDungeonID() const {
    YARV_HOTFIX("TeamBattleMainUI.CurDungeonID", this);
    return mCurDungeonID;
  }
  // Seat 1 to 3; null for another number.
  [[nodiscard]] engine::Transform* PlayerSlot(int32_t seat) const;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void Init();
  void SetTeamPlayers();
  void SetAttackNum(const ClientCore::MultipleTeam& team);
  void SetPlayerItem(engine::Transform* slot, const std::shared_ptr<TeamPlayer>& player);
  void SetHeroItem(engine::Transform* item, const std::shared_ptr<Card>& card, const std::string& belongTo,
                   const std::string& sugFrom, bool isMy);
  void SetChooseItem(engine::Transform* item, const std::shared_ptr<Card>& card, bool isMy);
  void SetHeadInfo(engine::Transform* head, const std::shared_ptr<TeamPlayer>& player);
  void SetBuffs();
  void RegisterChatRedDot(bool on);

  void OnClickChat(engine::SceneObject* go, Value param);
  void OnClickDetails(engine::SceneObject* go, Value param);
  void OnClickAddTimes(engine::SceneObject* go, Value param);
  void OnCloseBuffTips(engine::SceneObject* go, Value param);
  void OnClickBattle(engine::SceneObject* go, Value param);
  void OnClickReady(engine::SceneObject* go, Value param);
  void OnClickInvite(engine::SceneObject* go, Value param);
  void OnClickKickOut(engine::SceneObject* go, Value param);
  void OnClickHero(engine::SceneObject* go, Value param);
  void OnClickSuggest(engine::SceneObject* go, Value param);
  void OnClickOut(engine::SceneObject* go, Value param);
  void OnSelectBuff(engine::Transform* toggle, Value param);
  void OnUnSelectBuff(engine::Transform* toggle, Value param);

  bool isInit = false;
  std::array<engine::Ref<engine::Transform>, kMaxPlayerCount> m_Players;
  std::array<engine::Ref<engine::Transform>, kBuffCount> m_Buffs;
  engine::Ref<engine::Transform> mBuffGroup;
  engine::Ref<engine::Transform> mBtnAttack;
  engine::Ref<engine::Transform> mBtnChat;
  engine::Ref<engine::Transform> mBtnDetails;
  engine::Ref<engine::Transform> mBtnAddTimes;
  engine::Ref<engine::Transform> mLabNum;
  engine::Ref<engine::Transform> mBuffTips;
  engine::Ref<engine::Transform> mChatRedDot;
  int32_t mCurDungeonID = 0;
  bool mIsCap = false;
  bool mDotRegistered = false;
  UIHelper m_uiHelper;
};

}  // namespace yarv::YarvGame::UI
