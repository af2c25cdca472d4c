// The skill-script bridge with a test fightskillmanager, the skill registry, the chance checks and
// filters and target resolution driven from a script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fight/FightSingletons.h"
#include "fight/FightSkillManager.h"
#include "frame/CoroutineTool.h"
#include "tests/fight/FightBoard.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records what each entry point received: the array's length and each element's Lua type
// (integers and floats told apart).
constexpr const char* kSkillScript = R"(
local M = {}
local function kind(v)
  if math.type(v) then return math.type(v) end
  return type(v)
end
local function shape(args)
  local parts = { tostring(#args) }
  for i = 1, #args do parts[#parts + 1] = kind(args[i]) end
  return table.concat(parts, " ")
end
function M.CastSkill(args)
  M.castShape = shape(args)
  M.castKey = args[1]
  M.castSkill = args[2].SkillID
  M.castSource = args[2].source.index
  if args[1] == "boom" then error("bad skill") end
  return args[2].SkillID == 7
end
function M.OnQteResult(args)
  M.qteShape = shape(args)
  local t = args[5]
  local parts = {}
  for i = 1, #t do parts[#parts + 1] = kind(t[i]) .. ":" .. t[i] end
  M.qteTargets = table.concat(parts, " ")
  M.qteValues = table.concat({ args[1], args[2], args[3], args[4], args[6], args[7] }, " ")
end
return M
)";

// Runs FightSkillManager against the small recording script above instead of a real skill script.
// The script writes what it was handed into fields of its own module, and the tests read those
// fields back through Text, so both sides of the call are checked.
class FightSkillManagerTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    // LuaInit stores the module in a global of the same name, which is what the expressions given
    // to Text refer to. Both scripts have to be added before Host() opens.
    AddScript("LuaInit", "fightskillmanager = require('fightskillmanager')");
    AddScript("fightskillmanager", kSkillScript);
    ASSERT_TRUE(Host());
    CoroutineTool::Instance();
    FightStateManager::Instance()->CreateStateDict(0);
    // Drops whatever start-up logged, because the tests compare Errors() as a whole list.
    ClearLog();
  }
  // Evaluates one Lua expression and gives its first result as text; further results are dropped
  // and no result gives "". A field the script never set is expected to read as "" too, which is
  // how a test shows that a function did not run.
  std::string Text(const std::string& expr) {
    const auto r = Host()->DoString("return " + expr);
    return r.empty() ? "" : ToText(r.front());
  }
};

// Pins the argument layout the scripts index by position: two elements for a cast, seven for a QTE
// result. The shape string is the length followed by the type of each element, so "2 string
// userdata" is a key and the data object.
TEST_F(FightSkillManagerTest, EntryPointsReceiveArraysOfTheStatedShape) {
  auto* manager = FightSkillManager::Instance();
  FightBoard board;
  board.Hero(3, 0);
  auto data = std::make_shared<DataForCastSkill>();
  data->core = board.core;
  data->source = board.core->GetUnit(3);
  data->target = data->source;
  data->SkillID = 7;
  EXPECT_TRUE(manager->CastSkill("fire", data));
  EXPECT_EQ(Text("fightskillmanager.castShape"), "2 string userdata");
  EXPECT_EQ(Text("fightskillmanager.castKey .. ' ' .. fightskillmanager.castSkill .. ' ' .. fightskillmanager.castSource"),
            "fire 7 3");
  data->SkillID = 8;
  EXPECT_FALSE(manager->CastSkill("fire", data));  // the script's own answer

  // The target list arrives nested as the fifth element, which is why the script joins the other
  // six values separately. The kind prefix tells an integer 12 from a float 12.0, a difference a
  // script would see when it prints or formats the number.
  manager->OnQteResult("fire", 0, 7, 3, {12, 10, 11}, 2, 3);
  EXPECT_EQ(Text("fightskillmanager.qteShape"), "7 string integer integer integer table integer integer");
  EXPECT_EQ(Text("fightskillmanager.qteTargets"), "integer:12 integer:10 integer:11");
  EXPECT_EQ(Text("fightskillmanager.qteValues"), "fire 0 7 3 2 3");
  // Checked before the failing call below, so that the single error counted there can only come
  // from "boom".
  EXPECT_THAT(Errors(), IsEmpty());

  EXPECT_FALSE(manager->CastSkill("boom", data));  // a script error: logged, false
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_THAT(Errors()[0], HasSubstr("bad skill"));
}

// After Shutdown both entry points log one error naming the function, and CastSkill answers false.
// The empty shape fields at the end show that the script functions were not reached, as either
// would have written its shape first.
TEST_F(FightSkillManagerTest, WithoutBindingsNothingIsCalled) {
  auto* manager = FightSkillManager::Instance();
  manager->Shutdown();
  EXPECT_FALSE(manager->CastSkill("fire", std::make_shared<DataForCastSkill>()));
  manager->OnQteResult("fire", 0, 7, 3, {1}, 1, 0);
  EXPECT_THAT(Errors(), ElementsAre(HasSubstr("fightskillmanager.CastSkill is not bound"),
                                    HasSubstr("fightskillmanager.OnQteResult is not bound")));
  EXPECT_EQ(Text("fightskillmanager.castShape"), "");
  EXPECT_EQ(Text("fightskillmanager.qteShape"), "");
}

