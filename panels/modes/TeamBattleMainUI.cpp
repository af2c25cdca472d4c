/*
 * Shows the room of a team dungeon: the seats with their members' heroes, the buffs unlocked by
 * ready members, and the buttons to get ready, start, invite and kick. The room itself lives in
 * ClientTeamDungeonData, and SetTeamPlayers redraws everything from it on opening and at each
 * OnGetTeamInfo. Clicks mostly send bus events, while removing a chosen hero and suggesting one go
 * straight to the game client. Init must have found the children before anything is drawn, so both
 * creation and opening call it. In the room data, Identity 0 marks the captain and State 1 a ready
 * member; mIsCap, set by SetTeamPlayers, decides what the captain alone may do.
 */
#include "panels/modes/TeamBattleMainUI.h"

#include <string>
#include <utility>
#include <vector>

#include "assets/TemplateComponents.h"
#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "core/Text.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"
#include "heroes/RedDotType.h"
#include "heroes/ServiceArgs.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientTeamDungeonData.h"
#include "net/Client.h"
#include "session/ClientPlayerData.h"
#include "tables/DungeonTables.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/UINameType.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(TeamBattleMainUI);

namespace {

using TeamRoomPlayer = ClientCore::MultipleTeam::TeamPlayer;
using TeamRoomPlayerPtr = std::shared_ptr<TeamRoomPlayer>;

constexpr std::string_view kTeamRoomLog = "TeamBattleMainUI";
constexpr std::string_view kTeamRoomChatUI = "ChatUI";
constexpr std::string_view kTeamRoomDetailUI = "TeamDungeonDetailUI";
constexpr std::string_view kTeamRoomInviteUI = "InviteFriendUI";
constexpr std::string_view kTeamRoomHeroSelectUI = "FightHeroSelectUI";
constexpr std::string_view kTeamRoomStartParam = "StartTeamGame";
// Prefix for the level and power digits, and also for the rarity badges, quality backgrounds and
// flags built below.
constexpr std::string_view kTeamRoomDigits = "ui/NewCard/";
constexpr std::string_view kTeamRoomPowerKeep = "pwImg";
constexpr int32_t kTeamRoomChatChannel = 3;

// False for null as well as for a destroyed object, so a caller needs just this one test before
// using a transform it was handed.
bool TeamRoomLive(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// A missing or destroyed root gives null, which lets lookups be nested: a missing parent makes the
// inner lookup null too, instead of failing.
engine::Transform* TeamRoomFind(engine::Transform* root, std::string_view path) {
  return TeamRoomLive(root) ? root->Find(path) : nullptr;
}

void TeamRoomShow(engine::Transform* root, std::string_view path, bool on) {
  if (engine::Transform* t = TeamRoomFind(root, path)) t->Object()->SetActive(on);
}

// Without a live bus the event is dropped silently, so callers cannot tell whether it was sent.
void TeamRoomSend(EEventKey key, std::vector<Value> values = {}) {
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(key, Values(values.data(), values.size()));
}

void TeamRoomToast(const std::string& text) {
  if (Message* box = LiveInstance<Message>()) box->sendNotice(text);
}

void TeamRoomOpen(std::string_view window, std::vector<Value> args) {
  if (UIManager* ui = LiveInstance<UIManager>()) ui->GetAsync(std::string(window), nullptr, true, false, std::move(args));
}

std::string TeamRoomLocalUuid() {
  ClientPlayerData* players = LiveInstance<ClientPlayerData>();
  return players ? players->PlayerUUID() : std::string();
}

// Returns a reference to a shared empty pointer when there is no cache, so callers only have to
// test for null. SetTeamPlayers and OnClickBattle copy the pointer instead, which keeps the team
// alive until they finish even if the cache takes a new one in between.
const std::shared_ptr<ClientCore::MultipleTeam>& TeamRoomCurrent() {
  static const std::shared_ptr<ClientCore::MultipleTeam> kNone;
  ClientTeamDungeonData* cache = LiveInstance<ClientTeamDungeonData>();
  return cache ? cache->CurTeamInfo() : kNone;
}

// Null when there is no team or nobody in it has this uuid. Click handlers use it to find the
// member again at click time, because the room may have changed since the button was drawn.
TeamRoomPlayerPtr TeamRoomMember(const std::string& uuid) {
  const auto& team = TeamRoomCurrent();
  if (!team) return nullptr;
  for (const auto& member : team->Players())
    if (member && member->UUID() == uuid) return member;
  return nullptr;
}

size_t TeamRoomChosenCount(const TeamRoomPlayer& player) {
  const auto& chosen = player.lisSelectCards();
  return chosen ? chosen->size() : 0;
}

bool TeamRoomIsChosen(const TeamRoomPlayer& player, const std::string& cardUuid) {
  const auto& chosen = player.lisSelectCards();
  if (!chosen) return false;
  for (const auto& uuid : *chosen)
    if (uuid == cardUuid) return true;
  return false;
}

DataBase::cards::Row TeamRoomCardRow(int32_t id) {
  DataBase::cards* table = LiveInstance<DataBase::cards>();
  return table ? table->GetData(id) : nullptr;
}

// The texts of a click parameter bound as a list; none for a value of another kind.
std::optional<std::vector<std::string>> TeamRoomTexts(const Value& param) { return param.Get<std::vector<std::string>>(); }

}  // namespace

void TeamBattleMainUI::OnCreate() {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnCreate", this);
  UIBase::OnCreate();
  Init();
}

void TeamBattleMainUI::OnDestroyed() {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnDestroyed", this);
  // Needed here as well as in UnRegisterEvent for a window destroyed without having been
  // unregistered. mDotRegistered turns the second call into a no-op.
  RegisterChatRedDot(false);
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

void TeamBattleMainUI::Init() {
  YARV_HOTFIX_VOID("TeamBattleMainUI.Init", this);
  // OnCreate and OpenWindow both call this; the flag lets the second call return at once, so the
  // lookups happen a single time. A missing seat is logged below but does not cause another search
  // at the next opening.
  if (isInit) return;
  engine::Transform* root = GetTransform();
  for (int32_t i = 0; i < kMaxPlayerCount; ++i)
    m_Players[static_cast<size_t>(i)] = engine::Ref<engine::Transform>(TeamRoomFind(root, "Player" + std::to_string(i + 1)));
  for (int32_t i = 0; i < kBuffCount; ++i)
    m_Buffs[static_cast<size_t>(i)] = engine::Ref<engine::Transform>(TeamRoomFind(root, "Buff/Buff" + std::to_string(i + 1)));
  mBuffGroup = engine::Ref<engine::Transform>(TeamRoomFind(root, "Buff"));
  mBtnAttack = engine::Ref<engine::Transform>(TeamRoomFind(root, "Btnbattle"));
  mBtnChat = engine::Ref<engine::Transform>(TeamRoomFind(root, "ChatBtn"));
  mBtnDetails = engine::Ref<engine::Transform>(TeamRoomFind(root, "DetailsBtn"));
  mBtnAddTimes = engine::Ref<engine::Transform>(TeamRoomFind(root, "AttackNum/AddBut"));
  mLabNum = engine::Ref<engine::Transform>(TeamRoomFind(root, "AttackNum/bg/Num"));
  mBuffTips = engine::Ref<engine::Transform>(TeamRoomFind(root, "Buff/BuffTips"));
  mChatRedDot = engine::Ref<engine::Transform>(TeamRoomFind(mBtnChat.get(), "RedDot"));
  // Hidden before the buff group first takes its active children, so it never becomes a toggle.
  if (mBuffTips) mBuffTips->Object()->SetActive(false);
  for (size_t i = 0; i < m_Players.size(); ++i)
    if (!m_Players[i]) LogUtils::LogError(kTeamRoomLog, "the window has no \"Player" + std::to_string(i + 1) + "\"");
  isInit = true;
}

// Seats count from 1 and the array from 0, so seat 1 is m_Players[0]. An out-of-range seat, or one
// whose object is missing, gives null, which SetPlayerItem ignores.
engine::Transform* TeamBattleMainUI::PlayerSlot(int32_t seat) const {
  YARV_HOTFIX_AS(engine::Transform*, "TeamBattleMainUI.PlayerSlot", this, seat);
  if (seat < 1 || seat > kMaxPlayerCount) return nullptr;
  return m_Players[static_cast<size_t>(seat - 1)].get();
}

void TeamBattleMainUI::RegisterEvent() {
  YARV_HOTFIX_VOID("TeamBattleMainUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  using Handler = EventCenter::EventHandler;
  if (EventCenter* bus = LiveInstance<EventCenter>()) {
    bus->Register(EEventKey::OnGetTeamInfo, Handler::Bind<&TeamBattleMainUI::OnUpdateInfo>(this));
    bus->Register(EEventKey::OnTeamSlotInfoGot, Handler::Bind<&TeamBattleMainUI::onDungeonTeamGot>(this));
    bus->Register(EEventKey::OnExiteTeam, Handler::Bind<&TeamBattleMainUI::onExtitTeam>(this));
    bus->Register(EEventKey::OnDissolveTeamResult, Handler::Bind<&TeamBattleMainUI::onDissolveTeamResult>(this));
    bus->Register(EEventKey::OnCloseCommonTitle, Handler::Bind<&TeamBattleMainUI::onCloseCommonTitle>(this));
    bus->Register(EEventKey::CloseTeamBattleMain, Handler::Bind<&TeamBattleMainUI::CloseSelf>(this));
    bus->Register(EEventKey::OnBuyCommoditiesSuccess, Handler::Bind<&TeamBattleMainUI::onBuyAttackNumSuccess>(this));
  }
  using Click = UIComponents::ClickCall;
  // Buttons the template lacks are skipped. Any earlier click is cleared first, so registering
  // again does not make one press run a handler twice.
  const auto bind = [](engine::Transform* t, Click call) {
    if (TeamRoomLive(t)) UIComponents::SetClickAfterClearClick(t, std::move(call), Value());
  };
  bind(mBtnChat.get(), Click::Bind<&TeamBattleMainUI::OnClickChat>(this));
  bind(mBtnDetails.get(), Click::Bind<&TeamBattleMainUI::OnClickDetails>(this));
  bind(mBtnAddTimes.get(), Click::Bind<&TeamBattleMainUI::OnClickAddTimes>(this));
  bind(TeamRoomFind(mBuffTips.get(), "BG"), Click::Bind<&TeamBattleMainUI::OnCloseBuffTips>(this));
  RegisterChatRedDot(true);
}

void TeamBattleMainUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("TeamBattleMainUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // Done before the bus check, because the red dot belongs to another manager and has to be
  // released even when the bus is already gone.
  RegisterChatRedDot(false);
  if (!EventCenter::Inited()) return;
  using Handler = EventCenter::EventHandler;
  EventCenter* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::OnGetTeamInfo, Handler::Bind<&TeamBattleMainUI::OnUpdateInfo>(this));
  bus->UnRegister(EEventKey::OnTeamSlotInfoGot, Handler::Bind<&TeamBattleMainUI::onDungeonTeamGot>(this));
  bus->UnRegister(EEventKey::OnExiteTeam, Handler::Bind<&TeamBattleMainUI::onExtitTeam>(this));
  bus->UnRegister(EEventKey::OnDissolveTeamResult, Handler::Bind<&TeamBattleMainUI::onDissolveTeamResult>(this));
  bus->UnRegister(EEventKey::OnCloseCommonTitle, Handler::Bind<&TeamBattleMainUI::onCloseCommonTitle>(this));
  bus->UnRegister(EEventKey::CloseTeamBattleMain, Handler::Bind<&TeamBattleMainUI::CloseSelf>(this));
  bus->UnRegister(EEventKey::OnBuyCommoditiesSuccess, Handler::Bind<&TeamBattleMainUI::onBuyAttackNumSuccess>(this));
}

void TeamBattleMainUI::RegisterChatRedDot(bool on) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.RegisterChatRedDot", this, on);
  // The flag makes registering and unregistering strictly alternate, so repeated calls are
  // harmless. It changes only after the manager has been called: without a manager it keeps its
  // value and a later call tries again.
  if (on == mDotRegistered || !mChatRedDot) return;
  RedDotCheckManager* dots = LiveInstance<RedDotCheckManager>();
  if (!dots) return;
  const Value args[] = {Value(RedDotType::WCDT_Chat_Team), Value(engine::Ref<engine::Transform>(mChatRedDot.get()))};
  if (on)
    dots->RegisterRedDotChangeState(args);
  else
    dots->UnRegisterRedDotChangeState(args);
  mDotRegistered = on;
}

void TeamBattleMainUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  ClientTeamDungeonData* cache = LiveInstance<ClientTeamDungeonData>();
  mCurDungeonID = cache ? cache->GetCurDungeonID() : 0;
  Init();
  // The title is sent with this window's name; onCloseCommonTitle compares against that name to
  // tell whether the title's close press was meant for this room.
  TeamRoomSend(EEventKey::SetCommonTitleInfo, {Value(kTitleOpen), Value(std::string(kWindowName))});
  TeamRoomSend(EEventKey::RequireTeamSlotInfo);
  // Paired with EndListenExitTeam in CloseWindow; both are sent so that listening lasts only as
  // long as the window is open.
  TeamRoomSend(EEventKey::StartListenExiteTeam);
  // Draws at once from the room already cached. Newer data is drawn when OnGetTeamInfo arrives,
  // and with no cached team nothing changes until then.
  SetTeamPlayers();
  if (mChatRedDot) {
    ClientRedDotData* dots = LiveInstance<ClientRedDotData>();
    // Sets the dot's present state when the window opens, while the registration in
    // RegisterChatRedDot is there for later changes.
    mChatRedDot->Object()->SetActive(dots && dots->CheckRedDotActive({RedDotType::WCDT_Chat_Team}));
  }
}

