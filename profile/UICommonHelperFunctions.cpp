/*
 * Takes the player from a task to the panel where it can be worked on. RealJumpFunc is the hub,
 * reached from a task's jump or through the slot filled at program load: it finds the kind's
 * open-level key, compares the player's level and hands over to JumpAction, which opens a panel,
 * starts a data request, runs a session slot or shows a toast. Three helpers prepare the card,
 * equipment or list that some panels start with. CheckOpenLevelByTaskType answers the level
 * question alone, from a second table. Managers are looked up anew at each call, and an absent one
 * makes its step do nothing.
 */
#include "profile/UICommonHelperFunctions.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "fight/FormationUIData.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/RedDotCheckManager.h"
#include "heroes/TeamLocalData.h"
#include "session/ClientPlayerData.h"
#include "session/SessionSlots.h"
#include "ui/Message.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(UICommonHelperFunctions);

namespace {

using JumpKind = Task::TaskSingleType;
using JumpSort = ClientRoleSyatemManeger::CardSortType;

// Runs during static initialisation, so it does no more than store the lambda. The instance is
// looked up at each jump, not captured, and a jump with no live instance does nothing. The key is
// cast unchecked; a number without a row is dropped later by JumpTableKey.
[[maybe_unused]] const bool kJumpToUISlotFilled = [] {
  UIComponents::JumpToUISlot() = [](int32_t key) {
    if (auto* jumps = LiveInstance<UICommonHelperFunctions>()) jumps->RealJumpFunc(static_cast<JumpKind>(key));
  };
  return true;
}();

// Null without a player cache, so callers test the result before use.
std::shared_ptr<Player> JumpPlayer() {
  auto* players = LiveInstance<ClientPlayerData>();
  return players ? players->PlayerData() : nullptr;
}

// No player counts as level 0, which keeps a system with a positive open level closed.
int32_t JumpPlayerLevel() {
  const auto player = JumpPlayer();
  return player ? player->Level : 0;
}

void JumpToast(const std::string& text) {
  if (auto* box = LiveInstance<Message>()) box->sendNotice(text);
}

// Arguments go by position: an empty Value() fills a slot the jump does not use, so that the later
// ones keep their index.
void JumpOpenPanel(const std::string& name, std::vector<Value> args = {}) {
  if (auto* ui = LiveInstance<UIManager>()) ui->GetAsync(name, {}, true, false, std::move(args));
}

// Call it before JumpOpenPanel, as the jumps below do, so that the value is in place when the
// panel opens.
void JumpSetParam(const std::string& name, std::vector<Value> values) {
  if (auto* ui = LiveInstance<UIManager>()) ui->SetUIParam(name, std::move(values));
}

void JumpRequestData(UINameType kind, std::vector<Value> args = {}) {
  if (auto* requests = LiveInstance<RequestCommonProtocolManater>()) requests->StartRequestData(kind, std::move(args));
}

// The pointer refers to the card cache's own list, not to a copy: use it at once and do not keep
// it. Null means there is no cache; a player without cards gives an empty list, which callers must
// test apart.
const ClientCardsData::CardList* JumpHeldCards(bool gorun) {
  auto* cards = LiveInstance<ClientCardsData>();
  if (!cards) return nullptr;
  return gorun ? &cards->GetGorunCards() : &cards->GetRoleCards();
}

// Sorts in the default order and keeps the result as the role manager's current list.
ClientRoleSyatemManeger::CardList JumpSortDefault(const ClientRoleSyatemManeger::CardList& cards) {
  // Without a role manager the cards come back in the order given and no current list is set.
  auto* roles = LiveInstance<ClientRoleSyatemManeger>();
  return roles ? roles->SetSortCardList(JumpSort::Default, cards) : cards;
}

// The jump table's open-level key of a kind: empty for a row that acts at once, nullopt for a
// kind without a row.
std::optional<std::string_view> JumpTableKey(JumpKind type) {
  // The three results steer RealJumpFunc: TYPE_ARENA_WIN gives "SOFT_Arena" and is checked against
  // that level, TYPE_BUY_GOLD gives an empty key and skips the check, and an unlisted kind gives
  // nullopt and ends the jump. A new kind therefore needs a row here as well as a case in
  // JumpAction.
  switch (type) {
    case JumpKind::TYPE_THIS_DUNGEON:
    case JumpKind::TYPE_DUNGEON_NUM: return "SOFT_NormalDungeons";
    case JumpKind::TYPE_ELITE_DUNGEON_NUM: return "SOFT_DifficultyDungeons";
    case JumpKind::TYPE_ARENA_NUM:
    case JumpKind::TYPE_ARENA_WIN:
    case JumpKind::TYPE_ARENA_BESTRANK: return "SOFT_Arena";
    case JumpKind::TYPE_CARD_NUM:
    case JumpKind::TYPE_CARD_DRAW:
    case JumpKind::TYPE_GEMS_ROLE_DRAW:
    case JumpKind::TYPE_N_CARD_N_RARE: return "SOFT_CardDraw";
    case JumpKind::TYPE_GORUN_NUM:
    case JumpKind::TYPE_CARD_GORUN_NUM:
    case JumpKind::TYPE_GEMS_GORUN_DRAW:
    case JumpKind::TYPE_N_Gorun_N_RARE: return "SOFT_GorunDraw";
    case JumpKind::TYPE_EQUIP_DRAW:
    case JumpKind::TYPE_SPEC_COMBINE:
    case JumpKind::TYPE_GEMS_EQUIP_DRAW:
    case JumpKind::TYPE_SPEC_TYPE_NUM:
    case JumpKind::TYPE_N_SPEC_N_RARE: return "SOFT_HalidomStrengthen";
    case JumpKind::TYPE_ENDLESS_MAX:
    case JumpKind::TYPE_ENDLESS_PASSED_LAYER: return "SOFT_EndlessTower";
    case JumpKind::TYPE_FRIEND_NUM:
    case JumpKind::TYPE_FRINED_FLOWER:
    case JumpKind::TYPE_OWNED_FLOWER: return "SOFT_Friend";
    case JumpKind::TYPE_EQUIP_UPGRADE:
    case JumpKind::TYPE_N_EQUIP_N_LEVEL:
    case JumpKind::TYPE_N_ROLE_N_EQUIP_N_LEVEL: return "SOFT_EquipStrengthen";
    case JumpKind::TYPE_EQUIP_ADVANCE: return "SOFT_EquipBreakthrough";
    case JumpKind::TYPE_EQUIP_WAKENED:
    case JumpKind::TYPE_N_ROLE_N_EQUIP_N_STAR: return "SOFT_EquipResingstar";
    case JumpKind::TYPE_GORUN_LEVELUP:
    case JumpKind::TYPE_GORUN_UPGRADE:
    case JumpKind::TYPE_GORUN_WAKENED:
    case JumpKind::TYPE_N_GORUNCARD_N_LEVEL:
    case JumpKind::TYPE_N_GORUNCARD_N_QUALITY: return "SOFT_GorunLevelUp";
    case JumpKind::TYPE_SPEC_LEVELUP:
    case JumpKind::TYPE_SPEC_UPGRADE:
    case JumpKind::TYPE_SPEC_WAKENED:
    case JumpKind::TYPE_N_SPEC_N_LEVEL:
    case JumpKind::TYPE_N_SPEC_N_QUALITY:
    case JumpKind::TYPE_N_SPEC_SUIT_TYPE_NUM:
    case JumpKind::TYPE_SPEEQUIP_CREATE: return "SOFT_Halidom";
    case JumpKind::TYPE_BUY_SHOP: return "SOFT_Shop";
    case JumpKind::TYPE_SEARCH_GET: return "SOFT_Search";
    case JumpKind::TYPE_ACTIVITY_DUNGEON: return "SOFT_StoryDungeons";
    case JumpKind::TYPE_PARKOUR_WIN:
    case JumpKind::TYPE_PARKOUR_COUNT:
    case JumpKind::TYPE_PARKOURMATCH_WIN:
    case JumpKind::TYPE_TEAM_DUNGEON_RANK: return "SOFT_Parkour";
    case JumpKind::TYPE_TEAM_DUNGEON_COUNT:
    case JumpKind::TYPE_TEAM_DUNGEON_WIN:
    case JumpKind::TYPE_FINISH_TEAMDUNGEON_TIMES:
    case JumpKind::TYPE_TEAM_DUNGEON_PASSED_LEVEL: return "SOFT_Team";
    case JumpKind::TYPE_SIGNIN: return "SOFT_Signin";
    case JumpKind::TYPE_FINISH_DAILYTASK_NUM: return "SOFT_Task";
    case JumpKind::TYPE_FEATS_LEVEL: return "SOFT_Feats";
    case JumpKind::TYPE_BRENNORGORUN_TIMES:
    case JumpKind::TYPE_BRENNORGORUN_RANK:
    case JumpKind::TYPE_BRENNORGORUN_Single_Damage: return "SOFT_BrennorGorun";
    case JumpKind::TYPE_SURVIVAL_PASSED_LAYER: return "SOFT_Survival";
    // Rows that act at once.
    case JumpKind::TYPE_BATTLE_POINT:
    case JumpKind::TYPE_N_ROLECARD_N_QUALITY:
    case JumpKind::TYPE_CARD_LEVELUP:
    case JumpKind::TYPE_CARD_UPGRADE:
    case JumpKind::TYPE_CARD_WAKENED:
    case JumpKind::TYPE_N_ROLECARD_N_STARS:
    case JumpKind::TYPE_N_ROLECARD_N_LEVEL:
    case JumpKind::TYPE_BUY_GOLD:
    case JumpKind::TYPE_BUY_VITALITY:
    case JumpKind::TYPE_GUILD_DONATE:
    case JumpKind::TYPE_GUILDWAR_TIMES:
    case JumpKind::TYPE_MY_GUILD_LEVEL:
    case JumpKind::TYPE_TEAMMEMBER_NUM:
    case JumpKind::TYPE_UPGRADE_CARD_SKILL:
    case JumpKind::TYPE_COMBINE_CARD_TIMES:
    case JumpKind::TYPE_SPEC_EQUIP_TIMES: return std::string_view();
    default: return std::nullopt;
  }
}

// The open-level check's key of a kind (its own table); empty for a kind without one.
std::string_view OpenLevelTableKey(JumpKind type) {
  // Rows go by enum number, so renumbering TaskSingleType would silently move them to other kinds.
  // The two tables differ: "SOFT_Guild" and "SOFT_CardWaken" appear only here, "SOFT_Survival"
  // only in JumpTableKey, and a change to one does not reach the other.
  switch (static_cast<int32_t>(type)) {
    case 6: case 7: return "SOFT_NormalDungeons";
    case 8: case 9: return "SOFT_DifficultyDungeons";
    case 12: case 13: case 63: return "SOFT_Arena";
    case 14: case 15: case 18: case 67: return "SOFT_CardDraw";
    case 16: case 17: case 45: case 68: return "SOFT_GorunDraw";
    case 20: case 30: return "SOFT_CardTrain";
    case 21: case 50: return "SOFT_EndlessTower";
    case 24: case 43: return "SOFT_Friend";
    case 25: case 49: case 61: return "SOFT_Guild";
    case 26: case 74: return "SOFT_EquipStrengthen";
    case 27: return "SOFT_EquipBreakthrough";
    case 28: return "SOFT_EquipResingstar";
    case 29: case 71: return "SOFT_CardLevelUp";
    case 31: case 70: return "SOFT_CardWaken";
    case 32: case 72: return "SOFT_GorunLevelUp";
    case 33: case 73: return "SOFT_GorunExpert";
    case 34: return "SOFT_GorunKiller";
    case 35: case 69: return "SOFT_Halidom";
    case 36: case 39: case 75: return "SOFT_HalidomStrengthen";
    case 37: case 38: return "SOFT_HalidomRefining";
    case 40: return "SOFT_Shop";
    case 41: case 42: case 48: return "SOFT_Search";
    case 44: return "SOFT_StoryDungeons";
    case 46: case 47: case 76: return "SOFT_Parkour";
    case 51: case 52: case 58: return "SOFT_Team";
    case 53: return "SOFT_Signin";
    case 55: return "SOFT_Task";
    case 57: return "SOFT_Feats";
    case 60: return "SOFT_BrennorGorun";
    default: return std::string_view();
  }
}

}  // namespace

