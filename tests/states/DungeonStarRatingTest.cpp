// The star conditions of a dungeon: the cell text read into conditions, each condition tested on
// the fight record, and the star rating at the end of a fight as the dungeon state reaches it
// through its slots, on a small `dungeons` table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fight/DungeonFightRecord.h"
#include "frame/CoroutineTool.h"
#include "frame/Global.h"
#include "modes/ClientDungeonData.h"
#include "modes/DungeonExtendInfo.h"
#include "states/modes/DungeonStateSlots.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using Dungeon::StarCondition;

// "type(params)" per condition, joined by ";".
std::string Describe(const Dungeon::StarConditionList& list) {
  std::string out;
  for (const auto& c : list) {
    if (!out.empty()) out += ";";
    out += std::to_string(static_cast<int32_t>(c.Type())) + "(";
    // The separator is put in front of every parameter but the first, so FightMaxRound(20) reads
    // as 3(20) and three parameters as 4(1,3,2). No parameter and one empty parameter both print
    // as empty brackets, which is why that difference is tested on Params() directly.
    for (size_t i = 0; i < c.Params().size(); ++i) out += (i ? "," : "") + c.Params()[i];
    out += ")";
  }
  return out;
}

// The tests run the star rules against small script tables. The fight record, the current dungeon
// id and the condition list are shared state outside the fixture, so SetUp resets the record and
// the id, and the tests set what they need on top.
class DungeonStarRatingTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    // Row 40 has spaces around its second condition to exercise the trimming. Row 41 exists but
    // has an empty cell, which must behave differently from a row that is missing.
    AddScript("luasettings_dungeons",
              "return { [40] = { ID = 40, StarInfoConditions = 'FinishDungeon; NoDeath ;FightMaxRound(3)' },"
              " [41] = { ID = 41, StarInfoConditions = '' } }");
    // Survival dungeons have their own table. Id 50 is in this one alone, so conditions found for
    // it cannot come from the other table.
    AddScript("luasettings_stdungeons", "return { [50] = { ID = 50, StarInfoConditions = 'NoDeath;SkillLimit(2)' } }");
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    record = DungeonFightRecord::Instance();
    // The record is a singleton and may carry values from an earlier test.
    record->InitData();
    Global::curDungeonID = -1;
    ClearLog();
  }
  void TearDown() override {
    // The global outlives the fixture, so it is set back to no dungeon for whichever test runs
    // next.
    Global::curDungeonID = -1;
    XLuaTest::TearDown();
  }
  // A condition read from one text.
  static StarCondition One(const std::string& text) {
    const auto list = DungeonExtendInfo::ParseStarCondition(text);
    // EXPECT is used because ASSERT cannot return from a function with a result. The next line
    // therefore has to cope with an empty list, where front() would be undefined, and returns the
    // unknown type instead.
    EXPECT_EQ(list->size(), 1u) << text;
    return list->empty() ? StarCondition(Dungeon::StarConditionType::SCT_Unknown, {}) : list->front();
  }
  DungeonFightRecord* record = nullptr;
};