void TeamBattleMainUI::CloseWindow() {
  YARV_HOTFIX_VOID("TeamBattleMainUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
  TeamRoomSend(EEventKey::EndListenExitTeam);
}

void TeamBattleMainUI::OnUpdateInfo(Values values) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnUpdateInfo", this, values);
  SetTeamPlayers();
}

void TeamBattleMainUI::onDungeonTeamGot(Values values) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.onDungeonTeamGot", this, values);
}

void TeamBattleMainUI::RefreshShow() {
  YARV_HOTFIX_VOID("TeamBattleMainUI.RefreshShow", this);
  SetTeamPlayers();
}

void TeamBattleMainUI::onExtitTeam(Values values) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.onExtitTeam", this, values);
  // Reason 1 adds a toast before closing. Any other reason, or none at all, closes the window
  // without a word.
  const auto reason = values.empty() ? std::nullopt : service_args::Number<int32_t>(values[0]);
  if (reason && *reason == 1) TeamRoomToast(UIComponents::GetDescription(kDescRemoved));
  CloseSelf({});
}

void TeamBattleMainUI::onDissolveTeamResult(Values values) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.onDissolveTeamResult", this, values);
  const auto result = values.empty() ? std::nullopt : service_args::Number<int32_t>(values[0]);
  // Only result 0 means the team is dissolved. A failure, or a missing or unreadable result,
  // leaves the window open and the team as it is.
  if (!result || *result != 0) return;
  TeamRoomToast(UIComponents::GetDescription(kDescDissolved));
  CloseSelf({});
}