// Nothing to set up: the jump slot is filled at program load, not here.
void UICommonHelperFunctions::Initialize() { YARV_HOTFIX_VOID("UICommonHelperFunctions.Initialize", this); }

void UICommonHelperFunctions::Shutdown() { YARV_HOTFIX_VOID("UICommonHelperFunctions.Shutdown", this); }

// The first condition alone picks the target, whatever conditions follow it. A null task or one
// without conditions does nothing and shows no toast; the empty test also guards front().
void UICommonHelperFunctions::TaskUIJumpToTargetUI(const std::shared_ptr<Task>& _task) {
  YARV_HOTFIX_VOID("UICommonHelperFunctions.TaskUIJumpToTargetUI", this, _task);
  if (!_task || _task->Conditions.empty()) return;
  if (_task->CanJump) {
    RealJumpFunc(_task->Conditions.front().Type);
  } else {
    JumpToast(UIComponents::GetDescription(kCannotJumpText));
  }
}

// Fills needLevel and shows nothing itself. With an open level of 20 and a player at 15, needLevel
// becomes 20 and the result is false; at 20 it is true. A kind without a key leaves needLevel at
// 0, so it counts as open.
bool UICommonHelperFunctions::CheckOpenLevelByTaskType(Task::TaskSingleType type, int32_t& needLevel) {
  YARV_HOTFIX("UICommonHelperFunctions.CheckOpenLevelByTaskType", this, type, needLevel);
  needLevel = 0;
  const std::string_view key = OpenLevelTableKey(type);
  if (!key.empty()) needLevel = UIComponents::DefaultSystemOpenLevel(std::string(key));
  return JumpPlayerLevel() >= needLevel;
}

