// The feature jumps of task kinds on the logged-in client: level gates and their toasts, the
// guild, card and equipment rules, panels and data requests with their arguments, the survival
// slot, the open-level check, and the ways in from the mode helpers and the scripts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "engine/lua/LuaEnv.h"
#include "fight/FormationUIData.h"
#include "frame/XLuaGenConfig.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/RedDotType.h"
#include "heroes/TeamLocalData.h"
#include "net/messages/records.pb.h"
#include "profile/UICommonHelperFunctions.h"
#include "session/ClientPlayerData.h"
#include "session/SessionSlots.h"
#include "tests/frame/XLuaTest.h"
#include "tests/session/HeroCacheFixture.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

using testing::HeroCacheTest;
using Kind = Task::TaskSingleType;
using SystemOnOffManager::ESystemOnOffType;
constexpr uint16_t kGetCardsReply = static_cast<uint16_t>(S2CProtocol::S2C_GetCards);

// Runs jumps with the opening of panels replaced by a recorder, so a test sees which panel was
// asked for and with what arguments. Ready comes first in the tests: it logs in, sets the player's
// level to 9 and installs the recorder. OpenAt then raises the level gates, and NewToasts returns
// what was shown since it was last asked.
class JumpTableTest : public HeroCacheTest {
 protected:
  // The hero cache's tables and those the default card sort reads, all empty.
  void BeforeBoot() override {
    // The scripts below are signed for tests, so the matching key has to be in place before the
    // manager loads them.
    XLuaManager::PUBLIC_KEY = testing::TestPublicKey();
    // The opener ignores the path and builds a fresh bundle on each call, because the bundle takes
    // the assets over.
    XLuaManager::BundleOpener = [](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      IXLuaScriptBundle::TextAssets assets;
      assets.emplace_back("LuaInit", testing::Signed(""));
      // Loading a table that is not listed here would fail; a listed one loads and simply has no
      // rows.
      for (const char* name : {"itemtemplateset", "itemspecequip", "bag", "description", "cardrelations", "equiprelations", "cards",
                               "cardlevelup", "cardupgrade", "cardwaken", "skillupgrade", "skillunlock", "equipwakened"})
        assets.emplace_back(std::string("luasettings_") + name, testing::Signed("return {}"));
      return std::make_unique<XLuaMemoryBundle>(std::move(assets));
    };
  }
  void SetUp() override {
    HeroCacheTest::SetUp();
    // Both slots outlive a single test, and some tests replace them, so the values from before are
    // kept and put back in TearDown.
    survivalSlot = SessionSlots::Get().SurvivalRequireBaseInfo;
    dungeonTeam = TeamLocalData::TeamSources().cards[TeamType::DungeonTeam];
  }
  void TearDown() override {
    SessionSlots::Get().SurvivalRequireBaseInfo = survivalSlot;
    TeamLocalData::TeamSources().cards[TeamType::DungeonTeam] = dungeonTeam;
    HeroCacheTest::TearDown();
  }
  // Logged in with the given heroes and giants loaded; panels opened from here on are recorded.
  void Ready(std::vector<gorun::protobuf::CardInfo> cards = {}) {
    StartAndLogin();
    Push(kGetCardsReply, CardPage(std::move(cards)));
    // After this empty second page the hero cache has to count as loaded.
    Push(kGetCardsReply, CardPage({}));
    ASSERT_FALSE(Cards()->IsLoading());
    // Where login left a player, that same shared object is changed, so the client sees each later
    // change of level or guild.
    player = ClientPlayerData::Instance()->PlayerData();
    if (!player) {
      player = std::make_shared<Player>();
      ClientPlayerData::Instance()->SetPlayerData(player);
    }
    player->Level = 9;
    player->SetGuildUUID("");
    // With no rows left, features have no open level and count as open until a test calls OpenAt,
    // which therefore has to come after Ready.
    ClientPlayerData::Instance()->mSystemOnOffInfos.clear();
    // Stands in for the real opening: argument 1 is the panel's name and argument 5 its parameter
    // list. A missing list is recorded as an empty one, and the caller gets an empty value instead
    // of a panel.
    hotfix::Bind("UIManager.GetAsync", [this](Values args) {
      opened.emplace_back(ToText(args[1]), args[5].Get<std::vector<Value>>().value_or(std::vector<Value>{}));
      return Value();
    });
    ClearLog();
    // Notices shown during login are counted here, so NewToasts leaves them out.
    toasts = Box()->Notices().size();
  }
  void OpenAt(ESystemOnOffType feature, int32_t level) {
    gorun::protobuf::SOnOffInfo info;
    info.set_id(static_cast<int32_t>(feature));
    info.set_value(level);
    ClientPlayerData::Instance()->mSystemOnOffInfos.push_back(info);
  }
  static UICommonHelperFunctions* Jumps() { return UICommonHelperFunctions::Instance(); }
  static RequestCommonProtocolManater* Requests() { return RequestCommonProtocolManater::Instance(); }
  // Goes straight to the table by kind, past the task checks that TaskUIJumpToTargetUI makes
  // first.
  void Jump(Kind kind) { Jumps()->RealJumpFunc(kind); }
  // The toasts shown since Ready or the last call.
  std::vector<std::string> NewToasts() {
    const auto& all = Box()->Notices();
    // Copies what lies behind the mark and then moves the mark to the end, so a toast is returned
    // once: with a mark of 2 and three notices, only the third comes back. This relies on the list
    // only growing.
    std::vector<std::string> out(all.begin() + static_cast<std::ptrdiff_t>(toasts), all.end());
    toasts = all.size();
    return out;
  }
  static std::string Desc(int32_t id) { return UIComponents::GetDescription(id); }
  static std::shared_ptr<Task> TaskOf(bool canJump, std::vector<Kind> kinds) {
    auto task = std::make_shared<Task>();
    task->CanJump = canJump;
    for (Kind k : kinds) task->Conditions.push_back({k, 0, 1, ""});
    return task;
  }