void TeamBattleMainUI::onCloseCommonTitle(Values values) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.onCloseCommonTitle", this, values);
  // The title bar is shared between windows, so a close press that names another window is
  // ignored.
  if (values.empty() || ToText(values[0]) != kWindowName) return;
  Message* box = LiveInstance<Message>();
  if (!box) return;
  engine::Ref<TeamBattleMainUI> self(this);
  box->ShowYesAndNo(std::string(kBoxTitle), std::string(mIsCap ? kDismissText : kLeaveText),
                    [self](bool yes) {
                      if (!yes) return;
                      // Membership is checked when the answer comes, not when the box opens: a
                      // player removed from the team in the meantime sends no ExitTeam, but the
                      // window still closes. The Ref guards against the panel having been
                      // destroyed while the box was up.
                      if (TeamRoomMember(TeamRoomLocalUuid())) TeamRoomSend(EEventKey::ExitTeam);
                      if (TeamBattleMainUI* panel = self.get()) panel->CloseSelf({});
                    },
                    false);
}

// Used both as the handler of CloseTeamBattleMain and directly by the other handlers, which pass
// no values. Closing the window and withdrawing its title belong together; without the second step
// the title would still name a closed window.
void TeamBattleMainUI::CloseSelf(Values values) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.CloseSelf", this, values);
  if (UIManager* ui = LiveInstance<UIManager>()) ui->Close(this);
  TeamRoomSend(EEventKey::SetCommonTitleInfo, {Value(kTitleClose), Value(std::string(kWindowName))});
}

void TeamBattleMainUI::onBuyAttackNumSuccess(Values values) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.onBuyAttackNumSuccess", this, values);
  const auto type = values.size() > 0 ? service_args::Number<int32_t>(values[0]) : std::nullopt;
  // The purchase event covers all kinds of goods, so only the attempts type is taken. Its second
  // value is the number bought.
  if (!type || *type != kAttemptsBuyType) return;
  const auto count = values.size() > 1 ? service_args::Number<int32_t>(values[1]) : std::nullopt;
  if (!count) {
    LogUtils::LogError(kTeamRoomLog, "onBuyAttackNumSuccess: the count is missing or no integer; the label stays");
    return;
  }
  const auto& team = TeamRoomCurrent();
  if (!team) return;
  // Adds the purchase to the cached team and redraws just the label, without waiting for new room
  // info: "1/5" with 2 bought becomes "3/5".
  team->SetRewardTimes(team->RewardTimes() + *count);
  SetAttackNum(*team);
}

