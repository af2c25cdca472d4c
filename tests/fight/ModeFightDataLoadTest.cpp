// The mode loaders on fixture records and formations: ladder robots and players, the guild war,
// the stronghold attack (event point, free and occupied strongholds), the endless tower's stat
// buffs, the giant challenge's states and the survival battle from its start message.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fight/DungeonFightDataLoad.h"
#include "fight/FightActorLoad.h"
#include "fight/FightData.h"
#include "fight/FightModeSlots.h"
#include "fight/ModeFightDataLoad.h"
#include "frame/CoroutineTool.h"
#include "engine/lua/Lua.h"
#include "frame/Global.h"
#include "frame/XLuaGenConfig.h"
#include "heroes/TeamLocalData.h"
#include "net/messages/replies_b.pb.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds one side's record entry. Fields not set here keep their protobuf defaults, so tests
// should rely only on slot, id and life.
gorun::protobuf::PosTeamForBattle Entry(int32_t pos, int32_t id, int32_t life) {
  gorun::protobuf::PosTeamForBattle e;
  e.set_pos(pos);
  e.mutable_info()->set_id(id);
  e.mutable_info()->set_life(life);
  return e;
}

std::shared_ptr<Card> Hero(int32_t index, int32_t id) {
  auto c = std::make_shared<Card>();
  c->Index = index;
  c->ID = id;
  // Ends in 5 so that a percentage buff leaves a fraction: 10 percent more is 1105.5, which shows
  // whether the loader cuts or rounds.
  c->FinalAttributes.Life = 1005;
  c->FinalAttributes.Attack = 200;
  c->FinalAttributes.Defense = 100;
  c->FinalAttributes.CriticalRate = 1000;
  return c;
}

// Fixture for the mode loaders. Group 3001 has two card rows, a head and a second part, and group
// 3002 has one, so a giant's size and the server indices it uses reveal which group was loaded.
class ModeFightDataLoadTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_cards",
              "return { [3101] = { ID = 3101, Group = 3001, BodyParts = 0, Life = 500, PassiveState = -1 },"
              " [3102] = { ID = 3102, Group = 3001, BodyParts = 1, Life = 300, PassiveState = -1 },"
              " [3201] = { ID = 3201, Group = 3002, BodyParts = 0, Life = 800, PassiveState = -1 } }");
    AddScript("luasettings_skills", "return { [1] = { ID = 1, SkillType = 0 } }");
    // Reads as area 2, monster area 3, then slot 1 holding group 3002. Areas() prints that as "2 3
    // 1:3002/1", the result expected wherever a mode plays dungeon 40.
    AddScript("luasettings_dungeons", "return { [40] = { ID = 40, SceneID = 7, ActionScripts = 'DAFightArea(2,3,1,3002)' } }");
    AddScript("luasettings_stdungeons",
              "return { [3101] = { ID = 3101, SceneID = 7, ActionScripts = 'DAMovie(m); DAFightArea(2, 5, 0, 3001, 3, 3002);"
              " DAFightArea(9, 9, 1, 3002)' } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    // -1 is a value the ladder loader does not leave behind, so its write of 0 can be seen.
    Global::curDungeonID = -1;
    // The pair means slot 2 holds the card whose Index is 5, which is the hero with ID 1001. Hence
    // "2:1001#1" in the modes that use this formation.
    Formation(TeamType::DungeonTeam, {Hero(5, 1001)}, {{2, 5}});
    data = E().CreateObject("fightData")->AddComponent<FightData>();
    ClearLog();
  }
  void TearDown() override {
    // The team sources are global and would carry this test's formations into the next one.
    TeamLocalData::TeamSources() = {};
    Global::curDungeonID = -1;
    XLuaTest::TearDown();
  }
  // The lists sit behind shared pointers captured by the closures, so each call of a source
  // returns the same list and it lives as long as the source does. A second call for the same team
  // type replaces the first.
  static void Formation(TeamType type, TeamLocalData::CardList cards, TeamLocalData::PosList pos) {
    auto c = std::make_shared<TeamLocalData::CardList>(std::move(cards));
    auto p = std::make_shared<TeamLocalData::PosList>(std::move(pos));
    TeamLocalData::TeamSources().cards[type] = [c] { return c; };
    TeamLocalData::TeamSources().pos[type] = [p] { return p; };
  }
  // Filled hero slots as slot:id#serverIndex.
  std::vector<std::string> Heroes() const {
    // Empty slots are left out but the slot number is printed, so a gap shows up as a jump in the
    // numbers.
    std::vector<std::string> out;
    for (size_t i = 0; i < data->heroes.size(); ++i)
      if (const auto& h = data->heroes[i])
        out.push_back(std::to_string(i) + ":" + std::to_string(h->ID) + "#" + std::to_string(h->serverIndex));
    return out;
  }
  // The one action's fight area as "area monsterArea slot:group/parts...".
  std::vector<std::string> Areas() const {
    std::vector<std::string> out;
    // Actions that were never set and an empty list both give no areas. Tests that need to tell
    // them apart look at dungeonActions directly.
    for (const auto& a : data->dungeonActions.value_or(std::vector<std::shared_ptr<Dungeon::Action>>{})) {
      // The cast gives null for other kinds of action, which are passed over.
      auto f = std::dynamic_pointer_cast<Dungeon::DAFightArea>(a);
      if (!f) continue;
      std::string d = std::to_string(f->mAreaID) + " " + std::to_string(f->mMonsterAreaID);
      for (const auto& info : f->mMonsterInfos)
        if (info)
          d += " " + std::to_string(info->MonsterPosID) + ":" + std::to_string(info->Monster->GroupID) + "/" +
               std::to_string(info->Monster->bodys.size());
      out.push_back(d);
    }
    return out;
  }
  // Joined into one string so that a test can look for one message among several.
  std::string AllErrors() {
    std::string all;
    for (const auto& e : Errors()) all += e + "\n";
    return all;
  }
  FightData* data = nullptr;
};