  std::shared_ptr<Player> player;
  std::vector<std::pair<std::string, std::vector<Value>>> opened;
  size_t toasts = 0;
  std::function<void(bool)> survivalSlot;
  std::function<std::shared_ptr<TeamLocalData::CardList>()> dungeonTeam;
};

TEST_F(JumpTableTest, AFeatureBelowItsOpenLevelGivesOneToastAndOpensNothing) {
  Ready();
  // The player is at level 9, so all three gates are closed.
  OpenAt(ESystemOnOffType::SOFT_Arena, 10);
  OpenAt(ESystemOnOffType::SOFT_GorunLevelUp, 12);
  OpenAt(ESystemOnOffType::SOFT_Halidom, 20);
  Jump(Kind::TYPE_ARENA_WIN);
  // The toast is description 4 followed by the level needed, and comparing the whole list also
  // proves that there was only one.
  EXPECT_EQ(NewToasts(), std::vector<std::string>{Desc(4) + "10"});
  Jump(Kind::TYPE_GORUN_LEVELUP);
  EXPECT_EQ(NewToasts(), std::vector<std::string>{Desc(4) + "12"});
  Jump(Kind::TYPE_SPEEQUIP_CREATE);
  EXPECT_EQ(NewToasts(), std::vector<std::string>{Desc(4) + "20"});
  EXPECT_TRUE(opened.empty());

  // At the level the row acts; an open level of 0 (none configured) counts as open.
  player->Level = 10;
  // Level 10 against an open level of 10 passes, so the limit itself is included.
  Jump(Kind::TYPE_ARENA_WIN);
  Jump(Kind::TYPE_DUNGEON_NUM);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].first, "ArenaUI");
  EXPECT_TRUE(opened[0].second.empty());
  EXPECT_EQ(opened[1].first, "ChapterUI");
  ASSERT_EQ(opened[1].second.size(), 4u);
  EXPECT_TRUE(opened[1].second[0].IsNone());
  EXPECT_EQ(opened[1].second[1].Get<int32_t>(), 1);
  EXPECT_EQ(opened[1].second[3].Get<bool>(), true);
  EXPECT_TRUE(NewToasts().empty());

  // Kinds without a row do nothing, whatever number a caller passes.
  ClearLog();
  for (int32_t k : {0, 9, 80, 97, 102, -1, 5000}) Jump(static_cast<Kind>(k));
  // Still the two panels from above.
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(NewToasts().empty());
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(JumpTableTest, TasksJumpByTheirFirstConditionOrExplainWhyNot) {
  Ready();
  // A missing task and a task without conditions are both ignored without a toast.
  Jumps()->TaskUIJumpToTargetUI(nullptr);
  Jumps()->TaskUIJumpToTargetUI(TaskOf(true, {}));
  EXPECT_TRUE(NewToasts().empty());
  // The kind itself could jump, but the task's own flag is checked first: only the toast appears
  // and no request goes out.
  Jumps()->TaskUIJumpToTargetUI(TaskOf(false, {Kind::TYPE_BUY_VITALITY}));
  EXPECT_EQ(NewToasts(), std::vector<std::string>{Desc(3)});
  EXPECT_EQ(Requests()->PendingCount(UINameType::GemsToSellUI), 0);

  // Vitality asks the shop's data with [1], without a level check; only the first condition counts.
  player->Level = 0;
  // The gold condition comes second and must have no effect; one pending request with the single
  // parameter 1 belongs to the first.
  Jumps()->TaskUIJumpToTargetUI(TaskOf(true, {Kind::TYPE_BUY_VITALITY, Kind::TYPE_BUY_GOLD}));
  EXPECT_EQ(Requests()->PendingCount(UINameType::GemsToSellUI), 1);
  const auto* params = Requests()->GetOpenUIParams(UINameType::GemsToSellUI);
  ASSERT_NE(params, nullptr);
  ASSERT_EQ(params->size(), 1u);
  EXPECT_EQ((*params)[0].Get<int32_t>(), 1);
  EXPECT_TRUE(NewToasts().empty());
}

