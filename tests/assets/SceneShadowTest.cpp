// Projector shadows: the light-camera fit, the casters that count, the set-up from the built-in
// resources, the missing light and the groups kept out of the shadow.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/SceneShadow.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/LayerMask.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "frame/CommonGlobal.h"
#include "frame/YarvFitCamera.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {
namespace {

using engine::Vec3;
using SceneShadow::SceneShadowConfig;
using SceneShadow::SceneShadowMgr;
using SceneShadow::ShadowProjector;
using Settings = CommonGlobal::UnitySetting;

// The components are compared one by one with a small tolerance, because positions that went
// through a rotation are not exact. A failure then names the axis.
void ExpectVec(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A turn of 90 degrees about x points the view down the y axis, so a fitted camera sits above its
// target and the box's height becomes its depth.
const engine::Quat kStraightDown = engine::Quat::Euler({90, 0, 0});

class SceneShadowTest : public testing::AssetsTest {
 protected:
  // Writes a stand-alone resources bundle with the shader, the material and the worker template.
  // It has to be there before a test first calls Instance() on either shadow class, since both set
  // themselves up from these resources.
  void SetUp() override {
    AssetsTest::SetUp();
    engine::PackedBundle b;
    b.name = "resources";
    b.assets.push_back({ProjectorShadowResources::kReplaceShader, "Shader",
                        R"({"type": "Shader", "tags": {"RenderType": "Opaque"}})"});
    b.assets.push_back(engine::PackedAsset::MaterialOf(ProjectorShadowResources::kProjectorMaterial, "ProjectorShadow/Projector"));
    // The offset of 1 enters the expected numbers: it enlarges a unit cube's half size from 0.5 to
    // 1.5, the value that ExpectCubeFit looks for.
    b.assets.push_back(engine::PackedAsset::Template(
        ProjectorShadowResources::kWorkerTemplate,
        engine::JsonValue{{"components",
                           {{{"type", "Projector"}},
                            {{"type", "SceneShadow.ShadowProjector"}, {"fields", {{"m_boundsOffset", 1}}}}}}}));
    std::string error;
    ASSERT_TRUE(engine::AssetPacker::WriteBundle(
        b, engine::Paths::Combine(E().App().dataPath, std::string(engine::Resources::kFileName)), error))
        << error;
  }
  // A renderer whose world bounds are a unit cube at `at`.
  engine::Renderer* Caster(Vec3 at) {
    engine::SceneObject* o = E().CreateObject("caster");
    o->GetTransform()->SetPosition(at);
    return o->AddComponent<engine::MeshRenderer>();
  }
  // The two shadow classes look for the light under names of their own, so the caller passes the
  // constant of the class being tested.
  engine::SceneObject* Light(const char* name) {
    engine::SceneObject* light = E().CreateObject(name);
    light->GetTransform()->SetLocalRotation(kStraightDown);
    return light;
  }
  // The fit of one unit cube at (10, 0, 10) seen from above.
  static void ExpectCubeFit(const engine::Camera* cam, const engine::Projector* projector) {
    // A fatal assertion in a helper leaves only the helper. The calling test goes on, but the null
    // pointers are not dereferenced here.
    ASSERT_TRUE(cam && projector);
    // The cube's half size of 0.5 grows by 1 to 1.5. The camera therefore sits 1.5 above the
    // centre at y 0, shows 1.5 to either side, and reaches from 0 to 3, the full height of the
    // box.
    ExpectVec(cam->GetTransform()->Position(), {10, 1.5f, 10});
    EXPECT_TRUE(cam->orthographic);
    EXPECT_NEAR(cam->orthographicSize, 1.5f, 1e-4f);
    EXPECT_NEAR(cam->Aspect(), 1, 1e-4f);
    EXPECT_NEAR(cam->nearClipPlane, 0, 1e-4f);
    EXPECT_NEAR(cam->farClipPlane, 3, 1e-4f);
    EXPECT_NEAR(projector->aspectRatio, 1, 1e-4f);
    EXPECT_NEAR(projector->orthographicSize, 1.5f, 1e-4f);
    EXPECT_NEAR(projector->nearClipPlane, 0, 1e-4f);
    EXPECT_NEAR(projector->farClipPlane, 3, 1e-4f);
  }
};

TEST_F(SceneShadowTest, LightCameraFitsTheGrownBoundsSeenFromTheLight) {
  auto* cam = E().CreateObject("light")->AddComponent<engine::Camera>();
  cam->GetTransform()->SetRotation(kStraightDown);
  // The second vector holds half sizes, not full ones: 1.5 gives a view size of 1.5 and a far
  // plane at 3.
  SceneShadowMgr::SetLightCamera({{10, 0, 10}, {1.5f, 1.5f, 1.5f}}, cam);
  ExpectVec(cam->GetTransform()->Position(), {10, 1.5f, 10});
  EXPECT_NEAR(cam->orthographicSize, 1.5f, 1e-4f);
  EXPECT_NEAR(cam->farClipPlane, 3, 1e-4f);

  // A wide, shallow box seen from the side (looking along +z): width over height.
  cam->GetTransform()->SetRotation(engine::Quat::Identity());
  // Half sizes 4, 1 and 2 seen along z give an aspect of 4 / 1 = 4, a view size of 1 and a depth
  // of 2 * 2 = 4. The camera moves back by the half depth, to z -2.
  SceneShadowMgr::SetLightCamera({{0, 0, 0}, {4, 1, 2}}, cam);
  ExpectVec(cam->GetTransform()->Position(), {0, 0, -2});
  EXPECT_NEAR(cam->Aspect(), 4, 1e-4f);
  EXPECT_NEAR(cam->orthographicSize, 1, 1e-4f);
  EXPECT_NEAR(cam->farClipPlane, 4, 1e-4f);

  // A box without height keeps a square view instead of dividing by zero.
  SceneShadowMgr::SetLightCamera({{0, 0, 0}, {1, 0, 1}}, cam);
  EXPECT_EQ(cam->Aspect(), 1);
}

TEST_F(SceneShadowTest, ProjectorSetUpShowsAndSkipsDestroyedCasters) {
  SceneShadowProjector* s = SceneShadowProjector::Instance();
  ASSERT_TRUE(s);
  engine::Camera* cam = s->lightCamera();
  ASSERT_TRUE(cam && s->projector() && s->shadowTex());
  // The camera draws the character layers, and the projector checked further down ignores the same
  // ones, so characters cast this shadow without receiving it.
  EXPECT_EQ(cam->cullingMask, Settings::Mask_Character);
  EXPECT_EQ(cam->clearFlags, engine::CameraClearFlags::SolidColor);
  EXPECT_EQ(cam->backgroundColor, (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(cam->targetTexture, s->shadowTex());
  ASSERT_TRUE(cam->replacementShader);
  EXPECT_EQ(cam->replacementShader->name(), ProjectorShadowResources::kReplaceShader);
  EXPECT_EQ(cam->replacementShader->tags.at("RenderType"), "Opaque");
  EXPECT_EQ(cam->replacementTag, "RenderType");
  EXPECT_TRUE(cam->Object()->GetComponent<YarvFitCamera>());
  const engine::RenderTexture& rt = *s->shadowTex();
  // This class sizes its texture after the display, while the manager's worker uses a fixed 2048
  // square.
  EXPECT_EQ(rt.width, E().Dev().display.Width());
  EXPECT_EQ(rt.height, E().Dev().display.Height());
  EXPECT_EQ(rt.depth, 0);
  EXPECT_EQ(rt.format, engine::RenderTexture::Format::ARGB32);
  EXPECT_EQ(rt.filterMode, engine::FilterMode::Bilinear);
  engine::Projector* projector = s->projector();
  ASSERT_TRUE(projector->material);
  EXPECT_NE(projector->material, engine::Resources::Load<engine::Material>(ProjectorShadowResources::kProjectorMaterial))
      << "an instance of the shared material";
  EXPECT_TRUE(projector->material->HasProperty("_ShadowTex"));
  EXPECT_EQ(projector->ignoreLayers, Settings::Mask_Character);
  EXPECT_TRUE(projector->orthographic);
  EXPECT_FALSE(s->EnableStatus());
  EXPECT_FALSE(cam->Enabled());
  EXPECT_FALSE(projector->Enabled());

  // Set-up works without the light, but showing the shadow needs it, so it is created just before
  // the first ShowShadow.
  Light(SceneShadowProjector::kLightInfoName);
  // This caster stands far from the others, so the fit would be visibly wider if its box were
  // still counted after it is destroyed.
  engine::Renderer* gone = Caster({-20, 0, 0});
  engine::Renderer* hidden = Caster({10, 0, 10});
  // The disabled caster shares its place with the live one, so the first fit is the same whether
  // it counts or not. It is told apart later, when the two are moved.
  hidden->SetEnabled(false);
  const ShadowCasterList casters{Caster({10, 0, 10}), gone, hidden};
  E().Destroy(gone->Object());
  // A frame lets the destruction take effect, while the list handed over below still has an entry
  // for the object.
  Step();
  s->ShowShadow(&casters, false);
  EXPECT_TRUE(s->EnableStatus());
  EXPECT_TRUE(cam->Enabled());
  EXPECT_TRUE(projector->Enabled());
  ExpectCubeFit(cam, projector);

  // Without real-time refresh a moved caster is not followed; with it, each late pass refits.
  casters[0]->GetTransform()->SetPosition({10, 0, 12});
  casters[2]->GetTransform()->SetPosition({10, 0, 12});
  Step();
  ExpectVec(cam->GetTransform()->Position(), {10, 1.5f, 10});
  s->ShowShadow(&casters, true);
  // The move comes after ShowShadow, so only the refit during the next frame can pick it up. The
  // boxes then span z 9.5 to 10.5 and 11.5 to 12.5, and their common centre is 11.
  casters[0]->GetTransform()->SetPosition({10, 0, 10});
  Step();
  // The disabled caster counts here: both boxes span z 9.5 .. 12.5.
  ExpectVec(cam->GetTransform()->Position(), {10, 1.5f, 11});

  // The handle is taken before shutdown, because the getter is empty afterwards. It turns false
  // once the texture object is destroyed.
  const engine::Ref<engine::RenderTexture> texture(s->shadowTex().get());
  s->Shutdown();
  EXPECT_FALSE(cam->targetTexture);
  EXPECT_FALSE(s->shadowTex());
  EXPECT_FALSE(texture) << "the texture is destroyed";
}

TEST_F(SceneShadowTest, WithoutTheLightTheShadowStaysHiddenAndTheErrorIsLogged) {
  const ShadowCasterList casters{Caster({10, 0, 10})};
  SceneShadowProjector* s = SceneShadowProjector::Instance();
  s->ShowShadow(&casters, true);
  EXPECT_FALSE(s->EnableStatus());
  EXPECT_FALSE(s->lightCamera()->Enabled());
  EXPECT_TRUE(ErrorLogged(ProjectorShadowResources::kMissingLight));

  SceneShadowMgr* mgr = SceneShadowMgr::Instance();
  ShadowProjector* worker = mgr->shadowProjector();
  ASSERT_TRUE(worker);
  // The worker is switched on first, so finding it off below shows that the failed ShowShadow
  // disabled it and not that it was off from the start.
  worker->Enable(true);
  // The other class has already logged the same message, so without clearing, the next check would
  // pass on the old entry.
  ClearLog();
  mgr->ShowShadow(&casters);
  EXPECT_FALSE(worker->IsEnabled());
  EXPECT_TRUE(ErrorLogged(ProjectorShadowResources::kMissingLight));
  // The light now exists, so the second failure can come only from the null caster list, which is
  // reported with the same message.
  Light(SceneShadowMgr::__LIGHT_ROTATION_INFO_NAME);
  ClearLog();
  mgr->ShowShadow(nullptr);
  EXPECT_FALSE(worker->IsEnabled());
  EXPECT_TRUE(ErrorLogged(ProjectorShadowResources::kMissingLight)) << "no caster list";
}

TEST_F(SceneShadowTest, ManagerShowsItsShadowAndKeepsTheFirstGroupOutOfIt) {
  SceneShadowMgr* mgr = SceneShadowMgr::Instance();
  ShadowProjector* worker = mgr->shadowProjector();
  ASSERT_TRUE(worker);
  EXPECT_EQ(worker->GetTransform()->Parent(), mgr->GetTransform());
  Step();  // the worker sets itself up before its first frame
  engine::Camera* cam = worker->lightCamera();
  ASSERT_TRUE(cam);
  ASSERT_TRUE(worker->projector());
  ASSERT_TRUE(worker->shadowTex());
  const engine::RenderTexture& rt = *worker->shadowTex();
  EXPECT_EQ(rt.width, 2048);
  EXPECT_EQ(rt.height, 2048);
  EXPECT_EQ(rt.depth, 0);
  EXPECT_EQ(rt.Name(), "ShadowRT");
  EXPECT_EQ(rt.antiAliasing, 1);
  EXPECT_EQ(rt.wrapMode, engine::TextureWrapMode::Clamp);
  // Besides the characters, the worker's projector ignores the layer that rejects shadows. Moving
  // an object to that layer is how the first group below is kept out of the shadow.
  EXPECT_EQ(worker->projector()->ignoreLayers, Settings::Mask_Character | Settings::Mask_RejectShadow);
  EXPECT_EQ(worker->projector()->material->textures.at("_ShadowTex"), "ShadowRT");
  engine::Transform* bounds = worker->GetTransform()->Find(ShadowProjector::kBoundsChildName);
  ASSERT_TRUE(bounds);
  EXPECT_TRUE(bounds->Object()->GetComponent<engine::Collider>());

  engine::SceneObject* light = Light(SceneShadowMgr::__LIGHT_ROTATION_INFO_NAME);
  engine::SceneObject* wall = E().CreateObject("wall");
  engine::SceneObject* brick = E().CreateObject("brick");
  brick->GetTransform()->SetParent(wall->GetTransform());
  brick->SetActive(false);
  engine::SceneObject* tree = E().CreateObject("tree");
  // The configuration sits on the light object itself, which ShowShadow finds by name. It
  // therefore has to be attached before the call.
  auto* config = light->AddComponent<SceneShadowConfig>();
  config->m_list = {{{wall}}, {{tree}}};

  // If it were counted, this caster at x -30 would stretch the box far beyond the single cube. The
  // manager's path leaves disabled renderers out, while SceneShadowProjector includes them.
  engine::Renderer* hidden = Caster({-30, 0, 0});
  hidden->SetEnabled(false);
  // The list is a temporary that dies at the end of this statement, yet the fit is checked after
  // another frame. The manager must not depend on the caller's list staying alive.
  mgr->ShowShadow(std::make_unique<ShadowCasterList>(ShadowCasterList{Caster({10, 0, 10}), hidden}).get());
  const int reject = engine::LayerMask::NameToLayer("RejectShadow");
  EXPECT_EQ(reject, Settings::Layer_RejectShadow);
  EXPECT_EQ(wall->Layer(), reject);
  EXPECT_EQ(brick->Layer(), reject) << "children too, inactive ones included";
  EXPECT_EQ(tree->Layer(), 0) << "other groups are only stored";
  // The keys count from 1, so the tree, in the second group at index 1 of m_list, is found under
  // 2.
  EXPECT_EQ(mgr->shadowConfigDic().at(2).front().get(), tree);
  // The worker takes over the light's rotation, which is what makes the fit below a view from
  // straight above.
  EXPECT_EQ(worker->GetTransform()->LocalRotation(), kStraightDown);
  EXPECT_TRUE(worker->IsEnabled()) << "the manager's path shows its shadow";
  EXPECT_TRUE(cam->Enabled());
  Step();
  ExpectCubeFit(cam, worker->projector());  // the disabled caster is skipped

  // Switching off through the manager has to reach both halves: the camera that draws the shadow
  // texture and the projector that casts it onto the scene.
  mgr->SetEnable(false);
  EXPECT_FALSE(cam->Enabled());
  EXPECT_FALSE(worker->projector()->Enabled());
}

}  // namespace
}  // namespace yarv
