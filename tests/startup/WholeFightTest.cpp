// A whole dungeon fight on the sample data: the session, its client, the fight area's
// presentation with its stages and the timeline, to the result window; once with taps and once
// on auto fight alone, and twice with one seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/startup/WholeFight.h"
#include "fight/ActorData.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/FightData.h"
#include "fight/FightTypes.h"
#include "frame/Global.h"
#include "session/ClientPlayerData.h"
#include "tables/DungeonTables.h"
#include "tables/SkillTables.h"
#include "tests/startup/SampleGameFixture.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using Input = WholeFightOptions::Input;

class WholeFightTest : public SampleGameTest {
 protected:
  WholeFightRecord Play(Input input, int32_t seed = 7) {
    WholeFightOptions options;
    options.input = input;
    options.seed = seed;
    options.maxFrames = 20000;
    return RunWholeFight(E(), options);
  }
};

TEST_F(WholeFightTest, TapsAndAutoFightEachReachTheResultWindow) {
  for (Input input : {Input::Taps, Input::AutoFight}) {
    SCOPED_TRACE(input == Input::Taps ? "taps" : "auto fight");
    const WholeFightRecord r = Play(input);
    ASSERT_EQ(r.failure, "") << "after " << r.frames << " frames and " << r.actions.size() << " actions";
    EXPECT_EQ(r.resultWindow, r.result == "Win" ? "AccountUI" : "AccountLoseUI") << r.result;
    ASSERT_FALSE(r.actions.empty());
    EXPECT_EQ(r.actions.front(), "FPANewFight");
    EXPECT_TRUE(std::find_if(r.actions.begin(), r.actions.end(), [](const std::string& a) {
                  return a.starts_with("FPAFightResult ");
                }) != r.actions.end());
    // Each play of the prompting stage grades its prompt once: tapped in the perfect window, or
    // left to auto fight's own answer or the timeout.
    const auto prompts = std::count(r.stages.begin(), r.stages.end(), "stage_strike strike_qte");
    ASSERT_GT(prompts, 0);
    EXPECT_EQ(static_cast<long>(r.grades.size()), prompts);
    for (int32_t grade : r.grades) {
      if (input == Input::Taps)
        EXPECT_EQ(grade, static_cast<int32_t>(PerformanceType::Performance_Perfect));
      else
        EXPECT_TRUE(grade >= static_cast<int32_t>(PerformanceType::Performance_Bad) &&
                    grade <= static_cast<int32_t>(PerformanceType::Performance_Perfect))
            << grade;
    }
    EXPECT_FALSE(ClientPlayerData::Instance()->PlayerData()) << "the stand-in player stays for the run only";
  }
}

// Every unit's normal attack reaches a foe: the heroes' and both giants' (the roar over every hero,
// the undertow on one), each on its own stage, and the sample teams still win, tapped or not.
TEST_F(WholeFightTest, EveryUnitsNormalAttackPlaysOnItsStageAndTheSampleTeamsWin) {
  for (Input input : {Input::Taps, Input::AutoFight}) {
    SCOPED_TRACE(input == Input::Taps ? "taps" : "auto fight");
    if (input == Input::AutoFight) {
      TearDown();
      SetUp();
    }
    const WholeFightRecord r = Play(input);
    ASSERT_EQ(r.failure, "") << "after " << r.frames << " frames and " << r.actions.size() << " actions";
    EXPECT_EQ(r.result, "Win");
    EXPECT_EQ(r.resultWindow, "AccountUI");
    for (const char* cast : {"FPACastSkill unit 1 skill 101", "FPACastSkill unit 1 skill 102", "FPACastSkill unit 2 skill 121",
                             "FPACastSkill unit 3 skill 901", "FPACastSkill unit 4 skill 902"})
      EXPECT_NE(std::find(r.actions.begin(), r.actions.end(), cast), r.actions.end()) << cast;
    // The roar's first cast hits both heroes.
    const auto roar = std::find(r.actions.begin(), r.actions.end(), "FPACastSkill unit 3 skill 901");
    ASSERT_NE(roar, r.actions.end());
    int hits = 0;
    for (auto it = roar + 1; it != r.actions.end() && it->starts_with("  "); ++it)
      hits += it->starts_with("  FPAChangeAttribute unit 1 attribute 4 ") || it->starts_with("  FPAChangeAttribute unit 2 attribute 4 ");
    EXPECT_EQ(hits, 2);
    for (const char* stage : {"stage_strike strike_qte", "stage_burst burst01", "stage_palm strike01", "stage_roar roar01",
                              "stage_undertow strike01"})
      EXPECT_NE(std::find(r.stages.begin(), r.stages.end(), stage), r.stages.end()) << stage;
    EXPECT_FALSE(ErrorContains("Load Stage FAILED"));
  }
}

TEST_F(WholeFightTest, OneSeedGivesOneActionStreamAndOneStageChoice) {
  const WholeFightRecord first = Play(Input::AutoFight, 11);
  // The second run in a fresh client and engine.
  TearDown();
  SetUp();
  const WholeFightRecord second = Play(Input::AutoFight, 11);
  ASSERT_EQ(first.failure, "");
  ASSERT_EQ(second.failure, "");
  EXPECT_EQ(first.actions, second.actions);
  EXPECT_EQ(first.stages, second.stages);
  EXPECT_FALSE(first.grades.empty());
  EXPECT_EQ(first.grades, second.grades);
}