std::string TeamBattleMainUI::GetCardSSRImageName(int32_t q) {
  YARV_HOTFIX_AS(std::string, "TeamBattleMainUI.GetCardSSRImageName", this, q);
  // Valid values are 1 to 4 and index the name array from 0, so 1 takes ssrArray[0]. Others are
  // logged and give an empty name, which also keeps the index in range. The two quality names
  // below follow the same rule.
  if (q < 1 || q > 4) {
    LogUtils::LogError(kTeamRoomLog, "no rarity badge for Qualifications " + std::to_string(q));
    return {};
  }
  return std::string(kTeamRoomDigits) + std::string(ssrArray[static_cast<size_t>(q - 1)]);
}

std::string TeamBattleMainUI::GetCardQualityDiImageName(int32_t q) {
  YARV_HOTFIX_AS(std::string, "TeamBattleMainUI.GetCardQualityDiImageName", this, q);
  if (q < 1 || q > 4) {
    LogUtils::LogError(kTeamRoomLog, "no quality background for Qualifications " + std::to_string(q));
    return {};
  }
  return std::string(kTeamRoomDigits) + std::string(qualityArray[static_cast<size_t>(q - 1)]) + "di";
}

std::string TeamBattleMainUI::GetCardQualityqizhiImageName(int32_t q) {
  YARV_HOTFIX_AS(std::string, "TeamBattleMainUI.GetCardQualityqizhiImageName", this, q);
  if (q < 1 || q > 4) {
    LogUtils::LogError(kTeamRoomLog, "no quality flag for Qualifications " + std::to_string(q));
    return {};
  }
  return std::string(kTeamRoomDigits) + std::string(qualityArray[static_cast<size_t>(q - 1)]) + "qizhi";
}

// The icon depends on the seat of the player who made the suggestion, not of the hero's owner.
// Seat 1 gives suggest3 and seat 3 gives suggest2; any other seat, and a player no longer in the
// team, gives suggest1.
std::string TeamBattleMainUI::GetSuggestIconName(const std::string& playerUUID) {
  YARV_HOTFIX_AS(std::string, "TeamBattleMainUI.GetSuggestIconName", this, playerUUID);
  const TeamRoomPlayerPtr member = TeamRoomMember(playerUUID);
  const int32_t seat = member ? member->Position() : 0;
  if (seat == 1) return "ui/Common/suggest3";
  if (seat == 3) return "ui/Common/suggest2";
  return "ui/Common/suggest1";
}

void TeamBattleMainUI::SetAttackNum(const ClientCore::MultipleTeam& team) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.SetAttackNum", this);
  if (mLabNum) UIComponents::SetUIText(mLabNum.get(), Format("{0}/{1}", team.RewardTimes(), team.MaxTimes()));
}

void TeamBattleMainUI::SetTeamPlayers() {
  YARV_HOTFIX_VOID("TeamBattleMainUI.SetTeamPlayers", this);
  const std::shared_ptr<ClientCore::MultipleTeam> team = TeamRoomCurrent();
  if (!team) return;
  SetAttackNum(*team);
  const std::string self = TeamRoomLocalUuid();
  TeamRoomPlayerPtr me;
  for (const auto& member : team->Players())
    if (member && member->UUID() == self) {
      me = member;
      break;
    }
  // Without the local player's own entry neither the captain's rights nor the button can be worked
  // out, so the seats, the button and mIsCap all stay as they were; only the attempts label has
  // been updated.
  if (!me) {
    LogUtils::LogError(kTeamRoomLog, std::string(kNoMyInfo));
    return;
  }
  // Must be set before the seats are drawn, since SetPlayerItem reads it to decide on the kick
  // buttons.
  mIsCap = me->Identity() == 0;

  if (engine::Transform* button = mBtnAttack.get()) {
    UIComponents::ClearClick(button);
    // Everyone counts here, the local player included. With three members in states 1, 1 and 0,
    // even a ready captain still gets the cancel button; once the third is ready, the captain's
    // button becomes the start button.
    bool allReady = true;
    for (const auto& member : team->Players())
      if (member && member->State() == 0) allReady = false;
    engine::Transform* label = button->Find("Text");
    if (me->State() == 1 && allReady && mIsCap) {
      UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&TeamBattleMainUI::OnClickBattle>(this),
                                            Value());
      UIComponents::SetUIText(label, std::string(kLabelBattle));
    } else {
      // The click carries the local player's entry, whose State OnClickReady flips; the label
      // names the same flip, cancel when ready and ready when not.
      UIComponents::SetClickAfterClearClick(button, UIComponents::ClickCall::Bind<&TeamBattleMainUI::OnClickReady>(this),
                                            Value(me));
      UIComponents::SetUIText(label, std::string(me->State() == 1 ? kLabelCancel : kLabelReady));
      if (mIsCap) UIComponents::RecorverImageFromGray(button);
    }
  }

  for (int32_t seat = 1; seat <= kMaxPlayerCount; ++seat) {
    // Seats are filled by Position and not by order in the list, so gaps stay where they are. A
    // seat without a holder is passed on as null and drawn as empty.
    TeamRoomPlayerPtr holder;
    for (const auto& member : team->Players())
      if (member && member->Position() == seat) {
        holder = member;
        break;
      }
    SetPlayerItem(PlayerSlot(seat), holder);
  }
  SetBuffs();
}

