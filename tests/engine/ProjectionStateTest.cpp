// What the shadow pass is built from: render-texture settings and life, layer names and masks,
// projectors, the camera's replacement shader and fixed aspect, world-to-local placement, box
// union and shaders from the built-in resources.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/AssetPacker.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/Projector.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

// Each component is compared on its own with an absolute tolerance; 1e-4 leaves room for float
// rounding after a chain of matrix products.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Resources and Shader keep static state that outlives a test, so it is cleared around each one;
// otherwise a shader found or registered in one test could answer a lookup in the next. The member
// e is built before SetUp and destroyed after TearDown, so these resets run while the engine
// exists.
class ProjectionStateTest : public ::testing::Test {
 protected:
  void SetUp() override { Resources::Reset(); }
  void TearDown() override {
    Shader::Reset();
    Resources::Reset();
  }
  Engine e;
};

TEST_F(ProjectionStateTest, RenderTextureIsCreatedReleasedAndDestroyed) {
  auto rt = std::make_shared<RenderTexture>(512, 512, 24, RenderTexture::Format::ARGB32);
  rt->antiAliasing = 4;
  rt->SetName("Target");
  EXPECT_FALSE(rt->IsCreated()) << "no surface before Create";
  ASSERT_TRUE(rt->Create());
  EXPECT_TRUE(rt->IsCreated());
  EXPECT_EQ(rt->width, 512);
  EXPECT_EQ(rt->height, 512);
  EXPECT_EQ(rt->depth, 24);
  EXPECT_EQ(rt->antiAliasing, 4);
  EXPECT_EQ(rt->filterMode, FilterMode::Bilinear);
  EXPECT_EQ(rt->wrapMode, TextureWrapMode::Repeat);
  rt->Release();
  EXPECT_FALSE(rt->IsCreated());
  EXPECT_EQ(rt->antiAliasing, 4) << "the settings stay";

  // The shared_ptr still owns the memory after Destroy, so the calls below are valid. Being
  // destroyed is a state of the object that Ref checks, not the end of its C++ lifetime.
  Ref<RenderTexture> ref(rt.get());
  rt->Destroy();
  EXPECT_FALSE(ref) << "a destroyed texture reads as null";
  EXPECT_FALSE(rt->Create());
  EXPECT_FALSE(rt->IsCreated());
}

TEST_F(ProjectionStateTest, LayerNamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  // Layers without a name read as "" (layer 3 below), yet looking up "" must not return one of
  // them.
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);
  EXPECT_FALSE(LayerMask::SetLayerName(5, "Menus")) << "built-in layers keep their names";
  // Layers run from 0 to 31, one per bit of the mask, so 32 is the first index out of range.
  EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
  EXPECT_FALSE(LayerMask::SetLayerName(20, ""));
  ASSERT_TRUE(LayerMask::SetLayerName(30, "ProbeLayer"));
  EXPECT_EQ(LayerMask::NameToLayer("ProbeLayer"), 30);
  EXPECT_EQ(LayerMask::LayerToName(30), "ProbeLayer");
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  // Default is bit 0 (1), UI is bit 5 (32) and ProbeLayer is bit 30. The unknown name adds no bit;
  // its -1 must not be used as a shift.
  EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "ProbeLayer", "Nowhere"}), 1 | 32 | (1 << 30));
  // Layer 31 lands on the sign bit, so its mask is a negative int32_t. The expected value is
  // written as unsigned and then cast for that reason.
  EXPECT_EQ(LayerMask::ToMask(31), static_cast<int32_t>(0x80000000u));
  EXPECT_EQ(LayerMask::ToMask(-1), 0);
  EXPECT_EQ(LayerMask::ToMask(32), 0);
}

TEST_F(ProjectionStateTest, ProjectorFieldsAndTheLayersItCastsOnto) {
  std::string error;
  // ignoreLayers 256 is 1 << 8, so layer 8 is the one left out in the checks below.
  auto t = ObjectTemplate::FromJson("Shadow", R"({"components": [{"type": "Projector", "fields":
      {"orthographic": true, "orthographicSize": 3, "aspectRatio": 2, "nearClipPlane": 0, "farClipPlane": 9,
       "ignoreLayers": 256}}]})", error);
  ASSERT_TRUE(t) << error;
  auto* p = Instantiate(*t)->GetComponent<Projector>();
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->orthographic);
  EXPECT_EQ(p->orthographicSize, 3);
  EXPECT_EQ(p->aspectRatio, 2);
  EXPECT_EQ(p->farClipPlane, 9);
  EXPECT_FALSE(p->CastsOnto(0)) << "no material, nothing cast";
  p->material = std::make_shared<Material>();
  EXPECT_TRUE(p->CastsOnto(0));
  EXPECT_FALSE(p->CastsOnto(8));
  // Layer 40 has no bit in the mask, so it is refused rather than treated as not ignored.
  EXPECT_FALSE(p->CastsOnto(40));

  // The far plane is a string here, not a number. The template itself still parses; the wrong type
  // only shows when the component is filled in by Instantiate, as one logged error.
  auto bad = ObjectTemplate::FromJson("Bad", R"({"components": [{"type": "Projector", "fields": {"farClipPlane": "9"}}]})",
                                      error);
  ASSERT_TRUE(bad) << error;
  // Clearing the log makes the count below cover this Instantiate alone.
  e.Log().Clear();
  auto* b = Instantiate(*bad)->GetComponent<Projector>();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->farClipPlane, 100) << "a bad field changes nothing";
  EXPECT_EQ(e.Log().Count(LogLevel::Error), 1u);
}

