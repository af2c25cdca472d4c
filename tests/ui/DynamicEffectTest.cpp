// Effects inside panels: loading under a parent, replay, sorting above the canvas, the bundle
// records released on destroy, the effect buffer, and the particle scaling components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/RendererSortingOrder.h"
#include "engine/Engine.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/UI.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/UIComponents.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using engine::PackedAsset;

// Loads packed effects under panel nodes and checks the children, sorting orders and bundle
// reference counts that result. The DynamicEffect on a canvas keeps one record per load it is
// charged with, and destroying the canvas gives those references back, so records and counts must
// agree. The same component can also hold its own effect list, which moves between a loaded map
// and a buffer as the object is switched on and off. The remaining tests cover particle scaling
// and the reward cells that combine sprites, text and effects.
class DynamicEffectTest : public SpritesTest {
 protected:
  // "ui/UIEffect/<name>": a root with a particle renderer.
  static engine::PackedBundle Effect(const std::string& name) {
    // The renderer is needed because it is what the sorting order is written to.
    JsonValue root{{"name", name}, {"components", {{{"type", "ParticleSystem"}}, {{"type", "ParticleSystemRenderer"}}}}};
    return Bundle("ui/uieffect/" + name, {}, {PackedAsset::Template(name, root)});
  }
  engine::Transform* Canvas(const std::string& name, int32_t order) {
    engine::Transform* t = Node(name);
    t->Object()->AddComponent<engine::Canvas>()->sortingOrder = order;
    return t;
  }
  // Null until something has been recorded for the canvas, which one test uses as its proof that
  // nothing was.
  static DynamicEffect* Records(engine::Transform* canvas) { return canvas->Object()->GetComponent<DynamicEffect>(); }
};

// Two panels share one effect. A repeated load under the same parent reuses the child and adds no
// record, while the second panel takes a reference of its own.
TEST_F(DynamicEffectTest, OneLoadPerPlainNameSortedAboveTheCanvasAndReleasedOncePerRecord) {
  Pack({Effect("glow")});
  ASSERT_TRUE(StartManager()->IsInitialized());
  engine::Transform* canvasA = Canvas("PanelA", 40);
  engine::Transform* canvasB = Canvas("PanelB", 10);
  engine::Transform* parentA = Node("EffectA", canvasA);
  engine::Transform* parentB = Node("EffectB", canvasB);
  engine::Transform* old = Node("Old", parentA);

  DynamicEffect::LoadEffectToChild(canvasA, parentA, "glow", true, true, 1);
  DynamicEffect::LoadEffectToChild(canvasA, parentA, "glow", true, true, 1);
  // The two children are "Old" and one "glow"; a second load would have made three.
  ASSERT_EQ(parentA->ChildCount(), 2u) << "the second call replays the child it finds";
  engine::Transform* glow = parentA->Find("glow");
  ASSERT_TRUE(glow);
  EXPECT_TRUE(glow->Object()->ActiveSelf());
  EXPECT_TRUE(parentA->Object()->ActiveSelf());
  EXPECT_FALSE(old->Object()->ActiveSelf()) << "what the parent showed before is hidden";
  // The last argument is added to the canvas order: 40 + 1 = 41 here, and 10 + 3 = 13 for the
  // second panel.
  EXPECT_EQ(glow->Object()->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder, 41);
  EXPECT_EQ(Records(canvasA)->m_loadedEffectPathSet, std::vector<std::string>{"ui/UIEffect/glow"});

  DynamicEffect::LoadEffectToChild(canvasB, parentB, "glow", true, true, 3);
  EXPECT_EQ(parentB->Find("glow")->Object()->GetComponent<engine::ParticleSystemRenderer>()->sortingOrder, 13);
  EXPECT_EQ(Refs("ui/UIEffect/glow"), 2);

  // Each canvas gives back one reference, 2 to 1 to 0. Had the replay been recorded too, the first
  // destroy would release twice and take the effect from the panel still using it.
  E().DestroyImmediate(canvasA->Object());
  EXPECT_EQ(Refs("ui/UIEffect/glow"), 1);
  E().DestroyImmediate(canvasB->Object());
  EXPECT_EQ(Refs("ui/UIEffect/glow"), 0);
}

