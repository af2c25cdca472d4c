// The homeland touch component with touches injected between fixed steps, on the real views,
// grid and ray casts: the screen set-up, taps, long presses, dragging a building being placed
// (with the edge scroll), panning with its limits, and the gestures that do nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "social/homeland/scene/BuildingManager.h"
#include "tests/social/HomelandViewFixture.h"

namespace yarv::testing {
namespace {

using GridPosition = Homeland::GridPosition;
using State = Homeland::BuildingState;

// Plays touches into the homeland input component step by step, then reads the camera position,
// the building's cell and the events raised. SetUp wires the component to the fixture's camera and
// ground and switches it off and on, because screen size and limits are worked out on enabling.
// Touch sets finger 0 and then steps, while Hold steps with the finger left as it is, so time is
// counted in steps of 0.02 s. Screen points are projected through the camera where it stands, so
// one taken before a pan no longer matches its world point afterwards.
class HomelandInputTest : public HomelandViewTest {
 protected:
  void SetUp() override {
    HomelandViewTest::SetUp();
    engine::SceneObject* obj = E().CreateObject("Input");
    input = obj->AddComponent<InputControl>();
    input->mGameCameraTrans = cameraObj->GetTransform();
    input->mGameCamera = camera;
    input->mGameView = ground;
    // The two x ranges differ so that a test can tell which one the aspect ratio selected.
    input->widthXRange = {0, 20};
    input->xRange = {-5, 25};
    input->zRange = {0, 20};
    input->yRange = {5, 30};
    Reenable();
  }
  // Switching off first makes the second call a real change of state, which is what runs the
  // screen set-up again.
  void Reenable() {
    input->SetEnabled(false);
    input->SetEnabled(true);
  }
  // A building of type 301 (2 x 2) at the cell with an empty store, with a touch box 3 high.
  Building* Placed(GridPosition cell, State state) {
    // At (9, 4) the building covers x 9 to 11 and z 4 to 6, so its middle is (10, 5), where the
    // tests aim. The box is 3 high and centred at 1.5, so its top is at height 3.
    Building* b = NewBuilding(301, cell, "b1");
    b->SetState(state);
    b->SetStoredResourcesTimesNum(0);
    auto* box = b->Object()->GetComponent<engine::Collider>();
    box->size.y = 3;
    box->center.y = 1.5f;
    return b;
  }
  engine::Vec2 ScreenOf(engine::Vec3 world) const {
    const engine::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  void Touch(engine::Vec2 at, bool down = true, int frames = 1) {
    E().Inputs().SetTouch(0, at, down);
    for (int i = 0; i < frames; ++i) E().Step(0.02f);
  }
  void Hold(int frames) {
    for (int i = 0; i < frames; ++i) E().Step(0.02f);
  }
  engine::Vec3 CameraAt() const { return cameraObj->GetTransform()->Position(); }
  int Count(EEventKey key) const {
    return static_cast<int>(std::count_if(raised.begin(), raised.end(), [key](const auto& r) { return r.first == key; }));
  }

  InputControl* input = nullptr;
};

TEST_F(HomelandInputTest, ScreenSetUpChoosesTheLimitsAndEdgeLines) {
  struct Case {
    int32_t width, height, aspect;
    engine::Vec2 limits;
    int32_t left, right, bottom, top;
  };
  // Aspect is width times 100 over height, cut to a whole number: 192000 / 1080 gives 177. The
  // edge lines lie 15% in from the sides and 10% from top and bottom, so 1920 gives 288 and 1632.
  // A display of size zero must give zeros without dividing by the height.
  const Case cases[] = {
      {1920, 1080, 177, {0, 20}, 288, 1632, 108, 972},
      {2340, 1080, 216, {-5, 25}, 351, 1989, 108, 972},
      {0, 0, 0, {-5, 25}, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    E().Dev().display.SetNative(c.width, c.height);
    // The new display size has no effect until the set-up runs again.
    Reenable();
    SCOPED_TRACE(c.width);
    EXPECT_EQ(input->Aspect(), c.aspect);
    EXPECT_EQ(input->RealLimitPos(), c.limits);
    EXPECT_EQ(input->MinLeftScreenWith(), c.left);
    EXPECT_EQ(input->MinRightScreenWith(), c.right);
    EXPECT_EQ(input->MinDownScreenWith(), c.bottom);
    EXPECT_EQ(input->MinUpScreenWith(), c.top);
  }
}

TEST_F(HomelandInputTest, AQuickShortReleaseIsATapAndALateOneIsNot) {
  Placed({9, 4}, State::BS_BUILT);
  const engine::Vec2 at = ScreenOf({10, 3, 5});
  Touch(at);
  // With the step inside Touch this makes 25 steps of 0.02 s, or 0.5 s. The second press below
  // lasts 60 steps, or 1.2 s.
  Hold(24);
  Touch(at + engine::Vec2{4, 0}, false, 2);
  EXPECT_EQ(Count(EEventKey::CS2CSE_HomelandBuildingClick), 1) << "0.5 s, 4 px";
  EXPECT_FALSE(input->IsPressed());

  Touch(at);
  Hold(59);
  Touch(at, false, 2);
  // Still the one click from the first press, as the count runs over the whole test.
  EXPECT_EQ(Count(EEventKey::CS2CSE_HomelandBuildingClick), 1) << "1.2 s: no tap";
}

TEST_F(HomelandInputTest, ALongPressFiresOnceOnMovementAndStopsThePan) {
  Placed({9, 4}, State::BS_BUILT);
  const engine::Vec2 at = ScreenOf({10, 3, 5});
  Touch(at);
  // The press is now 1.22 s old, long enough for a long press, but the event waits for the finger
  // to move.
  Hold(60);
  EXPECT_EQ(Count(EEventKey::CS2CSE_HomelandStartMoveBuilding), 0) << "a still finger fires nothing";
  const engine::Vec3 before = CameraAt();
  Touch(at + engine::Vec2{2, 0});
  EXPECT_EQ(Count(EEventKey::CS2CSE_HomelandStartMoveBuilding), 1);
  Touch(at + engine::Vec2{4, 0});
  // A move this wide would pan the camera in an ordinary press, so the unchanged position shows
  // that the long press took over.
  Touch(at + engine::Vec2{200, 0});
  EXPECT_EQ(Count(EEventKey::CS2CSE_HomelandStartMoveBuilding), 1);
  EXPECT_EQ(CameraAt(), before) << "no pan after the long press";
  Touch(at + engine::Vec2{200, 0}, false, 2);
  EXPECT_EQ(Count(EEventKey::CS2CSE_HomelandBuildingClick), 0);
}

TEST_F(HomelandInputTest, ABuildingBeingPlacedFollowsTheFingerAndScrollsAtTheEdge) {
  Building* b = Placed({9, 4}, State::BS_PLACING);
  const engine::Vec2 at = ScreenOf({10, 0, 5});
  const engine::Vec3 camera0 = CameraAt();
  Touch(at);
  // 5 px is too little to start a drag, while the 12 px further down is enough.
  Touch(at + engine::Vec2{5, 0});
  EXPECT_EQ(b->Position(), GridPosition(9, 4));
  EXPECT_EQ(CameraAt(), camera0) << "pressing a building being placed never pans";

  Touch(at + engine::Vec2{12, 0});  // the drag starts: the building keeps its offset to the finger
  EXPECT_EQ(b->Position(), GridPosition(9, 4));
  // The finger is 3.5 units right of and 0.5 above the pressed ground point (10, 5). Whole cells
  // count, so the building goes from (9, 4) to (12, 4).
  Touch(ScreenOf({13.5f, 0, 5.5f}));
  EXPECT_EQ(b->Position(), GridPosition(12, 4));
  Touch(ScreenOf({14.5f, 0, 7.5f}));
  EXPECT_EQ(b->Position(), GridPosition(13, 6));
  EXPECT_EQ(CameraAt(), camera0);

  // Past the right edge line (1632 px) the camera scrolls right by a tenth of the pan rate.
  const float y = ScreenOf({14.5f, 0, 7.5f}).y;
  Touch({1700, y});
  // 1700 is 68 px past the line at 1632. A full width of 1920 px pans 20 units, so one step
  // scrolls 68 / 1920 * 20 * 0.1, about 0.071.
  const float step = 68.0f / 1920.0f * 20.0f * 0.1f;
  EXPECT_NEAR(CameraAt().x - camera0.x, step, 1e-4);
  EXPECT_FLOAT_EQ(CameraAt().z, camera0.z);
  // The finger has to move for another scroll. At 1710 it is 78 px past the line, and that step's
  // 0.081 is added to the first.
  Touch({1710, y});
  EXPECT_NEAR(CameraAt().x - camera0.x, step + 78.0f / 1920.0f * 20.0f * 0.1f, 1e-4) << "while the finger moves";
  Hold(5);
  EXPECT_NEAR(CameraAt().x - camera0.x, step + 78.0f / 1920.0f * 20.0f * 0.1f, 1e-4) << "a still finger: no scroll";
  Touch({1710, y}, false, 2);
}

TEST_F(HomelandInputTest, SwipingTheGroundPansAgainstTheFingerWithinTheLimits) {
  Touch({960, 540});
  // The finger goes 192 px left and the camera 2 units right, from 10 to 12.
  Touch({768, 540});
  EXPECT_NEAR(CameraAt().x, 12, 1e-4) << "192 px of 1920 is a tenth of the 20 units";
  Touch({768, 432});
  EXPECT_NEAR(CameraAt().z, 12, 1e-4) << "108 px of 1080 down: the camera goes up the z range";
  Touch({0, 432});
  EXPECT_FLOAT_EQ(CameraAt().x, 20) << "stops at the limit";
  // 432 px down is 8 units and takes z from 12 to 20. The full height back up then takes off 20
  // and ends at 0.
  Touch({0, 0});
  Touch({0, 1080});
  EXPECT_FLOAT_EQ(CameraAt().z, 0);
  EXPECT_FLOAT_EQ(CameraAt().y, 20) << "the height stays";
  Touch({0, 1080}, false, 2);
}

TEST_F(HomelandInputTest, ThreeFingersOrAMissingCameraDoNothing) {
  Placed({9, 4}, State::BS_BUILT);
  const engine::Vec2 at = ScreenOf({10, 3, 5});
  const engine::Vec3 camera0 = CameraAt();
  // All three fingers go down before the step, so the component never sees a single finger that
  // could start a press.
  for (int f = 0; f < 3; ++f) E().Inputs().SetTouch(f, at + engine::Vec2{static_cast<float>(f), 0}, true);
  E().Step(0.02f);
  for (int f = 0; f < 3; ++f) E().Inputs().SetTouch(f, at + engine::Vec2{100.0f + static_cast<float>(f), 50}, true);
  E().Step(0.02f);
  for (int f = 0; f < 3; ++f) E().Inputs().SetTouch(f, at, false);
  Hold(2);
  EXPECT_EQ(CameraAt(), camera0);
  EXPECT_TRUE(raised.empty());

  // Only the camera is taken away. The ground view stays set, so its own error must not appear.
  input->mGameCamera = nullptr;
  Touch(at);
  Touch(at, false, 2);
  EXPECT_TRUE(raised.empty());
  EXPECT_GE(ErrorsWith("The GameCarema is NULL!"), 1);
  EXPECT_EQ(ErrorsWith("The GameView is NULL!"), 0);
}

TEST_F(HomelandInputTest, ATouchThatBeginsOverAPanelIsNeverPressed) {
  Placed({9, 4}, State::BS_BUILT);
  engine::SceneObject* canvas = E().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>();
  E().CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
  engine::SceneObject* panel = E().CreateObject("Panel");
  panel->GetTransform()->SetParent(canvas->GetTransform(), false);
  // Large enough to lie under every point touched here.
  panel->AddComponent<engine::RectTransform>()->sizeDelta = {10000, 10000};
  panel->AddComponent<engine::Image>();
  const engine::Vec2 at = ScreenOf({10, 3, 5});
  const engine::Vec3 camera0 = CameraAt();
  Touch(at);
  EXPECT_FALSE(input->IsPressed());
  panel->SetActive(false);  // the finger leaves the panel's area: still not pressed
  // For a pressed finger 100 px would be a pan, and the release 4 px from the start would be a
  // tap. Neither happens, because the press was turned down when the touch began.
  Touch(at + engine::Vec2{100, 0});
  Touch(at + engine::Vec2{4, 0}, false, 2);
  EXPECT_EQ(CameraAt(), camera0);
  EXPECT_TRUE(raised.empty());
  Touch(at);
  Touch(at, false, 2);
  EXPECT_EQ(Count(EEventKey::CS2CSE_HomelandBuildingClick), 1) << "without the panel the tap lands";
}

TEST_F(HomelandInputTest, TwoFingersPinchingMoveTheCameraAlongTheRay) {
  const engine::Vec3 camera0 = CameraAt();
  // Both fingers are set before the step, so the pinch starts with a known gap of 200 px.
  E().Inputs().SetTouch(0, {860, 540}, true);
  E().Inputs().SetTouch(1, {1060, 540}, true);
  E().Step(0.02f);
  E().Inputs().SetTouch(0, {870, 540}, true);
  // The gap is now 180 px. Both fingers moved by 10 px, so their midpoint stays at (960, 540) and
  // x should not drift.
  E().Inputs().SetTouch(1, {1050, 540}, true);
  E().Step(0.02f);
  // The fingers came 20 px closer: the camera went 20 units toward the ground point below it,
  // then its height was held at the bottom of its range.
  EXPECT_FLOAT_EQ(CameraAt().y, 5);
  EXPECT_NEAR(CameraAt().x, camera0.x, 1e-3);
  E().Inputs().SetTouch(0, {860, 540}, true);
  E().Inputs().SetTouch(1, {1060, 540}, true);
  E().Step(0.02f);
  // Counted from the held height: 5 + 20 = 25, which is inside the range of 5 to 30.
  EXPECT_NEAR(CameraAt().y, 25, 1e-3) << "spread 20 px: 20 units away";
}

}  // namespace
}  // namespace yarv::testing
