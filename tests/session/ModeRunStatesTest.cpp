// The team-battle, survival-battle and survival-hub states on a real game-run machine, scene
// loader, window manager and mode sessions over the sample tables (a dungeons table of the
// test's): the team battle's result windows and report, its hero list and exit; the survival
// battle's enemy scaling, finish report and return to the hub, and its dungeon id given back on
// leaving (a stronghold attack after it); the hub's page choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightModeSlots.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/FsmComponent.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/YarvFsm.h"
#include "heroes/Item.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientTeamDungeonData.h"
#include "modes/DungeonExtendInfo.h"
#include "modes/Survey.h"
#include "modes/YarvTeamBattleGameState.h"
#include "net/messages/records.pb.h"
#include "session/ClientPlayerData.h"
#include "session/LevelManager.h"
#include "session/TimeInvokeManager.h"
#include "states/YarvGameStates.h"
#include "states/modes/FightExtraBuffSlots.h"
#include "states/modes/FightModeStateSlots.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/YarvSTBattleGameState.h"
#include "survival/YarvSurvivalTrainReadyState.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "tests/tables/SampleModules.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using GameFramework::Fsm::FsmComponent;
namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;

// Model loads answered at once with none, as failed loads are.
class NoModels : public ActorReadyPrfabe {
 protected:
  void LoadActorResource(const std::string&, LoadCallback done) override { done(engine::AnyRef()); }
};
// Wraps a real game state and swaps only its model loader, so the steps, events and scene handling
// under test stay those of S. The wrapper shows up in the registered type name, which Current()
// takes off again.
template <class S>
class Held : public S {
 protected:
  std::unique_ptr<ActorReadyPrfabe> MakeActorReady() override { return std::make_unique<NoModels>(); }
};

// Dungeon 1103 (the sample team game's): one fight area on map007.
constexpr const char* kDungeons =
    "return { [1103] = { ID = 1103, SceneID = 7, TimeLimitation = 25, ActionScripts = 'DAFightArea(1,1,0,91,1,92)' } }";
// The survival items with fight effects (states of the sample table that outlast the fight's
// start): the relic 701, the equipment piece 503, the usable bandage 601.
constexpr const char* kItemAtlas =
    "return { [41001] = { ID = 41001, Type = 2, EffectID = 503 }, [90000101] = { ID = 90000101, Type = 3, EffectID = 701 },"
    " [90000201] = { ID = 90000201, Type = 1, EffectID = 601 } }";

// The UUID is what ties a hero to a team member's selected cards; TeamRoom gives two heroes the
// same ID 1001 under different UUIDs, so a match by ID would be noticed.
std::shared_ptr<Card> Hero(int32_t index, int32_t id, const std::string& uuid) {
  auto c = std::make_shared<Card>();
  c->Index = index;
  c->ID = id;
  c->UUID = uuid;
  c->FinalAttributes.Life = 1200;
  c->FinalAttributes.Attack = 180;
  c->FinalAttributes.Defense = 90;
  return c;
}

std::shared_ptr<FightUnit> Unit(int32_t id, int32_t life, int32_t maxLife) {
  auto u = std::make_shared<FightUnit>();
  u->ID = id;
  u->life = life;
  u->maxLife = maxLife;
  return u;
}

