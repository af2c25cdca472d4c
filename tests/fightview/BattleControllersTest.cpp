// The battle controllers: the hero's jet smoke played once then shown and hidden, and the
// giant's one-shot death callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/CommonEffectManager.h"
#include "assets/ResourceLoadManager.h"
#include "engine/ObjectTemplate.h"
#include "engine/SpawnPool.h"
#include "fightview/HeroBattleController.h"
#include "fightview/MonsterPerfomance.h"
#include "frame/XLuaGenConfig.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

using CommonEffect::CommonEffectManager;

// Registers a bare object under the jet effect's path, so the effect manager can spawn it without
// a packed bundle, and builds hero models with or without the bones that the smoke hangs on.
class BattleControllersTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    std::string bundle, asset, error;
    const std::string path = "effects/Ardu_drag_01";
    ASSERT_TRUE(AssetBundleManager::TryGetAssetInfo(path, bundle, asset));
    // The pool looks templates up by a unique name made from bundle and asset, not by path.
    // Registering goes through the same two conversions so that a spawn by path finds this
    // template.
    const std::string unique = AssetBundles::Utility::FixedUniqueAssetName(bundle, asset);
    auto t = engine::ObjectTemplate::FromJson(unique, R"({"name": "jet"})", error);
    ASSERT_TRUE(t) << error;
    YarvGame::ResourceLoadManager::Instance()->GetTargetPool(CommonEffectManager::EffectPoolName)->Register(t, unique);
  }
  // With a root, each bone becomes the child of the one before, giving Hero, Bip001, Bip001
  // Pelvis, Bip001 Spine. After the loop `parent` is the spine, so the position is set on the last
  // bone.
  HeroBattleController* Hero(bool withRoot) {
    engine::SceneObject* model = E().CreateObject("Hero");
    if (withRoot) {
      engine::Transform* parent = model->GetTransform();
      for (const char* n : {"Bip001", "Bip001 Pelvis", "Bip001 Spine"}) {
        engine::SceneObject* bone = E().CreateObject(n);
        bone->GetTransform()->SetParent(parent, false);
        parent = bone->GetTransform();
      }
      parent->SetPosition({1, 2, 3});
    }
    // The component is added after the bones, so the whole chain exists from the controller's
    // first moment.
    return model->AddComponent<HeroBattleController>();
  }
};

TEST_F(BattleControllersTest, JetIsPlayedOnceThenShownAndHidden) {
  HeroBattleController* hero = Hero(true);
  hero->StopJetEffect();  // nothing played yet
  // -1 stands for "no jet played yet", and stopping in that state must leave it alone.
  EXPECT_EQ(hero->jetEffectID, -1);

  hero->PlayJetEffect();
  const int id = hero->jetEffectID;
  ASSERT_NE(id, -1);
  // The object is kept to compare with later. Getting the same one under the same ID after a stop
  // and a second play shows that stopping hides the jet and does not hand it back to the pool.
  engine::SceneObject* jet = CommonEffectManager::Instance()->GetEffect(id);
  ASSERT_TRUE(jet);
  hero->StopJetEffect();
  EXPECT_FALSE(jet->ActiveSelf());
  hero->PlayJetEffect();
  EXPECT_EQ(hero->jetEffectID, id);  // shown again, not played again
  EXPECT_TRUE(jet->ActiveSelf());
  EXPECT_EQ(CommonEffectManager::Instance()->GetEffect(id), jet);  // never released

  hero->LayerJetEffect(9);
  EXPECT_EQ(jet->Layer(), 9);
}

// Playing twice checks that a missing bone leaves the ID at -1 each time, so the second call does
// not take the first for a jet already playing.
TEST_F(BattleControllersTest, NoSmokeRootNoJet) {
  HeroBattleController* hero = Hero(false);
  hero->PlayJetEffect();
  hero->PlayJetEffect();
  EXPECT_EQ(hero->jetEffectID, -1);
  EXPECT_EQ(hero->jetSmokeRoot(), nullptr);
}