TEST_F(ModeFightDataLoadTest, LadderAgainstARobotOrAPlayer) {
  Ladder::LadderAttackData robot;
  robot.IsRobot = true;
  // The position in the list is the slot. Group 4040 has no rows, so slot 1 stays empty while 3002
  // keeps slot 2 and does not move up.
  robot.Cards = {3001, 4040, 3002};
  // Left over from an earlier fight, as it were; the loader has to clear the dictionary and not
  // merely add to it.
  data->mPlayerUUIDDict[1] = "stale";
  ArenaFightDataLoad::FillFightData(*data, robot);
  EXPECT_THAT(Heroes(), ElementsAre("2:1001#1"));
  EXPECT_THAT(Areas(), ElementsAre("0 0 0:3001/2 2:3002/1"));
  EXPECT_EQ(data->monsters.size(), 2u);
  // Server indices run on across both sides: the hero has 1, the two parts of group 3001 take 2
  // and 3, and group 3002 gets 4. The group without rows uses up no number.
  EXPECT_EQ(data->monsters[1]->bodys.at(GorunBody::HeadAndNeck)->serverIndex, 4);
  EXPECT_THAT(AllErrors(), HasSubstr("monster group 4040 has no rows"));
  EXPECT_THAT(data->mPlayerUUIDDict, IsEmpty());
  EXPECT_EQ(Global::curDungeonID, 0);
  EXPECT_EQ(data->FightMapName(), "");

  Ladder::LadderAttackData player;
  // Slot 1 is claimed twice and slot 6 does not exist. The first claim wins, so card 77 stays, and
  // 78 and 79 are each logged and dropped. Slot 0 comes last to show that record order does not
  // matter.
  player.CardInfoForBattles = {Entry(1, 77, 500), Entry(1, 78, 500), Entry(6, 79, 500), Entry(0, 80, 600)};
  ClearLog();
  ArenaFightDataLoad::FillFightData(*data, player);
  EXPECT_THAT(Areas(), ElementsAre("0 0 0:80/1 1:77/1"));
  // The same data object was filled by the robot fight before, so a count of 2 also shows that the
  // earlier giants were replaced and not added to.
  EXPECT_EQ(data->monsters.size(), 2u);
  EXPECT_EQ(data->monsters[0]->bodys.at(GorunBody::HeadAndNeck)->life, 600);  // slot order
  EXPECT_THAT(AllErrors(), HasSubstr("The position 1 of the defending side is illegal"));
  EXPECT_THAT(AllErrors(), HasSubstr("The position 6 of the defending side is illegal"));

  Ladder::LadderAttackData empty;
  empty.IsRobot = true;
  ClearLog();
  ArenaFightDataLoad::FillFightData(*data, empty);
  // Without opponents there is still one fight area, only with no giants in it.
  EXPECT_THAT(Areas(), ElementsAre("0 0"));
  EXPECT_THAT(data->monsters, IsEmpty());
  EXPECT_THAT(AllErrors(), HasSubstr("The ladder fight has no opponents"));
}