// Builds a whole game-run machine for each test and drives it through the bus, as the game's own
// UI and modes do. A test fills the session caches, switches the state, pumps frames with RunUntil
// or Step, and then reads the state objects, the open windows and the recorded notifications.
class ModeRunStatesTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    const char* root = std::getenv("YARV_TEST_DATA");
    // The script sources are found relative to the test data: the default tests/data leads to
    // tests/data/../../data/luascripts-src, which is data/luascripts-src under the working
    // directory.
    const std::filesystem::path src = std::filesystem::path(root ? root : "tests/data") / "../../data/luascripts-src";
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    std::vector<std::pair<std::string, std::string>> scripts;
    // The two sample tables this test replaces are left out here, so that each module name is
    // added just once.
    for (auto& [name, text] : ReadSampleModules(src))
      if (name != "luasettings_dungeons" && name != "luasettings_stitematlas") scripts.emplace_back(name, text);
    scripts.emplace_back("luasettings_dungeons", kDungeons);
    scripts.emplace_back("luasettings_stitematlas", kItemAtlas);
    std::vector<engine::PackedBundle> bundles;
    for (const char* scene : {"BlankScene", "MainCity", "map001", "map007", "map203"}) {
      std::string lower = scene;
      // The character goes through unsigned char because std::tolower is undefined for negative
      // values. Only the bundle path is lowered: MainCity is packed as maps/maincity but keeps its
      // scene name, with a root object MainCityRoot.
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      bundles.push_back(Bundle("maps/" + lower, {},
                               {engine::PackedAsset::Scene(scene, engine::JsonValue::array({engine::JsonValue{{"name", std::string(scene) + "Root"}}}))}));
    }
    for (const char* name : {"MainUI", "DownLoadingWaitUI", "DialogUI", "FightUI", "FightNotifyUI", "AccountUI", "AccountLoseUI",
                             "SurvivalTrainingReadyPageUI", "SurvivalTrainingMainUI", "SurTrainingMapResultUI"}) {
      // An empty table stands in only where the samples bring no script for the panel, so a sample
      // panel script is never doubled or hidden.
      if (std::none_of(scripts.begin(), scripts.end(), [&](const auto& s) { return s.first == std::string("ui_") + name; }))
        scripts.emplace_back(std::string("ui_") + name, "return {}");
      bundles.push_back(PanelBundle(name));
    }
    UsePanelScripts(scripts);
    Pack(WithUIRoots(std::move(bundles)));
    ASSERT_TRUE(StartManager()->IsInitialized());
    YarvGame::LevelManager::Create(BootTransform());
    Scheduler::Create(BootTransform());
    YarvGame::TimeInvokeManager::Create(BootTransform());
    YarvGame::ResourceLoadManager::Create();
    ui = UIManager::Instance();
    // The UI manager becomes ready over some frames; ten are allowed, and the assertion below
    // stops the set-up if that was not enough.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    CoroutineTool::Instance();
    FightStateManager::Instance();
    FightSkillManager::Instance();
    FightModeSlots::ActivityDungeonId() = [] { return std::optional<int32_t>(); };
    FightExtraBuffSlots::Install();  // the game-run states' answer, which a static reset empties
    Global::curDungeonID = -1;
    // The slot is shared beyond this fixture and one test puts its own answer in it, so the value
    // found here is kept for TearDown to restore.
    savedStar = FightModeStateSlots::Get().CurDetailStar;
    for (EEventKey key : {EEventKey::FinishTeamGame, EEventKey::GameState_OnEnterBattleMap, EEventKey::StartSurvival}) {
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) {
        heard.emplace_back(key, std::vector<Value>(v.begin(), v.end()));
        // The windows are looked at inside the notification itself. Looking after the frame would
        // not tell whether the report came before or after the result window opened.
        if (key == EEventKey::FinishTeamGame) reportedWith = {ui->IsWinOpen("AccountUI"), ui->IsWinOpen("AccountLoseUI")};
      });
      EventCenter::Instance()->Register(key, h);
    }
    auto states = MakeGameRunStates();
    // Slots 6 and 10 are refilled before the machine is created from the list. The fixture keeps
    // pointers to the same objects, so tests can read the very states the machine runs; the hub in
    // slot 11 is used as it comes.
    states[6] = team = std::make_shared<Held<YarvTeamBattleGameState>>();
    states[10] = battle = std::make_shared<Held<YarvSTBattleGameState>>();
    hub = std::dynamic_pointer_cast<YarvSurvivalTrainReadyState>(states[11]);
    ASSERT_TRUE(hub) << "the survival hub fills its slot";
    auto* fsms = FsmComponent::Instance();
    fsms->CreateFsm<YarvGameRunState>(&m_owner, states);
    YarvFsm::SetGameRunFsm(fsms->GetFsm<YarvGameRunState>());
    YarvFsm::GameRunFsm()->Start<YarvMainCityGameState>();
    // Whatever was logged during the set-up is dropped, so that a check on Errors() sees only
    // lines from the test itself.
    ClearLog();
  }
  void TearDown() override {
    // Bindings go first: one test binds a lambda that refers to a local vector, which is gone by
    // now, and destroying the machine below must not be able to call it.
    hotfix::ClearAll();
    if (YarvFsm::GameRunFsm()) {
      // The machine is destroyed while the managers its states work with still exist; the base
      // tear-down comes last.
      FsmComponent::Instance()->DestroyFsm<YarvGameRunState>();
      YarvFsm::SetGameRunFsm(nullptr);
    }
    FightModeStateSlots::Get().CurDetailStar = savedStar;
    Global::curDungeonID = -1;
    Global::_CurFightAutoFightState = false;
    AssetsTest::TearDown();
  }

  // Gives the short type name of the running state, or "none" without a machine or state.
  static std::string Current() {
    const auto& fsm = YarvFsm::GameRunFsm();
    if (!fsm || !fsm->CurrentState()) return "none";
    const auto& state = *fsm->CurrentState();
    std::string name(TypeRegistry::Of(typeid(state)).shortName);
    // For a wrapped state the prefix Held< (5 characters) and the closing bracket are cut:
    // Held<YarvSTBattleGameState> has 27 characters, so 27 - 6 = 21 are taken from position 5,
    // which leaves YarvSTBattleGameState.
    if (name.rfind("Held<", 0) == 0) name = name.substr(5, name.size() - 6);
    return name;
  }
  // The change takes effect within the notification: tests read Current() right after it without
  // running a frame. Data the new state reads on entry must therefore be in place before this
  // call.
  static void Switch(EYarvGameStateType mode) {
    EventCenter::Instance()->SendNotify(EEventKey::FsmChangeGameRunState, {Value(mode)});
  }
  // The condition is tested before each frame, so one that already holds costs no frame, and once
  // more at the end, so one that becomes true in the last frame still counts. It is called
  // repeatedly and should only look, not change anything.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 80) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
  }
  static bool At(const YarvFightModeGameState& s, FightStep step) { return s.CurrentStep() == step; }
  // Takes an entered fight to its running step. The fight waits in FightPrepare for the start that
  // the player gives in the UI, so FightFromUI is sent only once that step is reached; on return
  // the fight controller exists.
  void ToFighting(YarvFightModeGameState& s) {
    ASSERT_TRUE(RunUntil([&] { return At(s, FightStep::FightPrepare); })) << FightStepName(s.CurrentStep());
    EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
    ASSERT_TRUE(RunUntil([&] { return At(s, FightStep::Fighting); }));
    ASSERT_TRUE(s.newFightcontroller);
  }
  // The running fight ends with `result`; the record holds `players` and `enemies`.
  void EndFight(YarvFightModeGameState& s, FightResult result, std::vector<std::shared_ptr<FightUnit>> players = {},
                std::vector<std::shared_ptr<FightUnit>> enemies = {}) {
    // The result is set before the step change that ends the fight, and the record is filled
    // before the single frame below. A survival battle copies the lives in its finish message from
    // that record, so units set any later could miss the report.
    s.newFightcontroller->SetFightResult(result);
    EventCenter::Instance()->SendNotify(EEventKey::FightEvent_ChangeStepEvent, {Value(FightStep::FightEnd)});
    DungeonFightRecord::Instance()->TeamPlayers = std::move(players);
    DungeonFightRecord::Instance()->TeamEnemy = std::move(enemies);
    Step();
  }
  int Heard(EEventKey key) const {
    return static_cast<int>(std::count_if(heard.begin(), heard.end(), [key](const auto& h) { return h.first == key; }));
  }
  // Returns the values of the newest notification of the key, or an empty list if there was none.
  // A value that is not an int32 becomes -99, so it spoils the comparison instead of silently
  // dropping out.
  std::vector<int32_t> LastInts(EEventKey key) const {
    std::vector<int32_t> out;
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->first == key) {
        for (const Value& v : it->second) out.push_back(v.Get<int32_t>().value_or(-99));
        break;
      }
    return out;
  }

  // A team room of game 1 whose local member selected `selected`, and a dungeon team of three.
  void TeamRoom(const std::vector<std::string>& selected) {
    pb::TeamInfo info;
    info.set_index(4);
    info.set_game_id(1);
    auto* me = info.add_players();
    me->set_uuid(ClientPlayerData::Instance()->PlayerUUID());
    for (const auto& s : selected) me->add_select_cards(s);
    auto* other = info.add_players();
    other->set_uuid("mate-2");
    other->add_select_cards("h2");
    auto* teams = ClientTeamDungeonData::Instance();
    teams->CurGameType = 1;
    teams->SetCurTeamInfo(std::make_shared<ClientCore::MultipleTeam>(info, 0, 0));
    // Set in place: SetTeamCards keeps only cards the hero cache holds.
    *ClientDungeonData::Instance()->TeamCards() = {Hero(1, 1001, "h1"), Hero(2, 1003, "h2"), Hero(3, 1001, "h3")};
  }
  void EnterTeamBattle() {
    pb::PosTeamForBattle entry;
    entry.set_pos(0);
    entry.mutable_info()->set_id(1001);
    entry.mutable_info()->set_life(900);
    // The battle data is stored on the machine before the switch, since the state is entered
    // during the switch.
    YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kTeamDungeonBattleData, Value::Boxed(PosTeamList{entry}));
    Switch(EYarvGameStateType::YarvTeamBattleGameState);
  }
  // The defaults are three different factors, so a factor applied to the wrong attribute gives a
  // wrong number. The message holds one real hero, one empty place marked by id -1, and one enemy
  // 555 that the finish report is expected to replace.
  void EnterSurvivalBattle(float life = 0.95f, float attack = 1.5f, float defence = 0.5f) {
    auto* st = ClientSurvivalTrainingData::Instance();
    pb::SurvivalS2CStartBattle start;
    start.set_grid_id(12);
    start.set_dungeon_id(3101);
    auto* card = start.add_a_cards();
    card->set_id(1001);
    card->set_index(7);
    card->set_life(1200);
    card->set_cur_life(1200);
    auto* empty = start.add_a_cards();
    empty->set_id(-1);
    auto* stale = start.add_b_cards();
    stale->set_id(555);
    st->SetBattleInfo(start);
    // The pointer to the first card is still good after a second one was added, because protobuf
    // keeps the elements of a repeated message field where they are. This copy has the same index
    // 7, by which the end of the battle finds it again.
    st->m_OrgCardInfo = {*card};
    st->DynamicLifeParam = life;
    st->DynamicAttackParam = attack;
    st->DynamicDefenseParam = defence;
    Switch(EYarvGameStateType::YarvSurvivalTrainGameState);
  }

  // The passive states the running fight gave each unit of one side beyond the unit's own passive
  // and special-equipment skills, in the order they were added.
  static std::vector<std::vector<int32_t>> AddedStates(const YarvFightModeGameState& s, bool players) {
    std::vector<std::vector<int32_t>> out;
    const auto& core = s.newFightcontroller->core;
    if (!core) return out;
    for (const auto& unit : players ? core->teamPlayer : core->teamEnemy) {
      if (!unit) continue;
      std::vector<int32_t> ids;
      if (const FightStateList* states = FightStateManager::Instance()->GetStates(core->FightUniqueID(), unit->index))
        for (const auto& state : *states)
          if (state) ids.push_back(state->StateID);
      for (const IdList* own : {&unit->passiveSkill, &unit->SpecEquipSkills})
        for (const int32_t id : own->value_or(std::vector<int32_t>()))
          if (const auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
      out.push_back(std::move(ids));
    }
    return out;
  }

  UIManager* ui = nullptr;
  YarvGameRunState m_owner;
  std::shared_ptr<Held<YarvTeamBattleGameState>> team;
  std::shared_ptr<Held<YarvSTBattleGameState>> battle;
  std::shared_ptr<YarvSurvivalTrainReadyState> hub;
  std::vector<std::pair<EEventKey, std::vector<Value>>> heard;
  // Whether AccountUI (first) and AccountLoseUI (second) were open when FinishTeamGame was last
  // heard.
  std::pair<bool, bool> reportedWith{false, false};
  std::function<std::optional<int32_t>()> savedStar;
};