TEST_F(JumpTableTest, GuildCardAndEquipmentRulesRefuseWithTheirToasts) {
  Ready();
  // No guild: 174 and no request; with one, the guild's data with [1].
  Jump(Kind::TYPE_GUILD_DONATE);
  EXPECT_EQ(NewToasts(), std::vector<std::string>{Desc(174)});
  EXPECT_EQ(Requests()->PendingCount(UINameType::GuildUI), 0);
  // A refused jump leaves no parameters behind that a later opening could pick up.
  EXPECT_EQ(Requests()->GetOpenUIParams(UINameType::GuildUI), nullptr);
  player->SetGuildUUID("guild-1");
  Jump(Kind::TYPE_MY_GUILD_LEVEL);
  EXPECT_EQ(Requests()->PendingCount(UINameType::GuildUI), 1);
  ASSERT_NE(Requests()->GetOpenUIParams(UINameType::GuildUI), nullptr);

  // No hero, no giant, no special equipment, no dungeon team.
  Jump(Kind::TYPE_CARD_LEVELUP);
  Jump(Kind::TYPE_N_GORUNCARD_N_LEVEL);
  Jump(Kind::TYPE_SPEC_LEVELUP);
  Jump(Kind::TYPE_EQUIP_UPGRADE);
  auto team = std::make_shared<TeamLocalData::CardList>();
  // The source returns the same shared list the test holds, so the card and the equipment added
  // below are seen without setting it again.
  TeamLocalData::TeamSources().cards[TeamType::DungeonTeam] = [team] { return team; };
  team->push_back(std::make_shared<Card>());  // a first card without equipment
  Jump(Kind::TYPE_EQUIP_ADVANCE);
  // The toasts follow the order of the five jumps; the last two are equal because a missing team
  // and a first card without equipment are refused alike.
  EXPECT_EQ(NewToasts(), (std::vector<std::string>{"No Card!", Desc(495), Desc(182), Desc(179), Desc(179)}));
  EXPECT_TRUE(opened.empty());

  // The first team card's first equipment goes to the panel with its tab.
  auto equip = std::make_shared<Item>();
  // The only equipment is stored under 2, so the jump has to find the first one present instead of
  // reading a fixed slot.
  team->front()->Equipments[2] = Card::EquipInfo{equip, 2, false, false};
  Jump(Kind::TYPE_EQUIP_WAKENED);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "EquipUI");
  auto* ui = UIManager::Instance();
  ASSERT_EQ(ui->GetUIParam("EquipUIJumpIndex").size(), 1u);
  EXPECT_EQ(ui->GetUIParam("EquipUIJumpIndex")[0].Get<int32_t>(), 1);
  const auto params = ui->GetUIParam("EquipUI");
  ASSERT_EQ(params.size(), 2u);
  // A parameter of another type turns into null here and fails the comparison rather than breaking
  // the test.
  EXPECT_EQ(params[0].Get<std::shared_ptr<Card>>().value_or(nullptr), team->front());
  const auto boxed = params[1].Get<Card::EquipInfo>();
  ASSERT_TRUE(boxed);
  EXPECT_EQ(boxed->item, equip);
}

