// The UI 3D camera: the field-of-view adjustment against the UI root's reference resolution and
// the camera switched by the request count.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"
#include "ui/framework/WidgetBases.h"
#include "ui/widgets/visuals/UI3DCamera.h"

namespace yarv::testing {
namespace {

// Checks the 3D camera's field of view and its on/off state in a running frame loop.
// StartWindowManager brings up the UI root, whose CanvasScaler supplies the reference resolution,
// and one test leaves it out on purpose. NewCamera puts the component beside an engine camera,
// which the tests then reach through the static Ui3DCamera().
class UICamerasTest : public AssetsTest {
 protected:
  void StartWindowManager() {
    UsePanelScripts();
    Pack(UIRootBundles());
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    UIManager* ui = UIManager::Instance();
    // The window manager finishes over several frames, so up to ten are stepped until it reports
    // that it is ready.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
  }
  UI3DCamera* NewCamera() {
    engine::SceneObject* obj = E().CreateObject("Cam3D");
    // The engine camera is added first, so that it is there when UI3DCamera is added to the same
    // object.
    obj->AddComponent<engine::Camera>();
    return obj->AddComponent<UI3DCamera>();
  }
};

TEST_F(UICamerasTest, FieldOfViewWidensOnRelativelyTallerScreens) {
  StartWindowManager();
  auto* scaler = UIManager::Instance()->uiRootTrans()->Object()->GetComponent<engine::CanvasScaler>();
  ASSERT_TRUE(scaler);
  scaler->referenceResolution = {1280, 720};
  UI3DCamera* component = NewCamera();
  engine::Camera* camera = UI3DCamera::Ui3DCamera();
  ASSERT_EQ(camera, component->Object()->GetComponent<engine::Camera>());
  EXPECT_FLOAT_EQ(camera->depth, 9);
  struct Case {
    int32_t w, h;
    float fov;
  } cases[] = {{1024, 768, 80}, {1920, 1080, 60}, {2560, 1080, 60}};
  // The reference ratio is 1280/720 = 1.778. 1024x768 has 1.333, so 60 becomes 60 x 1.778 / 1.333
  // = 80. An equal or wider screen keeps 60.
  for (const auto& c : cases) {
    E().Dev().display.SetNative(c.w, c.h);
    // Set back for each case, so that one widening does not feed into the next.
    camera->fieldOfView = 60;
    component->CameraAdjust();
    EXPECT_FLOAT_EQ(camera->fieldOfView, c.fov) << c.w << "x" << c.h;
  }
  E().Destroy(component->Object());
  Step();
  EXPECT_EQ(UI3DCamera::Ui3DCamera(), nullptr);
}

TEST_F(UICamerasTest, WithoutTheUIRootTheCameraIsLeft) {
  UI3DCamera* component = NewCamera();
  // This size gives 80 when the UI root is there; here it must stay at 60.
  E().Dev().display.SetNative(1024, 768);
  component->CameraAdjust();
  EXPECT_FLOAT_EQ(UI3DCamera::Ui3DCamera()->fieldOfView, 60);
}

TEST_F(UICamerasTest, TheCameraIsOnWhileRequestedAndOffOneFrameAfterTheLast) {
  NewCamera();
  engine::Camera* camera = UI3DCamera::Ui3DCamera();
  Step();
  EXPECT_FALSE(camera->Enabled()) << "no requester";
  engine::SceneObject* a = E().CreateObject("A");
  // Adding the component counts as a request, and deactivating its object withdraws it. The camera
  // comes on at once, but going off waits for a frame.
  a->AddComponent<UI3DCameraBaseComponent>();
  EXPECT_TRUE(camera->Enabled()) << "on at the first request";
  engine::SceneObject* b = E().CreateObject("B");
  b->AddComponent<UI3DCameraBaseComponent>();
  a->SetActive(false);
  Step();
  EXPECT_TRUE(camera->Enabled()) << "one requester is left";
  b->SetActive(false);
  EXPECT_TRUE(camera->Enabled()) << "off only in the next frame";
  Step();
  EXPECT_FALSE(camera->Enabled());
}

}  // namespace
}  // namespace yarv::testing
