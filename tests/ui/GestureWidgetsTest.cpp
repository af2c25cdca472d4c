// The parallax background, the swipe-direction detector, the joystick and the model turner.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/lua/Lua.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/paging/GestureWidgets.h"
#include "ui/widgets/paging/NewRotateModel.h"

namespace yarv::testing {
namespace {

using Dir = EnumCenter::FingerSlidingDirType;

// Fixes the screen width at 1000 and supplies builders for rectangles and pointer events, so that
// the expected offsets in the tests are plain arithmetic on the widths they pass in.
class GestureWidgetsTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // The width is a process-wide global, so the old value is kept and put back in TearDown;
    // otherwise tests that run later would compute with 1000.
    m_savedWidth = Global::screenWidth;
    Global::screenWidth = 1000;
  }
  void TearDown() override {
    Global::screenWidth = m_savedWidth;
    ClientTest::TearDown();
  }
  engine::RectTransform* Rect(const std::string& name, float width, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    auto* rect = obj->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({width, 100});
    // Parented without keeping the world position, so a layer starts at its local origin under the
    // root.
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return rect;
  }
  // The widgets read different parts of the event: the background uses the delta, the swipe
  // detector the position. A test fills in what matters and leaves the rest zero.
  static engine::PointerEventData Pointer(engine::Vec2 press, engine::Vec2 position, engine::Vec2 delta = {}) {
    engine::PointerEventData data;
    data.pressPosition = press;
    data.position = position;
    data.delta = delta;
    return data;
  }
  bool ErrorContains(const std::string& part) const {
    for (const auto& e : Errors())
      if (e.find(part) != std::string::npos) return true;
    return false;
  }

  // A copied background whose template has layers of the given widths (the first the base),
  // started, with the announcements of its position collected in `announced`.
  NewFullScreenDrag* Background(const std::vector<float>& widths, float start) {
    // The widget is assembled on a template and then instantiated, so the tests also cover the
    // layer references being carried over to the copy's own children.
    engine::RectTransform* root = Rect("BG", 1000);
    auto* drag = root->Object()->AddComponent<NewFullScreenDrag>();
    for (size_t i = 0; i < widths.size(); ++i)
      drag->mBgTrans.emplace_back(Rect("layer" + std::to_string(i), widths[i], root->GetTransform()));
    // Set on the template before the copy is made, so the copy starts from this position.
    drag->CurrentPos = start;
    engine::SceneObject* copy = E().Instantiate(*root->Object());
    // Switched off before the first frame below, which leaves the copy as the one active
    // background; two active ones would both react to the bus and to announcements.
    root->Object()->SetActive(false);
    NewFullScreenDrag* widget = copy->GetComponent<NewFullScreenDrag>();
    m_announce = EventCenter::EventHandler::Lambda([this](Values v) {
      // An announcement without values is stored as -9999, a position no test expects, so it shows
      // up as a mismatch instead of reading past an empty list.
      announced.push_back(v.empty() ? -9999 : static_cast<float>(*v[0].AsNumber()));
    });
    EventCenter::Instance()->Register(EEventKey::NotifyMainCityBGMovePosition, m_announce);
    // One frame lets the copy start; the layer factors and the width check are expected to be
    // ready when this method returns.
    E().Step(0.02f);
    return widget;
  }
  static float LayerX(NewFullScreenDrag* bg, size_t i) { return bg->mBgTrans[i]->AnchoredPosition().x; }

  std::vector<float> announced;

 private:
  float m_savedWidth = 0;
  // Kept as a member so that the registered handler lives as long as the fixture whose list it
  // fills.
  EventCenter::EventHandler m_announce;
};

TEST_F(GestureWidgetsTest, BackgroundMovesWithParallaxUntilALayerWouldShowItsEdge) {
  // Base 1600 wide: 300 to spare each side; layer 1 of 1300: factor 0.5, 150 to spare.
  NewFullScreenDrag* bg = Background({1600, 1300}, 0);
  ASSERT_EQ(bg->mBgTrans[0]->GetTransform()->Parent(), bg->GetTransform()) << "layers remapped to the copy";
  // The factor is the ratio of the spare widths: (1300 - 1000) / (1600 - 1000) = 0.5. With it both
  // layers reach their edge together, 300 for the base and 150 for layer 1.
  EXPECT_EQ(bg->mBgMoveSpeen, (std::vector<float>{1, 0.5f}));

  // Press point and position stay zero: the horizontal delta alone moves the background.
  bg->OnDrag(Pointer({}, {}, {100, 0}));
  EXPECT_FLOAT_EQ(bg->CurrentPos, 100);
  EXPECT_FLOAT_EQ(LayerX(bg, 0), 100);
  EXPECT_FLOAT_EQ(LayerX(bg, 1), 50);
  EXPECT_EQ(announced, (std::vector<float>{100}));

  // 320 passes the base layer's 300: the whole drag is refused.
  bg->OnDrag(Pointer({}, {}, {220, 0}));
  EXPECT_FLOAT_EQ(bg->CurrentPos, 100);
  EXPECT_FLOAT_EQ(LayerX(bg, 0), 100);
  EXPECT_EQ(announced.size(), 1u) << "a refused drag announces nothing";

  // From 100 a delta of -400 ends at -300, which is the limit itself; the comparison must
  // therefore let equality pass.
  bg->OnDrag(Pointer({}, {}, {-400, 0}));
  EXPECT_FLOAT_EQ(bg->CurrentPos, -300) << "exactly the allowed offset still moves";
  EXPECT_EQ(announced.back(), -300);
}

