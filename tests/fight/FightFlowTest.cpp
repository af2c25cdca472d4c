// The engine's fight flow with the sample skill and state scripts: a headless fight from its start
// to its result, the order of its actions, deaths, the turn hand-over and determinism by seed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fight/DungeonFightRecord.h"
#include "fight/FightCore.h"
#include "fight/FightModeSlots.h"
#include "fight/FightSkill.h"
#include "fight/FightSkillManager.h"
#include "fight/FightStateManager.h"
#include "frame/CoroutineTool.h"
#include "tables/HeroTables.h"
#include "tables/SkillTables.h"
#include "tests/fight/FightPlay.h"
#include "tests/fight/FightSessionFixture.h"
#include "tests/frame/XLuaTest.h"
#include "tests/tables/SampleModules.h"

namespace yarv::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

class FightFlowTest : public FightSessionTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddSampleScripts();
    ExtraScripts();
    ASSERT_TRUE(Host());
    StartFightManagers();
    ClearLog();
  }
  virtual void ExtraScripts() {}

  // A new registered engine of `seed` with the sample teams.
  std::shared_ptr<FightCore> NewFight(int32_t seed) {
    if (core) {
      core->ClearFightData();
      FightCoreManager::Instance()->UnRegister(0, core);
    }
    core = std::make_shared<FightCore>(seed);
    FightCoreManager::Instance()->Register(0, core);
    DungeonFightRecord::Instance()->InitData();
    core->InitByData(SampleHeroes(), SampleArea(), std::nullopt, 30, -1, -1);
    return core;
  }
  void TearDown() override {
    if (core) FightCoreManager::Instance()->UnRegister(0, core);
    core.reset();
    XLuaTest::TearDown();
  }

  std::shared_ptr<FightCore> core;
};

// The giant of card 2001 roars over all three heroes every round (its normal attack reaches every
// foe): 310, 330 and 290 of their 1200, 900 and 1400 life, so that without heals the heroes fall in
// rounds 3 to 5, while they deal at most about 650 a round to the giants' 2800 life: the giants win.
TEST_F(FightFlowTest, SampleFightPlaysFromItsStartToTheGiantsWin) {
  NewFight(7);
  // The opening action carries copies of both teams.
  auto first = core->DequeuePerformanceAction();
  auto newFight = std::dynamic_pointer_cast<FPANewFight>(first);
  ASSERT_TRUE(newFight);
  ASSERT_EQ(newFight->player.size(), 3u);
  ASSERT_EQ(newFight->enemy.size(), 2u);
  EXPECT_NE(newFight->player[0], core->teamPlayer[0]);
  EXPECT_EQ(newFight->player[0]->index, 1);
  EXPECT_EQ(newFight->enemy[1]->index, 20);
  EXPECT_EQ(core->Round(), 1);

  const std::vector<std::string> stream = PlayFight(*core);
  ASSERT_FALSE(stream.empty());
  EXPECT_EQ(core->GetFightResult(), FightResult::Faild);
  EXPECT_EQ(stream.back(), "FPAFightResult -1");
  EXPECT_THAT(Errors(), IsEmpty());

  // The turn goes to the heroes' owner before anything else is played.
  EXPECT_TRUE(StartsWith(stream.front(), "FPANewPlayerRound"));
  // Every hero leaves, the last one right before the result (its leave ends the fight); the
  // roaring giant's head stays.
  std::vector<std::string> leaves;
  for (const auto& s : stream)
    if (StartsWith(s, "FPAActorLeave")) leaves.push_back(s);
  EXPECT_THAT(leaves, ::testing::IsSupersetOf({"FPAActorLeave 1", "FPAActorLeave 2", "FPAActorLeave 3"}));
  EXPECT_THAT(leaves, ::testing::Not(::testing::Contains("FPAActorLeave 10")));
  EXPECT_TRUE(core->IsLived(10));
  const auto resultAt = std::find(stream.begin(), stream.end(), "FPAFightResult -1");
  const auto lastLeave = std::find_if(std::make_reverse_iterator(resultAt), stream.rend(),
                                      [](const std::string& s) { return StartsWith(s, "FPAActorLeave"); });
  ASSERT_NE(lastLeave, stream.rend());
  EXPECT_TRUE(*lastLeave == "FPAActorLeave 1" || *lastLeave == "FPAActorLeave 2" || *lastLeave == "FPAActorLeave 3")
      << *lastLeave;
  // The roar reached each hero in every round it was cast.
  int roars = 0;
  for (size_t i = 0; i < stream.size(); ++i) {
    if (stream[i] != "FPACastSkill 10 skill=901") continue;
    ++roars;
    int hit = 0;
    for (size_t j = i + 1; j < stream.size() && !StartsWith(stream[j], "FPACastSkill"); ++j)
      hit += stream[j].find("FPAChangeAttribute ") != std::string::npos && stream[j].find(" attr=4 ") != std::string::npos;
    EXPECT_GE(hit, 1) << i;
  }
  EXPECT_GE(roars, 3);

  // Each new round: one action state and one power-skill state per unit (all five, the dead
  // included), then FPANewRound, then the hand-over.
  int rounds = 0;
  for (size_t i = 0; i < stream.size(); ++i) {
    if (!StartsWith(stream[i], "FPANewRound")) continue;
    ++rounds;
    ASSERT_GE(i, 10u);
    int states = 0, powers = 0;
    for (size_t j = i - 10; j < i; ++j) {
      states += StartsWith(stream[j], "FPAActionState") && stream[j].find(" open") != std::string::npos;
      powers += StartsWith(stream[j], "FPAPowerSkillActionState") && stream[j].find(" open") != std::string::npos;
    }
    EXPECT_EQ(states, 5) << i;
    EXPECT_EQ(powers, 5) << i;
    EXPECT_EQ(stream[i], "FPANewRound " + std::to_string(rounds + 1));
    bool handed = false;
    for (size_t j = i + 1; j < stream.size() && !StartsWith(stream[j], "FPACastSkill"); ++j)
      handed = handed || StartsWith(stream[j], "FPANewPlayerRound");
    EXPECT_TRUE(handed) << i;
  }
  EXPECT_GE(rounds, 1);
  EXPECT_EQ(core->Round(), rounds + 1);
  EXPECT_NE(std::find(stream.begin(), stream.end(), "FPANewAnemyRound"), stream.end());
  // The record followed the fight.
  EXPECT_EQ(DungeonFightRecord::Instance()->FightRoundNum, rounds + 1);
  EXPECT_GT(DungeonFightRecord::Instance()->GetTeamPlayerTotalDamage(), 0);
  EXPECT_LT(DungeonFightRecord::Instance()->GetTeamPlayerTotalDamage(), 2800);
}

