// The sample templates of the hero card and the giant bar: packed from data/bundles-src, loaded,
// and every node the widgets drive is there.
#include <gtest/gtest.h>

#include <string>

#include "assets/ResourceLoadManager.h"
#include "engine/ObjectTemplate.h"
#include "fightview/BattleUI.h"
#include "hud/FightGiantHpStateUI.h"
#include "hud/FightHeroGrid.h"
#include "hud/FightStarRatingUI.h"
#include "hud/FightUI.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

// Checks that the sample panel templates and the C++ components agree on the nodes they share.
// Each test packs the sample folder, starts the resource manager, validates the templates and then
// instantiates them to look at the component's references. Packing has to come before the manager
// starts, and without a sample folder the tests are skipped. A renamed or removed node in the
// sample data shows up here as an empty reference.
class SampleTemplatesTest : public AssetsTest {};

TEST_F(SampleTemplatesTest, CardAndBarTemplatesGiveEveryDrivenNode) {
  if (SampleBundleSource().empty()) GTEST_SKIP() << "no sample data folder";
  // A fatal failure inside the helper returns from the helper alone; this wrapper makes it end the
  // test too, before anything is loaded from a half-finished pack.
  ASSERT_NO_FATAL_FAILURE(PackSampleBundles());
  ASSERT_TRUE(StartManager()->IsInitialized());
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  // First pass: the template itself is loaded, not an instance, and validated. The error text
  // names what is wrong, which the null checks further down cannot.
  for (const char* path : {"ui/FightHeroGrid", "ui/FightGiantHpStateUI"}) {
    auto tpl = loader->LoadResource<engine::ObjectTemplate>(path, false);
    ASSERT_TRUE(tpl) << path;
    std::string error;
    EXPECT_TRUE(engine::ValidateTemplate(tpl->Root(), error)) << path << ": " << error;
  }
  // The same path again, this time as a live object whose component can be inspected.
  auto card = loader->LoadResource("ui/FightHeroGrid", true, std::string()).As<engine::SceneObject>();
  ASSERT_TRUE(card);
  auto* g = card->GetComponent<FightHeroGrid>();
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->icon && g->hp && g->hpDecLayer && g->hpIncLayer && g->power && g->powerpool);
  EXPECT_TRUE(g->deadFlag && g->lowLifeEffect && g->castSkillEffect && g->hanhuaimg && g->hanhuatxt);
  // Fatal, because the lines below read through these pointers.
  ASSERT_TRUE(g->stateTemplete && g->newStateTemplete && g->stateGrid);
  // The icon template has to sit inside the grid, and it has to be inactive so that the template
  // is not shown as a state of its own.
  EXPECT_EQ(g->stateTemplete->GetTransform()->Parent(), g->stateGrid.get());
  EXPECT_TRUE(g->stateTemplete->icon && g->stateTemplete->stateCount && g->stateTemplete->roundLeft);
  EXPECT_FALSE(g->stateTemplete->Object()->ActiveSelf());

  auto bar = loader->LoadResource("ui/FightGiantHpStateUI", true, std::string()).As<engine::SceneObject>();
  ASSERT_TRUE(bar);
  auto* b = bar->GetComponent<YarvGame::UI::FightGiantHpStateUI>();
  ASSERT_TRUE(b);
  EXPECT_TRUE(b->icon && b->hp && b->hpDecLayer && b->hpIncLayer && b->power && b->powerParent);
  EXPECT_TRUE(b->baonueffect && b->xuanyuneffect && b->chaofengeffect && b->attacker && b->mDeadTouXiangPoSui);
  ASSERT_TRUE(b->stateTemplete && b->newStateTemplete && b->stateGrid);
  EXPECT_TRUE(b->stateTemplete->icon);
  EXPECT_EQ(bar->GetTransform()->Child(0)->Object()->Name(), "body") << "the shake moves the first child";
}

TEST_F(SampleTemplatesTest, FightPanelAndPauseMenuTemplatesGiveTheirNodes) {
  if (SampleBundleSource().empty()) GTEST_SKIP() << "no sample data folder";
  ASSERT_NO_FATAL_FAILURE(PackSampleBundles());
  ASSERT_TRUE(StartManager()->IsInitialized());
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  for (const char* path : {"ui/FightUI", "ui/FightDungeonFunctionUI"}) {
    auto tpl = loader->LoadResource<engine::ObjectTemplate>(path, false);
    ASSERT_TRUE(tpl) << path;
    std::string error;
    EXPECT_TRUE(engine::ValidateTemplate(tpl->Root(), error)) << path << ": " << error;
  }
  auto obj = loader->LoadResource("ui/FightUI", true, std::string()).As<engine::SceneObject>();
  ASSERT_TRUE(obj);
  auto* p = obj->GetComponent<YarvGame::UI::FightUI>();
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->pauseBtn && p->starsBtn && p->_AutoFightButton && p->executeButton && p->fightPanels);
  // The click area is found by name below the head target, so the node's name is part of the
  // contract.
  EXPECT_TRUE(p->headTarget && p->headTarget->Find("ClickListen") && p->clickPanle);
  EXPECT_TRUE(p->monsterDescOnClickPanel && p->heroDescOnClickPanel && p->fightStarRatingPanel && p->_SupportHeroPanels);
  EXPECT_TRUE(p->damageTextTemplate && p->criticaTextlTemplate && p->m_parryTextlTemplate);
  // The field and the node are spelled differently; this pins the critical-hit field to the node
  // it should hold.
  EXPECT_EQ(p->criticaTextlTemplate->GetTransform()->Object()->Name(), "criticalTemplate");
  EXPECT_TRUE(p->executeButton->Find("image/Text") && p->executeButton->Find("Progress"));
  EXPECT_EQ(p->needHidePanle.size(), 1u);
  // The quick-time layer is a node of the panel's own, outside the groups it hides.
  ASSERT_TRUE(p->qtePanel);
  // The cast checks the concrete type behind the reference: a panel of another class would pass
  // the null check above.
  EXPECT_TRUE(dynamic_cast<BattleUI*>(p->qtePanel.get()));
  EXPECT_EQ(p->qtePanel->GetTransform()->Parent(), obj->GetTransform());
  EXPECT_TRUE(p->monsterDescOnClickPanel->skillTemplate && p->monsterDescOnClickPanel->buffTemplate && p->monsterDescOnClickPanel->imgLife);
  ASSERT_TRUE(p->fightStarRatingPanel->mStarGrid);
  // One child per star, three in all.
  EXPECT_EQ(p->fightStarRatingPanel->mStarGrid->ChildCount(), 3u);

  auto menu = loader->LoadResource("ui/FightDungeonFunctionUI", true, std::string()).As<engine::SceneObject>();
  ASSERT_TRUE(menu);
  auto* m = menu->GetComponent<YarvGame::UI::FightDungeonFunctionUI>();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->mMusicOnOffButton && m->mAudioEffectOnOffButton && m->mContinueButton && m->mGiveUpButton);
  // The four buttons are checked on the fresh instance; the star rating, settings and buff nodes
  // below are checked once the menu has been opened.
  m->OpenWindow({});
  EXPECT_TRUE(m->mStarRating);
  EXPECT_TRUE(m->mSeetingPanel && m->mBuffPanel);
  EXPECT_TRUE(m->buffGroupContent && m->buffTemplate);
  EXPECT_TRUE(m->buffDesc && m->buffName);
  m->CloseWindow();
}

}  // namespace
}  // namespace yarv::testing
