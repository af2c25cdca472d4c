// The hero card: life and power bars, state icons and their fly-in, the death look, and the
// swipe-up cast, driven through the real event bus and input.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/Global.h"
#include "hud/FightHerosInfoPanel.h"
#include "profile/GuideManager.h"
#include "tests/hud/HudFixture.h"

namespace yarv::testing {
namespace {

using engine::Vec2;

// Tests drive the card through `unit`: the ActorDataOfUI given to Attach wraps this same object,
// so a test writes life or power here and then sends the event or runs frames. Writing the field
// alone does not move the bars at once, and an event alone brings no new life value.
class HeroCardTest : public HudTest {
 protected:
  // A card attached to a unit at index 1 that can cast its power skill.
  FightHeroGrid* ReadyCard() {
    unit = Unit(1);
    // Unit() sets maxPower to 100, so this is exactly a full bar, and it is in place before Attach
    // reads the unit.
    unit->power = 100;
    FightHeroGrid* g = Card();
    g->Attach(std::make_shared<ActorDataOfUI>(unit));
    return g;
  }
  // One gesture in two frames: the press is processed in the first, the move and release together
  // in the second. Merging the steps would leave no frame in which the button is seen down at
  // `from`. The button ends up released, so calls can follow one another directly.
  void Swipe(Vec2 from, Vec2 to) {
    auto& input = E().Inputs();
    input.SetPointer(from);
    input.SetButton(0, true);
    Step(1, 0.02f);
    input.SetPointer(to);
    input.SetButton(0, false);
    Step(1, 0.02f);
  }
  std::shared_ptr<FightUnit> unit;
};

TEST_F(HeroCardTest, SwipeUpFromTheCardCastsFromOneHundredFiftyPixelsWithinFortyFiveDegrees) {
  ReadyCard();
  auto casts = Watch(EEventKey::NotifyUICastSkillEvent);
  // The card spans -50 to 50 on both axes, so x = 80 starts outside it. Length counts from the
  // press point: -40 to 109 is 149, -40 to 110 is 150. The diagonal (150, 150) is about 212 long
  // and fails on its angle alone, since the limit itself is excluded; (100, 160) leans about 32
  // degrees from vertical and is about 189 long, so it casts.
  const struct {
    Vec2 from, to;
    bool casts;
    const char* what;
  } cases[] = {
      {{0, -40}, {0, 109}, false, "149 px straight up"},
      {{0, -40}, {0, 110}, true, "150 px straight up"},
      {{0, 0}, {150, 150}, false, "exactly 45 degrees right"},
      {{0, 0}, {-150, 150}, false, "exactly 45 degrees left"},
      {{0, 0}, {100, 160}, true, "steeper than 45 degrees"},
      {{0, 40}, {0, -200}, false, "downwards"},
      {{-40, 0}, {200, 0}, false, "sideways"},
      {{80, -40}, {80, 200}, false, "starting outside the card"},
  };
  for (const auto& c : cases) {
    // The recorder keeps collecting for the whole test, so it is emptied to make each size belong
    // to one swipe.
    casts->clear();
    Swipe(c.from, c.to);
    EXPECT_EQ(casts->size(), c.casts ? 1u : 0u) << c.what;
    // EXPECT_EQ does not stop the test, so the empty() check keeps front() from running on an
    // empty vector after a failed count. The recorded 1 is the index of the casting unit.
    if (c.casts && !casts->empty()) EXPECT_EQ(casts->front(), 1) << c.what;
  }
}

// One condition is broken at a time and put back before the next swipe, so a swipe that casts
// nothing has a single cause. The gesture stays the same throughout, 240 px straight up.
TEST_F(HeroCardTest, SwipeCastsNothingOnAutoFightOutsideTheStageOrWithoutFullPower) {
  ReadyCard();
  auto casts = Watch(EEventKey::NotifyUICastSkillEvent);
  Global::_CurFightAutoFightState = true;
  Swipe({0, -40}, {0, 200});
  Global::_CurFightAutoFightState = false;
  // SetUp chose Stage, in which the card may cast; Fight is a state in which it may not.
  FightUI::currentState = static_cast<int32_t>(FightUI::EState::Fight);
  Swipe({0, -40}, {0, 200});
  FightUI::currentState = static_cast<int32_t>(FightUI::EState::LockTarget);
  // One point short of maxPower: 99 / 100 must not be rounded up to full.
  unit->power = 99;
  Swipe({0, -40}, {0, 200});
  EXPECT_TRUE(casts->empty());
  unit->power = 100;
  // The same gesture now casts, which shows that the earlier swipes were stopped by their
  // conditions and not by their shape.
  Swipe({0, -40}, {0, 200});
  EXPECT_EQ(casts->size(), 1u) << "LockTarget allows the cast";
  bool slid = false;
  EXPECT_TRUE(GuideManager::Instance()->GetCachePram("IsSlide", slid));
  EXPECT_TRUE(slid);
}

TEST_F(HeroCardTest, TutorialLockLetsOnlyThatHeroCast) {
  ReadyCard();
  auto casts = Watch(EEventKey::NotifyUICastSkillEvent);
  // The card from ReadyCard() has hero id 1001, so 1002 locks casting to someone else. Writing
  // 1001 below replaces the value under the same key and opens this card again.
  GuideManager::Instance()->SetCachePram("LockCastSkillCardID", 1002);
  Swipe({0, -40}, {0, 200});
  EXPECT_TRUE(casts->empty()) << "another hero's id is locked";
  GuideManager::Instance()->SetCachePram("LockCastSkillCardID", 1001);
  Swipe({0, -40}, {0, 200});
  EXPECT_EQ(casts->size(), 1u);
}

// The sound belongs to the step from below one to exactly one. Attaching at 50 / 100 is silent,
// the first event at 100 plays it, and the second finds the bar already full.
TEST_F(HeroCardTest, PowerFullSoundPlaysOnceWhenAFractionBecomesExactlyOne) {
  auto sounds = WatchSounds();
  unit = Unit(1);
  unit->power = 50;
  FightHeroGrid* g = Card();
  g->Attach(std::make_shared<ActorDataOfUI>(unit));
  EXPECT_TRUE(sounds->empty());
  // The unit is written before the event goes out, because the card reads its power from there.
  // The fifth entry, 1, is the unit index by which a card knows its own events.
  auto power = [&](int32_t v) {
    unit->power = v;
    EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Power,
                                        {Value(v), Value(false), Value(false), Value(false), Value(1)});
  };
  power(100);
  power(100);
  EXPECT_EQ(*sounds, std::vector<int32_t>{FightHeroGrid::kPowerFullSound});
  EXPECT_FLOAT_EQ(g->power->FillAmount(), 1);
  // The event below carries 0 as its value, so the second sound can only come from the unit's
  // powerPool of 100 out of 100.
  unit->powerPool = 100;
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_PowerPool,
                                      {Value(0), Value(false), Value(false), Value(false), Value(1)});
  EXPECT_EQ(sounds->size(), 2u) << "a pool reaching full plays it as well";
  // Events of other units and short arrays are ignored.
  unit->power = 30;
  // The unit now holds 30, so handling either event would set the fill to 0.3. The first names
  // unit 2; the second has four entries and so lacks the index at position 4.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Power,
                                      {Value(0), Value(false), Value(false), Value(false), Value(2)});
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Power, {Value(0), Value(false), Value(false), Value(false)});
  EXPECT_FLOAT_EQ(g->power->FillAmount(), 1);
}