// The sample skills take the roads their kinds give: every normal attack is of kind 0 (not
// passive), and every skill of a unit of the sample fight that is not passive finds a target
// there (the upgraded Forge Burst, 104, cast by the hero of its first form). Giant parts carry
// the body part their card names.
TEST_F(FightFlowTest, SampleNormalAttacksAreOfKindZeroEachActiveSkillFindsATargetAndPartsAreTheirCards) {
  NewFight(7);
  auto* skills = DataBase::skills::Instance();
  ASSERT_TRUE(skills && DataBase::cards::Instance());
  for (int32_t id : {101, 111, 121, 901, 902, 903}) {
    ASSERT_TRUE(skills->GetData(id)) << id;
    EXPECT_EQ(skills->GetData(id)->SkillType, static_cast<int32_t>(FightSkillType::NormalAttack)) << id;
  }
  for (const auto& [id, card] : *DataBase::cards::Instance()->m_cachedDataTable) {
    if (const auto row = card->AttackSkill > 0 ? skills->GetData(card->AttackSkill) : nullptr) {
      EXPECT_EQ(row->SkillType, static_cast<int32_t>(FightSkillType::NormalAttack)) << "card " << id;
    }
  }

  // A giant part's card names its part, and BodyParts is that part.
  const std::map<std::string, GorunBody> parts = {{"Head", GorunBody::HeadAndNeck}, {"Left Arm", GorunBody::LeftArm},
                                                  {"Right Arm", GorunBody::RightArm}, {"Left Leg", GorunBody::LeftLeg},
                                                  {"Right Leg", GorunBody::RightLeg}};
  for (const auto& [id, card] : *DataBase::cards::Instance()->m_cachedDataTable) {
    if (auto it = parts.find(card->GroupName); it != parts.end()) {
      EXPECT_EQ(card->BodyParts, static_cast<int32_t>(it->second)) << "card " << id << " " << card->GroupName;
    }
  }

  const auto firstLiving = [](const std::vector<std::shared_ptr<FightUnit>>& team) {
    for (const auto& u : team)
      if (u) return u;
    return std::shared_ptr<FightUnit>();
  };
  int checked = 0;
  for (const auto* team : {&core->teamPlayer, &core->teamEnemy}) {
    const auto& foes = team == &core->teamPlayer ? core->teamEnemy : core->teamPlayer;
    for (const auto& unit : *team) {
      if (!unit || !unit->config) continue;
      std::vector<int32_t> ids = {unit->config->AttackSkill, unit->config->PowerSkill, unit->config->RageSkill};
      if (unit->config->ID == 1001) ids.push_back(104);
      for (int32_t id : ids) {
        const auto row = id > 0 ? skills->GetData(id) : nullptr;
        if (!row || row->SkillType == static_cast<int32_t>(FightSkillType::PassiveSkill)) continue;
        const auto target = row->TargetGroup == 1 ? unit : firstLiving(foes);
        EXPECT_TRUE(core->CanCastSkill(unit, target, id)) << "card " << unit->config->ID << " skill " << id;
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 11);  // 101 to 104, 111 and 112, 121 to 123, 901, 902
}

TEST_F(FightFlowTest, SameSeedSameStreamAnotherSeedAnother) {
  NewFight(7);
  const std::vector<std::string> reference = PlayFight(*core);
  for (int i = 0; i < 100; ++i) {
    NewFight(7);
    ASSERT_EQ(PlayFight(*core), reference) << "fight " << i;
  }
  NewFight(8);
  EXPECT_NE(PlayFight(*core), reference);
}

// A session that ends leaves its engine's data (and so its states) in place; the next fight under
// the same id starts with its own passive states only, and plays as the first did.
TEST_F(FightFlowTest, AFightAfterAnUnclearedOneUnderItsIdHasOnlyItsOwnStates) {
  const auto statesOf = [](const FightCore& c) {
    std::vector<size_t> counts;
    for (const auto& u : c.teamPlayer) {
      FightStateList* list = u ? FightStateManager::Instance()->GetStates(0, u->index) : nullptr;
      counts.push_back(list ? list->size() : 0);
    }
    return counts;
  };
  NewFight(7);
  const std::vector<size_t> passives = statesOf(*core);
  const std::vector<std::string> reference = PlayFight(*core);
  // A state the first fight's hero still holds at its end.
  ASSERT_FALSE(core->teamPlayer.empty());
  ASSERT_GE(core->AddState(core->teamPlayer[0]->index, 503, -1), 0);
  ASSERT_NE(statesOf(*core), passives);
  for (int i = 0; i < 2; ++i) {
    FightCoreManager::Instance()->UnRegister(0, core);
    core = std::make_shared<FightCore>(7);
    FightCoreManager::Instance()->Register(0, core);
    DungeonFightRecord::Instance()->InitData();
    core->InitByData(SampleHeroes(), SampleArea(), std::nullopt, 30, -1, -1);
    EXPECT_EQ(statesOf(*core), passives) << "fight " << i + 2;
    EXPECT_EQ(PlayFight(*core), reference) << "fight " << i + 2;
  }
}

class FightFlowBrokenSkillTest : public FightFlowTest {
 protected:
  void ExtraScripts() override { AddScript("skills_KilnStrike", "error('kiln broken')"); }
};

TEST_F(FightFlowBrokenSkillTest, ARaisingSkillIsLoggedWithItsKeyAndTheFightGoesOn) {
  NewFight(7);
  const auto hero = core->GetUnit(1);
  EXPECT_FALSE(core->CastNormalAttack(hero, core->GetUnit(10), 101));
  EXPECT_TRUE(hero->isActionCompleted) << "the failed cast passes the action";
  const auto errors = Errors();
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.front(), HasSubstr("skills/KilnStrike"));
  ClearLog();
  const auto stream = PlayFight(*core);
  EXPECT_NE(core->GetFightResult(), FightResult::StillFight);
  EXPECT_TRUE(StartsWith(stream.back(), "FPAFightResult"));
}

}  // namespace
}  // namespace yarv::testing