// The expected text lists the condition types by number, such as 0 for FinishDungeon and 3 for
// FightMaxRound. A cell with an unknown name gives an empty list even if its other conditions are
// valid: FinishDungeon;Teleport(1) loses FinishDungeon too. The name Unknown itself is accepted
// without an error but adds no condition.
TEST_F(DungeonStarRatingTest, CellsReadIntoConditionsInOrderAndAnUnknownNameInvalidatesTheCell) {
  struct Case {
    const char* cell;
    const char* conditions;
    bool error;
  };
  const Case cases[] = {
      {"", "", false},
      {"FinishDungeon;", "0()", false},
      {"FinishDungeon;FightMaxRound(20);QTEResultTypeNumLimit(1,3,2)", "0();3(20);4(1,3,2)", false},
      {" \"FightMaxRound( 20 )\" ; MultiKill(2)", "3(20);11(2)", false},
      {"NoDeath( )", "1()", false},  // one empty parameter
      {"NoDeath(", "1()", false},
      {";;Unknown;Count", "14()", false},  // empty pieces and the unknown member leave no gap
      {"FightMaxRound(5)(7)", "3(5)", false},
      {"FinishDungeon;finishdungeon;NoDeath", "", true},  // case counts
      {"FinishDungeon;Teleport(1)", "", true},
      {"FinishDungeon\t;NoDeath", "", true},  // only spaces are removed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    ClearLog();
    const auto list = DungeonExtendInfo::ParseStarCondition(c.cell);
    // An empty or rejected cell still gives a list, so callers get an empty list and not a null
    // pointer.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Describe(*list), c.conditions);
    EXPECT_EQ(!Errors().empty(), c.error);
  }
  // "NoDeath( )" keeps its empty parameter text.
  EXPECT_EQ(One("NoDeath( )").Params(), std::vector<std::string>{""});
  // Without brackets there is no parameter at all, as opposed to the one empty text above.
  EXPECT_TRUE(One("NoDeath").Params().empty());
}

// Each row starts from a fresh record, changes what matters and names the expected outcome. Rows
// that use none check what a condition gives before anything has happened in the fight: NoDeath
// holds, FinishDungeon does not.
TEST_F(DungeonStarRatingTest, EachConditionIsTestedOnTheFightRecord) {
  struct Case {
    const char* condition;
    std::function<void(DungeonFightRecord&)> fight;
    bool met;
  };
  const auto none = [](DungeonFightRecord&) {};
  // In QTEResultTypeNumLimit the first number picks the results: 0 takes runner and battle
  // together, 1 the runner, 2 the battle. A positive limit must be exceeded: with limit 2, three
  // results of type 3 meet it and two do not. A negative limit is an upper bound: with -1, no
  // matching result meets it and one already breaks it. The row with -2147483648 is there because
  // that value has no positive int32 counterpart.
  const Case cases[] = {
      {"FinishDungeon", none, false},
      {"FinishDungeon", [](auto& r) { r.FinishDungeon = true; }, true},
      {"NoDeath", none, true},
      {"NoDeath", [](auto& r) { r.IsSelfHeroDead = true; }, false},
      {"NoActiveSkills", [](auto& r) { r.IsActiveSkill = true; }, false},
      {"FightMaxRound(5)", [](auto& r) { r.FightRoundNum = 5; }, true},
      {"FightMaxRound(5)", [](auto& r) { r.FightRoundNum = 6; }, false},
      {"QTEResultTypeNumLimit(2,3,2)", [](auto& r) { r.QTEResultsInTheBattle = {3, 3, 3}; }, true},
      {"QTEResultTypeNumLimit(2,3,2)", [](auto& r) { r.QTEResultsInTheBattle = {3, 3}; }, false},
      {"QTEResultTypeNumLimit(0,3,2)", [](auto& r) { r.QTEResultsInParkour = {3, 3}; r.QTEResultsInTheBattle = {3}; }, true},
      {"QTEResultTypeNumLimit(1,3,2)", [](auto& r) { r.QTEResultsInParkour = {3, 3}; r.QTEResultsInTheBattle = {3}; }, false},
      {"QTEResultTypeNumLimit(0,0,-1)", none, true},
      {"QTEResultTypeNumLimit(0,0,-1)", [](auto& r) { r.QTEResultsInParkour = {0}; }, false},
      {"QTEResultTypeNumLimit(0,0,0)", none, false},  // a limit of 0 is never met
      {"QTEResultTypeNumLimit(3,3,-5)", none, true},  // another place counts nothing
      {"QTEResultTypeNumLimit(0,0,-2147483648)", none, true},
      {"AllQTEResultLimit(1,2)", [](auto& r) { r.QTEResultsInTheBattle = {3}; }, false},  // no runner results
      {"AllQTEResultLimit(1,2)", [](auto& r) { r.QTEResultsInParkour = {2, 3}; }, true},
      {"AllQTEResultLimit(0,2)", [](auto& r) { r.QTEResultsInParkour = {2, 3}; }, false},
      {"AllQTEResultLimit(0,2)", [](auto& r) { r.QTEResultsInParkour = {2}; r.QTEResultsInTheBattle = {3}; }, true},
      {"AllQTEResultLimit(3,0)", [](auto& r) { r.QTEResultsInParkour = {2}; r.QTEResultsInTheBattle = {3}; }, false},
      {"EvadeAllGorunAttack", [](auto& r) { r.FinishDungeon = true; }, false},
      {"Count", none, false},
      {"InstantKill", [](auto& r) { r.IsInstantKill = true; }, true},
      {"CompleteParkour", [](auto& r) { r.CompleteParkour = true; }, true},
      {"MultiKill(2)", [](auto& r) { r.MultiKill = 2; }, true},
      {"MultiKill(3)", [](auto& r) { r.MultiKill = 2; }, false},
      {"NoDkillDamage", [](auto& r) { r.NoDkillDamage = false; }, false},
      {"SkillLimit(1)", [](auto& r) { r.SkillLimit = 1; }, true},
      {"SkillLimit(1)", [](auto& r) { r.SkillLimit = 2; }, false},
      {"TargetTypeCardOnly(3,1)", none, false},  // no hero went in
      {"LifeRemainRate(50)", none, false},
  };
  auto* info = DungeonExtendInfo::Instance();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    // Without this reset a flag set by one row, such as IsSelfHeroDead, would decide later rows.
    record->InitData();
    c.fight(*record);
    EXPECT_EQ(info->isConditionFinished(One(c.condition)), c.met);
  }
}