TEST_F(HeroCardTest, LifeLayersShowLossOnTheDecreaseLayerAndGainOnTheIncreaseLayer) {
  unit = Unit(1, 1001, 80, 100);
  FightHeroGrid* g = Card();
  g->Attach(std::make_shared<ActorDataOfUI>(unit));
  // The first fill is a gain: the increase layer at once, the life fill after 1 s.
  EXPECT_FLOAT_EQ(g->hpIncLayer->FillAmount(), 0.8f);
  Step(9, 0.1f);
  EXPECT_FLOAT_EQ(g->hp->FillAmount(), 1) << "still waiting at 0.9 s";
  // 1.6 s have passed in total, enough for the one-second wait and the move that follows it.
  Step(7, 0.1f);
  EXPECT_FLOAT_EQ(g->hp->FillAmount(), 0.8f);

  // Life goes from 80 to 40 of 100. It is written first because the bars take 40 / 100 from the
  // unit, while the -40 in the event is only the number shown.
  unit->life = 40;
  Damage(1, -40);
  EXPECT_FLOAT_EQ(g->hp->FillAmount(), 0.4f) << "a loss drops the life fill at once";
  EXPECT_FLOAT_EQ(g->hpIncLayer->FillAmount(), 0);
  Step(9, 0.1f);
  EXPECT_FLOAT_EQ(g->hpDecLayer->FillAmount(), 0.8f) << "the old fraction for one second";
  // 1.2 s after the hit the layer is between its two ends, so only the bounds 0.4 and 0.8 are
  // checked and not an exact value.
  Step(3, 0.1f);
  EXPECT_GT(g->hpDecLayer->FillAmount(), 0.4f);
  EXPECT_LT(g->hpDecLayer->FillAmount(), 0.8f) << "shrinking";
  Step(4, 0.1f);
  EXPECT_FLOAT_EQ(g->hpDecLayer->FillAmount(), 0.4f);

  // A gain, from 0.4 to 0.6: the two layers change roles, and the decrease layer has to be emptied
  // or it would still show the old loss.
  unit->life = 60;
  Damage(1, 20);
  EXPECT_FLOAT_EQ(g->hpIncLayer->FillAmount(), 0.6f);
  EXPECT_FLOAT_EQ(g->hpDecLayer->FillAmount(), 0);
  Step(16, 0.1f);
  EXPECT_FLOAT_EQ(g->hp->FillAmount(), 0.6f);
}