TEST_F(ModeRunStatesTest, TeamBattleReportsAfterItsResultWindowAndADrawAsALoss) {
  struct Case {
    FightResult result;
    const char* window;
    std::vector<int32_t> report;
  };
  TeamRoom({"h1"});
  // The three fights run one after the other on the same state object, so each case also shows
  // that nothing of the fight before it, such as its result or an already sent report, carries
  // over.
  for (const Case& c : {Case{FightResult::Faild, "AccountLoseUI", {0, 0}}, Case{FightResult::Win, "AccountUI", {1, 0}},
                        Case{FightResult::Draw, "AccountLoseUI", {0, 0}}}) {
    SCOPED_TRACE(c.window + std::to_string(static_cast<int>(c.result)));
    heard.clear();
    EnterTeamBattle();
    ASSERT_EQ(Current(), "YarvTeamBattleGameState");
    EXPECT_EQ(Global::curDungeonID, 1103) << "the team game's dungeon";
    ToFighting(*team);
    EndFight(*team, c.result);
    ASSERT_TRUE(RunUntil([&] { return At(*team, FightStep::AllEnd); }));
    ASSERT_TRUE(RunUntil([&] { return Heard(EEventKey::FinishTeamGame) == 1; }));
    EXPECT_EQ(LastInts(EEventKey::FinishTeamGame), c.report);
    EXPECT_TRUE(ui->IsWinOpen(c.window));
    // A win expects the pair (true, false), a loss or a draw (false, true): the right window open
    // and the other one closed at the moment of the report.
    EXPECT_EQ(reportedWith, std::make_pair(c.result == FightResult::Win, c.result != FightResult::Win))
        << "reported once the window is there";
    // Ten more frames in the final step give a repeated report the chance to appear.
    Step(10);
    EXPECT_EQ(Heard(EEventKey::FinishTeamGame), 1);
    // Switched on by hand, so that the check after the exit proves that leaving the fight resets
    // it.
    Global::_CurFightAutoFightState = true;
    EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
    ASSERT_EQ(Current(), "YarvMainCityGameState");
    EXPECT_FALSE(Global::_CurFightAutoFightState);
  }
}