// A second registration under a taken key returns false, logs the key and leaves the first object
// in place; comparing the pointers proves it was not swapped.
TEST_F(FightSkillManagerTest, RegistryKeepsTheFirstSkillOfAKey) {
  auto* manager = FightSkillManager::Instance();
  auto first = std::make_shared<FightSkill>();
  EXPECT_TRUE(manager->RegisterSkillCall("fire", first));
  EXPECT_FALSE(manager->RegisterSkillCall("fire", std::make_shared<FightSkill>()));
  EXPECT_EQ(manager->dictSkills.at("fire"), first);
  EXPECT_EQ(manager->dictSkills.size(), 1u);
  EXPECT_THAT(Errors(), ElementsAre("repeat skill script of [fire]"));
  EXPECT_EQ(manager->Priority(), 0);
  EXPECT_FALSE(manager->EnableUpdate());
}

// A check succeeds when the draw is below the chance: 2999 against 3000 hits, 3000 against 3000
// misses, 0 against 0 misses and 9999 against 9999 misses.
TEST_F(FightSkillManagerTest, ChanceChecksDrawFromTheRegisteredEngine) {
  EXPECT_FALSE(FightCalculateUtility::IsAttackCritical(0, 10000));  // no engine: false
  FightBoard board;
  FightCoreManager::Instance()->Register(0, board.core);
  board.script = {2999, 3000, 0, 9999};
  EXPECT_TRUE(FightCalculateUtility::IsAttackCritical(0, 3000));
  EXPECT_FALSE(FightCalculateUtility::IsHealthCritical(0, 3000));
  EXPECT_FALSE(FightCalculateUtility::IsParry(0, 0));
  EXPECT_FALSE(FightCalculateUtility::IsParry(0, 9999));
  // Four checks, four draws: the check with a chance of 0 uses one up as well. Fight 5 has no
  // engine, so the check below fails even at 10000 and leaves the count at 4.
  EXPECT_EQ(board.draws, 4);
  EXPECT_FALSE(FightCalculateUtility::IsParry(5, 10000));
  EXPECT_EQ(board.draws, 4);
  FightCoreManager::Instance()->UnRegister(0, board.core);
}

// Drives the filters and FightSkill from Lua. Hero 2 has 10 life and hero 1 has 40, so sorting by
// life gives "2,1"; enemy 11 is dead, so it shows up under EnemyIncludedDead but not among the
// real targets.
TEST_F(FightSkillManagerTest, ScriptsBuildAndRunFiltersAndResolveTargets) {
  FightBoard board;
  board.Hero(1, 0, 40);
  board.Hero(2, 1, 10);
  board.Enemy(10, 0, 5, GorunBody::HeadAndNeck);
  board.Enemy(11, 1, 5, GorunBody::LeftArm);
  board.Kill(11);
  FightCoreManager::Instance()->Register(0, board.core);
  // Shared locals for each snippet: the module, the core of fight 0 and a helper that joins unit
  // indices with commas. Text puts "return" before its argument, so statements like these have to
  // sit inside a function that is called on the spot.
  const std::string prelude =
      "local F = yarv.FightModule; local core = yarv.FightModule.FightCoreManager.Instance():GetCore(0); "
      "local function ids(list) local t = {} for i = 1, #list do t[#t + 1] = list[i].index end return table.concat(t, ',') end; ";
  EXPECT_EQ(Text("(function() " + prelude + "return ids(core:GetSomeUnitsByFilter(F.IntendedTargetIndexFileterSameTeamAndSortByLife.New(1))) end)()"),
            "2,1");
  EXPECT_EQ(Text("(function() " + prelude + "return ids(core:GetSomeUnitsByFilter(F.EnemyIncludedDead.New())) end)()"), "10,11");
  EXPECT_EQ(Text("(function() " + prelude + "return core:GetOneUnitByFilter(F.PlayerPositionFilter.New({1})).index end)()"), "2");
  EXPECT_EQ(Text("(function() " + prelude + "return ids(core:GetSomeUnitsByMultiFilter(2, 0, '102:5000')) end)()"), "");
  EXPECT_EQ(Text("(function() " + prelude + "return tostring(F.WhoLived.New():IsMatchCondition(core, core:GetUnit(11))) end)()"),
            "false");
  // Enemy 11 has the same life as 10 before it is killed, so its absence from the result comes
  // from being dead and not from the sort; the limit of 3 leaves room for it.
  EXPECT_EQ(Text("(function() " + prelude +
                 "local d = F.DataForCastSkill.New(); d.core = core; d.source = core:GetUnit(1); d.target = core:GetUnit(10); "
                 "return ids(F.FightSkill.New():GetRealTargets(d, F.FightSkill.SelectType.HpLow, 2, 3)) end)()"),
            "10");
  EXPECT_THAT(Errors(), IsEmpty());
  FightCoreManager::Instance()->UnRegister(0, board.core);
}

}  // namespace
}  // namespace yarv::testing