TEST_F(ModeFightDataLoadTest, GuildWarHeroesAndOpponentsComeFromTheRecordSides) {
  Guild::StartGuildWar war;
  war.OffensiveSide = {Entry(3, 11, 400), Entry(0, 12, 400)};
  war.DefensiveSide = {Entry(5, 21, 900)};
  GuildFightDatatLoad::FillFightData(*data, war);
  // Server indices follow the record and not the slots: card 11 is listed first and gets 1,
  // although card 12 stands in the lower slot.
  EXPECT_THAT(Heroes(), ElementsAre("0:12#2", "3:11#1"));
  EXPECT_EQ(data->heroes[3]->maxLife, 400);
  EXPECT_THAT(Areas(), ElementsAre("0 0 5:21/1"));
  EXPECT_EQ(data->FightMapName(), "");
}

TEST_F(ModeFightDataLoadTest, StrongholdAttackByTargetAndOccupation) {
  auto kind = EnumCenter::SurveyAttackType::EventPoint;
  FightModeSlots::SurveyAttackType() = [&kind] { return kind; };
  Survey::StartAttackStronghold attack;
  attack.DungeonId = 40;
  attack.OffensiveSide = {Entry(4, 11, 400)};
  attack.DefensiveSide = {Entry(1, 21, 900)};

  // An event point: the formation against the dungeon's script.
  SurveyFightDataLoad::FillFightData(*data, attack);
  // Both sides of the attack record are ignored here; neither card 11 nor card 21 turns up.
  EXPECT_THAT(Heroes(), ElementsAre("2:1001#1"));
  EXPECT_THAT(Areas(), ElementsAre("2 3 1:3002/1"));
  EXPECT_EQ(data->FightMapName(), "map007");

  // An occupied stronghold: the attacking side against its defenders.
  kind = EnumCenter::SurveyAttackType::Stronghold;
  attack.IsOccupied = true;
  SurveyFightDataLoad::FillFightData(*data, attack);
  EXPECT_THAT(Heroes(), ElementsAre("4:11#1"));
  EXPECT_THAT(Areas(), ElementsAre("0 0 1:21/1"));

  // No defenders: an empty side, logged; no dungeon: no map.
  attack.DefensiveSide.clear();
  attack.DungeonId = 0;
  // Reset by hand because the earlier fills left map007 in place. An empty name at the end then
  // shows that this fill set none.
  data->SetFightMapName("");
  ClearLog();
  SurveyFightDataLoad::FillFightData(*data, attack);
  EXPECT_THAT(Areas(), ElementsAre("0 0"));
  EXPECT_THAT(AllErrors(), HasSubstr("The stronghold fight has no opponents"));
  EXPECT_EQ(data->FightMapName(), "");
}

TEST_F(ModeFightDataLoadTest, TowerBuffsScaleTheTowerTeamsStats) {
  // The tower reads its own team type. If it used the dungeon team from SetUp, hero 1001 in slot 2
  // would appear instead.
  Formation(TeamType::EndlessTower, {Hero(8, 1002)}, {{0, 8}});
  EndlessTower::EndlessTowerData tower;
  tower.EndlessTowerInfoData = std::make_shared<EndlessTower::EndlessTowerInfo>();
  tower.EndlessTowerInfoData->CurLevelData = std::make_shared<EndlessTower::EndlessTowerInfo::CurLevelInfo>();
  tower.EndlessTowerInfoData->CurLevelData->BattleId = 40;
  using B = EndlessTower::EndlessTowerBuffType;
  // Buffs are percentages on the hero's stats: life 1005 becomes 1105.5 and is cut to 1105, attack
  // 200 becomes 300, critical 1000 becomes 1250. The type 9 has no meaning here and its 90 changes
  // nothing, and defence stays at 100 for lack of a buff.
  tower.EndlessTowerBUffs = {{B::Life, 10}, {B::Attack, 50}, {B::Crit, 25}, {static_cast<B>(9), 90}};
  EndlessTowerFightDataLoad::FillFightData(*data, tower);
  EXPECT_THAT(Heroes(), ElementsAre("0:1002#1"));
  const ActorData& h = *data->heroes[0];
  EXPECT_EQ(h.maxLife, 1105);
  // Current life is raised along with the maximum, so the hero starts unhurt.
  EXPECT_EQ(h.life, 1105);
  EXPECT_EQ(h.attack, 300);
  EXPECT_EQ(h.defence, 100);
  EXPECT_EQ(h.Critical, 1250);
  EXPECT_THAT(Areas(), ElementsAre("2 3 1:3002/1"));
  EXPECT_EQ(data->FightMapName(), "map007");

  // A level whose dungeon has no row: no actions.
  tower.EndlessTowerInfoData->CurLevelData->BattleId = 99;
  EndlessTowerFightDataLoad::FillFightData(*data, tower);
  // The list must be set though empty, as the dereference needs a value. The error names the
  // missing key.
  EXPECT_THAT(*data->dungeonActions, IsEmpty());
  EXPECT_THAT(AllErrors(), HasSubstr("key error 99"));
}