// The texts cover a missing parameter, letters, trailing letters, a number beyond int32 and too
// few parameters. Each must count as not met and log exactly one error, so the log is cleared
// before each text.
TEST_F(DungeonStarRatingTest, BadParametersAreLoggedAndNotMet) {
  auto* info = DungeonExtendInfo::Instance();
  for (const char* condition : {"FightMaxRound", "FightMaxRound(x)", "FightMaxRound(5x)", "FightMaxRound(99999999999)",
                                "QTEResultTypeNumLimit(0,0)", "MultiKill()"}) {
    SCOPED_TRACE(condition);
    ClearLog();
    EXPECT_FALSE(info->isConditionFinished(One(condition)));
    EXPECT_EQ(Errors().size(), 1u);
  }
  // A leading plus sign is still a number. The fresh record has no more than three rounds, so the
  // condition is met.
  EXPECT_TRUE(info->isConditionFinished(One("FightMaxRound(+3)")));
}

// The rating sorts the list in place, while the mask it returns refers to the order in the cell.
// Both are checked after one fight because mixing up the two orders would give the wrong stars.
TEST_F(DungeonStarRatingTest, TheRatingMarksSortsAndStoresTheConditionsAndReturnsTheMaskInCellOrder) {
  auto& slots = DungeonStateSlots::Get();
  auto* cache = ClientDungeonData::Instance();
  // The id must be set before the conditions are initialised, since it selects the row to read.
  Global::curDungeonID = 40;
  slots.InitDungeonStarCondition();
  ASSERT_NE(DungeonExtendInfo::conditions, nullptr);
  ASSERT_EQ(Describe(*DungeonExtendInfo::conditions), "0();1();3(3)");

  // Finished, a hero lost, within the rounds: conditions 0 and 2 met.
  record->SignFinishDungeon();
  record->IsSelfHeroDead = true;
  record->FightRoundNum = 2;
  // Bit i stands for the condition at place i of the cell. Conditions 0 and 2 hold, so the mask is
  // 0b101. Counted after the sort it would have been 0b011.
  EXPECT_EQ(slots.SaveFightStarRating(), 0b101);
  EXPECT_EQ(cache->DungeonStarNum, 2);
  ASSERT_EQ(cache->DungeonStarConditionData, DungeonExtendInfo::conditions);  // the same list
  const auto& rated = *cache->DungeonStarConditionData;
  // Met conditions move to the front and keep their order, and NoDeath, which failed, goes last.
  EXPECT_EQ(Describe(rated), "0();3(3);1()");
  EXPECT_TRUE(rated[0].Finish());
  EXPECT_TRUE(rated[1].Finish());
  EXPECT_FALSE(rated[2].Finish());
  // The mask can be read back later by dungeon id.
  EXPECT_EQ(DungeonExtendInfo::Instance()->GetDungeonStarInfo(40), 0b101);

  // A lost fight keeps the bits of what held, but earns no star and marks nothing.
  slots.InitDungeonStarCondition();
  record->InitData();
  // After the reset no hero is dead and the round count is within 3, so bits 1 and 2 are set, but
  // the dungeon is not finished. The mask reports this, yet the star count stays 0 and no
  // condition is marked.
  EXPECT_EQ(slots.SaveFightStarRating(), 0b110);
  EXPECT_EQ(cache->DungeonStarNum, 0);
  for (const auto& c : *cache->DungeonStarConditionData) EXPECT_FALSE(c.Finish());
}

