// The dungeon action-script parser and the story dungeon's fight data: a small cards table with
// three monster groups (one naming a body part twice), the fixed-team and formation heroes, and
// the support heroes merged into the last fight area.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/DungeonFightDataLoad.h"
#include "fight/FightActorLoad.h"
#include "fight/FightData.h"
#include "frame/CoroutineTool.h"
#include "frame/Global.h"
#include "heroes/Item.h"
#include "heroes/TeamLocalData.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One line per action: kind and values; a fight area lists its filled slots as slot:group/parts.
std::string Describe(const Dungeon::Action& a) {
  // The casts are tried in turn and the first that fits names the action. A kind not listed here
  // comes out as "?", which fails the comparison in the test instead of passing unnoticed.
  if (auto* m = dynamic_cast<const Dungeon::DAMovie*>(&a)) return "movie " + m->MoviePath;
  if (auto* p = dynamic_cast<const Dungeon::DAParkour*>(&a)) return "parkour " + p->ParkourPath;
  if (auto* t = dynamic_cast<const Dungeon::DATimeLineStage*>(&a))
    return "stage " + t->BattleType + (t->IsSpecStage ? " special" : "");
  if (dynamic_cast<const Dungeon::DAStoryLineTrigger*>(&a)) return "story";
  // The number after # is the actor's server index, so comparing the text also checks the
  // numbering.
  if (auto* s = dynamic_cast<const Dungeon::DASupport*>(&a)) {
    const auto& i = *s->SupportActorInfo;
    return "support " + std::to_string(i.TargetActorData->ID) + " round " + std::to_string(i.Round) + " pos " +
           std::to_string(i.PosIndex) + " #" + std::to_string(i.TargetActorData->serverIndex);
  }
  if (auto* f = dynamic_cast<const Dungeon::DAFightArea*>(&a)) {
    // For example "area 1 2 deep 0:3001/2" is area 1 with monster area 2, the deep flag set, and
    // group 3001 with two body parts in slot 0.
    std::string d = "area " + std::to_string(f->mAreaID) + " " + std::to_string(f->mMonsterAreaID) +
                    (f->mDeepClearFightArea ? " deep" : "");
    // Empty slots are null and are skipped. The slot printed is the entry's own MonsterPosID, not
    // its place in the vector; the place is checked by a separate test.
    for (const auto& info : f->mMonsterInfos)
      if (info)
        d += " " + std::to_string(info->MonsterPosID) + ":" + std::to_string(info->Monster->GroupID) + "/" +
             std::to_string(info->Monster->bodys.size());
    return d;
  }
  return "?";
}

class DungeonFightDataLoadTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    // Group 3001 has two rows with different body parts, 3002 has one row, and 3003 has two rows
    // that both name part 0, which is the faulty group. Row 1001 is the one hero, and ids such as
    // 9999 and 5555 are left out on purpose by the tests that use them.
    AddScript("luasettings_cards",
              "return { [1001] = { ID = 1001, Life = 900, Attack = 90, AttackSkill = 1, PowerSkill = 2, PassiveState = 7 },"
              " [3101] = { ID = 3101, Group = 3001, BodyParts = 0, Life = 500, PassiveState = -1 },"
              " [3102] = { ID = 3102, Group = 3001, BodyParts = 1, Life = 300, PassiveState = -1 },"
              " [3201] = { ID = 3201, Group = 3002, BodyParts = 0, Life = 800, PassiveState = -1 },"
              " [3301] = { ID = 3301, Group = 3003, BodyParts = 0, PassiveState = -1 },"
              " [3302] = { ID = 3302, Group = 3003, BodyParts = 0, PassiveState = -1 } }");
    // The formation test reads its hero's attack and power skill through this table: type 0
    // becomes the normal attack and type 2 the power skill.
    AddScript("luasettings_skills", "return { [1] = { ID = 1, SkillType = 0 }, [2] = { ID = 2, SkillType = 2 } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    // The loader is a shared instance and the dungeon id is a global, so both keep values from an
    // earlier test. They are reset here because the tests compare exact server indexes and ids.
    loader = DungeonFightDataLoad::Instance();
    loader->mServerDataIndex = 0;
    Global::curDungeonID = -1;
    // Drops what the setup itself logged, so that the error counts in the tests cover just their
    // own calls.
    ClearLog();
  }
  void TearDown() override {
    // The sources hold functions that keep a test's card and position lists alive. Clearing them
    // stops the next test from reading this one's team.
    TeamLocalData::TeamSources() = {};
    Global::curDungeonID = -1;
    XLuaTest::TearDown();
  }
  // The dungeon id is fixed at 7, which is why the expected error texts name dungeon 7.
  std::vector<std::string> Parse(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& a : loader->ParseScriptFromDungeon(7, text)) out.push_back(Describe(*a));
    return out;
  }
  // Joins the messages so that an expected text can be searched for without caring which entry
  // holds it.
  std::string AllErrors() {
    std::string all;
    for (const auto& e : Errors()) all += e + "\n";
    return all;
  }
  DungeonFightDataLoad* loader = nullptr;
};