TEST_F(JumpTableTest, HeroesGiantsAndTheFormationGoSortedToTheirPanels) {
  // 101001 and 101002 are heroes and 201001 is a giant, so one load feeds both kinds of list.
  Ready({CardRecord(1, 101001, 3), CardRecord(2, 101002, 7), CardRecord(3, 201001)});
  Jump(Kind::TYPE_TEAMMEMBER_NUM);
  Jump(Kind::TYPE_GORUN_UPGRADE);
  Jump(Kind::TYPE_CARD_WAKENED);
  Jump(Kind::TYPE_UPGRADE_CARD_SKILL);
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_TRUE(NewToasts().empty());

  // Sorted here with the same default order the jumps have to use; the lists hold shared pointers,
  // so equality means the same card objects.
  const auto expected = ClientRoleSyatemManeger::Instance()->SortCards(ClientRoleSyatemManeger::CardSortType::Default,
                                                                       Cards()->GetRoleCards());
  EXPECT_EQ(opened[0].first, "FormationUI");
  ASSERT_EQ(opened[0].second.size(), 1u);
  const auto data = opened[0].second[0].Get<std::shared_ptr<FormationUIData>>();
  // The value must hold the right type and the pointer in it must not be null.
  ASSERT_TRUE(data && *data);
  EXPECT_EQ((*data)->sourceData, expected);
  EXPECT_EQ((*data)->teamType, TeamType::DungeonTeam);

  EXPECT_EQ(opened[1].first, "RoleOverview");
  ASSERT_EQ(opened[1].second.size(), 2u);
  const auto goruns = opened[1].second[0].Get<ClientRoleSyatemManeger::CardList>();
  ASSERT_TRUE(goruns);
  ASSERT_EQ(goruns->size(), 1u);
  EXPECT_EQ(goruns->front()->ID, 201001);
  EXPECT_EQ(opened[1].second[1].Get<TeamType>(), TeamType::GorunTeam);

  auto* ui = UIManager::Instance();
  EXPECT_EQ(opened[2].first, "RoleUI");
  ASSERT_EQ(ui->GetUIParam("RoleUI").size(), 1u);
  // The panel gets the first hero in the cache's own order, which need not be the first of the
  // sorted list.
  EXPECT_EQ(ui->GetUIParam("RoleUI")[0].Get<std::shared_ptr<Card>>().value_or(nullptr), Cards()->GetRoleCards().front());
  EXPECT_EQ(ClientRoleSyatemManeger::Instance()->GetSortCardList(), expected) << "kept as the current list";
  EXPECT_EQ(opened[3].first, "RoleUI");
  ASSERT_EQ(ui->GetUIParam("RoleUIJumpIndex").size(), 1u);
  // The skill jump opens the same panel and differs by the tab index stored next to it.
  EXPECT_EQ(ui->GetUIParam("RoleUIJumpIndex")[0].Get<int32_t>(), 1);
}

