/*
 * Checks the static helpers of ComponentExtention against a live engine: preference getters,
 * component lookup, activation and layers, destruction, transforms, curves and animator clips.
 * Each test builds its own small object hierarchy through Make, calls a helper, then reads the
 * result back through the engine's own objects instead of trusting the return value alone. Several
 * steps rely on state left by earlier ones, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "frame/EngineObjectExtensions.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using Ext = ComponentExtention;

// Has no behaviour, so the tests only care about its identity. Objects made by NewComponent are
// expected to carry just the part of a type name after the dot: "Test.Marker" gives
// "NewObject_Marker".
class Marker : public engine::Component {
 public:
  static constexpr std::string_view kTypeName = "Test.Marker";
};

class PrefsAndObjectExtensionsTest : public testing::ClientTest {
 protected:
  engine::SceneObject* Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = E().CreateObject(name);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform(), false);
    return o;
  }
};

TEST_F(PrefsAndObjectExtensionsTest, GettersStoreAndSaveTheirDefaults) {
  const std::string root = engine::Paths::MakeTemporaryFolder("yarv-prefs-ext-");
  E().SetRootFolder(root);
  EXPECT_EQ(Ext::PlayerPrefs_GetInt("volume", 5), 5);
  // The second default differs from the first on purpose: 5 can only come from the stored value, 7
  // would mean the default was used again.
  EXPECT_EQ(Ext::PlayerPrefs_GetInt("volume", 7), 5) << "a present key ignores the default";
  EXPECT_EQ(Ext::PlayerPrefs_GetFloat("speed", 0.5f), 0.5f);
  EXPECT_EQ(Ext::PlayerPrefs_GetString("server", "s1"), "s1");
  EXPECT_EQ(E().Prefs().GetFloat("speed"), 0.5f) << "the store's own getters see the default";
  EXPECT_FALSE(E().Prefs().HasUnsavedChanges()) << "saved at once";
  RestartEngine();
  // The restarted engine has to be pointed at the same folder before its preferences are read.
  E().SetRootFolder(root);
  EXPECT_EQ(E().Prefs().GetInt("volume"), 5);
  EXPECT_EQ(E().Prefs().GetString("server"), "s1");
  RestartEngine();
  engine::Paths::DeleteRecursively(root);
}

TEST_F(PrefsAndObjectExtensionsTest, RequireAndFindComponents) {
  engine::SceneObject* root = Make("root");
  engine::SceneObject* child = Make("child", Make("mid", root));
  bool added = false;
  // `added` starts false, so true must have been written by the call; the next call must in turn
  // write false over it.
  Marker* m = Ext::RequireComponent<Marker>(child, added);
  EXPECT_TRUE(added);
  EXPECT_EQ(Ext::RequireComponent<Marker>(child->GetTransform(), added), m);
  EXPECT_FALSE(added) << "an existing component is returned";
  const TypeDesc& desc = TypeRegistry::Ensure<Marker>();
  EXPECT_EQ(Ext::RequireComponent(child, desc), m);
  // Also gives root a Marker of its own, which the TryFind checks below rely on as the nearest
  // match.
  EXPECT_NE(Ext::RequireComponent(root, desc), nullptr);
  EXPECT_EQ(Ext::FindFirstComponentInChild<Marker>(root, "mid/child"), m);
  EXPECT_EQ(Ext::FindFirstComponentInChild(root->GetTransform(), "mid/child", desc), m);
  EXPECT_EQ(Ext::FindFirstComponentInChild<Marker>(root, "mid/none"), nullptr);
  EXPECT_EQ(Ext::FindChildGameObject(root->GetTransform(), "mid"), child->GetTransform()->Parent()->Object());
  // The first in the object or its active descendants; a set variable is kept.
  engine::Component* host = root->AddComponent<engine::Component>();
  Marker* found = nullptr;
  Marker* onRoot = root->GetComponent<Marker>();
  EXPECT_TRUE(Ext::TryFindFirstComponentInChild(host, found));
  EXPECT_EQ(found, onRoot);
  // Preset to the child's Marker, which a fresh search from host would not return first, so an
  // unchanged value proves that the variable was kept.
  found = m;
  EXPECT_TRUE(Ext::TryFindFirstComponentInChild(host, found));
  EXPECT_EQ(found, m);
  Marker* made = Ext::NewComponent<Marker>();
  EXPECT_EQ(made->Object()->Name(), "NewObject_Marker");
}

TEST_F(PrefsAndObjectExtensionsTest, SetActiveAndLayerOverAHierarchy) {
  engine::SceneObject* root = Make("root");
  engine::SceneObject* on = Make("on", root);
  engine::SceneObject* off = Make("off", root);
  // Switched off before root is, so that the two kinds of inactive differ: `on` is inactive only
  // through its parent, `off` by its own flag.
  off->SetActive(false);
  root->SetActive(false);
  Ext::SetActive(root, true, true, false);
  EXPECT_TRUE(root->ActiveSelf());
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf()) << "a child switched off itself is left alone";
  Ext::SetActive(root, true, true, true);
  EXPECT_TRUE(off->ActiveSelf());
  Ext::SetLayer(root, 5, false);
  EXPECT_EQ(on->Layer(), 0);
  // Switched off again because the previous SetActive turned it on; otherwise the layer check
  // would not cover an inactive object.
  off->SetActive(false);
  Ext::SetLayer(root, 7, true);
  EXPECT_EQ(on->Layer(), 7);
  EXPECT_EQ(off->Layer(), 7) << "inactive objects included";
  Ext::SetLayer(nullptr, 1, true);
}

TEST_F(PrefsAndObjectExtensionsTest, DestructionIsDeferredWhilePlaying) {
  engine::Ref<engine::SceneObject> a(Make("a"));
  Ext::DestroyGameObject(a);
  // The object is still alive here, as the next check shows, so a null Raw() means the reference
  // itself was reset.
  EXPECT_TRUE(a.Raw() == nullptr) << "the variable is cleared";
  EXPECT_NE(E().Find("a"), nullptr) << "destroyed at the end of the frame";
  E().Step(0.1f);
  EXPECT_EQ(E().Find("a"), nullptr);

  engine::Ref<engine::SceneObject> gone(Make("gone"));
  E().DestroyImmediate(gone.get());
  Ext::DestroyGameObject(gone);  // already destroyed: nothing, still cleared
  EXPECT_TRUE(gone.Raw() == nullptr);

  engine::SceneObject* owner = Make("owner");
  engine::Ref<Marker> comp(owner->AddComponent<Marker>());
  Ext::DestroyGameObject(comp);
  E().Step(0.1f);
  EXPECT_EQ(E().Find("owner"), nullptr) << "a component's whole object goes";

  engine::Ref<engine::SceneObject> delayed(Make("delayed"));
  Ext::DestroySelf(delayed, 2);
  // Seven steps of 0.25 s make 1.75 s, just short of the delay; the eighth reaches 2 s. Quarters
  // add up exactly in floating point, so the boundary is not blurred.
  E().StepFrames(7, 0.25f);
  EXPECT_FALSE(delayed.IsNull()) << "alive for 2 s";
  E().Step(0.25f);
  EXPECT_TRUE(delayed.IsNull());

  E().App().isPlaying = false;
  engine::SceneObject* now = Make("now");
  Ext::Destroy(now->AddComponent<Marker>());
  EXPECT_EQ(now->GetComponent<Marker>(), nullptr) << "outside play mode at once";
  engine::Ref<engine::SceneObject> later(Make("later"));
  Ext::DestroySelf(later, 2);
  // No frame was stepped since the call, so outside play mode the delay of 2 is not waited for.
  EXPECT_TRUE(later.IsNull());
  Ext::DestroySelf(engine::Ref<engine::SceneObject>(), 1);
}

TEST_F(PrefsAndObjectExtensionsTest, TransformsResetReparentAndLook) {
  engine::SceneObject* parent = Make("parent");
  // Offset and scale make local and world values differ: to keep world x at 5 under this parent,
  // the local x has to become (5 - 1) / 2 = 2.
  parent->GetTransform()->SetPosition({1, 2, 3});
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  engine::SceneObject* o = Make("o");
  o->GetTransform()->SetPosition({5, 0, 0});
  Ext::ResetParent(o->GetTransform(), nullptr, true);
  EXPECT_EQ(o->GetTransform()->Parent(), nullptr);
  Ext::ResetParent(o->GetTransform(), parent->GetTransform(), false);
  EXPECT_EQ(o->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_NEAR(o->GetTransform()->Position().x, 5, 1e-5) << "world placement kept";
  Ext::ResetTransform(o);
  // A zero local position under this parent would give world x 1, so 0 here means the world
  // position was reset, while the scale below is checked locally.
  EXPECT_NEAR(o->GetTransform()->Position().x, 0, 1e-5);
  EXPECT_EQ(o->GetTransform()->LocalScale(), engine::Vec3::One());
  engine::Transform* copy = Ext::CopyTempTransform(parent->GetTransform());
  EXPECT_EQ(copy->Object()->Name(), "temp trans");
  EXPECT_EQ(copy->Position(), parent->GetTransform()->Position());

  engine::Transform* t = Make("looker")->GetTransform();
  t->SetPosition({0, 1, 0});
  // The _2D variants drop the height. From (0, 1, 0), the point (3, 9, 0) lies at (3, 8, 0),
  // flattened to (3, 0, 0), so forward is (1, 0, 0). The direction (-1, 5, 1) flattens to (-1, 0,
  // 1) and is divided by its length, the square root of 2. LookAt_2D takes a point, the others a
  // direction.
  struct Case {
    void (*look)(engine::Transform*, engine::Vec3);
    engine::Vec3 arg, forward;
  } cases[] = {
      {&Ext::LookAt_2D, {3, 9, 0}, {1, 0, 0}},
      {&Ext::LookAtDir, {0, 0, -2}, {0, 0, -1}},
      {&Ext::LookAtDir, {0, 1, 1}, {0, 0.70710677f, 0.70710677f}},
      {&Ext::LookAtDir_2D, {-1, 5, 1}, {-0.70710677f, 0, 0.70710677f}},
  };
  for (const auto& c : cases) {
    c.look(t, c.arg);
    const engine::Vec3 f = t->Rotation() * engine::Vec3{0, 0, 1};
    EXPECT_NEAR(f.x, c.forward.x, 1e-5);
    EXPECT_NEAR(f.y, c.forward.y, 1e-5);
    EXPECT_NEAR(f.z, c.forward.z, 1e-5);
    const engine::Vec3 up = t->Rotation() * engine::Vec3{0, 1, 0};
    // The same forward can be reached with the object rolled upside down, which the forward checks
    // alone would miss.
    EXPECT_GT(up.y, 0) << "kept upright";
  }
}

TEST_F(PrefsAndObjectExtensionsTest, CurvesAndClipLengths) {
  auto curve = std::make_shared<engine::AnimationCurve>();
  EXPECT_EQ(Ext::Clear(curve), curve) << "an empty curve comes back unchanged";
  curve->AddKey(0, 1);
  curve->AddKey(1, 2);
  EXPECT_EQ(Ext::Clear(curve)->length(), 0);

  engine::Animator* animator = Make("actor")->AddComponent<engine::Animator>();
  // The second argument is the fallback, returned as it is when there is no clip to measure.
  EXPECT_EQ(Ext::GetCurrentClipLength(animator, 1.5f), 1.5f) << "nothing playing on layer 0";
  EXPECT_EQ(Ext::GetNextClipLength(animator, 2.5f), 2.5f);
  auto run = std::make_shared<engine::AnimationClip>(engine::AnimationClip{"run", 0.8f});
  auto jump = std::make_shared<engine::AnimationClip>(engine::AnimationClip{"jump", 1.2f});
  animator->SetCurrentClips(0, {{run, 0.6f}, {jump, 0.4f}});
  animator->SetNextClips(0, {{jump, 1}});
  // A different clip on layer 1 must not affect the results, which are read from layer 0. The
  // expected 0.8 is the length of `run` itself, not the weighted mean 0.6 * 0.8 + 0.4 * 1.2 =
  // 0.96.
  animator->SetCurrentClips(1, {{jump, 1}});
  EXPECT_EQ(Ext::GetCurrentClipLength(animator, 0), 0.8f);
  EXPECT_EQ(Ext::GetNextClipLength(animator, 0), 1.2f);
}

}  // namespace
}  // namespace yarv