TEST_F(ModeFightDataLoadTest, GiantChallengeAddsItsStatesToEveryHero) {
  SuperGiantChallenge::SuperGiantChallengeData challenge;
  // Unlike the tower's records above, these nested ones exist as soon as the challenge is
  // constructed.
  challenge.GiantInfoData->Buffs = {601, 602};
  challenge.StartGiantInfoData->DungeonId = 40;
  SuperGiantDataLoad::FillFightData(*data, challenge);
  EXPECT_THAT(Heroes(), ElementsAre("2:1001#1"));
  // The hero brings no passives of its own in this fixture, so the list holds the challenge's
  // states alone, in their given order.
  EXPECT_THAT(*data->heroes[2]->passiveSkill, ElementsAre(601, 602));
  EXPECT_THAT(Areas(), ElementsAre("2 3 1:3002/1"));
  EXPECT_EQ(data->monsters.size(), 1u);
  EXPECT_EQ(data->FightMapName(), "map007");
}


// --- the survival battle ---------------------------------------------------------------------

gorun::protobuf::SurvivalS2CStartBattle SurvivalStart(int32_t dungeon, const std::vector<int32_t>& ids) {
  gorun::protobuf::SurvivalS2CStartBattle m;
  m.set_dungeon_id(dungeon);
  m.set_grid_id(14);
  for (size_t i = 0; i < ids.size(); ++i) {
    auto* c = m.add_a_cards();
    c->set_id(ids[i]);
    c->set_index(static_cast<int32_t>(100 + i));
    c->set_life(900);
    // Differs from life so that a test can see current and maximum life land in separate fields.
    c->set_cur_life(450);
    c->set_attack(70);
  }
  return m;
}

class SurvivalFightDataLoadTest : public ModeFightDataLoadTest {
 protected:
  void SetUp() override {
    ModeFightDataLoadTest::SetUp();
    // Records the card index of each reset instead of performing it.
    FightModeSlots::SurvivalResetCardPower() = [this](int32_t index) { resets.push_back(index); };
    loader = SurvivalTraining::SurvivalTrainingFightDataLoad::Instance();
  }
  void TearDown() override {
    // The recording closure points at this fixture, so the slot must get its former function back
    // before the fixture is destroyed.
    FightModeSlots::SurvivalResetCardPower() = saved;
    ModeFightDataLoadTest::TearDown();
  }
  // Runs the script parser alone. It prepares by hand the state that the parser works on, namely
  // the current data, the index counter and the two empty lists, so that no case inherits giants
  // or numbers from the one before. 3101 is the dungeon id that the error messages quote.
  std::vector<std::string> Parse(const std::string& script) {
    loader->curData = data;
    loader->mServerDataIndex = 0;
    data->monsters.clear();
    data->dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{};
    ClearLog();
    loader->ParseScriptFromDungeon(script, 3101);
    return Areas();
  }
  // Initialised when the fixture is constructed, which is before SetUp installs the recorder; read
  // any later, it would hold the recorder itself.
  std::function<void(int32_t)> saved = FightModeSlots::SurvivalResetCardPower();
  std::vector<int32_t> resets;
  SurvivalTraining::SurvivalTrainingFightDataLoad* loader = nullptr;
};

