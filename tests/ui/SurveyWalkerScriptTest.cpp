// The search map panel's script drives the camera walker on the real bridge: it binds the two
// callbacks, subscribes to one of them as an event, taps a point and hears the flight.
#include <gtest/gtest.h>

#include <string>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "modes/BezierSpline.h"
#include "modes/NewSurveySplineWalker.h"
#include "tests/support/ClientTest.h"
#include "ui/widgets/survey/SurveyMarkers.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewSurveyPointItem;
using YarvGame::UI::NewSurveySplineWalker;

// Runs one Lua script against real engine objects and compares what its callbacks recorded with
// the C++ walker's fields. SetUp prepares the Lua environment, the test builds the path, camera
// and point and hands them over as globals, and the script makes the calls. The C++ side then
// steps frames and reads the script's global `told` back as one string, so the order of the
// callbacks is checked too.
class SurveyWalkerScriptTest : public ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  engine::lua::Env env;
};

TEST_F(SurveyWalkerScriptTest, PanelBindsTheCallbacksTapsAPointAndHearsTheFlight) {
  engine::Transform* path = E().CreateObject("Path")->GetTransform();
  auto* spline = path->Object()->AddComponent<BezierSpline>();
  // Four points on a straight line along z, ten units apart, which are the control points of one
  // cubic segment.
  spline->points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
  engine::Transform* camera = E().CreateObject("MapCamera")->GetTransform();
  camera->Object()->AddComponent<engine::Camera>();
  camera->SetLocalRotation(engine::Quat::Euler({30, 0, 0}));
  auto* walker = camera->Object()->AddComponent<NewSurveySplineWalker>();
  engine::Transform* point = E().CreateObject("Point21")->GetTransform();
  point->SetLocalPosition({0, -40, 50});
  auto* item = point->Object()->AddComponent<NewSurveyPointItem>();
  item->Init();
  item->InitData(21);

  env.Global().Set("walker", walker);
  env.Global().Set("path", path);
  env.Global().Set("point", point);
  // The second InitData passes "again" callbacks that must not replace the first pair: no "again"
  // entry appears in `told`. The "heard" note is added to the event after InitData, so it is
  // called after the "event" callback.
  env.DoString<bool>(R"(
    told = {}
    local function note(who) return function(id, kind) told[#told + 1] = who .. id .. kind end end
    walker:Init()
    walker:InitData(path, note("event "), note("stronghold "))
    walker:InitData(path, note("again "), note("again "))
    walker.OnEventPointCallBack:Add(note("heard "))
    walker.isLookForward = true
    walker:SetClicked(point)
    return true
  )");
  EXPECT_TRUE(walker->mIsInit);
  EXPECT_TRUE(walker->isLookForward);
  EXPECT_TRUE(walker->mIsStartMoveToTarget);
  EXPECT_EQ(walker->mCurClickPointId, 21);
  // Thirty steps of 0.02 s make 0.6 s, slightly more than the flight takes.
  E().StepFrames(30, 0.02f);  // 0.5 s at 80 units a second
  EXPECT_TRUE(walker->mIsMoveToTarget);
  EXPECT_EQ(env.DoString<std::string>("return table.concat(told, ',')").at(0),
            "stronghold 21Forward,event 21Forward,heard 21Forward");
}

}  // namespace
}  // namespace yarv::testing
