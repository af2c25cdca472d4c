// What renderers, materials, particle systems, cameras and the scene settings keep for callers
// to read: material slots and instance copies, particle start values, what a camera draws,
// bones by path, and the materials' bundle form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

// Each call makes a new material, so tests can tell instances apart by pointer. The texture is
// held by name; no texture asset is needed.
std::shared_ptr<Material> MakeMaterial(const std::string& name) {
  auto m = std::make_shared<Material>();
  m->SetName(name);
  m->shader = "Standard";
  m->SetTexture("_MainTex", "skin");
  return m;
}

class RenderStateTest : public ::testing::Test {
 protected:
  Engine e;
};

// GetMaterial copies the shared material on first access and puts the copy into the slot. From
// then on the slot holds the renderer's own material, and further calls return it without copying
// again.
TEST_F(RenderStateTest, InstanceMaterialsAreClonedOncePerRenderer) {
  auto shared = MakeMaterial("Body");
  auto extra = MakeMaterial("Cloak");
  SceneObject* model = e.CreateObject("body_mesh");
  auto* skin = model->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMaterials({shared, extra});
  ASSERT_EQ(skin->GetSharedMaterials(), (std::vector<std::shared_ptr<Material>>{shared, extra}));

  auto own = skin->GetMaterial();
  ASSERT_TRUE(own);
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->Name(), "Body(Clone)");
  EXPECT_EQ(own->GetTexture("_MainTex"), "skin");
  EXPECT_EQ(skin->GetMaterial(), own) << "cloned once";
  EXPECT_EQ(skin->material, own);

  own->SetTextureOffset("_MainTex", {0.1f, 0.2f});
  own->SetTextureScale("_MainTex", {2, 2});
  own->SetColor("_Tint Color", {1, 0.5f, 0, 1});
  own->SetVector("_Area", {-1, -2, 3, 4});
  EXPECT_EQ(own->GetTextureOffset("_MainTex"), (Vec2{0.1f, 0.2f}));
  // Changes to the copy must not reach the shared material, which still reads the defaults of
  // offset 0 and scale 1.
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), (Vec2{0, 0}));
  EXPECT_EQ(shared->GetTextureScale("_MainTex"), (Vec2{1, 1}));
  EXPECT_FALSE(shared->HasProperty("_Tint Color"));
  EXPECT_TRUE(own->HasProperty("_Area"));
  EXPECT_EQ(own->GetVector("_Area"), (Vec4{-1, -2, 3, 4}));

  // Every slot: the first keeps its copy, the second gets one.
  auto all = skin->GetMaterials();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], own);
  EXPECT_EQ(all[1]->Name(), "Cloak(Clone)");
  // The vectors compare by pointer, so equality means no slot was cloned a second time.
  EXPECT_EQ(skin->GetMaterials(), all);

  // A copied renderer shares the copy as its shared material, and makes its own on access.
  SceneObject* twin = e.Instantiate(*model);
  auto* twinSkin = twin->GetComponent<SkinnedMeshRenderer>();
  // The twin's slot holds the first renderer's copy, which the twin does not own. The name
  // "Body(Clone)" cannot settle that; ownership has to be tracked per renderer, or both would edit
  // one material.
  EXPECT_EQ(twinSkin->material, own);
  auto twinOwn = twinSkin->GetMaterial();
  EXPECT_NE(twinOwn, own);
  EXPECT_EQ(twinOwn->GetTextureOffset("_MainTex"), (Vec2{0.1f, 0.2f}));
  EXPECT_EQ(skin->GetMaterial(), own);

  // A new shared material in the slot is copied afresh.
  skin->material = shared;
  // The slot was assigned directly, without a setter call, so GetMaterial has to notice that its
  // content is no longer the copy it made.
  EXPECT_NE(skin->GetMaterial(), own);
  skin->SetSharedMaterials({});
  EXPECT_EQ(skin->GetMaterial(), nullptr);
  // An empty list still leaves one slot, holding null, so the first slot can be read without a
  // size check.
  EXPECT_EQ(skin->GetSharedMaterials().size(), 1u);
}

