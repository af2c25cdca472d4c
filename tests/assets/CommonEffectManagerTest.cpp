// The effect manager (ids, UI parenting, following, ropes, hidden buildings) and the particle
// controller's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "assets/CommonEffectManager.h"
#include "assets/ParticleEffectController.h"
#include "assets/ResourceLoadManager.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SpawnPool.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using CommonEffect::ParticleEffectController;
using engine::Vec3;

// Compares component by component, and EXPECT_NEAR lets a failed component be reported together
// with the others. The tolerance absorbs the rounding that rotated offsets and summed frame times
// bring.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The manager reads the UI root from a static slot that outlives a test, so the fixture saves the
// slot on construction and puts it back in TearDown.
class CommonEffectManagerTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    m = CommonEffectManager::Instance();
    ASSERT_TRUE(m);
  }
  void TearDown() override {
    // A test may have installed a lambda that captures a raw object pointer, so the slot must not
    // keep it beyond the test.
    CommonEffectManager::uiRootTrans = m_savedRoot;
    ClientTest::TearDown();
  }
  // Registers a pooled template in the effect pool under `name`, the unique name of a
  // "bundle:asset" load path (the bundle part lower-cased): a root with a mesh renderer and an
  // inactive child with a particle renderer.
  void RegisterEffect(const std::string& name) {
    const std::string path = name;
    std::string error;
    auto t = engine::ObjectTemplate::FromJson(
        path,
        R"({"components": [{"type": "MeshRenderer", "fields": {"sortingOrder": 3}}],
            "children": [{"name": "Glow", "active": false,
                          "components": [{"type": "ParticleSystemRenderer", "fields": {"sortingOrder": 4}}]}]})",
        error);
    ASSERT_TRUE(t) << error;
    YarvGame::ResourceLoadManager::Instance()->GetTargetPool(CommonEffectManager::EffectPoolName)->Register(t, path);
  }
  // The engine moves first and the manager's late pass follows, so the pass sees this frame's
  // positions and destroyed objects. The same dt serves as both of its time arguments.
  void Frame(float dt) {
    E().Step(dt);
    m->ModuleLateUpdate(dt, dt);
  }
  CommonEffectManager* m = nullptr;
  std::function<engine::Transform*()> m_savedRoot = CommonEffectManager::uiRootTrans;
};

TEST_F(CommonEffectManagerTest, IdsStartAtZeroAndUIEffectsSortOnlyUnderTheirFolder) {
  engine::SceneObject* uiRoot = E().CreateObject("UIRoot");
  CommonEffectManager::uiRootTrans = [uiRoot] { return uiRoot->GetTransform(); };
  RegisterEffect("fx/hit:Hit");
  RegisterEffect("ui/uieffect/star:Star");

  // A failed play returns -1 and uses up no id, which is why the next effect still gets 0.
  EXPECT_EQ(m->PlayEffect("fx/missing:Missing"), -1);
  const int a = m->PlayEffect("fx/hit:Hit", std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr, {}, true);
  // The bundle part is written in mixed case here but was registered in lower case, so this play
  // also covers the lower-casing of the lookup name.
  const int b = m->PlayEffect("ui/UIEffect/star:Star", std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr, {}, true);
  ASSERT_EQ(a, 0);
  ASSERT_EQ(b, 1);
  engine::SceneObject* hit = m->GetEffect(a);
  engine::SceneObject* star = m->GetEffect(b);
  ASSERT_TRUE(hit && star);
  EXPECT_EQ(hit->GetTransform()->Parent(), uiRoot->GetTransform());
  // Passing true takes in inactive children. Without it the Glow child would be left out and each
  // list would hold one order instead of two.
  auto orders = [](engine::SceneObject* o) {
    std::vector<int> out;
    for (auto* r : o->GetComponentsInChildren<engine::Renderer>(true)) out.push_back(r->sortingOrder);
    return out;
  };
  EXPECT_EQ(orders(hit), (std::vector<int>{3, 4}));
  EXPECT_EQ(orders(star), (std::vector<int>{8000, 8000})) << "inactive children included";
  EXPECT_EQ(m->GetEffect(7), nullptr);
  EXPECT_FALSE(m->StopEffect(7));
}