void TeamBattleMainUI::SetPlayerItem(engine::Transform* slot, const std::shared_ptr<TeamPlayer>& player) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.SetPlayerItem", this, slot, player);
  if (!TeamRoomLive(slot)) return;
  const bool mine = player && player->UUID() == TeamRoomLocalUuid();
  TeamRoomShow(slot, "CapMark", player && player->Identity() == 0);
  // An empty seat has to undo all that a former member left behind, because the slot object is
  // reused when someone leaves.
  if (!player) {
    TeamRoomShow(slot, "BG", true);
    TeamRoomShow(slot, "ReadyBG", false);
    TeamRoomShow(slot, "kickout", false);
  }
  // The waiting picture lies inside BG, so it needs BG itself to be on; that is why an empty seat
  // switches BG on above.
  TeamRoomShow(slot, "BG/WaitBG", !player);
  TeamRoomShow(slot, "xian", player != nullptr);

  // The hero items take the member's cards in the server's order.
  static const std::vector<std::shared_ptr<Card>> kNoCards;
  const auto& cards = player && player->Cards() ? *player->Cards() : kNoCards;
  for (int32_t i = 0; i < kHeroItemCount; ++i) {
    engine::Transform* item = slot->Find("HeroItem" + std::to_string(i + 1));
    if (!item) continue;
    if (!player) {
      item->Object()->SetActive(false);
      continue;
    }
    item->Object()->SetActive(true);
    // A member with fewer cards than hero items leaves the later items without a card: with three
    // cards, item 4 is handed null and shows its "none" part.
    const std::shared_ptr<Card> card = static_cast<size_t>(i) < cards.size() ? cards[static_cast<size_t>(i)] : nullptr;
    std::string sugFrom;
    // Only the first suggestion for a card counts, so a hero suggested by several players shows a
    // single tag. An empty sugFrom means nobody suggested it.
    if (card && player->lisSuggestCards())
      for (const auto& suggestion : *player->lisSuggestCards())
        if (suggestion.card_uuid == card->UUID) {
          sugFrom = suggestion.player_uuid;
          break;
        }
    SetHeroItem(item, card, player->UUID(), sugFrom, mine);
  }

  for (int32_t j = 0; j < kChooseItemCount; ++j) {
    engine::Transform* item = slot->Find("ChooseItem" + std::to_string(j + 1));
    if (!item) continue;
    if (!player) {
      item->Object()->SetActive(false);
      continue;
    }
    item->Object()->SetActive(true);
    std::shared_ptr<Card> card;
    // The chosen list holds only uuids, so each is matched against the member's own cards. A uuid
    // with no matching card, or a position past the end of the list, is drawn as an empty choice.
    const auto& chosen = player->lisSelectCards();
    if (chosen && static_cast<size_t>(j) < chosen->size())
      for (const auto& c : cards)
        if (c && c->UUID == (*chosen)[static_cast<size_t>(j)]) {
          card = c;
          break;
        }
    SetChooseItem(item, card, mine);
  }

  if (engine::Transform* kick = slot->Find("kickout")) {
    UIComponents::ClearClick(kick);
    if (player) {
      TeamRoomShow(slot, "BG", player->State() != 1);
      TeamRoomShow(slot, "ReadyBG", player->State() == 1);
      // The captain sees the kick button on the other members, never on their own seat. The old
      // click is cleared beforehand, so a slot that has changed hands cannot still name the member
      // who sat there earlier.
      const bool offered = !mine && mIsCap;
      kick->Object()->SetActive(offered);
      if (offered)
        UIComponents::SetClickAfterClearClick(kick, UIComponents::ClickCall::Bind<&TeamBattleMainUI::OnClickKickOut>(this),
                                              Value(player));
    }
  } else if (player) {
    // The same ready look as above, for a slot without a kick button, so that readiness does not
    // depend on that child being there.
    TeamRoomShow(slot, "BG", player->State() != 1);
    TeamRoomShow(slot, "ReadyBG", player->State() == 1);
  }
  SetHeadInfo(slot->Find("head1"), player);
}

void TeamBattleMainUI::SetHeroItem(engine::Transform* item, const std::shared_ptr<Card>& card,
                                   const std::string& belongTo, const std::string& sugFrom, bool isMy) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.SetHeroItem", this, item, card, belongTo, sugFrom, isMy);
  // Each part that describes a card is switched together, because an item may have shown a hero
  // before and be empty now; "none" is their exact opposite.
  for (const char* part : {"qualityDi", "hero", "ssr", "quality0", "subType", "lv", "power", "tag", "image", "image (1)"})
    TeamRoomShow(item, part, card != nullptr);
  TeamRoomShow(item, "none", card == nullptr);
  engine::Transform* hero = item->Find("hero");
  if (!card) return;
  const DataBase::cards::Row row = TeamRoomCardRow(card->ID);
  if (!row) {
    // Unfilled, and with no click that could still name the card drawn here before.
    if (hero) UIComponents::ClearClick(hero);
    LogUtils::LogError(kTeamRoomLog, "no cards row " + std::to_string(card->ID) + "; its hero item stays unfilled");
    return;
  }
  const int32_t q = row->Qualifications;
  if (engine::Transform* ssr = item->Find("ssr")) {
    m_uiHelper.SetImageByName(ssr, GetCardSSRImageName(q));
    UIComponents::SetNativeSize(ssr);
  }
  m_uiHelper.SetImageByName(hero, row->CardIcon);
  m_uiHelper.SetImageByName(item->Find("qualityDi"), GetCardQualityDiImageName(q));
  m_uiHelper.SetImageByName(item->Find("quality0"), GetCardQualityqizhiImageName(q));
  if (engine::Transform* lv = item->Find("lv"))
    m_uiHelper.SetCustomFont(card->Level, lv->Find("item"), lv, std::string(kTeamRoomDigits), "");
  if (engine::Transform* power = item->Find("power"))
    m_uiHelper.SetCustomFont(card->BattlePoint, power->Find("item"), power, std::string(kTeamRoomDigits),
                             std::string(kTeamRoomPowerKeep));
  m_uiHelper.SetImageByName(item->Find("subType"), UIComponents::GetCardTypeImageName(row->Type));
  engine::Transform* tag = item->Find("tag");
  // The tag is hidden explicitly when there is no suggestion, since the item may still show one
  // from an earlier drawing.
  if (tag) tag->Object()->SetActive(!sugFrom.empty());
  if (tag && !sugFrom.empty()) m_uiHelper.SetImageByName(tag, GetSuggestIconName(sugFrom));
  if (!hero) return;
  // A click on one's own hero chooses it, while a click on another member's hero suggests it. The
  // two handlers expect lists of different length, at least two texts for OnClickHero and exactly
  // four for OnClickSuggest, so both ends must change together.
  if (isMy)
    UIComponents::SetClickAfterClearClick(hero, UIComponents::ClickCall::Bind<&TeamBattleMainUI::OnClickHero>(this),
                                          Value::Boxed(std::vector<std::string>{belongTo, card->UUID}));
  else
    UIComponents::SetClickAfterClearClick(hero, UIComponents::ClickCall::Bind<&TeamBattleMainUI::OnClickSuggest>(this),
                                          Value::Boxed(std::vector<std::string>{belongTo, card->UUID, row->Name, sugFrom}));
}