TEST_F(RenderStateTest, ParticleStartValuesAndRenderers) {
  std::string error;
  // The child is inactive and has no renderer component, which the GetRenderer and Play checks
  // below rely on.
  auto t = ObjectTemplate::FromJson("Spark", R"({"components": [
      {"type": "ParticleSystem", "fields": {"startSize": 2, "startSpeed": 3, "startRotation": 0.5,
                                            "gravityModifier": 0.25}},
      {"type": "ParticleSystemRenderer", "fields": {"sortingOrder": 7}}],
    "children": [{"name": "tail", "active": false, "components": [{"type": "ParticleSystem"}]}]})",
                                    error);
  ASSERT_TRUE(t) << error;
  SceneObject* spark = Instantiate(*t);
  auto* ps = spark->GetComponent<ParticleSystem>();
  EXPECT_FLOAT_EQ(ps->startSize.Value(), 2);
  EXPECT_FLOAT_EQ(ps->startSpeed.Value(), 3);
  EXPECT_FLOAT_EQ(ps->startRotation.Value(), 0.5f);
  EXPECT_FLOAT_EQ(ps->gravityModifier, 0.25f);
  ps->startSize.multiplier = 0.93f;
  // The value is constant times multiplier: 2 * 0.93 = 1.86. Scaling by the multiplier leaves the
  // constant at 2.
  EXPECT_FLOAT_EQ(ps->startSize.Value(), 1.86f);
  ps->startSize.constant = 0.93f;
  ps->startSize.multiplier = 1;
  EXPECT_FLOAT_EQ(ps->startSize.Value(), 0.93f);

  ASSERT_TRUE(ps->GetRenderer());
  EXPECT_EQ(ps->GetRenderer()->sortingOrder, 7);
  ps->GetRenderer()->material = MakeMaterial("Spark");
  auto* tail = spark->GetTransform()->Find("tail")->Object()->GetComponent<ParticleSystem>();
  // The renderer is looked up on the system's own object; the parent's is not used in its place.
  EXPECT_EQ(tail->GetRenderer(), nullptr);
  ps->Play();
  EXPECT_TRUE(tail->isPlaying()) << "children play too, inactive ones included";

  // A negative size, a number beyond the float range (about 3.4e38) and a string: each is refused
  // as the component is filled in, while the template still parses.
  const char* bad[] = {R"({"startSize": -1})", R"({"startSpeed": 1e39})", R"({"gravityModifier": "x"})"};
  for (const char* fields : bad) {
    SCOPED_TRACE(fields);
    auto b = ObjectTemplate::FromJson(
        "BadSpark", std::string(R"({"components": [{"type": "ParticleSystem", "fields": )") + fields + "}]}", error);
    ASSERT_TRUE(b) << error;
    // The log is shared by all rounds of the loop, so each round counts from where it starts.
    const size_t errors = e.Log().Count(LogLevel::Error);
    auto* loaded = Instantiate(*b)->GetComponent<ParticleSystem>();
    EXPECT_EQ(e.Log().Count(LogLevel::Error), errors + 1);
    // The refused fields keep their defaults, 1 for the size and 5 for the speed.
    EXPECT_FLOAT_EQ(loaded->startSize.Value(), 1);
    EXPECT_FLOAT_EQ(loaded->startSpeed.Value(), 5);
  }
}