TEST_F(ModeRunStatesTest, TeamBattleKeepsOnlyTheHeroesTheLocalPlayerSelected) {
  // Selected in the order h3, h1, against the team's h1, h2, h3, so the expected result tells the
  // two orders apart.
  TeamRoom({"h3", "h1"});
  EnterTeamBattle();
  ToFighting(*team);
  EndFight(*team, FightResult::Win);
  ASSERT_TRUE(RunUntil([&] { return At(*team, FightStep::AllEnd); }));
  std::vector<std::string> kept;
  for (const auto& c : ClientTeamDungeonData::Instance()->TeamCards) kept.push_back(c->UUID);
  EXPECT_EQ(kept, (std::vector<std::string>{"h1", "h3"})) << "in the dungeon team's order, without h2";

  // The local player missing from the room: no hero.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  // The game id is left unset and reads as 0, where TeamRoom sets 1. The state is still entered,
  // but it gets no dungeon and stays in its first step.
  pb::TeamInfo other;
  other.add_players()->set_uuid("mate-2");
  ClientTeamDungeonData::Instance()->SetCurTeamInfo(std::make_shared<ClientCore::MultipleTeam>(other, 0, 0));
  EnterTeamBattle();
  ASSERT_EQ(Current(), "YarvTeamBattleGameState");
  EXPECT_EQ(Global::curDungeonID, 0) << "no team game row: no dungeon";
  EXPECT_TRUE(At(*team, FightStep::Enter));
}