void TeamBattleMainUI::SetChooseItem(engine::Transform* item, const std::shared_ptr<Card>& card, bool isMy) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.SetChooseItem", this, item, card, isMy);
  TeamRoomShow(item, "HeroItem", card != nullptr);
  // "Default" stays off in both cases; an empty choice is shown by "Default1".
  TeamRoomShow(item, "Default", false);
  TeamRoomShow(item, "Default1", card == nullptr);
  TeamRoomShow(item, "title/Text", card != nullptr);
  TeamRoomShow(item, "title/SubText", card != nullptr);
  if (!card) return;
  engine::Transform* hero = item->Find("HeroItem");
  engine::Transform* out = TeamRoomFind(hero, "out");
  const DataBase::cards::Row row = TeamRoomCardRow(card->ID);
  if (!row) {
    // Without a table row the item cannot be filled, so the remove button loses its click;
    // otherwise it could still remove the card that was drawn here before.
    if (out) UIComponents::ClearClick(out);
    LogUtils::LogError(kTeamRoomLog, "no cards row " + std::to_string(card->ID) + "; its chosen item stays unfilled");
    return;
  }
  if (hero) {
    const int32_t q = row->Qualifications;
    m_uiHelper.SetImageByName(hero->Find("hero"), row->CardIcon);
    m_uiHelper.SetImageByName(hero->Find("qualityDi"), GetCardQualityDiImageName(q));
    m_uiHelper.SetImageByName(hero->Find("quality0"), GetCardQualityqizhiImageName(q));
    if (engine::Transform* lv = hero->Find("lv"))
      m_uiHelper.SetCustomFont(card->Level, lv->Find("item"), lv, std::string(kTeamRoomDigits), "");
    m_uiHelper.SetImageByName(hero->Find("subType"), UIComponents::GetCardTypeImageName(row->Type));
  }
  if (out) {
    // Only the local player's choices show the remove button. The click carries just the card's
    // uuid, as OnClickOut looks up the local player itself.
    out->Object()->SetActive(isMy);
    UIComponents::SetClickAfterClearClick(out, UIComponents::ClickCall::Bind<&TeamBattleMainUI::OnClickOut>(this),
                                          Value(card->UUID));
  }
  UIComponents::SetHeroNameWithQuality(item->Find("title/Text"), item->Find("title/SubText"), card->ID);
}

void TeamBattleMainUI::SetHeadInfo(engine::Transform* head, const std::shared_ptr<TeamPlayer>& player) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.SetHeadInfo", this, head, player);
  if (!TeamRoomLive(head)) return;
  TeamRoomShow(head, "headinfo", player != nullptr);
  TeamRoomShow(head, "noone", player == nullptr);
  // Switched off first, so an empty seat shows no ready mark; a seated player's state may switch
  // it on again below.
  TeamRoomShow(head, "Ready", false);
  if (player) {
    engine::Transform* info = head->Find("headinfo");
    UIComponents::SetUIText(TeamRoomFind(info, "lv/Text"), player->Level());
    m_uiHelper.SetPlayerAvatar(TeamRoomFind(info, "mask/image"), player->Avatar());
    // Names are chosen by players, so their markup is escaped; otherwise a name could change how
    // the label is drawn.
    UIComponents::SetUIText(TeamRoomFind(info, "name"), EscapeRichText(player->Name(), RichTextKeep::None));
    TeamRoomShow(head, "Ready", player->State() == 1);
  }
  if (engine::Transform* noone = head->Find("noone"))
    UIComponents::SetClickAfterClearClick(noone, UIComponents::ClickCall::Bind<&TeamBattleMainUI::OnClickInvite>(this),
                                          Value());
}

void TeamBattleMainUI::SetBuffs() {
  YARV_HOTFIX_VOID("TeamBattleMainUI.SetBuffs", this);
  const auto& team = TeamRoomCurrent();
  // Counts the ready members, each of whom opens one more buff. With two ready, the first two
  // buffs are open and any later one is grey.
  int32_t ready = 0;
  if (team)
    for (const auto& member : team->Players())
      if (member && member->State() == 1) ++ready;
  engine::Transform* group = mBuffGroup.get();
  if (!group) return;
  UIComponents::SetToogleGrayEffect(group, false);
  ClientTeamDungeonData* cache = LiveInstance<ClientTeamDungeonData>();
  for (int32_t k = 0; k < kBuffCount; ++k) {
    engine::Transform* toggle = m_Buffs[static_cast<size_t>(k)].get();
    if (!toggle) continue;
    const bool open = k < ready;
    TeamRoomShow(toggle, "Open", open);
    if (engine::Transform* bg = toggle->Find("bg")) {
      if (open)
        UIComponents::RecorverImageFromGray(bg);
      else
        UIComponents::ImageToGray(bg, false);
    }
    // Buff IDs are asked for by number of players, counted from 1, while the toggles count from 0:
    // toggle 0 shows the buff for one ready member. Grey buffs get their callbacks too, so their
    // description can be read before they open.
    const int32_t id = cache ? cache->GetBuffIDByNum(k + 1) : 0;
    UIComponents::SetToggleCallBack(group, k, UIComponents::ToggleCall::Bind<&TeamBattleMainUI::OnSelectBuff>(this),
                                    Value(id), UIComponents::ToggleCall::Bind<&TeamBattleMainUI::OnUnSelectBuff>(this),
                                    Value(id));
  }
}