void UICommonHelperFunctions::RealJumpFunc(Task::TaskSingleType _jumptype) {
  YARV_HOTFIX_VOID("UICommonHelperFunctions.RealJumpFunc", this, _jumptype);
  const int32_t level = JumpPlayerLevel();
  const auto key = JumpTableKey(_jumptype);
  // A kind without a row ends here with no toast and no log.
  if (!key) return;
  if (!key->empty()) {
    const int32_t open = UIComponents::DefaultSystemOpenLevel(std::string(*key));
    // The test is strict: with an open level of 12, a player at 9 sees the text followed by 12,
    // and a player at 12 goes on.
    if (level < open) {
      JumpToast(UIComponents::GetDescription(kNotOpenText) + std::to_string(open));
      return;
    }
  }
  // A jump never throws to its caller (a panel's click, a script): a failure below, such as a
  // table that cannot load, is logged and the jump does nothing more.
  try {
    // Steps finished before a failure, such as a panel parameter already set, are not undone.
    JumpAction(_jumptype);
  } catch (const std::exception& e) {
    LogUtils::LogError("UICommonHelperFunctions", "RealJumpFunc " + std::to_string(static_cast<int32_t>(_jumptype)) +
                                                      ": " + e.what());
  }
}

// Does not look at the level, so go through RealJumpFunc, which checks it first. Each kind listed
// in JumpTableKey has its case here, but the grouping differs: kinds that share a level key may
// open different panels or take different routes.
void UICommonHelperFunctions::JumpAction(Task::TaskSingleType type) {
  YARV_HOTFIX_VOID("UICommonHelperFunctions.JumpAction", this, type);
  switch (type) {
    case JumpKind::TYPE_THIS_DUNGEON:
    case JumpKind::TYPE_DUNGEON_NUM: JumpOpenPanel("ChapterUI", {Value(), Value(1), Value(true), Value(true)}); break;
    case JumpKind::TYPE_ELITE_DUNGEON_NUM:
      // Differs from the normal dungeons in the second value alone: 2 here, 1 there.
      JumpOpenPanel("ChapterUI", {Value(), Value(2), Value(true), Value(true)});
      break;
    case JumpKind::TYPE_ARENA_NUM:
    case JumpKind::TYPE_ARENA_WIN:
    case JumpKind::TYPE_ARENA_BESTRANK: JumpOpenPanel("ArenaUI"); break;
    case JumpKind::TYPE_CARD_NUM:
    case JumpKind::TYPE_CARD_DRAW:
    case JumpKind::TYPE_GEMS_ROLE_DRAW:
    // The second value picks the draw: 1 for cards here, 2 for goruns and 3 for equipment in the
    // next two groups.
    case JumpKind::TYPE_N_CARD_N_RARE: JumpOpenPanel("CardDrawUI", {Value(), Value(1), Value(1)}); break;
    case JumpKind::TYPE_GORUN_NUM:
    case JumpKind::TYPE_CARD_GORUN_NUM:
    case JumpKind::TYPE_GEMS_GORUN_DRAW:
    case JumpKind::TYPE_N_Gorun_N_RARE: JumpOpenPanel("CardDrawUI", {Value(), Value(2), Value(1)}); break;
    case JumpKind::TYPE_EQUIP_DRAW:
    case JumpKind::TYPE_SPEC_COMBINE:
    case JumpKind::TYPE_GEMS_EQUIP_DRAW:
    case JumpKind::TYPE_SPEC_TYPE_NUM:
    case JumpKind::TYPE_N_SPEC_N_RARE: JumpOpenPanel("CardDrawUI", {Value(), Value(3), Value(1)}); break;
    case JumpKind::TYPE_BATTLE_POINT: JumpOpenPanel("RoleOverview"); break;
    case JumpKind::TYPE_N_ROLECARD_N_QUALITY:
    case JumpKind::TYPE_CARD_LEVELUP:
    case JumpKind::TYPE_CARD_UPGRADE:
    case JumpKind::TYPE_CARD_WAKENED:
    case JumpKind::TYPE_N_ROLECARD_N_STARS:
    case JumpKind::TYPE_N_ROLECARD_N_LEVEL: OpenRolePanel(); break;
    case JumpKind::TYPE_ENDLESS_MAX:
    case JumpKind::TYPE_ENDLESS_PASSED_LAYER: JumpRequestData(UINameType::EndlessTowerUI); break;
    case JumpKind::TYPE_BUY_GOLD: JumpRequestData(UINameType::GemsToSellUI, {Value(0)}); break;
    // Same panel request as for gold; the value tells them apart, 0 for gold and 1 for vitality.
    case JumpKind::TYPE_BUY_VITALITY: JumpRequestData(UINameType::GemsToSellUI, {Value(1)}); break;
    case JumpKind::TYPE_FRIEND_NUM: JumpOpenPanel("FriendUI"); break;
    case JumpKind::TYPE_GUILD_DONATE:
    case JumpKind::TYPE_GUILDWAR_TIMES:
    case JumpKind::TYPE_MY_GUILD_LEVEL: {
      const auto player = JumpPlayer();
      // A player not loaded yet is treated like one without a guild: both get the toast and no
      // request is sent.
      if (!player || player->GuildUUID.empty()) {
        JumpToast(UIComponents::GetDescription(kNoGuildText));
      } else {
        JumpRequestData(UINameType::GuildUI, {Value(1)});
      }
      break;
    }
    case JumpKind::TYPE_EQUIP_UPGRADE:
    case JumpKind::TYPE_N_EQUIP_N_LEVEL:
    case JumpKind::TYPE_N_ROLE_N_EQUIP_N_LEVEL: OpenEquipPanel(0); break;
    case JumpKind::TYPE_EQUIP_ADVANCE:
    case JumpKind::TYPE_EQUIP_WAKENED:
    // Advance and awakening share tab 1 although JumpTableKey checks them against different open
    // levels.
    case JumpKind::TYPE_N_ROLE_N_EQUIP_N_STAR: OpenEquipPanel(1); break;
    case JumpKind::TYPE_GORUN_LEVELUP:
    case JumpKind::TYPE_GORUN_UPGRADE:
    case JumpKind::TYPE_GORUN_WAKENED:
    case JumpKind::TYPE_N_GORUNCARD_N_LEVEL:
    case JumpKind::TYPE_N_GORUNCARD_N_QUALITY: OpenGorunPanel(); break;
    case JumpKind::TYPE_SPEC_LEVELUP:
    case JumpKind::TYPE_SPEC_UPGRADE:
    case JumpKind::TYPE_SPEC_WAKENED:
    case JumpKind::TYPE_N_SPEC_N_LEVEL:
    case JumpKind::TYPE_N_SPEC_N_QUALITY:
    case JumpKind::TYPE_N_SPEC_SUIT_TYPE_NUM: {
      auto* dots = LiveInstance<RedDotCheckManager>();
      // Without a red-dot manager the jump ends in the same toast as for a player who owns no such
      // equipment.
      if (dots && !dots->GetAllSpeEquips().empty()) {
        JumpOpenPanel("SpeEquipUI");
      } else {
        JumpToast(UIComponents::GetDescription(kNoSpeEquipText));
      }
      break;
    }
    case JumpKind::TYPE_BUY_SHOP: JumpOpenPanel("ShopSelectUI"); break;
    case JumpKind::TYPE_SEARCH_GET: JumpRequestData(UINameType::SurveyUI); break;
    case JumpKind::TYPE_FRINED_FLOWER:
    // These two share the open-level key of TYPE_FRIEND_NUM, but ask for the friend data instead
    // of opening the panel by name.
    case JumpKind::TYPE_OWNED_FLOWER: JumpRequestData(UINameType::FriendUI); break;
    case JumpKind::TYPE_ACTIVITY_DUNGEON: JumpOpenPanel("DailyActivitySelectUI", {Value(), Value(true)}); break;
    case JumpKind::TYPE_PARKOUR_WIN:
    case JumpKind::TYPE_PARKOUR_COUNT:
    case JumpKind::TYPE_PARKOURMATCH_WIN:
    case JumpKind::TYPE_TEAM_DUNGEON_RANK: JumpOpenPanel("ParkourMainUI", {Value(), Value(1)}); break;
    case JumpKind::TYPE_TEAM_DUNGEON_COUNT:
    case JumpKind::TYPE_TEAM_DUNGEON_WIN:
    case JumpKind::TYPE_FINISH_TEAMDUNGEON_TIMES:
    case JumpKind::TYPE_TEAM_DUNGEON_PASSED_LEVEL: JumpOpenPanel("MultipleTeamUI"); break;
    case JumpKind::TYPE_SIGNIN: JumpRequestData(UINameType::SignInUI); break;
    case JumpKind::TYPE_TEAMMEMBER_NUM: {
      auto data = std::make_shared<FormationUIData>();
      // Sorting also replaces the role manager's current list. Without a card cache sourceData
      // stays as constructed, and the panel opens all the same.
      if (const auto* heroes = JumpHeldCards(false)) data->sourceData = JumpSortDefault(*heroes);
      data->teamType = TeamType::DungeonTeam;
      JumpOpenPanel("FormationUI", {Value(data)});
      break;
    }
    case JumpKind::TYPE_FINISH_DAILYTASK_NUM: JumpOpenPanel("TaskUI"); break;
    case JumpKind::TYPE_UPGRADE_CARD_SKILL:
      // The index has a name of its own, apart from the "RoleUI" parameter in which OpenRolePanel
      // passes a card.
      JumpSetParam("RoleUIJumpIndex", {Value(1)});
      JumpOpenPanel("RoleUI");
      break;
    case JumpKind::TYPE_FEATS_LEVEL: JumpOpenPanel("FeatsUI"); break;
    case JumpKind::TYPE_COMBINE_CARD_TIMES: JumpOpenPanel("HandBookUI"); break;
    case JumpKind::TYPE_BRENNORGORUN_TIMES:
    case JumpKind::TYPE_BRENNORGORUN_RANK:
    case JumpKind::TYPE_BRENNORGORUN_Single_Damage: JumpRequestData(UINameType::SuperGiant); break;
    case JumpKind::TYPE_SPEC_EQUIP_TIMES: JumpOpenPanel("SelectRoleUI", {Value(), Value(0)}); break;
    case JumpKind::TYPE_SURVIVAL_PASSED_LAYER:
      // No panel is opened here: the jump runs a session slot, and what follows is up to whatever
      // filled it.
      SessionSlots::Run(SessionSlots::Get().SurvivalRequireBaseInfo, "SurvivalTrainingManager.OnRequirSurvivalBaseInfo",
                        true);
      break;
    case JumpKind::TYPE_SPEEQUIP_CREATE: JumpOpenPanel("ComposeUI"); break;
    default: break;
  }
}