TEST_F(ModeRunStatesTest, TeamBattleExitClosesTheFightPanelsAtOnceAndReportsNothing) {
  TeamRoom({"h1"});
  EnterTeamBattle();
  ToFighting(*team);
  ui->GetAsync("FightUI", [](UIBase*) {});
  ASSERT_TRUE(RunUntil([&] { return ui->IsWinOpen("FightUI"); }));
  // Holds the session beyond the exit, so that it can still be asked whether it was closed even if
  // the state has let go of it.
  const std::shared_ptr<FightServe> session = team->newFightcontroller;
  Global::_CurFightAutoFightState = true;
  // A relogin posts the same exit.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  EXPECT_EQ(Current(), "YarvMainCityGameState");
  EXPECT_FALSE(ui->IsWinOpen("FightUI"));
  EXPECT_TRUE(session->IsClosed());
  EXPECT_FALSE(Global::_CurFightAutoFightState);
  // Twenty frames are run because a report or a result window could also come late, after the
  // state has been left.
  Step(20);
  EXPECT_EQ(Heard(EEventKey::FinishTeamGame), 0);
  EXPECT_FALSE(ui->IsWinOpen("AccountUI") || ui->IsWinOpen("AccountLoseUI"));

  // The normal end closes them 2 s after the end, not at once.
  EnterTeamBattle();
  ToFighting(*team);
  ui->GetAsync("FightUI", [](UIBase*) {});
  ASSERT_TRUE(RunUntil([&] { return ui->IsWinOpen("FightUI"); }));
  EndFight(*team, FightResult::Win);
  ASSERT_TRUE(RunUntil([&] { return At(*team, FightStep::AllEnd); }));
  // Ten frames after the final step still lie within the delay, the next hundred reach past it.
  // Checking both sides shows that the panel closes late, and that it does close.
  Step(10);
  EXPECT_TRUE(ui->IsWinOpen("FightUI"));
  Step(100);
  EXPECT_FALSE(ui->IsWinOpen("FightUI"));
}