void TeamBattleMainUI::OnSelectBuff(engine::Transform* toggle, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnSelectBuff", this, toggle, param);
  const auto id = service_args::Number<int32_t>(param);
  DataBase::states* table = LiveInstance<DataBase::states>();
  const DataBase::states::Row row = id && table ? table->GetData(*id) : nullptr;
  // An unreadable ID or one without a table row leaves the tips as they are, instead of opening
  // them empty.
  if (!row || !mBuffTips) return;
  mBuffTips->Object()->SetActive(true);
  engine::Transform* item = mBuffTips->Find("Item");
  m_uiHelper.SetImageByName(TeamRoomFind(item, "Icon"), row->Icon);
  UIComponents::SetUIText(TeamRoomFind(item, "Name"), row->Name);
  UIComponents::SetUIText(TeamRoomFind(item, "Desc"), UIComponents::GetSkillDesc(row->ID));
}

void TeamBattleMainUI::OnUnSelectBuff(engine::Transform* toggle, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnUnSelectBuff", this, toggle, param);
  if (mBuffTips) mBuffTips->Object()->SetActive(false);
}

void TeamBattleMainUI::OnCloseBuffTips(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnCloseBuffTips", this, go, param);
  if (mBuffTips) mBuffTips->Object()->SetActive(false);
}

void TeamBattleMainUI::OnClickChat(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickChat", this, go, param);
  // The first argument is left empty on purpose of position: the chat channel is the second, the
  // same channel OnClickSuggest posts to.
  TeamRoomOpen(kTeamRoomChatUI, {Value(), Value(kTeamRoomChatChannel)});
}

void TeamBattleMainUI::OnClickDetails(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickDetails", this, go, param);
  TeamRoomOpen(kTeamRoomDetailUI, {Value(mCurDungeonID)});
}

// This only starts the purchase. The attempts label changes later, when OnBuyCommoditiesSuccess
// reaches onBuyAttackNumSuccess.
void TeamBattleMainUI::OnClickAddTimes(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickAddTimes", this, go, param);
  if (RequestCommonProtocolManater* requests = LiveInstance<RequestCommonProtocolManater>())
    requests->StartRequestData(UINameType::GemsToSellUI, {Value(EnumCenter::BuyType::T_TeamGameChallengeNum)});
}

void TeamBattleMainUI::OnClickBattle(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickBattle", this, go, param);
  const std::shared_ptr<ClientCore::MultipleTeam> team = TeamRoomCurrent();
  ClientTeamDungeonData* cache = LiveInstance<ClientTeamDungeonData>();
  if (!team || !cache) return;
  DataBase::teamgames* games = LiveInstance<DataBase::teamgames>();
  DataBase::teamgames::Row game;
  if (games && games->m_cachedDataTable) {
    // The table is keyed twice, by game type and then by game ID, so both steps are checked. If no
    // row is found, this is logged and the start goes on without the full-team rule.
    const auto byType = games->m_cachedDataTable->find(cache->CurGameType);
    if (byType != games->m_cachedDataTable->end()) {
      const auto row = byType->second.find(team->GameId());
      if (row != byType->second.end()) game = row->second;
    }
  }
  if (!game)
    LogUtils::LogError(kTeamRoomLog, "no teamgames row " + std::to_string(cache->CurGameType) + "/" +
                                         std::to_string(team->GameId()) + "; no full-team rule is checked");
  // A non-zero Full demands that all seats are taken. It is tested before the members, so a short
  // team gets this message even when someone is also not ready.
  if (game && game->Full != 0 && team->Players().size() < static_cast<size_t>(kMaxPlayerCount)) {
    TeamRoomToast(UIComponents::GetDescription(kDescNotFull));
    return;
  }
  const std::string self = TeamRoomLocalUuid();
  for (const auto& member : team->Players()) {
    if (!member) continue;
    // The local player's own state is not tested here, since the start button is bound only while
    // they are ready. The number of heroes is checked for everyone, the local player included:
    // each needs at least two. The first member who fails decides the message.
    if (member->State() != 1 && member->UUID() != self) {
      TeamRoomToast(UIComponents::GetDescription(kDescNotReady));
      return;
    }
    if (TeamRoomChosenCount(*member) < 2) {
      TeamRoomToast(std::string(kCanNotBattle));
      return;
    }
  }
  TeamRoomSend(EEventKey::StartTeamGame);
  if (UIManager* ui = LiveInstance<UIManager>()) ui->SetUIParam(std::string(kTeamRoomStartParam), {Value(1)});
}

void TeamBattleMainUI::OnClickReady(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickReady", this, go, param);
  const auto player = param.Get<TeamRoomPlayerPtr>();
  if (!player || !*player) return;
  // Two heroes must be chosen before the state can be changed; otherwise a toast says so and
  // nothing is sent.
  if (TeamRoomChosenCount(**player) < 2) {
    TeamRoomToast(UIComponents::GetDescription(kDescTooFewHeroes));
    return;
  }
  // Sends the opposite of the state the button was drawn with: 0 becomes 1, anything else 0. The
  // panel itself changes only when the room info comes back.
  TeamRoomSend(EEventKey::SetReadyState, {Value((*player)->State() == 0 ? 1 : 0)});
}

void TeamBattleMainUI::OnClickInvite(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickInvite", this, go, param);
  if (!mIsCap) {
    TeamRoomToast(std::string(kNoRight));
    return;
  }
  TeamRoomOpen(kTeamRoomInviteUI, {Value(), Value(TeamRoomCurrent())});
}

