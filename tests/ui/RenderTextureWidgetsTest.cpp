// Background cameras drawing into their textures while enabled, NewRawImage's own camera and
// texture, and its copies sharing that texture.
#include <gtest/gtest.h>

#include "assets/TemplateComponents.h"
#include "engine/Camera.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/Global.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/widgets/visuals/RenderTextureWidgets.h"

namespace yarv::testing {
namespace {

class RenderTextureWidgetsTest : public AssetsTest {
 protected:
  void TearDown() override {
    // The screen size is static, so values set by one test would reach the next if they were not
    // put back to 0.
    Global::screenWidth = 0;
    Global::screenHeight = 0;
    AssetsTest::TearDown();
  }
  engine::SceneObject* Object(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = E().CreateObject(name);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform(), false);
    return o;
  }
  // An object with a raw image and, below it, a child "Camera" with a camera.
  engine::SceneObject* RawImageTree() {
    // The raw object gets a parent so that copies can be checked to land beside it. NewRawImage is
    // left for the test to add, once the object's scale or active state is as the test needs.
    engine::SceneObject* panel = Object("Panel");
    engine::SceneObject* obj = Object("Raw", panel);
    obj->AddComponent<engine::RawImage>();
    Object("Camera", obj)->AddComponent<engine::Camera>();
    return obj;
  }
  size_t Cameras() { return E().FindObjectsOfType<engine::Camera>().size(); }
};

TEST_F(RenderTextureWidgetsTest, BackgroundCameraDrawsIntoItsTextureWhileEnabled) {
  // The test gives the widget no camera object; it finds this one by name, so the object must
  // exist before the view is activated.
  engine::SceneObject* camObj = Object("MainUIBGTextureCamera");
  engine::Camera* camera = camObj->AddComponent<engine::Camera>();
  engine::SceneObject* view = Object("View");
  engine::RawImage* raw = Object("Picture", view)->AddComponent<engine::RawImage>();
  // Keeps the widget from being enabled before mRawImage is set.
  view->SetActive(false);
  auto* widget = view->AddComponent<NewMainUIRenderTexture>();
  widget->mRawImage = raw;
  view->SetActive(true);
  auto texture = widget->GetRenderTexture();
  ASSERT_TRUE(texture);
  EXPECT_EQ(camera->targetTexture, texture);
  EXPECT_EQ(raw->renderTexture, texture);
  EXPECT_EQ(texture->width, 512);
  EXPECT_EQ(texture->antiAliasing, 4);
  EXPECT_EQ(texture->format, engine::RenderTexture::Format::ARGB32);
  EXPECT_TRUE(camera->Enabled());
  // Disabling detaches the texture from the camera, deactivates the camera object and releases the
  // texture's contents, but the texture object is kept and created again on the next enabling.
  view->SetActive(false);
  EXPECT_EQ(camera->targetTexture, nullptr);
  EXPECT_FALSE(camObj->ActiveSelf());
  EXPECT_FALSE(texture->IsCreated());
  view->SetActive(true);
  EXPECT_EQ(widget->GetRenderTexture(), texture) << "the same texture is filled again";
  EXPECT_TRUE(texture->IsCreated());
}

TEST_F(RenderTextureWidgetsTest, TheTemplateNamesTheRawImageAndCameraOfBothBackgroundCameras) {
  UseTypeRegistryForTemplates();
  for (const char* type : {"NewMainUIRenderTexture", "NewRoleBGTextureCamera"}) {
    // A field refers to a component by object path and component type, or to an object by path
    // alone.
    const engine::JsonValue fields{{"mRawImage", {{"object", "Picture"}, {"component", "engine.RawImage"}}},
                                   {"mCameraObj", {{"object", "Cam"}}}};
    // The panel starts inactive, which leaves time to add the camera before the widget is enabled;
    // otherwise it would be enabled with a camera object that carries no camera.
    const engine::JsonValue root{
        {"name", "Panel"},
        {"active", false},
        {"components", {{{"type", type}, {"fields", fields}}}},
        {"children",
         {{{"name", "Picture"}, {"components", {{{"type", "engine.RawImage"}}}}},
          {{"name", "Cam"}}}}};
    std::string error;
    auto tpl = engine::ObjectTemplate::FromJson("Panel", root.dump(), error);
    ASSERT_TRUE(tpl) << error;
    engine::SceneObject* panel = engine::Instantiate(*tpl);
    ASSERT_TRUE(panel);
    auto* raw = panel->GetTransform()->Find("Picture")->Object()->GetComponent<engine::RawImage>();
    engine::SceneObject* cam = panel->GetTransform()->Find("Cam")->Object();
    cam->AddComponent<engine::Camera>();  // cameras are not template components
    // Both widgets share the base BGTextureCamera; casting one branch gives the conditional a
    // common pointer type.
    BGTextureCamera* widget = std::string(type) == "NewMainUIRenderTexture"
                                  ? static_cast<BGTextureCamera*>(panel->GetComponent<NewMainUIRenderTexture>())
                                  : panel->GetComponent<NewRoleBGTextureCamera>();
    ASSERT_TRUE(widget) << type;
    EXPECT_EQ(widget->mRawImage.get(), raw) << type;
    EXPECT_EQ(widget->mCameraObj.get(), cam) << type;
    // Enabled with the panel: the template's camera draws into the texture the raw image shows.
    panel->SetActive(true);
    ASSERT_TRUE(widget->mTexture) << type;
    EXPECT_EQ(cam->GetComponent<engine::Camera>()->targetTexture, widget->mTexture) << type;
    EXPECT_EQ(raw->renderTexture, widget->mTexture) << type;
  }
  // A path the template does not have fails the load; the component keeps its defaults.
  const engine::JsonValue bad{
      {"name", "Bad"},
      {"components", {{{"type", "NewMainUIRenderTexture"}, {"fields", {{"mCameraObj", {{"object", "Nowhere"}}}}}}}}};
  // The panel still comes out with its component, while the unknown path costs one logged error. A
  // count of exactly 1 also shows that the two good templates before it logged nothing.
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Bad", bad.dump(), error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* panel = engine::Instantiate(*tpl);
  ASSERT_TRUE(panel);
  ASSERT_TRUE(panel->GetComponent<NewMainUIRenderTexture>());
  EXPECT_FALSE(panel->GetComponent<NewMainUIRenderTexture>()->mCameraObj);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("Nowhere"), std::string::npos) << Errors()[0];
}