TEST_F(ModeRunStatesTest, TheTeamBattleGivesThePlayersHeroesTheBuffOfTheRoomsMemberCount) {
  // One buff id per member count, in order: 701 for one member, 702 for two, 703 for three. The
  // room below has two, so 702 is expected. The list is set before the battle is entered.
  ClientTeamDungeonData::Instance()->InitBuffIDs("701;702;703");
  TeamRoom({"h1"});  // two members
  EnterTeamBattle();
  ToFighting(*team);
  const auto heroes = AddedStates(*team, true);
  // Without this check an empty team would let the loop below pass unseen.
  ASSERT_FALSE(heroes.empty());
  for (const auto& ids : heroes) EXPECT_EQ(ids, std::vector<int32_t>{702});
  for (const auto& ids : AddedStates(*team, false)) EXPECT_EQ(ids, std::vector<int32_t>{});
}

TEST_F(ModeRunStatesTest, TheSurvivalBattleGivesThePlayersHeroesTheRunsBuffsAndTheEffectsOfWornItems) {
  auto* st = ClientSurvivalTrainingData::Instance();
  pb::S_State buff;
  buff.set_index(1);
  buff.set_id(702);
  st->CurBuffs = {buff};
  const auto item = [](int32_t index, int32_t id) {
    pb::S_ItemInfo info;
    info.set_index(index);
    info.set_id(id);
    info.set_num(1);
    return std::make_shared<Item>(info);
  };
  // Indexes 3 and 4 hold the same equipment item, so only the slot it is worn in can make one
  // count and the other not.
  st->m_lisBagInfos = {item(1, 90000101), item(2, 90000201), item(3, 41001), item(4, 41001)};
  const auto worn = [](int32_t pos, int32_t index) {
    pb::S_EquipInfo e;
    e.set_pos(pos);
    e.set_item_index(index);
    return e;
  };
  // The relic counts whatever its slot, the equipment piece only in a slot; the usable bandage,
  // an empty slot and an index the bag lacks add nothing.
  st->CurEquipInfo = {worn(-1, 1), worn(0, 2), worn(1, 3), worn(-1, 4), worn(2, -1), worn(3, 9)};
  EnterSurvivalBattle();
  ToFighting(*battle);
  const auto heroes = AddedStates(*battle, true);
  ASSERT_FALSE(heroes.empty());
  // Traced through the worn list: 702 is the run's buff, index 1 is the relic and gives 701
  // although its slot is -1, and index 3 is the equipment in slot 1 and gives 503. Index 4 is the
  // same equipment in slot -1 and gives no second 503. The order is compared as well.
  for (const auto& ids : heroes) EXPECT_EQ(ids, (std::vector<int32_t>{702, 701, 503}));
  for (const auto& ids : AddedStates(*battle, false)) EXPECT_EQ(ids, std::vector<int32_t>{});
}

TEST_F(ModeRunStatesTest, TheStorylineMapEntryComesOnlyForADungeonDetailWithoutStars) {
  TeamRoom({"h1"});
  for (int32_t stars : {0, 2}) {
    SCOPED_TRACE(stars);
    heard.clear();
    // The star count is captured by value, because the slot keeps this function after the loop
    // variable is gone.
    FightModeStateSlots::Get().CurDetailStar = [stars] { return std::optional<int32_t>(stars); };
    EnterTeamBattle();
    // The notice is sent only after the state has chosen its scene, and the test sends it itself,
    // so the check does not depend on how long the resources take to load.
    ASSERT_TRUE(RunUntil([&] { return !team->SceneName.empty(); }));
    EventCenter::Instance()->SendNotify(EEventKey::Fight_NoticeResourceLoaded);
    EXPECT_EQ(Heard(EEventKey::GameState_OnEnterBattleMap), stars == 0 ? 1 : 0);
    EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  }
}