void UICommonHelperFunctions::OpenRolePanel() {
  YARV_HOTFIX_VOID("UICommonHelperFunctions.OpenRolePanel", this);
  const auto* heroes = JumpHeldCards(false);
  // The empty test also guards front() below.
  if (!heroes || heroes->empty()) {
    // kNoCardText is shown as it stands, while the other toast constants here go through
    // GetDescription first.
    JumpToast(std::string(kNoCardText));
    return;
  }
  (void)JumpSortDefault(*heroes);
  // The sort above is run for its effect on the role manager's current list and its result is
  // dropped. The card passed is the first in held order: with A, B held and B, A sorted, the panel
  // gets A.
  JumpSetParam("RoleUI", {Value(heroes->front())});
  JumpOpenPanel("RoleUI");
}

// `tab` goes to the panel as its jump index. The card is the first of the dungeon team and the
// equipment is that card's first; if that card wears none, the jump ends in a toast, even when
// later members wear some.
void UICommonHelperFunctions::OpenEquipPanel(int32_t tab) {
  YARV_HOTFIX_VOID("UICommonHelperFunctions.OpenEquipPanel", this, tab);
  const auto team = TeamLocalData::SourceCards(TeamType::DungeonTeam);
  const std::shared_ptr<Card> first = team && !team->empty() ? team->front() : nullptr;
  // A null team, an empty team and an empty first place all lead to an empty list, so the one test
  // below covers them together with a card without equipment.
  const auto equips = first ? first->GetEquipments() : std::vector<Card::EquipInfo>{};
  if (equips.empty()) {
    JumpToast(UIComponents::GetDescription(kNoTeamEquipText));
    return;
  }
  // Set after the refusal above, so a refused jump leaves no tab index behind for a later opening.
  JumpSetParam("EquipUIJumpIndex", {Value(tab)});
  // Run only to set the role manager's current list; the panel's card comes from the team, not
  // from this sort.
  if (const auto* heroes = JumpHeldCards(false)) (void)JumpSortDefault(*heroes);
  JumpSetParam("EquipUI", {Value(first), Value::Boxed(equips.front())});
  JumpOpenPanel("EquipUI");
}

void UICommonHelperFunctions::OpenGorunPanel() {
  YARV_HOTFIX_VOID("UICommonHelperFunctions.OpenGorunPanel", this);
  const auto* goruns = JumpHeldCards(true);
  if (!goruns || goruns->empty()) {
    JumpToast(UIComponents::GetDescription(kNoGorunText));
    return;
  }
  // Unlike the role panel, this one gets the whole sorted list, which also becomes the role
  // manager's current list. The team type goes along because TYPE_BATTLE_POINT opens the same
  // panel with no arguments.
  JumpOpenPanel("RoleOverview", {Value::Boxed(JumpSortDefault(*goruns)), Value(TeamType::GorunTeam)});
}

}  // namespace yarv