void TeamBattleMainUI::OnClickKickOut(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickKickOut", this, go, param);
  const auto player = param.Get<TeamRoomPlayerPtr>();
  // The captain can never be kicked, whatever the button says. A click without a player is ignored
  // as well.
  if (!player || !*player || (*player)->Identity() == 0) return;
  Message* box = LiveInstance<Message>();
  if (!box) return;
  // The uuid is copied for the answer, which may come after the room data has been replaced. The
  // callback needs nothing from the panel, so it works even if the window has closed.
  const std::string uuid = (*player)->UUID();
  box->ShowYesAndNo(std::string(kBoxTitle), std::string(kKickText),
                    [uuid](bool yes) {
                      if (yes) TeamRoomSend(EEventKey::KickOutTeamPlayer, {Value(uuid)});
                    },
                    false);
}

void TeamBattleMainUI::OnClickSelectCard(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickSelectCard", this, go, param);
  const auto player = param.Get<TeamRoomPlayerPtr>();
  if (!player || !*player || (*player)->UUID() != TeamRoomLocalUuid()) return;
  const TeamRoomPlayer& me = **player;
  if (me.Identity() != 0 && me.State() == 1) TeamRoomSend(EEventKey::SetReadyState, {Value(0)});
  std::vector<std::shared_ptr<Card>> chosen;
  ClientDungeonData* dungeons = LiveInstance<ClientDungeonData>();
  const auto& teamCards = dungeons ? dungeons->TeamCards() : nullptr;
  if (me.lisSelectCards() && teamCards)
    for (const auto& uuid : *me.lisSelectCards())
      for (const auto& card : *teamCards)
        if (card && card->UUID == uuid) {
          chosen.push_back(card);
          break;
        }
  TeamRoomOpen(kTeamRoomHeroSelectUI, {Value::Boxed(std::move(chosen))});
}

void TeamBattleMainUI::OnClickHero(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickHero", this, go, param);
  const auto texts = TeamRoomTexts(param);
  if (!texts || texts->size() < 2) return;
  // The owner is looked up afresh, so the choice is judged by the current room and not by the one
  // that was drawn.
  const TeamRoomPlayerPtr owner = TeamRoomMember((*texts)[0]);
  if (!owner) return;
  const std::string& card = (*texts)[1];
  const size_t chosen = TeamRoomChosenCount(*owner);
  // At most two heroes can be chosen, and the same one not twice; further clicks do nothing until
  // one is removed through OnClickOut.
  if (chosen >= 2 || TeamRoomIsChosen(*owner, card)) return;
  // SetTeamCards carries the whole choice and not just the addition. With A already chosen, a
  // click on B sends A and B; sending B alone would leave A out of the list.
  if (chosen == 0)
    TeamRoomSend(EEventKey::SetTeamCards, {Value(card)});
  else
    TeamRoomSend(EEventKey::SetTeamCards, {Value(owner->lisSelectCards()->front()), Value(card)});
}

void TeamBattleMainUI::OnClickOut(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickOut", this, go, param);
  const auto card = param.Get<std::string>();
  if (!card) return;
  const TeamRoomPlayerPtr me = TeamRoomMember(TeamRoomLocalUuid());
  if (!me || !TeamRoomIsChosen(*me, *card)) return;
  // A changed choice no longer matches what the player declared ready with, so readiness is
  // withdrawn before the card is removed.
  TeamRoomSend(EEventKey::SetReadyState, {Value(0)});
  // The cached member is changed first, because the list sent next is read back from it. Without
  // this step the removed hero would be sent again; if no list is left, an empty one is sent.
  me->RemoveSelectCard(*card);
  // Straight to the server; a refusal shows only through the next room info.
  if (Client* client = service_args::GameClient(kTeamRoomLog))
    if (!client->setTeamCards(me->lisSelectCards().value_or(std::vector<std::string>())))
      LogUtils::LogError(kTeamRoomLog, "the chosen heroes could not be sent");
}

void TeamBattleMainUI::OnClickSuggest(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("TeamBattleMainUI.OnClickSuggest", this, go, param);
  const auto texts = TeamRoomTexts(param);
  if (!texts || texts->size() != 4) return;
  const std::string& ownerUuid = (*texts)[0];
  const std::string& cardUuid = (*texts)[1];
  const std::string& cardName = (*texts)[2];
  const std::string self = TeamRoomLocalUuid();
  // True when the suggestion shown on this hero came from the local player. The click then takes
  // it back, so repeated clicks alternate between suggesting and withdrawing.
  const bool mine = (*texts)[3] == self;
  // Straight to the server; a refusal shows only through the next room info.
  if (Client* client = service_args::GameClient(kTeamRoomLog))
    if (!client->setTeamSuggest(cardUuid, ownerUuid, !mine))
      LogUtils::LogError(kTeamRoomLog, "the suggestion could not be sent");
  // Only a new suggestion is announced in the team chat; withdrawing one ends here.
  if (mine) return;
  const TeamRoomPlayerPtr owner = TeamRoomMember(ownerUuid);
  if (!owner) return;
  ClientTeamDungeonData* cache = LiveInstance<ClientTeamDungeonData>();
  // The colour is a format string with a place for the name, and a plain "{0}" without the cache
  // leaves the name as it is. The name is escaped before it is inserted, so the colour's markup
  // works while markup within the name does not.
  const std::string colour = cache ? cache->GetColorByUUID(ownerUuid) : std::string("{0}");
  const std::string coloured = Format(colour, EscapeRichText(owner->Name(), RichTextKeep::None));
  const std::string text = Format(kSuggestFormat, coloured, cardName);
  ClientPlayerData* players = LiveInstance<ClientPlayerData>();
  const std::shared_ptr<Player> local = players ? players->PlayerData() : nullptr;
  // The chat message carries the sender's name, avatar and VIP level, so it cannot be built
  // without the player record. The suggestion itself has already been handed to the client by
  // then.
  if (!local) {
    LogUtils::LogError(kTeamRoomLog, "no player record; the suggestion is not posted to the team chat");
    return;
  }
  TeamRoomSend(EEventKey::SendChatInfo,
               {Value(0), Value(0), Value(kTeamRoomChatChannel), Value(self), Value(local->Name), Value(ownerUuid),
                Value(coloured), Value(text), Value(local->Avatar), Value(local->VipLevel)});
}

}  // namespace yarv::YarvGame::UI