TEST_F(DungeonStarRatingTest, NoDungeonKeepsTheListAndAMissingRowOrEmptyCellRatesNothing) {
  auto& slots = DungeonStateSlots::Get();
  auto* cache = ClientDungeonData::Instance();
  // No list yet: nothing is counted or stored.
  EXPECT_EQ(slots.SaveFightStarRating(), 0);
  // A rating without a list must leave the cache untouched.
  EXPECT_EQ(cache->DungeonStarConditionData, nullptr);
  EXPECT_EQ(cache->DungeonStarNum, 0);

  Global::curDungeonID = 40;
  slots.InitDungeonStarCondition();
  // The shared pointer is kept so that the check compares identity: for the ids 0 and -1 the old
  // list has to stay in place, not be replaced by an equal one.
  const auto list = DungeonExtendInfo::conditions;
  for (int32_t none : {0, -1}) {
    Global::curDungeonID = none;
    slots.InitDungeonStarCondition();
    EXPECT_EQ(DungeonExtendInfo::conditions, list);
  }

  // Both ids replace the list of dungeon 40 with an empty one. Keeping the old list would rate the
  // new dungeon by another dungeon's conditions.
  for (int32_t id : {41, 99}) {
    SCOPED_TRACE(id);
    ClearLog();
    Global::curDungeonID = id;
    slots.InitDungeonStarCondition();
    ASSERT_NE(DungeonExtendInfo::conditions, nullptr);
    EXPECT_TRUE(DungeonExtendInfo::conditions->empty());
    EXPECT_EQ(Errors().empty(), id == 41);  // the missing row is the table's error
    // The fight is marked as finished so that a rating of 0 comes from the empty list and not from
    // a lost fight.
    record->SignFinishDungeon();
    EXPECT_EQ(slots.SaveFightStarRating(), 0);
    EXPECT_EQ(cache->DungeonStarNum, 0);
    // The finished flag is cleared again before the second id.
    record->InitData();
  }
}

TEST_F(DungeonStarRatingTest, SurvivalDungeonsReadTheirOwnTableAndAMissingRowGivesNoConditions) {
  auto* info = DungeonExtendInfo::Instance();
  Global::curDungeonID = 50;
  info->InitSTDungeonStarCondition();
  ASSERT_NE(DungeonExtendInfo::conditions, nullptr);
  // NoDeath;SkillLimit(2) from row 50 reads as types 1 and 13.
  EXPECT_EQ(Describe(*DungeonExtendInfo::conditions), "1();13(2)");
  Global::curDungeonID = 51;  // the survival table throws for a missing key
  info->InitSTDungeonStarCondition();
  ASSERT_NE(DungeonExtendInfo::conditions, nullptr);
  // The list of dungeon 50 must not survive the failed lookup, and the error raised by the table
  // ends up as a single log entry instead of leaving the call.
  EXPECT_TRUE(DungeonExtendInfo::conditions->empty());
  EXPECT_EQ(Errors().size(), 1u);
}

}  // namespace
}  // namespace yarv::testing