TEST_F(SurvivalFightDataLoadTest, StartMessageGivesSixHeroSlotsOneFightAreaAndTheMap) {
  data->mPlayerUUIDDict[1] = "stale";
  loader->FillFightData(*data, SurvivalStart(3101, {5, -1, 7}));
  // Stops the test if the size is wrong, since the slots are indexed directly below.
  ASSERT_EQ(data->heroes.size(), 6u);
  // Numbering starts at 0 in this mode, not at 1 as in the others. The empty place uses no number,
  // so the card in slot 2 gets 1, and it triggers no power reset either.
  EXPECT_THAT(Heroes(), ElementsAre("0:5#0", "2:7#1"));
  EXPECT_EQ(data->heroes[0]->life, 450);
  EXPECT_EQ(data->heroes[0]->maxLife, 900);
  EXPECT_THAT(resets, ElementsAre(100, 102));
  // The movie is skipped and the second fight area never read; the giants number on from the heroes.
  EXPECT_THAT(Areas(), ElementsAre("2 5 0:3001/2 3:3002/1"));
  ASSERT_EQ(data->monsters.size(), 2u);
  // The heroes hold 0 and 1 and the first giant starts at 3, so 2 goes unused. Its two parts
  // account for 3 and 4, which puts the second giant's head at 5.
  EXPECT_EQ(data->monsters[0]->bodys.at(GorunBody::HeadAndNeck)->serverIndex, 3);
  EXPECT_EQ(data->monsters[1]->bodys.at(GorunBody::HeadAndNeck)->serverIndex, 5);
  EXPECT_EQ(data->FightMapName(), "map007");
  EXPECT_THAT(data->mPlayerUUIDDict, IsEmpty());
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(SurvivalFightDataLoadTest, UnknownDungeonAndSurplusCardsKeepOnlyTheSixSlots) {
  data->SetFightMapName("old");
  // Dungeon 99 has no row, yet the heroes are still loaded. Cards 7 and 8 find no slot, are logged
  // and get no power reset, so the resets end at 105.
  loader->FillFightData(*data, SurvivalStart(99, {1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(data->heroes.size(), 6u);
  EXPECT_THAT(Heroes(), ElementsAre("0:1#0", "1:2#1", "2:3#2", "3:4#3", "4:5#4", "5:6#5"));
  EXPECT_THAT(resets, ElementsAre(100, 101, 102, 103, 104, 105));
  EXPECT_THAT(Areas(), IsEmpty());
  EXPECT_TRUE(data->monsters.empty());
  EXPECT_THAT(AllErrors(), HasSubstr("DungeonsID 99 is wrong!"));
  EXPECT_THAT(AllErrors(), HasSubstr("past the formation"));
}

TEST_F(SurvivalFightDataLoadTest, ScriptCases) {
  // One script with what it must leave behind. The monster count is separate from the areas
  // because a giant can be loaded without being placed in a slot.
  struct Case {
    std::string script;
    std::vector<std::string> areas;
    size_t monsters;
    std::string error;  // empty: none
  };
  // A trailing slot without a group is dropped silently. A call with too few parameters is logged
  // and the search goes on to the next fight area. Numbers that cannot be read are logged and
  // count as 0, so group z becomes a giant with no parts, "1:0/0". In the script with slots 9, 0
  // and 0, the first is out of range and the last is already taken; only 3002 is placed, but all
  // three giants are counted. Scripts listed twice check two messages from the same parse.
  const std::vector<Case> cases = {
      {"DAFightArea(2,5,0,3001,3)", {"2 5 0:3001/2"}, 1, ""},
      {"DAFightArea(2)", {}, 0, "Parse dungeon script failed at actionName DAFightArea: param num error."},
      {"DAFightArea(2);DAFightArea(4,1,2,3002)", {"4 1 2:3002/1"}, 1,
       "Parse dungeon script failed at actionName DAFightArea: param num error."},
      {"", {}, 0, "DungeonActionScript is NULL !3101"},
      {"DAFightArea(x,y,0,3001)", {"0 0 0:3001/2"}, 1, "FightAreaID Value is Error!3101"},
      {"DAFightArea(x,y,0,3001)", {"0 0 0:3001/2"}, 1, "monsterAreaID Value is Error!3101"},
      {"DAFightArea(1,1,9,3001,0,3002,0,3001)", {"1 1 0:3002/1"}, 3, "The monsterPosID 9 is illegal in the dungeon 3101"},
      {"DAFightArea(1,1,9,3001,0,3002,0,3001)", {"1 1 0:3002/1"}, 3, "The monsterPosID 0 is illegal in the dungeon 3101"},
      {"DAFightArea(1,1,q,3002,1,z)", {"1 1 0:3002/1 1:0/0"}, 2, "monsterGroupID Value is Error!3101"},
      {"DAStoryLineTrigger;Unknown(1,2)", {}, 0, ""},
  };
  for (const auto& c : cases) {
    // Adds the script to a failure message, since the checks below are shared by all cases.
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Parse(c.script), c.areas);
    EXPECT_EQ(data->monsters.size(), c.monsters);
    if (c.error.empty())
      EXPECT_THAT(Errors(), IsEmpty());
    else
      EXPECT_THAT(AllErrors(), HasSubstr(c.error));
  }
}

TEST_F(SurvivalFightDataLoadTest, ServerCardOverwritesTheGiantsHeadAndNeck) {
  gorun::protobuf::S_CardInfoForBattle card;
  card.set_id(2001);
  card.set_life(640);
  // Should have no effect: the giant's head takes 640 for both life values, unlike the heroes, who
  // start from their current life.
  card.set_cur_life(10);
  card.set_attack(55);
  card.set_level(9);
  int32_t counter = 0;
  auto giant = LoadActorData::GetGorunDataListByMonsterGroup(3001, counter);
  ASSERT_TRUE(giant);
  // Read before the call, to prove that the head keeps its place in the fight's numbering while
  // its ID and stats are replaced.
  const int32_t index = giant->bodys.at(GorunBody::HeadAndNeck)->serverIndex;
  SurvivalTraining::SurvivalTrainingFightDataLoad::ChangeGorunAttrByServerInfo(giant, card);
  const auto& head = *giant->bodys.at(GorunBody::HeadAndNeck);
  EXPECT_EQ(head.ID, 2001);
  EXPECT_EQ(head.life, 640);
  EXPECT_EQ(head.maxLife, 640);
  EXPECT_EQ(head.attack, 55);
  EXPECT_EQ(head.level, 9);
  EXPECT_EQ(head.serverIndex, index);
  // Comparing an optional with a vector fails when the optional is absent, so this requires a list
  // that is present and empty.
  EXPECT_EQ(head.itemSpecEquips, std::vector<int32_t>{});
  EXPECT_EQ(giant->bodys.at(GorunBody::LeftArm)->ID, 3102);

  // A giant without a head is left as it is; no head is added from the card.
  auto empty = std::make_shared<GorunData>(7);
  SurvivalTraining::SurvivalTrainingFightDataLoad::ChangeGorunAttrByServerInfo(empty, card);
  EXPECT_TRUE(empty->bodys.empty());
  // A null giant must be tolerated, and the test passes here simply by not crashing.
  SurvivalTraining::SurvivalTrainingFightDataLoad::ChangeGorunAttrByServerInfo(nullptr, card);
}

TEST_F(SurvivalFightDataLoadTest, AScriptPutsTheServerCardOnTheGiantsHeadAndNeck) {
  gorun::protobuf::S_CardInfoForBattle card;
  card.set_id(2001);
  card.set_life(640);
  card.set_attack(55);
  int32_t counter = 0;
  auto giant = LoadActorData::GetGorunDataListByMonsterGroup(3001, counter);
  ASSERT_TRUE(giant);
  engine::lua::Env env;
  // The bindings have to be in the environment before the chunk runs, since it looks up the loader
  // through the global yarv table.
  YarvXLuaGenConfig::Expose(env);
  // The giant and the card arrive as the chunk's arguments. The script changes the same giant that
  // C++ holds, so the checks below read the result without a return value. The second call covers
  // nil, which must pass as quietly as a null pointer does in C++.
  env.Load(R"(
      local giant, card = ...
      local L = yarv.SurvivalTraining.SurvivalTrainingFightDataLoad
      L.ChangeGorunAttrByServerInfo(giant, card)
      L.ChangeGorunAttrByServerInfo(nil, card)
  )", "survival-card").Call(giant, card);
  const auto& head = *giant->bodys.at(GorunBody::HeadAndNeck);
  EXPECT_EQ(head.ID, 2001);
  EXPECT_EQ(head.maxLife, 640);
  EXPECT_EQ(head.attack, 55);
  EXPECT_EQ(giant->bodys.at(GorunBody::LeftArm)->ID, 3102);
}

}  // namespace
}  // namespace yarv::testing