TEST_F(ProjectionStateTest, CameraReplacementShaderAndFixedAspect) {
  auto* cam = e.CreateObject("light")->AddComponent<Camera>();
  // With no fixed aspect the camera answers 1334 / 750, about 1.779. SetAspect overrides that
  // until ResetAspect brings the computed value back.
  EXPECT_NEAR(cam->Aspect(), 1334.0f / 750.0f, 1e-5f);
  cam->SetAspect(0.5f);
  EXPECT_EQ(cam->Aspect(), 0.5f);
  cam->ResetAspect();
  EXPECT_NEAR(cam->Aspect(), 1334.0f / 750.0f, 1e-5f);
  cam->SetReplacementShader(std::make_shared<Shader>("Probe/Replace"), "RenderType");
  ASSERT_TRUE(cam->replacementShader);
  EXPECT_EQ(cam->replacementShader->name(), "Probe/Replace");
  EXPECT_EQ(cam->replacementTag, "RenderType");
  // Shader and tag are set as a pair and cleared as a pair; a tag left behind would belong to no
  // shader.
  cam->ResetReplacementShader();
  EXPECT_FALSE(cam->replacementShader);
  EXPECT_EQ(cam->replacementTag, "");
}

TEST_F(ProjectionStateTest, WorldToLocalUndoesThePlacementAndBoxesGrowToTakeInOthers) {
  SceneObject* parent = e.CreateObject("parent");
  parent->GetTransform()->SetPosition({1, 2, 3});
  parent->GetTransform()->SetRotation(Quat::Euler({0, 90, 0}));
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  SceneObject* child = e.CreateObject("child");
  child->GetTransform()->SetParent(parent->GetTransform(), false);
  // The child's local (0, 0, 1) is scaled by 2, turned 90 degrees about y onto +x and shifted by
  // the parent's position, which puts it at (3, 2, 3) in the world. Position, rotation and scale
  // at both levels therefore all count in the inverse.
  child->GetTransform()->SetLocalPosition({0, 0, 1});
  child->GetTransform()->SetLocalRotation(Quat::Euler({90, 0, 0}));
  child->GetTransform()->SetLocalScale({1, 3, 1});
  const Transform* t = child->GetTransform();
  for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, -2, 0.5f}, Vec3{10, 0, 10}}) {
    SCOPED_TRACE(p.x);
    // The matrix and the direct point conversion have to agree, and the line after it checks that
    // the two matrices cancel out.
    ExpectVec(t->WorldToLocalMatrix().MultiplyPoint(p), t->InverseTransformPoint(p));
    ExpectVec(t->LocalToWorldMatrix().MultiplyPoint(t->WorldToLocalMatrix().MultiplyPoint(p)), p);
  }
  // A zero scale has no inverse. The x of 5 is lost on the way to the world and comes back as 0,
  // not as infinity or NaN, while y and z at scale 1 return unchanged.
  child->GetTransform()->SetLocalScale({0, 1, 1});
  // A flattened axis maps to 0.
  ExpectVec(t->WorldToLocalMatrix().MultiplyPoint(t->TransformPoint({5, 1, 1})), {0, 1, 1});

  // A Box is given as centre and half size, so this one spans -1 to 1 on each axis. The other
  // spans 3.5 to 4.5 in x and -2 to 2 in y, which stretches the union to (-1, -2, -1) and (4.5, 2,
  // 1).
  Box box{{0, 0, 0}, {1, 1, 1}};
  box.Encapsulate({{4, 0, 0}, {0.5f, 2, 0.5f}});
  ExpectVec(box.Min(), {-1, -2, -1});
  ExpectVec(box.Max(), {4.5f, 2, 1});
  ExpectVec(box.Size(), {5.5f, 4, 2});
}

TEST_F(ProjectionStateTest, ShadersByNameOrFromTheBuiltInResources) {
  // The same name is found further down once the file is written, so this miss must not be
  // remembered for good.
  EXPECT_FALSE(Shader::Find("Probe/Shadow"));
  EXPECT_EQ(e.Log().Count(LogLevel::Error), 0u) << "no resources file is no error for a shader lookup";
  PackedBundle b;
  b.name = "resources";
  b.assets.push_back({"Probe/Shadow", "Shader", R"({"type": "Shader", "tags": {"RenderType": "Opaque"},
                                                    "properties": ["_ShadowTex"]})"});
  b.assets.push_back(PackedAsset::MaterialOf("Probe/Other", "Probe/Shadow"));
  std::string error;
  // The bundle has to sit in the data path under Resources::kFileName, because Find is given only
  // a shader name and no path.
  ASSERT_TRUE(AssetPacker::WriteBundle(b, Paths::Combine(e.App().dataPath, std::string(Resources::kFileName)), error))
      << error;
  auto shader = Shader::Find("Probe/Shadow");
  ASSERT_TRUE(shader);
  EXPECT_EQ(shader->name(), "Probe/Shadow");
  EXPECT_EQ(shader->tags.at("RenderType"), "Opaque");
  EXPECT_TRUE(shader->HasProperty("_ShadowTex"));
  EXPECT_FALSE(shader->HasProperty("_MainTex"));
  EXPECT_FALSE(Shader::Find("Probe/Other")) << "a material is no shader";
  // Register makes a name findable although the resources file has no entry for it.
  Shader::Register("Probe/Named");
  EXPECT_TRUE(Shader::Find("Probe/Named"));

  // Each payload breaks one rule of the shader form: tags that are a list, a tag value that is a
  // number, properties that are a single string, a property that is a number, and a root that is
  // no object.
  for (const char* payload : {R"({"tags": ["RenderType"]})", R"({"tags": {"RenderType": 1}})",
                              R"({"properties": "_MainTex"})", R"({"properties": [1]})", "[]"}) {
    SCOPED_TRACE(payload);
    EXPECT_FALSE(AssetTypes::Read("Shader", {"Bad", payload}, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