// With 100 as the maximum, 24 gives 0.24 and shows the mark, 25 is exactly a quarter and does not,
// and 0 fails the minimum of one life although its fraction is the lowest.
TEST_F(HeroCardTest, LowLifeMarkNeedsLifeOfOneAndAFractionBelowAQuarter) {
  const struct {
    int32_t life;
    bool shown;
  } cases[] = {{24, true}, {25, false}, {1, true}, {0, false}};
  for (const auto& c : cases) {
    // A new unit and card per case, so a mark left on by one case cannot pass for the result of
    // the next.
    unit = Unit(1);
    FightHeroGrid* g = Card();
    g->Attach(std::make_shared<ActorDataOfUI>(unit));
    unit->life = c.life;
    g->SetHp(c.life, 100, false);
    EXPECT_EQ(g->lowLifeEffect->ActiveSelf(), c.shown) << c.life;
    // With the effect the mark follows once the bar has moved.
    g->SetHp(100, 100, false);
    // Starting from full makes this a loss with the effect on; the 1.6 s that follow let the bar
    // arrive before the mark is read.
    g->SetHp(c.life, 100, true);
    Step(16, 0.1f);
    EXPECT_EQ(g->lowLifeEffect->ActiveSelf(), c.shown) << c.life << " animated";
  }
}

TEST_F(HeroCardTest, StatesOfOneIdMakeOneIconWithTheirCountAndPassivesNone) {
  unit = Unit(1);
  // Skill 11 is passive for this unit, so the state with id 11 must give no icon. Two states of id
  // 7 share an icon reading "2", while a single one leaves the count blank.
  unit->passiveSkill = std::vector<int32_t>{11};
  State(1, 7, true, 3);
  State(1, 7, true, 1);
  State(1, 9, true, 2);
  State(1, 11, true, 2);  // a passive skill's state
  // Not displayed, so it must not count: otherwise icon 9 would read "2" instead of staying blank.
  State(1, 9, false, 2, "");
  State(2, 7);            // another unit
  FightHeroGrid* g = Card();
  g->Attach(std::make_shared<ActorDataOfUI>(unit));
  auto icons = Icons(g);
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0]->StateID(), 7);
  EXPECT_EQ(icons[0]->stateCount->text, "2");
  EXPECT_EQ(icons[1]->StateID(), 9);
  EXPECT_EQ(icons[1]->stateCount->text, "");
  EXPECT_EQ(g->fightStateUIList.size(), 2u);

  // Rebuilt, never patched: a second build leaves two fresh icons.
  g->UpdateSelfFightStates();
  Step();
  EXPECT_EQ(Icons(g).size(), 2u);

  // A passive state flies in nowhere.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Add_State, {Value(1), Value(11), Value(true)});
  EXPECT_TRUE(g->stateShowQueue.empty());
}

TEST_F(HeroCardTest, BesiegedAndLockedMarksFollowTheirStatesAndTheSharedList) {
  unit = Unit(4);
  // Both states are mirrored with display off, so the marks must depend on the state ids and not
  // on IsDisplayOnUI.
  auto besieged = State(4, FightHeroGrid::kBesiegedState, false);
  State(4, FightHeroGrid::kLockedState, false);
  FightHeroGrid* g = Card();
  g->Attach(std::make_shared<ActorDataOfUI>(unit));
  EXPECT_TRUE(g->reseiged->ActiveSelf());
  EXPECT_TRUE(g->locked->ActiveSelf());
  EXPECT_EQ(FightHerosInfoPanel::hasTDindex, std::vector<int32_t>{4});
  g->UpdateSelfFightStates();
  EXPECT_EQ(FightHerosInfoPanel::hasTDindex, std::vector<int32_t>{4}) << "added once";
  // Removal goes by unique id and leaves the locked state alone. The card is then refreshed by
  // hand, which must also take index 4 out of the list shared by the cards.
  FightStateManagerClient::Instance()->RemoveState(besieged->StateUniqueID);
  g->UpdateSelfFightStates();
  EXPECT_FALSE(g->reseiged->ActiveSelf());
  EXPECT_TRUE(FightHerosInfoPanel::hasTDindex.empty());
}

