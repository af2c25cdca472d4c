// The view record of a fight unit and the state icon.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/hud/HudFixture.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::FightStateUI;

// Checks the record that the HUD reads a fight unit through, and the state icon that shows one
// state. The record tests change the unit, its states or the team combo and expect the record to
// answer from the current values. The icon tests cover the stack text, attaching an id with and
// without a table row, and the cross-fade between the two texts.
TEST_F(HudTest, ViewReadsTheLiveUnitWithBuffsAndItsCardsRow) {
  auto unit = Unit(3, 1001, 40, 100);
  auto buff = std::make_shared<FightState>();
  buff->AddChangeAttribute(Attribute::MaxLife, 20, 1);
  // The buff is put straight into the unit's state list; the record adds its 20 to the base 100
  // and answers 120, while life stays 40.
  FightStateManager::Instance()->GetStates(core->FightUniqueID(), 3)->push_back(buff);
  ActorDataOfUI view(unit);
  EXPECT_EQ(view.Life(), 40);
  EXPECT_EQ(view.MaxLife(), 120);
  EXPECT_EQ(view.CardType(), 2);
  EXPECT_EQ(view.Star(), 3);
  EXPECT_EQ(view.GorunName(), "Ember Warden");
  unit->life = 12;
  unit->groupIndex = 4;
  unit->groupID = 9;
  EXPECT_EQ(view.Life(), 12) << "read on every call";
  EXPECT_EQ(view.GroupID(), 4) << "the group index, not the group id";
}

TEST_F(HudTest, ComboCastNeedsARageSkillAndMoreThan99Combo) {
  const struct {
    int32_t card;
    int32_t combo;
    bool can;
  } cases[] = {{1001, 99, false}, {1001, 100, true}, {1002, 100, false}, {1002, 500, false}};
  for (const auto& c : cases) {
    // ChangeCombo takes a difference, so the wanted total has the current one subtracted: going
    // from 99 to 100 passes 1.
    core->ChangeCombo(true, c.combo - core->GetTeamCombo(true));
    ActorDataOfUI view(Unit(1, c.card));
    EXPECT_EQ(view.IsComboPowerEnoughCastSkill(), c.can) << c.card << " at " << c.combo;
  }
}

TEST_F(HudTest, CastCountdownIsTheFirstLoopCounterStateOfTheUnit) {
  State(2, 7, true, 9);
  State(5, 7, true, 8, std::string(ActorDataOfUI::kCastCountdownScript));  // another unit
  State(2, 9, true, 3, std::string(ActorDataOfUI::kCastCountdownScript));
  State(2, 11, true, 6, std::string(ActorDataOfUI::kCastCountdownScript));
  // The plain state's 9 and unit 5's 8 do not count; of unit 2's two counters, 3 and 6, the first
  // one added wins.
  EXPECT_EQ(ActorDataOfUI(Unit(2)).CastSkillCountDown(), 3);
  EXPECT_EQ(ActorDataOfUI(Unit(4)).CastSkillCountDown(), 0);
}

TEST_F(HudTest, StateIconStackTextAndAttachWithoutARow) {
  FightStateUI* icon = StateIcon("Icon", nullptr, true);
  icon->Attach(7);
  EXPECT_EQ(icon->StateID(), 7);
  // A count of 0 or 1 shows no number; the text starts at 2.
  const struct {
    int32_t count;
    const char* text;
  } cases[] = {{0, ""}, {1, ""}, {2, "2"}, {13, "13"}};
  for (const auto& c : cases) {
    icon->SetRepeatCount(c.count);
    EXPECT_EQ(icon->stateCount->text, c.text) << c.count;
  }
  icon->Attach(4242);
  EXPECT_EQ(icon->StateID(), 7) << "no row keeps the id";
  EXPECT_EQ(icon->stateCount->text, "") << "but clears the count";
}

TEST_F(HudTest, StateIconCrossFadesOnRealTimeUntilFadingIsSwitchedOff) {
  FightStateUI* icon = StateIcon("Icon", nullptr, true);
  icon->roundLeft->SetText("3");
  icon->SetRepeatCount(2);
  EXPECT_FALSE(icon->bInFade) << "fading starts switched off";
  icon->SetEnableFade(true);
  ASSERT_TRUE(icon->bInFade);
  E().Time().timeScale = 0.25f;  // the fade follows real time, not the fight's speed
  for (int i = 0; i < 5; ++i) {
    Step(1, 0.37f);
    // The expected alpha is the sine of the real time: the rounds-left text takes it and the stack
    // count takes the remainder, so one grows as the other fades. The shadow has to follow its
    // text.
    const float a = static_cast<float>(std::sin(E().RealtimeSinceStartup()));
    EXPECT_NEAR(icon->roundLeft->color.a, a, 1e-4);
    EXPECT_NEAR(icon->stateCount->color.a, std::fabs(1 - a), 1e-4);
    EXPECT_NEAR(icon->roundLeft->Object()->GetComponent<engine::Shadow>()->effectColor.a, a, 1e-4);
  }
  icon->SetEnableFade(false);
  EXPECT_FALSE(icon->bInFade);
  EXPECT_EQ(icon->roundLeft->color.a, 1);
  EXPECT_EQ(icon->stateCount->color.a, 1);
  EXPECT_EQ(icon->stateCount->Object()->GetComponent<engine::Shadow>()->effectColor.a, 1);

  // An empty rounds-left text: no fade, both opaque.
  icon->roundLeft->SetText("");
  icon->SetEnableFade(true);
  EXPECT_FALSE(icon->bInFade);
}

}  // namespace
}  // namespace yarv::testing