TEST_F(DynamicEffectTest, EmptyNamesHideTheParentAndBracketedNamesLoadEveryTime) {
  Pack({Effect("glow")});
  ASSERT_TRUE(StartManager()->IsInitialized());
  engine::Transform* canvas = Canvas("Panel", 0);
  engine::Transform* parent = Node("Effect", canvas);
  DynamicEffect::LoadEffectToChild(canvas, parent, "", true, true, 1);
  EXPECT_FALSE(parent->Object()->ActiveSelf());
  EXPECT_FALSE(Records(canvas)) << "nothing recorded";

  // Double brackets around the name skip the search for an existing child, so two calls give two
  // children and two records of the same effect.
  DynamicEffect::LoadEffectToChild(canvas, parent, "[[glow]]", true, true, 1);
  DynamicEffect::LoadEffectToChild(canvas, parent, "[[glow]]", true, true, 1);
  EXPECT_EQ(parent->ChildCount(), 2u);
  EXPECT_EQ(Records(canvas)->m_loadedEffectPathSet.size(), 2u);

  // A synchronous load that fails records nothing; an asynchronous one records the request.
  DynamicEffect::LoadEffectToChild(canvas, parent, "missing", true, true, 1);
  EXPECT_EQ(Records(canvas)->m_loadedEffectPathSet.size(), 2u);
  // The fifth argument chooses the asynchronous way. Its record is made with the request, before
  // the outcome is known, so the count rises from 2 to 3 even though the load fails.
  DynamicEffect::LoadEffectToChild(canvas, parent, "missing", true, false, 1);
  // Gives the request time to fail; the parent is then hidden as for an empty name.
  Step(3);
  EXPECT_EQ(Records(canvas)->m_loadedEffectPathSet.size(), 3u);
  EXPECT_FALSE(parent->Object()->ActiveSelf());
}

TEST_F(DynamicEffectTest, OwnEffectsMoveToTheBufferWhileDisabledAndComeBackFromIt) {
  Pack({Effect("glow")});
  ASSERT_TRUE(StartManager()->IsInitialized());
  engine::Transform* holder = Node("Holder");
  // The object is off while the component is added, so EffectPaths is filled in before the first
  // enabling reads it.
  holder->Object()->SetActive(false);
  auto* effect = holder->Object()->AddComponent<DynamicEffect>();
  // The name is listed twice on purpose: it must give one loaded entry, one buffered object and
  // one child.
  effect->EffectPaths = {"glow", "glow"};
  holder->Object()->SetActive(true);
  ASSERT_EQ(effect->m_loaded.size(), 1u);
  engine::SceneObject* first = effect->m_loaded["glow"].front().get();
  holder->Object()->SetActive(false);
  EXPECT_TRUE(effect->m_loaded.empty());
  EXPECT_EQ(effect->m_buffer["glow"].size(), 1u);
  holder->Object()->SetActive(true);
  // Comparing the pointer shows that the same object returns. The single record below confirms
  // that no second load took place.
  EXPECT_EQ(effect->m_loaded["glow"].front().get(), first) << "taken back from the buffer";
  EXPECT_EQ(effect->m_loadedEffectPathSet.size(), 1u);
  EXPECT_EQ(holder->ChildCount(), 1u);
}

// The follower derives the scale from its root and applies it again at intervals, so outside
// changes to the effect's scale do not last. The result is not the root's scale itself: 1 gives
// 0.93 and 1.2 gives 1.3.
TEST_F(DynamicEffectTest, ParticleScaleFollowsTheRootAndScalesOnce) {
  engine::Transform* effect = Node("Effect");
  auto* scale = effect->Object()->AddComponent<NewScaleParticleSystem>();
  engine::Transform* root = Node("Root");
  auto* follow = effect->Object()->AddComponent<NewAutoScaleParticle>();
  follow->mRoot = engine::Ref<engine::Transform>(root);
  E().Step(0.02f);
  EXPECT_FLOAT_EQ(scale->mScale, 0.93f);
  EXPECT_FLOAT_EQ(effect->LocalScale().x, 0.93f);
  // A foreign change that the component must overwrite. Six frames of 0.02 are 0.12 s, just past
  // the 0.1 s interval; a single frame would not be enough.
  effect->SetLocalScale({5, 5, 5});
  E().StepFrames(6, 0.02f);  // past 0.1 s: re-applied
  EXPECT_FLOAT_EQ(effect->LocalScale().x, 0.93f);

  root->SetLocalScale({1.2f, 1.2f, 1.2f});
  E().StepFrames(6, 0.02f);
  EXPECT_FLOAT_EQ(scale->mScale, 1.3f);
  EXPECT_FLOAT_EQ(effect->LocalScale().y, 1.3f);
}