TEST_F(DungeonFightDataLoadTest, ScriptsNameTheFightDataAndFillOne) {
  EXPECT_EQ(Host()->DoString("return type(yarv.FightData)").at(0).Get<std::string>(), "table");
  auto* data = E().CreateObject("fightData")->AddComponent<FightData>();
  // The script gets a reference to the same component, so what it assigns can be read back through
  // the C++ getter.
  Host()->Env()->Global().Set("data", Value(engine::Ref<FightData>(data)));
  Host()->DoString("data.FightMapName = 'map002'");
  EXPECT_EQ(data->FightMapName(), "map002");
}

TEST_F(DungeonFightDataLoadTest, ScriptsParseIntoActionsOrEndAtTheFirstBadEntry) {
  const std::string paramError = "Parse dungeon 7 script failed at actionName ";
  struct Case {
    const char* script;
    std::vector<std::string> actions;
    // Parts of the messages expected. Their number must match the number of logged errors exactly,
    // so an extra message fails the case too.
    std::vector<std::string> errors;
  };
  // Faults come in two weights. A bad slot, an unknown group or an unknown support card costs just
  // that piece: slots 6 and -1 are out of range and the second 0 is taken, yet 0 and 5 are still
  // filled. A wrong parameter list or an unknown action ends the parse, keeping what came before:
  // "movie m" stays and "movie n" is lost. SummonInfo also ends it, but without an error, so the
  // DAJump behind it is not reported.
  const std::vector<Case> cases = {
      {"DAFightArea(1,2,DeepClearFightArea,0,3001,4,3002)", {"area 1 2 deep 0:3001/2 4:3002/1"}, {}},
      {"DAFightArea(1,2,0,3001,6,3002,0,3002,-1,3002,5,3002)",
       {"area 1 2 0:3001/2 5:3002/1"},
       {"The monsterPosID 6 is illegal in the dungeon 7", "The monsterPosID 0 is illegal in the dungeon 7",
        "The monsterPosID -1 is illegal in the dungeon 7"}},
      {"DAFightArea(3,4,2,4040,1,3003)", {"area 3 4 1:3003/1"}, {"monster group 4040 of the dungeon 7 has no rows", "body part 0 twice"}},
      {" DAMovie(\"movies/intro\") ; DAParkour(p1);DATimeLineStage(s1);DATimeLineStage(s2,1);DATimeLineStage(s3,);"
       "DAStoryLineTrigger;;",
       {"movie movies/intro", "parkour p1", "stage s1", "stage s2 special", "stage s3", "story"},
       {}},
      {"DASupport(1001,2,3);DAMovie(m);SummonInfo(1,2);DAJump(1);DAMovie(n)", {"support 1001 round 2 pos 3 #1", "movie m"}, {}},
      {"DAMovie(m);DAJump(1);DAMovie(n)", {"movie m"}, {paramError + "DAJump: param num error."}},
      {"DAMovie(m);DASupport(1001,2);DAMovie(n)", {"movie m"}, {paramError + "DASupport: param num error."}},
      {"DAMovie();DAMovie(n)", {}, {paramError + "DAMovie: param num error."}},
      {"DAMovie(m);DAFightArea(1,x,0,3001)", {"movie m"}, {paramError + "DAFightArea: param num error."}},
      {"DAFightArea(1,2,0,3001,4)", {}, {paramError + "DAFightArea: param num error."}},
      {"DAFightArea(1,2,0,3.5)", {}, {paramError + "DAFightArea: param num error."}},
      {"DASupport(5555,1,1);DAMovie(m)", {"movie m"}, {"support card 5555 of the dungeon 7 has no cards row"}},
      {"", {}, {"DungeonActionScript is NULL!"}},
  };
  for (const auto& c : cases) {
    // The support case expects index #1, so the numbering has to start over for every script.
    loader->mServerDataIndex = 0;
    ClearLog();
    EXPECT_EQ(Parse(c.script), c.actions) << c.script;
    EXPECT_EQ(Errors().size(), c.errors.size()) << c.script << "\n" << AllErrors();
    for (const auto& e : c.errors) EXPECT_THAT(AllErrors(), HasSubstr(e)) << c.script;
  }
}