TEST_F(JumpTableTest, TheSurvivalJumpAsksTheBaseInformationWithTheOpenFlag) {
  Ready();
  std::vector<bool> asked;
  // The lambda refers to a local, and TearDown puts the previous function back.
  SessionSlots::Get().SurvivalRequireBaseInfo = [&asked](bool open) { asked.push_back(open); };
  // Level 9 meets the gate of 9, so the request goes out with true; at level 8 the toast replaces
  // it and the count stays at 1.
  OpenAt(ESystemOnOffType::SOFT_Survival, 9);
  Jump(Kind::TYPE_SURVIVAL_PASSED_LAYER);
  EXPECT_EQ(asked, std::vector<bool>{true});
  player->Level = 8;
  Jump(Kind::TYPE_SURVIVAL_PASSED_LAYER);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_EQ(NewToasts(), std::vector<std::string>{Desc(4) + "9"});
}

TEST_F(JumpTableTest, TheOpenLevelCheckHasItsOwnTable) {
  Ready();
  OpenAt(ESystemOnOffType::SOFT_DifficultyDungeons, 12);
  OpenAt(ESystemOnOffType::SOFT_CardTrain, 5);
  struct Case {
    int32_t kind;
    bool open;
    int32_t need;
  };
  // 9 and 20 have a level here though the jump has no row or no gate for them; kinds outside
  // 6 to 76, or without a key, need nothing; a key with no level configured is open.
  for (const Case& c : {Case{9, false, 12}, Case{8, false, 12}, Case{20, true, 5}, Case{100, true, 0},
                        Case{5, true, 0}, Case{54, true, 0}, Case{13, true, 0}, Case{80, true, 0}}) {
    // The odd start value shows whether the output is written: kinds that need nothing must set it
    // to 0, not leave it alone.
    int32_t need = -7;
    // At level 9, kinds 8 and 9 need 12 and are closed, while 20 needs 5 and is open. Kind 13 has
    // a key but no level was configured for it here, so it needs 0.
    EXPECT_EQ(Jumps()->CheckOpenLevelByTaskType(static_cast<Kind>(c.kind), need), c.open) << c.kind;
    EXPECT_EQ(need, c.need) << c.kind;
  }
  player->Level = 12;
  int32_t need = 0;
  EXPECT_TRUE(Jumps()->CheckOpenLevelByTaskType(Kind::TYPE_TASK_NUM, need));
  // The level needed is reported even when the check passes.
  EXPECT_EQ(need, 12);
}

TEST_F(JumpTableTest, TheModeHelperAndScriptsReachTheTable) {
  Ready();
  player->SetGuildUUID("guild-1");
  OpenAt(ESystemOnOffType::SOFT_Arena, 10);
  // This way in takes a plain number, and the friend panel opens without a gate.
  UIComponents::JumpToUIByEnum(static_cast<int32_t>(Kind::TYPE_FRIEND_NUM));
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].first, "FriendUI");

  engine::lua::Env env;
  // The script reaches the classes through the yarv table, so they must be exposed before it runs.
  YarvXLuaGenConfig::Expose(env);
  // Kind 25 asks for the guild's data, 13 is stopped by the arena gate of 10 and 4000 has no row.
  // The check comes back to the script as one table, with the answer at 1 and the level needed at
  // 2.
  const auto seen = env.DoString<Value>(
      "local j = yarv.UICommonHelperFunctions.Instance() "
      "j:RealJumpFunc(25) j:RealJumpFunc(13) j:RealJumpFunc(4000) "
      "local r = j:CheckOpenLevelByTaskType(13) "
      "return tostring(r[1]) .. ' ' .. r[2]");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(ToText(seen[0]), "false 10");
  EXPECT_EQ(Requests()->PendingCount(UINameType::GuildUI), 1);
  EXPECT_EQ(NewToasts(), std::vector<std::string>{Desc(4) + "10"});
  // Still only the friend panel: the guild jump waits for its data, and the other two open
  // nothing.
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace yarv