TEST_F(CommonEffectManagerTest, FollowEffectsTrackTheTargetAndOutliveItBy3Point5Seconds) {
  RegisterEffect("fx/aura:Aura");
  engine::SceneObject* hero = E().CreateObject("hero");
  hero->GetTransform()->SetPosition({1, 2, 3});
  hero->GetTransform()->SetRotation(engine::Quat::Euler({0, 90, 0}));
  hero->GetTransform()->SetLocalScale({2, 2, 2});
  const engine::Quat tilt = engine::Quat::Euler({0, 0, 30});
  // The offset is turned by the hero's rotation but not scaled: (0, 0, 1) turned 90 degrees about
  // y is (1, 0, 0), so x becomes 1 + 1 = 2. With the hero's scale of 2 it would be 3.
  const int id = m->PlayEffect("fx/aura:Aura", std::nullopt, hero->GetTransform(), Vec3{0, 0, 1}, tilt);
  engine::SceneObject* fx = m->GetEffect(id);
  ASSERT_TRUE(fx);
  Frame(0.02f);
  ExpectVec(fx->GetTransform()->Position(), {2, 2, 3});  // one unit along the hero's forward (+x)
  // The given rotation is used as it stands and is not combined with the hero's 90 degrees.
  EXPECT_EQ(fx->GetTransform()->Rotation(), tilt);

  E().Destroy(hero);
  Frame(0.02f);
  EXPECT_EQ(m->FollowCount(), 0) << "left the table at once";
  // 17 frames of 0.2 s make 3.4 s, just short of the 3.5 s limit. The two frames after the check
  // bring it to 3.8 s, clearly past it.
  for (int i = 0; i < 17; ++i) Frame(0.2f);
  EXPECT_EQ(m->GetEffect(id), fx);
  Frame(0.2f);
  Frame(0.2f);
  EXPECT_EQ(m->GetEffect(id), nullptr) << "despawned 3.5 s later";
  EXPECT_EQ(m->EffectCount(), 0);
}

TEST_F(CommonEffectManagerTest, RopesStretchToTheirEndAndHideTheirMeshWhenShort) {
  engine::SceneObject* anchor = E().CreateObject("anchor");
  engine::SceneObject* rope = E().CreateObject("rope");
  engine::SceneObject* model = E().CreateObject("model");
  model->GetTransform()->SetParent(rope->GetTransform());
  auto* mesh = model->AddComponent<engine::SkinnedMeshRenderer>();
  // The end lies 12 units away, the rope grows by 9 units a second, and its z scale is the current
  // length divided by 6.
  m->SetRopeInfo(rope, anchor->GetTransform(), Vec3{0, 0, 12}, 9, 6);
  ASSERT_EQ(m->RopeCount(), 1);

  Frame(0.05f);  // 0.45 units: below a ratio of 0.1
  EXPECT_FALSE(mesh->Enabled());
  // Ten frames in all make 0.5 s, so the length is 4.5 and the ratio 4.5 / 6 = 0.75.
  for (int i = 0; i < 9; ++i) Frame(0.05f);
  ExpectVec(rope->GetTransform()->LocalScale(), {1, 1, 0.75f});
  EXPECT_TRUE(mesh->Enabled());
  // 27 frames at 9 units a second would give 12.15 units. The length stops at 12, so the z scale
  // is exactly 2.
  for (int i = 0; i < 17; ++i) Frame(0.05f);  // 1.35 s
  ExpectVec(rope->GetTransform()->LocalScale(), {1, 0.5f, 2});
  Frame(0.3f);
  ExpectVec(rope->GetTransform()->LocalScale(), {1, 0.5f, 2});  // an arrived rope stays
  ExpectVec(rope->GetTransform()->Rotation() * Vec3{0, 0, 1}, {0, 0, 1});

  m->RetrieveRope(rope, true, 100);
  // One frame of 0.3 s is enough to pull in all 12 units at a rate of 100, which takes the rope
  // below the ratio at which its mesh shows.
  Frame(0.3f);
  EXPECT_FALSE(mesh->Enabled());
  EXPECT_EQ(m->RopeCount(), 1) << "a retracted rope stays registered";
  // Deactivating the object is what ends the registration, and the entry goes in the next late
  // pass.
  rope->SetActive(false);
  Frame(0.02f);
  EXPECT_EQ(m->RopeCount(), 0);
}

TEST_F(CommonEffectManagerTest, HiddenBuildingsShowAfterTheirTimeOrAtOnce) {
  engine::SceneObject* house = E().CreateObject("house");
  house->SetTag("Building_Destructible");
  auto* wall = house->AddComponent<engine::MeshRenderer>();
  engine::SceneObject* tree = E().CreateObject("tree");
  auto* leaves = tree->AddComponent<engine::MeshRenderer>();

  // Only the tag differs between the two objects: the untagged tree is ignored and its renderer
  // stays on.
  m->SetInvisiableBuilding(tree, 2);
  EXPECT_TRUE(leaves->Enabled()) << "not a building";
  m->SetInvisiableBuilding(house, 2);
  EXPECT_FALSE(wall->Enabled());
  for (int i = 0; i < 20; ++i) Frame(0.1f);
  EXPECT_FALSE(wall->Enabled()) << "2 s used up on this pass";
  Frame(0.1f);
  EXPECT_TRUE(wall->Enabled()) << "shown on the first pass after its time";
  EXPECT_EQ(m->HiddenBuildingCount(), 0);

  m->SetInvisiableBuilding(house, 2);
  EXPECT_FALSE(wall->Enabled());
  // No frame runs between this call and the checks, so the renderer must be back and the entry
  // gone when it returns.
  m->ForceSetBuildingVisable();
  EXPECT_TRUE(wall->Enabled());
  EXPECT_EQ(m->HiddenBuildingCount(), 0);
}

class ParticleEffectControllerTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    root = E().CreateObject("fx");
    ps = root->AddComponent<engine::ParticleSystem>();
    pc = root->AddComponent<ParticleEffectController>();
    // With self-updating off, the clock moves only through ManualUpdate, so the tests decide the
    // exact number of ticks.
    pc->monoUpdate = false;
    pc->DelayTime = 1;
    pc->AliveTime = 5;
  }
  // Ticks for `seconds` in steps of 0.25 s; counts the ticks that end with particles shown.
  int Run(float seconds) {
    int shown = 0;
    // Rounding keeps the tick count exact: 5.25 s gives 21 ticks.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 4)); ++i) {
      pc->ManualUpdate(0.25f);
      if (ps->particleCount() > 0) ++shown;
    }
    return shown;
  }
  engine::SceneObject* root = nullptr;
  engine::ParticleSystem* ps = nullptr;
  ParticleEffectController* pc = nullptr;
};

TEST_F(ParticleEffectControllerTest, DelayAliveTimeAndLooping) {
  int finished = 0;
  pc->FinishEvent.Add(engine::Delegate<>::Lambda([&] { ++finished; }));
  pc->Play();
  // AliveTime counts from Play and includes the delay: 5 - 1 = 4 s of visible time, or 16 of the
  // 24 ticks.
  EXPECT_EQ(Run(6.0f), 16) << "shown from 1 s to 5 s";
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(pc->m_state(), ParticleEffectController::PlayState::Stopping);

  pc->IsLooping = true;
  pc->Play();
  // 21 ticks go one past the 5 s end, so the controller has already wrapped round to its delay.
  // Wrapping does not raise FinishEvent, and the count stays at 1.
  Run(5.25f);
  EXPECT_EQ(pc->m_state(), ParticleEffectController::PlayState::Pending);
  EXPECT_EQ(Run(1.0f), 0) << "the delay applies again";
  EXPECT_EQ(Run(0.25f), 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(ParticleEffectControllerTest, PauseKeepsTheElapsedTime) {
  pc->Play();
  Run(2.0f);
  pc->Pause();
  EXPECT_TRUE(pc->IsPause());
  const float t = ps->time();
  const float elapsed = pc->m_elapsedTime;
  // These ticks must change neither clock. After Resume the system moves on by one tick from t,
  // not by the 3 s spent paused.
  Run(3.0f);
  EXPECT_EQ(pc->m_elapsedTime, elapsed);
  EXPECT_EQ(ps->time(), t);
  pc->Resume();
  pc->ManualUpdate(0.25f);
  EXPECT_NEAR(ps->time(), t + 0.25f, 1e-5f);
  EXPECT_EQ(pc->m_state(), ParticleEffectController::PlayState::Playing);
}

TEST_F(ParticleEffectControllerTest, AliveTimeFromTheSystemsAndSpeed) {
  ps->loop = false;
  ps->duration = 2;
  auto* child = E().CreateObject("child");
  child->GetTransform()->SetParent(root->GetTransform());
  auto* cps = child->AddComponent<engine::ParticleSystem>();
  cps->loop = false;
  cps->duration = 3;
  pc->Init(true);
  // The longest system decides: 2 s on the root and 3 s on the child give 3. The DelayTime of 1 is
  // not added.
  pc->AutoCaculateLifeTime();
  EXPECT_EQ(pc->AliveTime, 3);
  // A single looping system makes the result the largest float, in effect no end. The changed flag
  // is picked up without another Init.
  cps->loop = true;
  pc->AutoCaculateLifeTime();
  EXPECT_EQ(pc->AliveTime, std::numeric_limits<float>::max());
  EXPECT_EQ(ParticleEffectController::CalculateAliveTime({}), 0);
  pc->SetPlaybackSpeed(2);
  EXPECT_EQ(cps->simulationSpeed, 2);
}

TEST_F(ParticleEffectControllerTest, SelfUpdateUsesScaledOrBaseScaledUnscaledTime) {
  const auto saved = ParticleEffectController::gameBaseTimeScale;
  ParticleEffectController::gameBaseTimeScale = [] { return 0.5f; };
  pc->monoUpdate = true;
  pc->DelayTime = 0;
  pc->Play();
  // With the engine's time scale at 0 only unscaled time can advance the clock: two steps of 0.2 s
  // times the base scale 0.5 give 0.2 s.
  E().Time().timeScale = 0;
  E().Step(0.2f);
  E().Step(0.2f);
  EXPECT_NEAR(pc->m_elapsedTime, 0.2f, 1e-5f) << "unscaled time times the base scale";
  pc->EffectByTimeScale = true;
  E().Step(0.2f);
  EXPECT_NEAR(pc->m_elapsedTime, 0.2f, 1e-5f) << "scaled time stands still";
  ParticleEffectController::gameBaseTimeScale = saved;
}

}  // namespace
}  // namespace yarv