TEST_F(RenderTextureWidgetsTest, RawImageMakesItsTextureAndCopiesShareItWithoutCameras) {
  Global::screenWidth = 1920;
  Global::screenHeight = 1080;
  engine::SceneObject* obj = RawImageTree();
  // A scale other than 1 shows that the copies take it over and do not just have the default.
  obj->GetTransform()->SetLocalScale({2, 2, 2});
  // The object is active, so the component initializes while being added and its texture can be
  // checked without a step. Although a screen size is set, the default stays 512 wide.
  NewRawImage* widget = obj->AddComponent<NewRawImage>();  // default size
  ASSERT_TRUE(widget->renderTexture);
  EXPECT_EQ(widget->renderTexture->width, 512);
  EXPECT_EQ(widget->rawCamera->targetTexture, widget->renderTexture);
  EXPECT_EQ(widget->rawCamera->clearFlags, engine::CameraClearFlags::SolidColor);

  const size_t cameras = Cameras();
  engine::SceneObject* a = widget->CopyAnotherOne();
  engine::SceneObject* b = widget->CopyAnotherOne();
  // A frame passes before the copies are checked, so objects whose destruction waits for the end
  // of the frame no longer count as children or cameras.
  Step();
  ASSERT_TRUE(a && b);
  for (engine::SceneObject* copy : {a, b}) {
    EXPECT_EQ(copy->GetTransform()->Parent(), obj->GetTransform()->Parent());
    EXPECT_EQ(copy->GetTransform()->ChildCount(), 0u);
    EXPECT_EQ(copy->GetTransform()->LocalScale().x, 2);
    auto* copied = copy->GetComponent<NewRawImage>();
    EXPECT_FALSE(copied->isCopyFromAnotherOne);
    EXPECT_EQ(copied->renderTexture, widget->renderTexture);
    EXPECT_EQ(copy->GetComponent<engine::RawImage>()->renderTexture, widget->renderTexture);
  }
  EXPECT_EQ(Cameras(), cameras);

  engine::SceneObject* screen = RawImageTree();
  // On an inactive object the component does not start by itself, so mIsScreenHW can be set first.
  // isInited is cleared and Init called by hand, and the texture takes 1920 x 1080 in place of the
  // default.
  screen->SetActive(false);
  NewRawImage* sized = screen->AddComponent<NewRawImage>();
  sized->mIsScreenHW = true;
  sized->isInited = false;
  sized->Init();
  EXPECT_EQ(sized->renderTexture->width, 1920);
  EXPECT_EQ(sized->renderTexture->height, 1080);
}

}  // namespace
}  // namespace yarv::testing