// Heroes without a castable skill (a server record that carries no skills, ids that no skills row
// has, no power skill) pass each action they cannot cast with a logged error, and the fight still
// ends, tapped or on auto fight; a hero without a power skill still makes its normal attacks.
TEST_F(WholeFightTest, HeroesWithoutACastableSkillPassTheirActionsAndTheFightEnds) {
  struct Case {
    const char* name;
    std::optional<int32_t> normalAttack;  // empty: the dungeon's own
    int32_t powerSkill;
  };
  const Case cases[] = {{"a record without skills", 0, 0}, {"unknown skill ids", 999001, 999002}, {"no power skill", {}, 0}};
  bool fresh = true;
  for (const Case& c : cases) {
    for (Input input : {Input::Taps, Input::AutoFight}) {
      SCOPED_TRACE(std::string(c.name) + (input == Input::Taps ? ", taps" : ", auto fight"));
      if (!fresh) {
        TearDown();
        SetUp();
      }
      fresh = false;
      WholeFightOptions options;
      options.input = input;
      options.seed = 7;
      options.maxFrames = 20000;
      Global::curDungeonID = 1103;
      options.fill = [&](FightData& data) {
        const auto row = DataBase::dungeons::Instance()->GetData(1103);
        ASSERT_TRUE(row);
        DungeonFightDataLoad::Instance()->FillFightData(data, *row);
        for (const auto& hero : data.heroes) {
          if (!hero) continue;
          hero->normalAttack = c.normalAttack.value_or(hero->normalAttack);
          hero->powerSkill = c.powerSkill;
          hero->passiveSkill = std::vector<int32_t>{};
        }
      };
      const WholeFightRecord r = RunWholeFight(E(), options);
      ASSERT_EQ(r.failure, "") << "after " << r.frames << " frames and " << r.actions.size() << " actions";
      // The engine's errors (the first fight of a process also logs the slots it finds empty).
      std::vector<std::string> passes;
      for (const auto& e : Errors())
        if (e.starts_with("FightCore")) passes.push_back(e);
      EXPECT_FALSE(passes.empty());
      for (const auto& e : passes)
        EXPECT_THAT(e, ::testing::MatchesRegex("FightCore cast: no skills row [0-9]+ for unit [12]; its action is passed"));
      const auto casts = [&](const std::string& cast) {
        return std::count(r.actions.begin(), r.actions.end(), cast);
      };
      if (c.normalAttack) {
        EXPECT_EQ(r.result, "Faild");
        EXPECT_EQ(std::count_if(r.actions.begin(), r.actions.end(),
                                [](const std::string& a) {
                                  return a.starts_with("FPACastSkill unit 1 ") || a.starts_with("FPACastSkill unit 2 ");
                                }),
                  0);
      } else {
        EXPECT_GT(casts("FPACastSkill unit 1 skill 101"), 1) << "the normal attack after its power bar filled";
      }
    }
  }
}

// Heroes whose every skill script fails (a row that names a module no script provides) pass each
// action they cannot cast, logged once per skill, and the fight still ends, tapped or on auto.
TEST_F(WholeFightTest, HeroesWhoseSkillScriptsFailPassTheirActionsAndTheFightEnds) {
  bool fresh = true;
  for (Input input : {Input::Taps, Input::AutoFight}) {
    SCOPED_TRACE(input == Input::Taps ? "taps" : "auto fight");
    if (!fresh) {
      TearDown();
      SetUp();
    }
    fresh = false;
    WholeFightOptions options;
    options.input = input;
    options.seed = 7;
    options.maxFrames = 20000;
    Global::curDungeonID = 1103;
    std::set<int32_t> broken;
    std::map<int32_t, std::string> scripts;  // the rows' own, put back after the fight
    options.fill = [&](FightData& data) {
      const auto row = DataBase::dungeons::Instance()->GetData(1103);
      ASSERT_TRUE(row);
      DungeonFightDataLoad::Instance()->FillFightData(data, *row);
      for (const auto& hero : data.heroes) {
        if (!hero) continue;
        hero->passiveSkill = std::vector<int32_t>{};
        for (int32_t id : {hero->normalAttack, hero->powerSkill}) {
          const auto skill = DataBase::skills::Instance()->GetData(id);
          ASSERT_TRUE(skill) << id;
          scripts.emplace(id, skill->LuaScript);
          skill->LuaScript = "skills/NoSuchSkill";
          broken.insert(id);
        }
      }
    };
    const WholeFightRecord r = RunWholeFight(E(), options);
    for (const auto& [id, script] : scripts) DataBase::skills::Instance()->GetData(id)->LuaScript = script;
    ASSERT_EQ(r.failure, "") << "after " << r.frames << " frames and " << r.actions.size() << " actions";
    EXPECT_EQ(r.result, "Faild");
    ASSERT_FALSE(broken.empty());
    std::map<int32_t, int> logged;
    for (const auto& e : Errors()) {
      std::smatch m;
      static const std::regex kPass(R"(FightCore cast: the script "skills/NoSuchSkill" of skill (\d+) failed for unit [12]; )"
                                    R"(its action is passed \(logged once per skill\))");
      if (std::regex_match(e, m, kPass)) ++logged[std::stoi(m[1].str())];
    }
    for (int32_t id : broken) {
      // A power skill is only cast once its bar has filled, which a fight without casts may never see.
      if (logged.count(id)) EXPECT_EQ(logged[id], 1) << "skill " << id;
    }
    EXPECT_FALSE(logged.empty());
    EXPECT_EQ(std::count_if(r.actions.begin(), r.actions.end(),
                            [](const std::string& a) {
                              return a.starts_with("FPACastSkill unit 1 ") || a.starts_with("FPACastSkill unit 2 ");
                            }),
              0)
        << "a failed cast without changes leaves no action";
  }
}

}  // namespace
}  // namespace yarv::testing