TEST_F(GestureWidgetsTest, BackgroundGlidesOnTheBusWithoutLimitOrAnnouncement) {
  NewFullScreenDrag* bg = Background({1600, 1300}, 0);
  EventCenter::Instance()->SendNotify(EEventKey::OnMoveMainBG, Values{});
  E().StepFrames(10, 0.1f);
  EXPECT_FLOAT_EQ(bg->CurrentPos, 0) << "no values: nothing";

  // The target arrives as text and is parsed; it is an absolute position, not a distance.
  EventCenter::Instance()->SendNotify(EEventKey::OnMoveMainBG, {Value("500")});
  // Half a second into a glide of one second: the position has to lie strictly between the ends,
  // whatever the easing.
  E().StepFrames(5, 0.1f);
  EXPECT_GT(bg->CurrentPos, 0);
  EXPECT_LT(bg->CurrentPos, 500);
  EXPECT_FLOAT_EQ(LayerX(bg, 1), bg->CurrentPos * 0.5f) << "layers follow every step";
  // Twelve frames of 0.1 s in all, a little more than the glide's second, so rounding in the
  // summed time cannot leave it unfinished.
  E().StepFrames(7, 0.1f);
  EXPECT_FLOAT_EQ(bg->CurrentPos, 500) << "past the drag limit, after 1 s";
  EXPECT_FLOAT_EQ(LayerX(bg, 0), 500);
  // Only a drag reports its position; a listener of NotifyMainCityBGMovePosition does not hear of
  // a glide.
  EXPECT_TRUE(announced.empty());

  // Text that is no number is logged and leaves the background at 500 rather than sending it to 0.
  EventCenter::Instance()->SendNotify(EEventKey::OnMoveMainBG, {Value("left")});
  E().StepFrames(12, 0.1f);
  EXPECT_FLOAT_EQ(bg->CurrentPos, 500);
  EXPECT_TRUE(ErrorContains("not a number"));

  // Destroyed: the handler is gone with it.
  E().DestroyImmediate(bg->Object());
  EventCenter::Instance()->SendNotify(EEventKey::OnMoveMainBG, {Value("10")});
  E().StepFrames(12, 0.1f);
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(GestureWidgetsTest, BaseLayerNoWiderThanTheScreenIsLoggedAndNothingMoves) {
  // The base is exactly as wide as the screen, the boundary case: nothing to spare, and the layer
  // factor would divide by zero.
  NewFullScreenDrag* bg = Background({1000, 1300}, 0);
  EXPECT_TRUE(ErrorContains("not wider than the screen"));
  // This one answer blocks both ways of moving, the drag and the bus message, tried in turn below.
  EXPECT_FALSE(bg->CanMove());
  bg->OnDrag(Pointer({}, {}, {50, 0}));
  EventCenter::Instance()->SendNotify(EEventKey::OnMoveMainBG, {Value("100")});
  E().StepFrames(12, 0.1f);
  EXPECT_FLOAT_EQ(bg->CurrentPos, 0);
  EXPECT_FLOAT_EQ(LayerX(bg, 1), 0);
  EXPECT_TRUE(announced.empty());
}

TEST_F(GestureWidgetsTest, SwipeDirectionsByAngleFromStraightUp) {
  engine::RectTransform* surface = Rect("Surface", 100);
  std::vector<Dir> got;
  UIComponents::SetFingerSlidingDirection(
      surface->GetTransform(),
      engine::Delegate<Dir>::Lambda([&got](Dir d) { got.push_back(d); }));
  // The facade attaches the drag listener to the surface itself; the test then calls its events
  // directly, without an event system.
  auto* listener = surface->Object()->GetComponent<YarvGame::UI::DragListener>();
  ASSERT_NE(listener, nullptr);

  // A point 50 away from (100, 100), with the angle measured clockwise from straight up: sine goes
  // to x and cosine to y, so 90 gives (150, 100) and negative angles lie on the left.
  const auto at = [](float degrees) {
    const double r = degrees * 3.14159265358979 / 180.0;
    return engine::Vec2{static_cast<float>(100 + 50 * std::sin(r)), static_cast<float>(100 + 50 * std::cos(r))};
  };
  struct Case {
    engine::Vec2 to;
    std::vector<Dir> want;
    const char* what;
  };
  // Below 45 degrees is up, between 45 and 145 is a side chosen by the sign of x, above 145 is
  // down. The boundary angles belong to no direction, so the ranges are open at both ends.
  const std::vector<Case> cases = {
      {{100, 150}, {Dir::Up}, "straight up"},
      {{100, 50}, {Dir::Down}, "straight down"},
      {{50, 100}, {Dir::Left}, "left"},
      {{150, 100}, {Dir::Right}, "right"},
      {{150, 150}, {}, "exactly 45 degrees"},
      {at(44), {Dir::Up}, "44 degrees"},
      {at(46), {Dir::Right}, "46 degrees"},
      {at(144), {Dir::Right}, "144 degrees"},
      {at(-146), {Dir::Down}, "146 degrees to the left"},
      {{100, 100}, {}, "no movement"},
  };
  for (const Case& c : cases) {
    got.clear();
    // The begin event sets the point from which the angle of the later events is measured.
    listener->OnBeginDrag(Pointer({100, 100}, {100, 100}));
    listener->OnDrag(Pointer({100, 100}, c.to));
    listener->OnEndDrag(Pointer({100, 100}, c.to));
    std::vector<Dir> want = c.want;
    // Doubles the expectation, since OnDrag and OnEndDrag each report; an empty list stays empty.
    // The range comes from c.want because inserting a vector's own range into itself is not
    // allowed.
    want.insert(want.end(), c.want.begin(), c.want.end());
    EXPECT_EQ(got, want) << c.what << ": once per drag event and once at the end";
  }

  auto* widget = surface->Object()->GetComponent<NewFingerSlidingDirection>();
  EXPECT_EQ(widget->VectorAngle({0, -1}, {0, 0}), 180);
  // 145 degrees exactly, as the detector computes it, reports nothing.
  widget->mBeginPos = {0, 0};
  // The helper's points are centred on (100, 100) while this swipe begins at the origin, so the
  // centre is taken off again.
  engine::Vec2 boundary = at(145) - engine::Vec2{100, 100};
  for (int i = 0; i < 200 && widget->VectorAngle(boundary, {0, 0}) != 145; ++i)
    boundary.x += widget->VectorAngle(boundary, {0, 0}) < 145 ? 1e-6f : -1e-6f;
  // The silence checked below proves something only if the computed angle is exactly 145; a value
  // beside it would fall into a neighbouring range.
  ASSERT_EQ(widget->VectorAngle(boundary, {0, 0}), 145);
  got.clear();
  listener->OnBeginDrag(Pointer({0, 0}, {0, 0}));
  listener->OnDrag(Pointer({0, 0}, boundary));
  EXPECT_TRUE(got.empty());

  // Init again rebinds instead of adding: one report per event; no callback reports nothing.
  widget->Init();
  got.clear();
  // No new begin event is sent: the start point is still the origin from the drag before, so (0,
  // 10) is straight up.
  listener->OnDrag(Pointer({0, 0}, {0, 10}));
  EXPECT_EQ(got, (std::vector<Dir>{Dir::Up}));
  // An empty delegate replaces the callback; the next drag must neither report nor fail.
  widget->InitData({});
  listener->OnDrag(Pointer({0, 0}, {0, 10}));
  EXPECT_EQ(got.size(), 1u);
}

TEST_F(GestureWidgetsTest, AScriptListensToSwipes) {
  engine::RectTransform* surface = Rect("Surface", 100);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The script reaches the surface through this global, so it has to be set before the chunk runs.
  env.Global().Set(std::string("surface"), surface->GetTransform());
  (void)env.DoString<Value>(R"(
      dirs = {}
      yarv.UIComponents.SetFingerSlidingDirection(surface, function(dir) dirs[#dirs + 1] = dir end)
  )", "swipe");
  auto* listener = surface->Object()->GetComponent<YarvGame::UI::DragListener>();
  ASSERT_NE(listener, nullptr);
  listener->OnBeginDrag(Pointer({0, 0}, {0, 0}));
  // About 87 degrees to the left of straight up, well inside the sideways range.
  listener->OnDrag(Pointer({0, 0}, {-20, 1}));
  const auto got = env.DoString<Value>("return #dirs, dirs[1]", "read");
  ASSERT_EQ(got.size(), 2u);
  // A result that is no number becomes -1 and fails the comparison, where dereferencing an empty
  // optional would be undefined.
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 1);
  EXPECT_EQ(got[1].AsNumber().value_or(-1), static_cast<double>(Dir::Left));
}

TEST_F(GestureWidgetsTest, JoystickKnobStaysWithinTheRadius) {
  engine::RectTransform* stick = Rect("Stick", 200);
  engine::RectTransform* knob = Rect("Knob", 40, stick->GetTransform());
  auto* rocker = stick->Object()->AddComponent<NewRocker>();
  rocker->content = knob;
  rocker->movementType = engine::ScrollRect::MovementType::Unrestricted;
  // Without inertia the knob moves through the drag calls alone, so its position can be compared
  // right after each.
  rocker->inertia = false;
  E().Step(0.02f);
  // Half the stick's width of 200, taken when the widget starts; hence the frame before this line.
  EXPECT_FLOAT_EQ(rocker->mRadius, 100);

  rocker->OnBeginDrag(Pointer({0, 0}, {0, 0}));
  rocker->OnDrag(Pointer({0, 0}, {30, 40}));
  EXPECT_EQ(knob->AnchoredPosition(), (engine::Vec2{30, 40})) << "inside: where the finger is";
  // (120, 160) is 200 long, so it is scaled by 100 / 200 to (60, 80).
  rocker->OnDrag(Pointer({0, 0}, {120, 160}));
  EXPECT_NEAR(knob->AnchoredPosition().x, 60, 1e-3);
  EXPECT_NEAR(knob->AnchoredPosition().y, 80, 1e-3) << "twice the radius: at the radius, same direction";
}

TEST_F(GestureWidgetsTest, ModelTurnsUnderTheFingerAndTheClickWaitsForTheRelease) {
  engine::RectTransform* image = Rect("RawImage", 200);
  // The click listener sits on the same object as the turner, which switches it off during a real
  // drag so that turning the model does not also count as a click.
  auto* click = image->Object()->AddComponent<ClickListener>();
  auto* turner = image->Object()->AddComponent<NewRotateModel>();
  engine::Transform* model = E().CreateObject("Model")->GetTransform();
  // Init turns the model to 180 degrees, the starting angle for the sums below.
  turner->Init(model);
  EXPECT_NEAR(model->LocalRotation().EulerAngles().y, 180, 1e-3);

  turner->OnDrag(Pointer({10, 10}, {10.01f, 10}, {0.01f, 0}));
  EXPECT_TRUE(click->Enabled()) << "a drag that barely moves still lets the click through";
  turner->OnDrag(Pointer({10, 10}, {30, 10}, {20, 0}));
  EXPECT_FALSE(click->Enabled());
  // 180 + 20 * -0.5 = 170. The tolerance leaves room for the 0.005 degrees the tiny drag before
  // may have added.
  EXPECT_NEAR(model->LocalRotation().EulerAngles().y, 170, 1e-2) << "20 units right at -0.5";

  turner->OnPointerUp(Pointer({10, 10}, {30, 10}));
  // 0.005 s is still inside the delay; the two steps that follow bring the total to 0.016 s.
  E().Step(0.005f);
  EXPECT_FALSE(click->Enabled());
  E().Step(0.01f);
  E().Step(0.001f);
  EXPECT_TRUE(click->Enabled()) << "0.01 s after the release";
}

TEST_F(GestureWidgetsTest, SpinningModelIgnoresDrags) {
  engine::RectTransform* image = Rect("RawImage", 200);
  auto* click = image->Object()->AddComponent<ClickListener>();
  auto* turner = image->Object()->AddComponent<NewRotateModel>();
  engine::Transform* model = E().CreateObject("Model")->GetTransform();
  turner->Init(model);
  turner->auto_ = true;
  // Were this drag obeyed, the model would turn by 100 * -0.5 and stand at 130; the click listener
  // would be off as well.
  turner->OnDrag(Pointer({0, 0}, {100, 0}, {100, 0}));
  EXPECT_TRUE(click->Enabled());
  EXPECT_NEAR(model->LocalRotation().EulerAngles().y, 180, 1e-3);
  // Four frames of -0.5 make 178. The step counts frames and not seconds, so the speed depends on
  // the frame rate.
  E().StepFrames(4, 0.02f);
  EXPECT_NEAR(model->LocalRotation().EulerAngles().y, 178, 1e-2) << "-0.5 degrees per frame";
}

}  // namespace
}  // namespace yarv::testing