TEST_F(DungeonFightDataLoadTest, FightAreasHaveOneEntryPerSlotAndNumberTheirGiantsOn) {
  // Starting at 1000 shows that numbering goes on from the current value: the first part gets
  // 1001.
  loader->mServerDataIndex = 1000;
  const auto actions = loader->ParseScriptFromDungeon(7, "DAFightArea(1,2,4,3002,0,3001)");
  ASSERT_EQ(actions.size(), 1u);
  const auto area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(actions[0]);
  ASSERT_TRUE(area);
  // The list has six entries whatever the script fills, and a group sits at the place its slot
  // names. Here that is 4 and 0, with null in the other four.
  ASSERT_EQ(area->mMonsterInfos.size(), 6u);
  for (size_t i : {1u, 2u, 3u, 5u}) EXPECT_EQ(area->mMonsterInfos[i], nullptr) << i;
  // Script order numbers the parts: group 3002 first, then both parts of 3001 in row order.
  EXPECT_EQ(area->mMonsterInfos[4]->Monster->bodys.at(GorunBody::HeadAndNeck)->serverIndex, 1001);
  const auto& giant = *area->mMonsterInfos[0]->Monster;
  EXPECT_EQ(giant.bodys.at(GorunBody::HeadAndNeck)->serverIndex, 1002);
  EXPECT_EQ(giant.bodys.at(GorunBody::LeftArm)->serverIndex, 1003);
  EXPECT_EQ(giant.bodys.at(GorunBody::HeadAndNeck)->life, 500);
  // The counter holds the last index given, not the next free one: three parts after 1000 make
  // 1003.
  EXPECT_EQ(loader->mServerDataIndex, 1003);
  EXPECT_TRUE(area->mSupportActors.empty());
}

TEST_F(DungeonFightDataLoadTest, FixedTeamHeroesThenActionsWithSupportMergedIntoTheLastArea) {
  DataBase::dungeons_LocalDataTable row;
  row.ID = 12;
  row.IsCustom = 1;
  // "x" is no number and takes no slot. 9999 takes slot 1 but has no row, so the slot stays empty.
  // Of the five 1001 after it, four fill slots 2 to 5 and the last one finds no room and is
  // logged.
  row.HeroesID = "1001;x;9999;1001;1001;1001;1001;1001";
  row.ActionScripts = "DASupport(1001,2,3);DAFightArea(1,2,0,3001);DAStoryLineTrigger;DAFightArea(3,4,1,3002)";
  auto* data = E().CreateObject("fightData")->AddComponent<FightData>();
  // Leftovers from an earlier fill. The checks below expect them gone, so filling must replace the
  // old data instead of adding to it.
  data->mPlayerUUIDDict[0] = "stale";
  data->monsters.push_back(std::make_shared<GorunData>());
  loader->FillFightData(*data, row);

  // Parsed ids take the slots in order; an id without a row leaves its slot empty.
  ASSERT_EQ(data->heroes.size(), 6u);
  std::vector<int32_t> indexes;
  for (const auto& h : data->heroes) indexes.push_back(h ? h->serverIndex : -1);
  // The empty slot uses up no number: the hero in slot 2 gets 2, not 3.
  EXPECT_THAT(indexes, ElementsAre(1, -1, 2, 3, 4, 5));
  EXPECT_EQ(data->heroes[0]->normalAttack, 1);
  // Comes from PassiveState = 7 in the hero's cards row, as normalAttack comes from its
  // AttackSkill.
  EXPECT_THAT(*data->heroes[0]->passiveSkill, ElementsAre(7));
  EXPECT_THAT(AllErrors(), HasSubstr("fixed hero 9999 of the dungeon 12 has no cards row"));
  EXPECT_THAT(AllErrors(), HasSubstr("more fixed heroes than the formation holds"));

  std::vector<std::string> actions;
  for (const auto& a : *data->dungeonActions) actions.push_back(Describe(*a));
  // The five heroes took 1 to 5, so the support actor gets 6. It is numbered while the script is
  // parsed, after the heroes. Its action stays in the list although the actor is also merged into
  // an area.
  EXPECT_THAT(actions, ElementsAre("support 1001 round 2 pos 3 #6", "area 1 2 0:3001/2", "story", "area 3 4 1:3002/1"));
  std::vector<int32_t> groups;
  for (const auto& g : data->monsters) groups.push_back(g->GroupID);
  EXPECT_THAT(groups, ElementsAre(3001, 3002));
  const auto first = std::dynamic_pointer_cast<Dungeon::DAFightArea>((*data->dungeonActions)[1]);
  const auto last = std::dynamic_pointer_cast<Dungeon::DAFightArea>((*data->dungeonActions)[3]);
  // The support entry stands before both areas in the script, yet the first area gets nothing and
  // the last one gets it.
  EXPECT_TRUE(first->mSupportActors.empty());
  ASSERT_EQ(last->mSupportActors.size(), 1u);
  EXPECT_EQ(last->mSupportActors[0]->Round, 2);
  EXPECT_THAT(data->mPlayerUUIDDict, IsEmpty());
  // SetUp left the id at -1, and the fill turns that into 0.
  EXPECT_EQ(Global::curDungeonID, 0);

  // A current dungeon stays; a second fill numbers from 1 again.
  Global::curDungeonID = 12;
  loader->FillFightData(*data, row);
  EXPECT_EQ(Global::curDungeonID, 12);
  EXPECT_EQ(data->heroes[0]->serverIndex, 1);
  // Still two groups after the second fill, so the monsters were not added on top of the first
  // ones.
  EXPECT_EQ(data->monsters.size(), 2u);
}