TEST_F(ModeRunStatesTest, EnemyScalingMultipliesInSinglePrecisionAndTruncates) {
  // Single precision matters here: 0.95f is slightly below 0.95, so the exact product is about
  // 949.99999 and would truncate to 949. Rounded to a float it becomes 950 first. The next two
  // lines give 499.5 and -499.5, both cut towards zero.
  EXPECT_EQ(YarvSTBattleGameState::Scaled(1000, 0.95f), 950);
  EXPECT_EQ(YarvSTBattleGameState::Scaled(999, 0.5f), 499);
  EXPECT_EQ(YarvSTBattleGameState::Scaled(-999, 0.5f), -499);
  // The product of 8000000000 does not fit an int32 and stops at its maximum; a factor that is not
  // a number gives 0.
  EXPECT_EQ(YarvSTBattleGameState::Scaled(2000000000, 4.0f), 2147483647);
  EXPECT_EQ(YarvSTBattleGameState::Scaled(5, std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST_F(ModeRunStatesTest, ASurvivalBattleScalesTheEnemyReportsTheEndAndReturnsToTheHub) {
  std::vector<int32_t> sent;
  hotfix::Bind("SurvivalTrainingManager.RequirSTBattleFinish", [&](Values v) {
    // The values are counted from the end, so that anything passed ahead of the three report
    // values does not shift them. The call has to carry at least three.
    for (size_t i = v.size() - 3; i < v.size(); ++i) sent.push_back(v[i].Get<int32_t>().value_or(-99));
    return Value();
  });
  EnterSurvivalBattle();
  ASSERT_EQ(Current(), "YarvSTBattleGameState");
  EXPECT_EQ(Global::curDungeonID, 3101);
  ASSERT_TRUE(battle->fightData);
  ASSERT_TRUE(battle->fightData->dungeonActions && !battle->fightData->dungeonActions->empty());
  auto area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(battle->fightData->dungeonActions->front());
  ASSERT_TRUE(area);
  // The numbers are copied now, while parts points to the live monster data. The battle scales
  // that data in place between its entry and the running fight, so the same objects can be
  // compared with their old values afterwards.
  std::vector<std::array<int32_t, 4>> before;
  std::vector<std::shared_ptr<ActorData>> parts;
  for (const auto& info : area->mMonsterInfos)
    if (info && info->Monster)
      for (auto& [body, part] : info->Monster->bodys)
        if (part) {
          parts.push_back(part);
          before.push_back({part->life, part->maxLife, part->attack, part->defence});
        }
  // A dungeon without monsters would leave the scaling loop with nothing to check.
  ASSERT_FALSE(parts.empty());
  ToFighting(*battle);
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_EQ(parts[i]->life, YarvSTBattleGameState::Scaled(before[i][0], 0.95f));
    EXPECT_EQ(parts[i]->maxLife, YarvSTBattleGameState::Scaled(before[i][1], 0.95f));
    EXPECT_EQ(parts[i]->attack, YarvSTBattleGameState::Scaled(before[i][2], 1.5f));
    EXPECT_EQ(parts[i]->defence, YarvSTBattleGameState::Scaled(before[i][3], 0.5f));
  }

  // A draw reports 0; the enemies present at the end, in order, replace the start's.
  EndFight(*battle, FightResult::Draw, {Unit(1001, 640, 1200)}, {Unit(91, 0, 950), nullptr, Unit(92, 310, 480)});
  ASSERT_TRUE(RunUntil([&] { return At(*battle, FightStep::AllEnd); }));
  // Result 0 for the draw, then the grid id 12 and the dungeon id 3101 that EnterSurvivalBattle
  // put in the start message.
  EXPECT_EQ(sent, (std::vector<int32_t>{0, 12, 3101}));
  const auto& message = *battle->mMatchInfoData;
  EXPECT_EQ(message.a_cards(0).cur_life(), 640);
  ASSERT_EQ(message.b_cards_size(), 2);
  EXPECT_EQ(message.b_cards(0).id(), 91);
  EXPECT_EQ(message.b_cards(0).cur_life(), 0);
  EXPECT_EQ(message.b_cards(0).life(), 950);
  EXPECT_EQ(message.b_cards(1).id(), 92);
  EXPECT_EQ(message.b_cards(1).cur_life(), 310);
  EXPECT_EQ(ClientSurvivalTrainingData::Instance()->m_OrgCardInfo[0].cur_life(), 640) << "the cache's card of index 7";
  EXPECT_FALSE(battle->fightData);

  // The exit goes to the survival hub, never the main city, and sends nothing more.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  EXPECT_EQ(Current(), "YarvSurvivalTrainReadyState");
  // Three values are one report; a second one from the exit would make six.
  EXPECT_EQ(sent.size(), 3u);

  // Also from the middle of a fight.
  EnterSurvivalBattle(0.5f, 1, 1);
  ASSERT_EQ(Current(), "YarvSTBattleGameState");
  ToFighting(*battle);
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  EXPECT_EQ(Current(), "YarvSurvivalTrainReadyState");
  EXPECT_EQ(sent.size(), 3u);
}

TEST_F(ModeRunStatesTest, TheSurvivalDungeonDoesNotOutliveItsBattleIntoAStrongholdAttack) {
  DungeonExtendInfo::Instance();  // the star conditions each fight mode parses on entry
  Global::curDungeonID = 1103;    // the dungeon played before the run
  // Two battles of the run, the second left from the middle of its fight.
  for (bool midFight : {false, true}) {
    EnterSurvivalBattle();
    ASSERT_EQ(Current(), "YarvSTBattleGameState");
    EXPECT_EQ(Global::curDungeonID, 3101) << "a stdungeons id while the battle runs";
    if (midFight) ToFighting(*battle);
    EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
    ASSERT_EQ(Current(), "YarvSurvivalTrainReadyState");
    EXPECT_EQ(Global::curDungeonID, 1103) << "the id before the battle is back";
  }
  // The same exit key, now heard by the hub, leads on to the main city.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  ASSERT_EQ(Current(), "YarvMainCityGameState");

  // The stronghold attack's entry reads the current dungeon's star conditions in dungeons.
  ClearLog();
  // Stored on the machine ahead of the switch, as the team battle's data is, because the entry
  // reads it.
  auto attack = std::make_shared<Survey::StartAttackStronghold>();
  attack->StrongholdId = 2;
  attack->DungeonId = 1103;
  YarvFsm::SetData(YarvFsm::GameRunFsm(), YarvFsm::kStartAttackStrongData, Value(attack));
  Switch(EYarvGameStateType::YarvSurveyGameState);
  ASSERT_EQ(Current(), "YarvSurveyGameState");
  // The log was cleared just before the switch. The dungeons table holds only row 1103, so an
  // entry that still looked up the survival id 3101 there would log a key error.
  for (const std::string& e : Errors()) EXPECT_EQ(e.find("key error"), std::string::npos) << e;
}

TEST_F(ModeRunStatesTest, AStartMessageOfNoBattleLeavesTheSurvivalBattleIdle) {
  // A cleared message has dungeon id 0. The state is entered all the same, but it goes to its end
  // step without fight data.
  ClientSurvivalTrainingData::Instance()->stBattleInfo.Clear();
  Switch(EYarvGameStateType::YarvSurvivalTrainGameState);
  ASSERT_EQ(Current(), "YarvSTBattleGameState");
  Step(10);
  EXPECT_TRUE(At(*battle, FightStep::FightEnd));
  EXPECT_FALSE(battle->fightData);
  EXPECT_NE(E().ActiveSceneName(), "map001");
}

TEST_F(ModeRunStatesTest, TheHubOpensThePageOfTheRunAndLoadsItsScene) {
  auto* st = ClientSurvivalTrainingData::Instance();
  auto* manager = SurvivalTrainingManager::Instance();
  // The floor 1 case below relies on this status: there is no connection, so the hub has to ask
  // for a start.
  ASSERT_EQ(manager->CurrentState(), SurvivalTrainingManager::Status::Disconnected);

  // Floor 0 with a run end pending: the ready page, and the run-end window as well.
  st->Floor = 0;
  st->m_NeedToShowFinish = std::make_shared<pb::SurvivalS2CSurvivalEnd>();
  Switch(EYarvGameStateType::YarvSurvivalTrainReadyState);
  ASSERT_EQ(Current(), "YarvSurvivalTrainReadyState");
  ASSERT_TRUE(RunUntil([&] { return hub->isSceneReady && ui->IsWinOpen("SurvivalTrainingReadyPageUI"); }));
  EXPECT_EQ(E().ActiveSceneName(), "map203");
  EXPECT_TRUE(RunUntil([&] { return ui->IsWinOpen("SurTrainingMapResultUI"); }));
  // On floor 0 no run is asked for; this count of zero also lets the later check expect exactly
  // one.
  EXPECT_EQ(Heard(EEventKey::StartSurvival), 0);
  EXPECT_EQ(hub->CurrentStep(), FightStep::Enter);

  // Floor 1 with the connection down: a start is asked for instead of the main page.
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
  ASSERT_EQ(Current(), "YarvMainCityGameState");
  st->Floor = 1;
  st->m_NeedToShowFinish.reset();
  Switch(EYarvGameStateType::YarvSurvivalTrainReadyState);
  // Checked before any frame has run: the request is raised during the entry itself.
  EXPECT_EQ(Heard(EEventKey::StartSurvival), 1);
  Step(20);
  // Windows open over several frames, so one that is still loading counts as opened too.
  EXPECT_FALSE(ui->IsWinOpen("SurvivalTrainingMainUI") || ui->IsLoading("SurvivalTrainingMainUI"));
  // The hub is built on the same steps as the fights, but a step change that would move a fight on
  // must leave it in Enter.
  EventCenter::Instance()->SendNotify(EEventKey::FightEvent_ChangeStepEvent, {Value(FightStep::FightReady)});
  Step();
  EXPECT_EQ(hub->CurrentStep(), FightStep::Enter) << "no transitions";
}

}  // namespace
}  // namespace yarv::testing