// Scaling starts from stored unscaled values, so it can be repeated with a new factor without
// building up. The second SetParticleSystem with the same root must not turn 6 into 18.
TEST_F(DynamicEffectTest, Particle3DScalingIsAbsoluteAndLeavesRotationWhenNotWanted) {
  engine::Transform* root = Node("Root");
  auto* a = root->Object()->AddComponent<engine::ParticleSystem>();
  engine::Transform* child = Node("Child", root);
  child->Object()->SetActive(false);
  auto* b = child->Object()->AddComponent<engine::ParticleSystem>();
  a->startSize.constant = 2;
  a->startRotation.constant = 0.5f;
  b->gravityModifier = 1;
  auto* scaler = Node("Scaler")->Object()->AddComponent<NewScale3DParticleSystem>();
  scaler->mScale = 3;
  // With rotation excluded, the start rotation stays 0.5 instead of becoming 1.5.
  scaler->mNeedRotation = false;
  scaler->SetParticleSystem(root->Object());
  scaler->SetParticleSystem(root->Object());
  EXPECT_FLOAT_EQ(a->startSize.constant, 6) << "the same root is scaled once";
  EXPECT_FLOAT_EQ(b->gravityModifier, 3) << "inactive systems included";
  EXPECT_FLOAT_EQ(a->startRotation.constant, 0.5f);
  scaler->mScale = 0.5f;
  // 2 × 0.5 = 1; working from the current 6 would give 3. The start speed was never set by the
  // test, and 2.5 at factor 0.5 means its unscaled value is 5.
  scaler->ScaleParticleSystem();
  EXPECT_FLOAT_EQ(a->startSize.constant, 1) << "from the unscaled value";
  EXPECT_FLOAT_EQ(a->startSpeed.constant, 2.5f);
}

// Builds two cells from one template: an item with a table row, quality colour and corner entry,
// and a reward with id 0, which has none of these and is drawn as gold with a plain frame.
TEST_F(DynamicEffectTest, RewardGridsFillIconCountFrameEffectAndCorner) {
  Pack({Effect("eff_blue"), SpriteBundle("ui/Common/torch"), SpriteBundle("ui/Currency/gold"),
        SpriteBundle("ui/Common/kuang_lan"), SpriteBundle("ui/Common/wupingbaise"), SpriteBundle("ui/Common/shard")});
  ASSERT_TRUE(StartManager()->IsInitialized());
  ItemRow(10000001, "Torch", 2, "ui/Common/torch");
  // Quality 2 links the item row to both its frame sprite and its effect name, so the Quality and
  // Effect checks below depend on this row.
  QualityColor("item", 2, "00A2FFFF", "ui/Common/kuang_lan", "eff_blue");
  auto corner = std::make_shared<DataBase::corner_LocalDataTable>();
  corner->MaterialID = 10000001;
  corner->Corner = "ui/Common/shard";
  (*DataBase::corner::Instance()->m_cachedDataTable)[10000001] = corner;

  engine::Transform* panel = Canvas("Panel", 5);
  engine::Transform* grid = Node("Grid", panel);
  // The template hangs on the panel and not on the grid, so the grid's child count equals the
  // number of rewards.
  engine::Transform* tpl = Node("Cell", panel);
  // The cell's parts are found by these child names, and Count needs a Text for the number to be
  // written to.
  for (const char* child : {"Icon", "Count", "Quality", "Effect", "Debris"}) Node(child, tpl);
  tpl->Find("Count")->Object()->AddComponent<engine::Text>();
  UIHelper helper;
  UIComponents::BuildRewardItems(&helper, panel, grid, tpl, {Reward(10000001, 2), Reward(0, 50)});
  ASSERT_EQ(grid->ChildCount(), 2u);
  engine::Transform* item = grid->Child(0);
  engine::Transform* gold = grid->Child(1);
  EXPECT_EQ(item->Find("Count")->Object()->GetComponent<engine::Text>()->text, "2");
  EXPECT_EQ(Shown(item->Find("Icon")), "torch_sprite");
  EXPECT_EQ(Shown(item->Find("Quality")), "kuang_lan_sprite");
  EXPECT_TRUE(item->Find("Effect/eff_blue"));
  EXPECT_TRUE(item->Find("Debris")->Object()->ActiveSelf());
  EXPECT_EQ(Shown(item->Find("Debris")), "shard_sprite");
  EXPECT_TRUE(item->Find("Icon")->Object()->GetComponent<YarvGame::UI::PushListener>());

  EXPECT_EQ(gold->Find("Count")->Object()->GetComponent<engine::Text>()->text, "50");
  EXPECT_EQ(Shown(gold->Find("Icon")), "gold_sprite");
  EXPECT_EQ(Shown(gold->Find("Quality")), "wupingbaise_sprite");
  // The template's nodes start active, so the gold cell must switch off the effect and corner it
  // has no data for.
  EXPECT_FALSE(gold->Find("Effect")->Object()->ActiveSelf());
  EXPECT_FALSE(gold->Find("Debris")->Object()->ActiveSelf());
}

}  // namespace
}  // namespace yarv::testing