// Each hero controller comes with its own quick-time count-down, left to the scripts.
TEST_F(BattleControllersTest, EachHeroHasItsOwnQuickTimeCountDownForScripts) {
  HeroBattleController* a = Hero(false);
  HeroBattleController* b = Hero(false);
  ASSERT_TRUE(a->qte);
  ASSERT_TRUE(b->qte);
  // Compares the addresses, because two count-downs that have not started would look alike by
  // value.
  EXPECT_NE(a->qte.get(), b->qte.get());
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("hero"), a);
  auto got = env.DoString<Value>("return hero.qte.QTEDistance, hero.qte.ShouldQuit", "hero qte");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 0);  // not started
  EXPECT_EQ(got[1].Get<bool>().value_or(true), false);
}

TEST_F(BattleControllersTest, GiantCallbacksFireOnce) {
  auto* giant = E().CreateObject("Giant")->AddComponent<GiantBattleController>();
  std::vector<std::string> fired;
  // The callback compares its argument with the giant, so a wrong sender would show up as "dead?"
  // in the list.
  giant->SetDeadCallBacks([&](Game::Gorun* g) { fired.push_back(g == giant ? "dead" : "dead?"); },
                          [&](Game::Gorun*) { fired.push_back("smoke"); });
  // Five events give two entries: "other" matches no callback, and the first deadEnd and the first
  // deadSmoke each use up theirs.
  giant->HandlerEvent("other");
  giant->HandlerEvent("deadEnd");
  giant->HandlerEvent("deadSmoke");
  giant->HandlerEvent("deadEnd");
  giant->HandlerEvent("deadSmoke");
  EXPECT_EQ(fired, (std::vector<std::string>{"dead", "smoke"}));

  // Through the model's animation event.
  giant->SetDeadCallBacks([&](Game::Gorun*) { fired.push_back("event"); }, nullptr);
  // functionName picks the method and stringParameter becomes its argument, so this amounts to
  // HandlerEvent("deadEnd"). It fires again because SetDeadCallBacks has just set a new callback.
  engine::AnimationEvent e;
  e.functionName = "HandlerEvent";
  e.stringParameter = "deadEnd";
  engine::AnimationEvents::Send(*giant->Object(), e);
  EXPECT_EQ(fired.back(), "event");

  // A death still pending completes once when the giant goes.
  giant->SetDeadCallBacks([&](Game::Gorun*) { fired.push_back("destroyed"); }, nullptr);
  // Runs the pending callback inside this call, so `fired` has to outlive the giant. The giant
  // pointer must not be used after it.
  E().DestroyImmediate(giant->Object());
  EXPECT_EQ(std::count(fired.begin(), fired.end(), "destroyed"), 1);
}

}  // namespace
}  // namespace yarv::testing

namespace yarv::testing {
namespace {

TEST_F(BattleControllersTest, RunnerGiantRelaysAnimationEventsToItsListeners) {
  auto* giant = E().CreateObject("RunnerGiant")->AddComponent<MonsterPerfomance>();
  std::vector<std::string> heard;
  // The handler is kept in a variable because the same one has to be given again to remove it.
  auto h = MonsterPerfomance::TransmitHandler::Lambda([&](std::string name) { heard.push_back(name); });
  giant->AddTransmitHandlerEvent(h);
  engine::AnimationEvent e;
  e.functionName = "HandlerEvent";
  e.stringParameter = "catch";
  EXPECT_EQ(engine::AnimationEvents::Send(*giant->Object(), e), 1);
  giant->RemoveTransmitHandlerEvent(h);
  // Called after the removal, so "release" must not be heard. The list holding only "catch" proves
  // both the relay and the removal.
  giant->HandlerEvent("release");
  EXPECT_EQ(heard, std::vector<std::string>{"catch"});
  giant->PlayAnimation("run");  // no animator: nothing
}

}  // namespace
}  // namespace yarv::testing