TEST_F(DungeonFightDataLoadTest, FormationHeroesKeepTheirSlotsAndTheirHeroValues) {
  // The current life is set to 1 and the final one to a large number, so taking the wrong field
  // would show at once in the life checks.
  auto hero = [](int32_t index, int32_t id, int32_t life) {
    auto c = std::make_shared<Card>();
    c->Index = index;
    c->ID = id;
    c->Level = 4;
    c->FinalAttributes.Life = life;
    c->FinalAttributes.Attack = 70;
    c->Life = 1;  // the current life is not the fighter's
    c->Skills = {1, 2, -1};
    c->ExtraSkills = {40};
    return c;
  };
  auto cards = std::make_shared<TeamLocalData::CardList>(TeamLocalData::CardList{hero(7, 1001, 5000), hero(9, 1002, 3000)});
  // One special and one normal item are worn by the first hero. Just the special one, 2601, may
  // show up in the fighter's list.
  auto special = std::make_shared<Item>();
  special->ID = 2601;
  special->ItemType = Item::Type::IMT_SpecialEquip;
  auto plain = std::make_shared<Item>();
  plain->ID = 1601;
  plain->ItemType = Item::Type::IMT_NormalEquip;
  (*cards)[0]->Equipments[0].item = plain;
  (*cards)[0]->Equipments[1].item = special;
  // Each pair is a slot and a hero's Index, not its ID: {4, 7} puts the hero with Index 7, ID
  // 1001, into slot 4, and {0, 9} puts ID 1002 into slot 0.
  auto pos = std::make_shared<TeamLocalData::PosList>(TeamLocalData::PosList{{4, 7}, {0, 9}});
  TeamLocalData::TeamSources().cards[TeamType::DungeonTeam] = [cards] { return cards; };
  TeamLocalData::TeamSources().pos[TeamType::DungeonTeam] = [pos] { return pos; };

  DataBase::dungeons_LocalDataTable row;
  row.ID = 13;
  row.ActionScripts = "DAFightArea(1,1,2,3002)";
  auto* data = E().CreateObject("fightData")->AddComponent<FightData>();
  loader->FillFightData(*data, row);

  ASSERT_EQ(data->heroes.size(), 6u);
  std::vector<int32_t> ids;
  for (const auto& h : data->heroes) ids.push_back(h ? h->ID : -1);
  // 1002 has no row in the cards table and still fills its slot, because formation heroes take
  // their values from the hero model.
  EXPECT_THAT(ids, ElementsAre(1002, -1, -1, -1, 1001, -1));
  const ActorData& a = *data->heroes[4];
  EXPECT_EQ(data->heroes[0]->serverIndex, 1);
  // Heroes are numbered by slot, not by their order in the position list. Slot 4 is listed first,
  // but slot 0 gets 1 and slot 4 gets 2, and the monster follows with 3.
  EXPECT_EQ(a.serverIndex, 2);
  EXPECT_EQ(a.life, 5000);
  EXPECT_EQ(a.maxLife, 5000);
  EXPECT_EQ(a.attack, 70);
  EXPECT_EQ(a.level, 4);
  // The skills {1, 2, -1} are sorted by their SkillType, and the -1 entry leaves both results
  // untouched.
  EXPECT_EQ(a.normalAttack, 1);
  EXPECT_EQ(a.powerSkill, 2);
  EXPECT_THAT(*a.itemSpecEquips, ElementsAre(2601));
  EXPECT_THAT(*a.SpecEquipSkills, ElementsAre(40));
  EXPECT_EQ(data->monsters.at(0)->bodys.at(GorunBody::HeadAndNeck)->serverIndex, 3);
}

}  // namespace
}  // namespace yarv::testing