TEST_F(HeroCardTest, AddedStatesFlyInOneAfterAnotherOnePointThreeSecondsApart) {
  unit = Unit(1);
  FightHeroGrid* g = Card();
  g->Attach(std::make_shared<ActorDataOfUI>(unit));
  for (int32_t id : {7, 9, 11}) {
    State(1, id);
    EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Add_State, {Value(1), Value(id), Value(true)});
  }
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Add_State, {Value(1), Value(7)});  // short: ignored
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_Add_State, {Value(1), Value(7), Value(false)});
  ASSERT_EQ(g->stateShowQueue.size(), 3u);
  std::vector<float> starts;
  // An entry leaves the queue when its fly-in starts, so each drop in size marks a start time.
  // Sixty frames of 0.1 s give 6 s, well over the 3.9 s that three turns need.
  size_t seen = 3;
  for (int i = 0; i < 60; ++i) {
    Step(1, 0.1f);
    if (g->stateShowQueue.size() != seen) {
      seen = g->stateShowQueue.size();
      starts.push_back(static_cast<float>(i + 1) * 0.1f);
    }
  }
  ASSERT_EQ(starts.size(), 3u);
  // Starts are only seen at frame ends, so a gap can read one frame off; the tolerance of 0.11 is
  // one 0.1 s frame plus rounding.
  EXPECT_NEAR(starts[1] - starts[0], 1.3f, 0.11f);
  EXPECT_NEAR(starts[2] - starts[1], 1.3f, 0.11f);
  EXPECT_TRUE(g->isCurStateShowFinish);
  EXPECT_EQ(Icons(g).size(), 3u) << "rebuilt after the last fly-in";
}

TEST_F(HeroCardTest, OneBodyBreakNoticePerDeathAndHurtOnADeadCardDoesNothing) {
  unit = Unit(3);
  // Position 5 differs from index 3 on purpose: the notice must carry the position, while the
  // damage event finds the card by index.
  unit->PosIndex = 5;
  FightHeroGrid* g = Card();
  g->Attach(std::make_shared<ActorDataOfUI>(unit));
  auto breaks = Watch(EEventKey::CSE_Fight_HeroBodyBreak);
  unit->life = 0;
  Damage(3, -100);
  Step(3);
  EXPECT_EQ(*breaks, std::vector<int32_t>{5});
  EXPECT_TRUE(g->isDead);
  EXPECT_TRUE(g->deadFlag->ActiveSelf());

  Step(12, 0.1f);  // the first hurt's shake and effect are over
  const engine::Vec3 at = g->GetTransform()->LocalPosition();
  Damage(3, -10);
  // Only 0.1 s passes, so a shake or hurt effect started by this hit would still be visible.
  Step(2, 0.05f);
  EXPECT_FALSE(g->hurtEffect->ActiveSelf()) << "no hurt effect on a dead card";
  EXPECT_EQ(g->GetTransform()->LocalPosition(), at) << "and no shake";
  unit->life = 30;
  Damage(3, 30);
  EXPECT_TRUE(g->RestoreLifeEffect->ActiveSelf()) << "a heal plays on a dead card";
  Step(2);
  EXPECT_FALSE(g->isDead) << "healing lifts the death look";
  EXPECT_EQ(breaks->size(), 1u);
  // No event is sent this time: the card has to notice the death from the unit's life as frames
  // run.
  unit->life = 0;
  Step(2);
  EXPECT_EQ(*breaks, (std::vector<int32_t>{5, 5})) << "a second death, a second notice";
}

TEST_F(HeroCardTest, CastHighlightScalesTheCasterAndBack) {
  FightHeroGrid* g = ReadyCard();
  // The card's index 1 is the second entry, so matching only the first would leave it unlit. The
  // -1 sent later matches no unit and ends the highlight. Ten frames of 0.06 s give each scaling
  // 0.6 s to finish.
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_CastSkillForUI, {Value(4), Value(1)});
  Step(10, 0.06f);
  EXPECT_TRUE(g->isCurrent);
  EXPECT_NEAR(g->GetTransform()->LocalScale().x, 1.2f, 1e-4);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_CastSkillForUI, {Value(-1)});
  Step(10, 0.06f);
  EXPECT_FALSE(g->isCurrent);
  EXPECT_NEAR(g->GetTransform()->LocalScale().x, 1, 1e-4);
}

TEST_F(HeroCardTest, DestroyedCardLeavesNoHandlerBehind) {
  FightHeroGrid* g = ReadyCard();
  E().Destroy(g->Object());
  // A frame runs so that the destruction is complete before the events go out; a handler still
  // registered would then run on a card that is gone and show up in Exceptions().
  Step();
  Damage(1, -10);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_Fight_CastSkillForUI, {Value(1)});
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
}  // namespace yarv::testing