TEST_F(RenderStateTest, CamerasDrawTheLayersOfTheirMask) {
  auto* cam = e.CreateObject("cam")->AddComponent<Camera>();
  SceneObject* hero = e.CreateObject("hero");
  hero->SetLayer(10);
  EXPECT_TRUE(cam->Draws(*hero));
  // This sets every bit but the tenth, so layer 10 is the only one hidden and layer 9 stays
  // visible.
  cam->cullingMask = ~(1 << 10);
  EXPECT_FALSE(cam->Draws(*hero));
  EXPECT_FALSE(cam->DrawsLayer(10));
  EXPECT_TRUE(cam->DrawsLayer(9));
  // Layer 32 has no bit in the mask and is never drawn.
  EXPECT_FALSE(cam->DrawsLayer(32));
  hero->SetLayer(9);
  EXPECT_TRUE(cam->Draws(*hero));
  // The hero is on layer 9 now, which the mask allows, so being inactive is the only reason left
  // not to draw it. The disabled camera below is tested the same way, with the hero active again.
  hero->SetActive(false);
  EXPECT_FALSE(cam->Draws(*hero));
  hero->SetActive(true);
  cam->SetEnabled(false);
  EXPECT_FALSE(cam->Draws(*hero));

  cam->depth = 9;
  cam->clearFlags = CameraClearFlags::SolidColor;
  auto target = std::make_shared<RenderTexture>(512, 512, 24);
  cam->targetTexture = target;
  EXPECT_EQ(cam->depth, 9);
  EXPECT_EQ(cam->targetTexture, target);
  EXPECT_EQ(cam->clearFlags, CameraClearFlags::SolidColor);

  auto& scene = e.Dev().scene;
  EXPECT_FALSE(scene.fog);
  scene.fog = true;
  // Each call counts, even a second one straight after the first.
  scene.UnloadUnusedAssets();
  scene.UnloadUnusedAssets();
  EXPECT_EQ(scene.UnloadUnusedAssetsCount(), 2);
}

TEST_F(RenderStateTest, BonesAreFoundBySlashPathUnderTheModel) {
  SceneObject* model = e.CreateObject("hero_model");
  const char* chain[] = {"Bip001", "Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1", "Bip001 Spine2", "Bip001 Neck",
                         "Bip001 Head"};
  // This walks down the chain as bones are added and ends at the last one, the head, which the
  // lookup below is compared with.
  Transform* parent = model->GetTransform();
  for (const char* name : chain) {
    SceneObject* bone = e.CreateObject(name);
    bone->GetTransform()->SetParent(parent, false);
    parent = bone->GetTransform();
  }
  // Switching off the pelvis makes every bone below it inactive in the hierarchy, the head
  // included.
  model->GetTransform()->Find("Bip001/Bip001 Pelvis")->Object()->SetActive(false);
  Transform* head =
      model->GetTransform()->Find("Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 Head");
  ASSERT_TRUE(head) << "inactive bones are found too";
  EXPECT_EQ(head, parent);
  // Each part of the path must be a direct child of the one before. The head exists deeper down,
  // but Find does not search for it.
  EXPECT_EQ(model->GetTransform()->Find("Bip001/Bip001 Head"), nullptr);
}

TEST_F(RenderStateTest, BundleMaterialsNameTheirShaderAndCarryFiniteValues) {
  std::string error;
  auto read = [&](const char* json) { return AssetTypes::Read("Material", AssetSource{"Blood", json}, error); };
  // Read returns the general asset type. The cast keeps a null pointer null, so a failed read is
  // caught by the assertion below.
  auto m = std::static_pointer_cast<Material>(
      read(R"({"shader": "Particles/Mask", "floats": {"_Alpha": 0.5}, "colors": {"_Tint Color": [1, 0, 0, 1]},
               "vectors": {"_Area": [0, 0, 1, 1]}, "textures": {"_MainTex": "blood"}})"));
  ASSERT_TRUE(m) << error;
  EXPECT_EQ(m->GetColor("_Tint Color"), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m->GetVector("_Area"), (Vec4{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(m->GetFloat("_Alpha"), 0.5f);

  // In order: no shader, an empty shader name, a float out of range, a colour with three
  // components instead of four, and a vector component that is no number.
  const char* bad[] = {
      R"({"floats": {"_Alpha": 1}})",
      R"({"shader": ""})",
      R"({"shader": "S", "floats": {"_Alpha": 1e39}})",
      R"({"shader": "S", "colors": {"_Tint Color": [1, 0, 0]}})",
      R"({"shader": "S", "vectors": {"_Area": [0, 0, 1, "x"]}})",
  };
  for (const char* json : bad) {
    SCOPED_TRACE(json);
    // Clearing first makes each payload supply its own message; one left from the round before
    // would pass the check.
    error.clear();
    EXPECT_EQ(read(json), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
