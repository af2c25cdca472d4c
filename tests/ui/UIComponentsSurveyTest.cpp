// The search map's helpers: map point colliders, event and stronghold markers, and the walker,
// tower, card-draw and dungeon-count helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Camera.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/UI.h"
#include "engine/Physics.h"
#include "engine/ScrollRect.h"
#include "engine/Widgets.h"
#include "engine/SceneObject.h"
#include "engine/lua/Lua.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LuaValue.h"
#include "heroes/ClientCardDrawData.h"
#include "modes/ClientDungeonData.h"
#include "net/messages/records.pb.h"
#include "frame/XLuaGenConfig.h"
#include "modes/BezierSpline.h"
#include "modes/NewSurveySplineWalker.h"
#include "ui/widgets/modes/CardDrawWidgets.h"
#include "ui/widgets/lists/LoopListInit.h"
#include "ui/widgets/modes/EndlessTowerWidgets.h"
#include "tables/RunnerTables.h"
#include "tests/frame/XLuaTest.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/UIComponents.h"
#include "ui/widgets/survey/SurveyMarkers.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::NewSurveyPointItem;
using YarvGame::UI::NewSurveySplineWalker;
using YarvGame::UI::NewSurveyScreenAvatarItem;
using YarvGame::UI::NewSurveyScreenEventItem;
using Kind = EnumCenter::SurveyAvatarItemType;

// Runs the map-marker, camera-walker, tower, card-draw and dungeon-count helpers against small
// scenes and checks what the attached components do afterwards. A helper fills a component on an
// object, often adding it first; later behaviour comes from engine steps, simulated touches or
// events sent through EventCenter, and is read back as transforms, active flags and lists of
// callback reports. Fog rows come from this Lua table, in which fogs 1 and 2 lead to strongholds
// 100 and 200. Some tests write to singletons or globals such as the dungeon cache, the draw data
// and the screen size, which they set up themselves.
const char* const kFogs = R"(return {
  [1] = { id = 1, strongholdID = 100 },
  [2] = { id = 2, strongholdID = 200 },
})";

class UIComponentsSurveyTest : public XLuaTest {
 protected:
  // The scripts have to be in place before Host() is called. Clearing the log last keeps start-up
  // messages out of the error counts.
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_fog", kFogs);
    ASSERT_TRUE(Host());
    ClearLog();
  }
  engine::Transform* Node(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    return obj->GetTransform();
  }
  // Makes a marker without InitData: type and id are written straight to the fields, so no
  // callback is attached and nothing is placed. The object is switched on or off last.
  template <class T>
  T* Marker(const std::string& name, engine::Transform* parent, Kind kind, int32_t id, bool active = true) {
    engine::Transform* t = Node(name, parent);
    auto* m = t->Object()->AddComponent<T>();
    m->mType = kind;
    m->mId = id;
    t->Object()->SetActive(active);
    return m;
  }
  // A missing collider and a disabled one both count as off, so a test need not know which of the
  // two it has.
  static bool ColliderOn(engine::Transform* t) {
    auto* c = t->Object()->GetComponent<engine::Collider>();
    return c && c->Enabled();
  }
};

// Ids arrive as strings and are matched against mId, but only the event kinds take part: the
// Avatar and Fog markers carry the same 12 and must keep their state.
TEST_F(UIComponentsSurveyTest, EventMarkersShowOnlyTheListedUncollectedOnes) {
  engine::Transform* parent = Node("Markers");
  auto* open12 = Marker<NewSurveyScreenEventItem>("a", parent, Kind::EventPoint1, 12);
  auto* got12 = Marker<NewSurveyScreenEventItem>("b", parent, Kind::EventPoint3, 12);
  got12->mIsReceive = true;
  auto* other = Marker<NewSurveyScreenEventItem>("c", parent, Kind::EventPoint2, 13);
  // Hidden, while the fog marker below is shown, so a helper that wrongly switched the two either
  // way would be caught.
  auto* stronghold = Marker<NewSurveyScreenAvatarItem>("d", parent, Kind::Avatar, 12, false);
  auto* fog = Marker<NewSurveyScreenAvatarItem>("e", parent, Kind::Fog, 12);
  // A child without a marker component, which the walk over the children must cope with.
  Node("plain", parent);

  UIComponents::SurveyEventItemShowOrHide(parent, {"12"}, true);
  EXPECT_TRUE(open12->Object()->ActiveSelf());
  EXPECT_FALSE(got12->Object()->ActiveSelf()) << "collected";
  EXPECT_FALSE(other->Object()->ActiveSelf());
  EXPECT_FALSE(stronghold->Object()->ActiveSelf()) << "untouched";
  EXPECT_TRUE(fog->Object()->ActiveSelf()) << "untouched";

  // Both ids have to be weighed before a marker is switched; handled one by one, the pass for "12"
  // would hide the marker of 13 again.
  UIComponents::SurveyEventItemShowOrHide(parent, {"13", "12"}, true);
  EXPECT_TRUE(open12->Object()->ActiveSelf()) << "shown by the second id, not hidden by the first";
  EXPECT_TRUE(other->Object()->ActiveSelf());

  UIComponents::SurveyEventItemShowOrHide(parent, {}, true);
  EXPECT_TRUE(open12->Object()->ActiveSelf()) << "an empty list changes nothing";
  UIComponents::SurveyEventItemShowOrHide(parent, {"x1"}, true);
  EXPECT_EQ(Errors().size(), 1u) << "a bad id is logged";
  // With false, 13 ends up hidden as well although the list names just 12.
  UIComponents::SurveyEventItemShowOrHide(parent, {"12"}, false);
  for (auto* m : {open12, got12, other}) EXPECT_FALSE(m->Object()->ActiveSelf());
  EXPECT_TRUE(fog->Object()->ActiveSelf());

  // The flag means collected: false shows the marker, true hides it and is stored in mIsReceive,
  // the field that kept "b" hidden above.
  UIComponents::SetSurveyScreenEventUIState(other->GetTransform(), false);
  EXPECT_TRUE(other->Object()->ActiveSelf());
  UIComponents::SetSurveyScreenEventUIState(other->GetTransform(), true);
  EXPECT_FALSE(other->Object()->ActiveSelf());
  EXPECT_TRUE(other->mIsReceive);
  // This helper covers the Avatar marker, which the event helper left alone.
  UIComponents::SurveyAvatarItemShowOrHide(parent, true);
  EXPECT_TRUE(stronghold->Object()->ActiveSelf());
}

TEST_F(UIComponentsSurveyTest, PointCollidersFollowTheUnlockedFogsAndTheCurrentPoint) {
  engine::Transform* map = Node("Map");
  engine::Transform* p100 = Node("p100", map);
  // One level further down, so the search for points must go below the map's direct children.
  engine::Transform* p200 = Node("p200", Node("group", map));
  engine::Transform* p300 = Node("p300", map);
  // Its collider has to stay off in the four cases, even where this is the current point.
  p300->Object()->SetActive(false);
  UIComponents::SetSurveyPointItem(p100, 100);
  UIComponents::SetSurveyPointItem(p200, 200);
  UIComponents::SetSurveyPointItem(p300, 300);

  struct Case {
    int32_t cur;
    std::vector<int32_t> fogs;
    bool enable;
    bool on100, on200, on300;
  };
  // Without `enable`, fogs 1 and 2 switch on 100 and 200. With it, the current point alone may be
  // on: 200 gives 200, while 300 gives none as its object is inactive. Without fogs nothing is on,
  // not even the current 100.
  for (const Case& c : {Case{0, {1, 2, 9}, false, true, true, false}, Case{200, {1, 2}, true, false, true, false},
                        Case{300, {1, 2}, true, false, false, false}, Case{100, {}, false, false, false, false}}) {
    UIComponents::SurveyPointModelShowOrHide(map, c.cur, c.fogs, c.enable);
    EXPECT_EQ(ColliderOn(p100), c.on100) << c.cur;
    EXPECT_EQ(ColliderOn(p200), c.on200) << c.cur;
    EXPECT_EQ(ColliderOn(p300), c.on300) << c.cur;
  }
  EXPECT_TRUE(Errors().empty()) << "a fog without a row is skipped";
}

TEST_F(UIComponentsSurveyTest, PointsRememberTheirFirstLocalPosition) {
  engine::Transform* map = Node("Map");
  engine::Transform* point = Node("p", map);
  point->SetLocalPosition({1, 2, 3});
  UIComponents::SetSurveyPointItem(point, 7);
  point->SetLocalPosition({4, 5, 6});
  // Filled again after a move: the id is replaced by 8, but the remembered position stays (1, 2,
  // 3) from the first call.
  UIComponents::SetSurveyPointItem(point, 8);
  auto* item = point->Object()->GetComponent<NewSurveyPointItem>();
  EXPECT_EQ(item->ID(), 8);
  EXPECT_EQ(item->LocalPos(), (engine::Vec3{1, 2, 3}));
  // The list of positions is read from the transforms, so it has the current (4, 5, 6).
  EXPECT_EQ(UIComponents::GetSurveyPointGlobalPos(map), (std::vector<engine::Vec3>{{4, 5, 6}}));
}

TEST_F(UIComponentsSurveyTest, StrongholdMarkersAreReusedOnlyForTheirKind) {
  engine::Transform* parent = Node("Strongholds");
  engine::Transform* temp = Node("Temp");
  engine::Transform* point = Node("Point");
  point->SetPosition({5, 0, 5});
  // Named 17 like the marker to come but of kind Fog, so a lookup by name alone would hand back
  // the wrong object.
  auto* named = Marker<NewSurveyScreenAvatarItem>("17", parent, Kind::Fog, 17);
  // Both callbacks write here, which makes their order visible: the owner's report comes before
  // the marker's.
  std::vector<std::string> reports;
  auto call = UIComponents::SurveyPointCall::Lambda(
      [&](int32_t id, const std::string& kind, bool init, engine::Transform*) {
        reports.push_back(std::to_string(id) + kind + (init ? "+" : "-"));
      });
  auto initCall = UIComponents::SurveyInitCall::Lambda(
      [&](int32_t id, const std::string& owner, engine::Transform*) { reports.push_back(std::to_string(id) + owner); });

  // Adds a marker under the parent, names it after the id and takes its place from the point, so
  // mPointPos is (5, 0, 5).
  UIComponents::SetSurveyStrongholdItem(nullptr, parent, point, temp, "Avatar", 17, "Enemy", 1, call, initCall);
  ASSERT_EQ(parent->ChildCount(), 2u) << "the named marker of another kind is not reused";
  engine::Transform* clone = parent->Child(1);
  EXPECT_EQ(clone->Object()->Name(), "17");
  auto* made = clone->Object()->GetComponent<NewSurveyScreenAvatarItem>();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->mType, Kind::Avatar);
  EXPECT_EQ(made->mPointPos, (engine::Vec3{5, 0, 5}));
  EXPECT_EQ(named->mType, Kind::Fog);
  EXPECT_EQ(reports, (std::vector<std::string>{"17Enemy", "17Avatar+"}));

  // The first child named "17" is still the fog marker: the search finds the Avatar one.
  UIComponents::SetSurveyStrongholdItem(nullptr, parent, point, temp, "Avatar", 17, "Player", 1, call, {});
  // No third marker, yet a further "+" report: a reused marker is filled again. The empty init
  // callback is passed over.
  EXPECT_EQ(parent->ChildCount(), 2u);
  EXPECT_EQ(reports.back(), "17Avatar+");

  // A named marker of the asked kind is used as it is.
  named->Object()->SetActive(false);
  // The marker was hidden just before, so this shows that reuse also switches it on again.
  UIComponents::SetSurveyStrongholdItem(nullptr, parent, point, temp, "Fog", 17, "System", 1, call, {});
  EXPECT_EQ(parent->ChildCount(), 2u);
  EXPECT_TRUE(named->Object()->ActiveSelf());

  // An unknown kind and an unknown owner are logged once apiece, and the calls end without adding
  // a marker.
  ClearLog();
  UIComponents::SetSurveyStrongholdItem(nullptr, parent, point, temp, "Castle", 18, "Enemy", 1, call, {});
  UIComponents::SetSurveyStrongholdItem(nullptr, parent, point, temp, "Avatar", 18, "Nobody", 1, call, {});
  EXPECT_EQ(parent->ChildCount(), 2u) << "unknown names place nothing";
  EXPECT_EQ(Errors().size(), 2u);
}

// The third callback argument tells two moments apart: "+" for the report made while the marker is
// set up, "-" for the one made by a click.
TEST_F(UIComponentsSurveyTest, EventAndFogMarkersReportTheirKindAndClicks) {
  engine::Transform* parent = Node("Events");
  engine::Transform* temp = Node("Temp");
  std::vector<std::string> reports;
  auto call = UIComponents::SurveyPointCall::Lambda(
      [&](int32_t id, const std::string& kind, bool init, engine::Transform*) {
        reports.push_back(std::to_string(id) + kind + (init ? "+" : "-"));
      });
  UIComponents::SetSurveyEventPointItem(nullptr, parent, Node("P"), temp, "EventPoint3", 12, 0.5f, call);
  ASSERT_EQ(parent->ChildCount(), 1u);
  auto* event = parent->Child(0)->Object()->GetComponent<NewSurveyScreenEventItem>();
  ASSERT_TRUE(event);
  EXPECT_FLOAT_EQ(event->mAddy, 0.5f);
  event->OnClickSurveyPointAvatar(nullptr, Value());

  engine::Transform* fogItem = Node("Fog");
  fogItem->Object()->SetActive(false);
  // The fog helper works on the item itself and takes no parent or template: the component lands
  // on this object, which is also switched on.
  UIComponents::SetSurveyFogItem(nullptr, Node("Q"), fogItem, "Fog", 3, 0, call);
  EXPECT_TRUE(fogItem->Object()->ActiveSelf());
  EXPECT_TRUE(fogItem->Object()->GetComponent<NewSurveyScreenAvatarItem>());
  EXPECT_EQ(reports, (std::vector<std::string>{"12EventPoint3+", "12EventPoint3-", "3Fog+"}));
}

TEST_F(UIComponentsSurveyTest, TheWalkerInitialisesOnceAndSetsOffForATappedPoint) {
  engine::Transform* camera = Node("MapCamera");
  camera->Object()->AddComponent<engine::Camera>();
  // The rest angles are read when the walker is bound, so the tilt has to be set first. Changing
  // it later must not alter mBeginAngles.
  camera->SetLocalRotation(engine::Quat::Euler({30, 0, 0}));
  engine::Transform* path = Node("Path");
  auto* spline = path->Object()->AddComponent<BezierSpline>();
  spline->points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
  std::vector<std::string> told;
  auto events = UIComponents::SurveyMoveCall::Lambda([&](int32_t id, const std::string& t) {
    told.push_back(std::to_string(id) + t);
  });
  // Just the event callback is passed. It speaks on arrival, so `told` stays empty although a
  // flight starts further down.
  UIComponents::SetSurveySplineWalker(camera, path, events, {});
  auto* walker = camera->Object()->GetComponent<NewSurveySplineWalker>();
  ASSERT_TRUE(walker);
  EXPECT_TRUE(walker->mIsInit);
  EXPECT_EQ(walker->mSpline.get(), spline);
  EXPECT_TRUE(walker->mMainCamera);
  EXPECT_NEAR(walker->mBeginAngles.x, 30, 1e-3);
  camera->SetLocalRotation(engine::Quat::Euler({0, 0, 0}));
  UIComponents::SetSurveySplineWalker(camera, Node("Other"), {}, {});
  EXPECT_EQ(walker->mSpline.get(), spline) << "bound once";
  EXPECT_NEAR(walker->mBeginAngles.x, 30, 1e-3);

  std::vector<int32_t> sounds;
  // Takes the place of the sound call and records its id. The lambda refers to the local `sounds`,
  // so ClearAll has to run before the test returns.
  hotfix::Bind("UIComponents.PlayClickSound", [&sounds](Values a) {
    sounds.push_back(a[0].Get<int32_t>().value_or(-1));
    return Value{};
  });
  UIComponents::SetSurveySimulationClick(camera, Node("NoPoint"));
  EXPECT_FALSE(walker->mIsStartMoveToTarget) << "not a map point";
  engine::Transform* point = Node("Point");
  // The path's end moves to 40 above this point, (3, 40, 4). That is a shift of (3, 40, -26) from
  // (0, 0, 30), and handle 2 takes the same shift from (0, 0, 20) to (3, 40, -6).
  point->SetLocalPosition({3, 0, 4});
  UIComponents::SetSurveyPointItem(point, 21);
  UIComponents::SetSurveySimulationClick(camera, point);
  EXPECT_TRUE(walker->mIsStartMoveToTarget);
  EXPECT_EQ(walker->mCurClickPointId, 21);
  EXPECT_EQ(walker->mCurMoveType, NewSurveySplineWalker::MoveCameraType::Forward);
  EXPECT_EQ(spline->GetControlPoint(3), (engine::Vec3{3, 40, 4})) << "40 above the point";
  EXPECT_EQ(spline->GetControlPoint(2), (engine::Vec3{3, 40, -6})) << "the handle moves with the end";
  EXPECT_EQ(sounds, std::vector<int32_t>{10009});
  hotfix::ClearAll();
  EXPECT_TRUE(told.empty()) << "told on arrival only";
}

// Fixture for flights, with a walker wired by hand to two recording callbacks. `spline` and
// `camera` refer to the latest Walker() call, so a second call in one test replaces them, while
// `told` goes on growing until it is cleared.
class SurveyWalkerTest : public ClientTest {
 protected:
  // The camera at rest at the path's start, turned `restX` degrees down; the path runs along z.
  NewSurveySplineWalker* Walker(float restX, bool lookForward) {
    engine::Transform* path = E().CreateObject("Path")->GetTransform();
    spline = path->Object()->AddComponent<BezierSpline>();
    spline->points = {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}};
    camera = E().CreateObject("MapCamera")->GetTransform();
    camera->Object()->AddComponent<engine::Camera>();
    // Turned before the walker is initialised, as these become its resting angles.
    camera->SetLocalRotation(engine::Quat::Euler({restX, 0, 0}));
    auto* walker = camera->Object()->AddComponent<NewSurveySplineWalker>();
    walker->isLookForward = lookForward;
    // Prefixes a report with its source, so a single list shows the order between the two
    // callbacks.
    const auto note = [this](const char* who) {
      return NewSurveySplineWalker::OnMoveCameraCallBack::Lambda(
          [this, who](int32_t id, const std::string& type) { told.push_back(who + std::to_string(id) + type); });
    };
    walker->Init();
    walker->InitData(path, note("event "), note("stronghold "));
    return walker;
  }
  // Wires a point as SetSurveyPointItem would be used for: Init first, then the id. The position
  // is set before both, because a point remembers the one it has at first.
  engine::Transform* Point(int32_t id, engine::Vec3 at) {
    engine::Transform* t = E().CreateObject("Point" + std::to_string(id))->GetTransform();
    t->SetLocalPosition(at);
    auto* point = t->Object()->AddComponent<NewSurveyPointItem>();
    point->Init();
    point->InitData(id);
    return t;
  }
  // The distance, so one tolerance covers the three axes together.
  static float Near(engine::Vec3 a, engine::Vec3 b) { return (a - b).Magnitude(); }
  BezierSpline* spline = nullptr;
  engine::Transform* camera = nullptr;
  std::vector<std::string> told;
};

TEST_F(SurveyWalkerTest, FliesToATappedPointTurnsDownAndFliesBackAfterTurningBack) {
  NewSurveySplineWalker* walker = Walker(30, false);
  // The end goes 40 above (0, -40, 50): the path from handle 1 to the end is 40 long, 0.5 s at 80.
  walker->SetClicked(Point(21, {0, -40, 50}));
  // The stronghold callback speaks when a flight starts and the event callback when it arrives, so
  // the second is still silent.
  EXPECT_EQ(told, (std::vector<std::string>{"stronghold 21Forward"}));
  EXPECT_FLOAT_EQ(walker->mDurationTime, 0.5f);
  // 13 x 0.02 = 0.26 s of the 0.5 s gives a progress of 0.52.
  E().StepFrames(13, 0.02f);
  EXPECT_NEAR(walker->mProgress, 0.52f, 1e-3);
  EXPECT_LT(Near(camera->Position(), spline->GetPoint(walker->mProgress)), 1e-3) << "on the path";
  // 26 steps make 0.52 s, just past the duration, so the camera has to stop at the end and not
  // overshoot.
  E().StepFrames(13, 0.02f);
  EXPECT_TRUE(walker->mIsMoveToTarget);
  EXPECT_LT(Near(camera->Position(), {0, 0, 50}), 1e-3);
  EXPECT_EQ(told.back(), "event 21Forward");
  // 1.2 s at 60 degrees a second would cover 72, so the turn from 30 must stop at 90.
  E().StepFrames(60, 0.02f);
  EXPECT_NEAR(camera->Rotation().EulerAngles().x, 90, 0.5) << "60 degrees at 60 a second";

  // Another point while at one: the camera turns back to rest first, then flies back.
  told.clear();
  // The id 22 is used in the reports of the way back; the camera does not fly on to that point.
  walker->SetClicked(Point(22, {0, -40, 50}));
  // 0.8 s turns back 48 of the 60 degrees, so the flight has to wait.
  E().StepFrames(40, 0.02f);
  EXPECT_TRUE(told.empty()) << "still turning back";
  EXPECT_FALSE(walker->mIsStartMoveToBegin);
  // The turn needs 1 s altogether and ends within these steps. The flight back then starts, and
  // unlike on the way out both callbacks speak at its start.
  E().StepFrames(20, 0.02f);
  EXPECT_EQ(told, (std::vector<std::string>{"event 22Back", "stronghold 22Back"}));
  EXPECT_NEAR(camera->Rotation().EulerAngles().x, 30, 0.5);
  E().StepFrames(30, 0.02f);
  EXPECT_FALSE(walker->mIsMoveToTarget || walker->mIsStartMoveToBegin);
  EXPECT_LT(Near(camera->Position(), {0, 0, 0}), 1e-3) << "back at rest";
  EXPECT_EQ(told.size(), 2U) << "nothing on reaching the resting place";
}

TEST_F(SurveyWalkerTest, TheGoBackEventFliesBackWhenTheCameraNeedsNoTurn) {
  // At 90 the camera looks straight down already, so arrival starts no turn and the way back can
  // begin with the next step.
  NewSurveySplineWalker* walker = Walker(90, false);
  EventCenter::Instance()->SendNotify(EEventKey::OnSurveyCameraGoBack);
  E().StepFrames(2, 0.02f);
  EXPECT_TRUE(told.empty()) << "already back";
  // The end lies at (0, 0, 30), 20 from handle 1, which takes 0.25 s of the 0.6 s stepped.
  walker->SetClicked(Point(8, {0, -40, 30}));
  E().StepFrames(30, 0.02f);
  ASSERT_TRUE(walker->mIsMoveToTarget);
  EXPECT_FALSE(walker->mIsRotation) << "looking straight down already";
  EventCenter::Instance()->SendNotify(EEventKey::OnSurveyCameraGoBack);
  E().StepFrames(1, 0.02f);
  // The go-back event names no point, so the way back is reported with id 0.
  EXPECT_EQ(told, (std::vector<std::string>{"stronghold 8Forward", "event 8Forward", "event 0Back", "stronghold 0Back"}));
  E().StepFrames(30, 0.02f);
  EXPECT_FALSE(walker->mIsMoveToTarget);
  EXPECT_LT(Near(camera->Position(), {0, 0, 0}), 1e-3);
}

TEST_F(SurveyWalkerTest, AfterTheTurnDownTheGoBackEventWorksWithoutAScriptedTap) {
  NewSurveySplineWalker* walker = Walker(30, false);
  walker->SetClicked(Point(4, {0, -40, 50}));
  // 0.5 s of flight and 1 s of turning fit into these 1.8 s, so the camera stands at the point and
  // no longer turns when the event is sent.
  E().StepFrames(90, 0.02f);
  ASSERT_TRUE(walker->mIsMoveToTarget);
  EXPECT_FALSE(walker->mIsRotation) << "the turn down has ended";
  told.clear();
  EventCenter::Instance()->SendNotify(EEventKey::OnSurveyCameraGoBack);
  // 1 s for the turn back, then the start of the flight, which is what the two reports mark. The
  // flight itself ends in the steps that follow.
  E().StepFrames(60, 0.02f);
  EXPECT_EQ(told, (std::vector<std::string>{"event 0Back", "stronghold 0Back"}));
  E().StepFrames(30, 0.02f);
  EXPECT_FALSE(walker->mIsMoveToTarget);
  EXPECT_FALSE(walker->mIsRotation);
}

TEST_F(SurveyWalkerTest, ARetargetRestartsTheFlightAndAZeroLengthFlightEndsAtOnce) {
  NewSurveySplineWalker* walker = Walker(90, false);
  walker->SetClicked(Point(1, {0, -40, 50}));
  // 0.1 s into the flight of 0.5 s, so the second tap comes in mid-air.
  E().StepFrames(5, 0.02f);
  const float progress = walker->mProgress;
  walker->SetClicked(Point(2, {0, -40, 90}));  // 80 from handle 1: 1 s
  EXPECT_FLOAT_EQ(walker->mDurationTime, 1.0f);
  EXPECT_EQ(spline->GetControlPoint(3), (engine::Vec3{0, 0, 90}));
  EXPECT_FLOAT_EQ(walker->mProgress, progress) << "on from where it was";
  E().StepFrames(1, 0.02f);
  // From here the new duration counts: one step adds 0.02 / 1 and no longer 0.02 / 0.5.
  EXPECT_NEAR(walker->mProgress, progress + 0.02f, 1e-5);
  E().StepFrames(60, 0.02f);
  EXPECT_TRUE(walker->mIsMoveToTarget);

  // A second walker with its own camera and path. `told` is emptied because the first flights have
  // filled it.
  NewSurveySplineWalker* still = Walker(90, false);
  told.clear();
  still->SetClicked(Point(3, {0, -40, 10}));  // the end on handle 1
  // Length and duration are both 0, so the progress cannot be had by dividing by the duration; a
  // single step must be enough to arrive, with both reports made.
  EXPECT_FLOAT_EQ(still->mDurationTime, 0.0f);
  E().StepFrames(1, 0.02f);
  EXPECT_TRUE(still->mIsMoveToTarget);
  EXPECT_EQ(told, (std::vector<std::string>{"stronghold 3Forward", "event 3Forward"}));
}

TEST_F(SurveyWalkerTest, TapsCastARayFromTheCamera) {
  // Taps are checked against this size, so it has to be set before the first touch.
  Global::screenWidth = 1334;
  Global::screenHeight = 750;
  NewSurveySplineWalker* walker = Walker(90, false);
  // Gives an object something for the ray to hit.
  auto box = [&](engine::Transform* t, engine::Vec3 size) {
    auto* c = t->Object()->AddComponent<engine::Collider>();
    c->shape = engine::Collider::Shape::Box;
    c->size = size;
  };
  engine::Transform* point = Point(6, {0, -60, 20});  // inside the camera's view from rest
  box(point, {4, 4, 4});
  // A wide floor 40 below the point's centre. The point would cover it for a ray that meets both,
  // so the background taps aim at places beside the point.
  engine::Transform* bg = E().CreateObject("PointBg")->GetTransform();
  bg->SetPosition({0, -100, 0});
  box(bg, {1000, 1, 1000});
  auto* cam = camera->Object()->GetComponent<engine::Camera>();
  // Projects a world place with the camera where it stands now, so the same call works before and
  // after a flight. Touch down and touch up get a frame apiece.
  auto tap = [&](engine::Vec3 world) {
    const engine::Vec3 screen = cam->WorldToScreenPoint(world);
    E().Inputs().SetTouch(0, {screen.x, screen.y}, true);
    E().StepFrames(1, 0.02f);
    E().Inputs().SetTouch(0, {screen.x, screen.y}, false);
    E().StepFrames(1, 0.02f);
  };
  tap({0, -100, -20});  // the background while at rest
  EXPECT_FALSE(walker->mIsStartMoveToTarget || walker->mIsStartMoveToBegin);
  EXPECT_TRUE(told.empty());
  tap({0, -60, 20});  // the point, a 3D object under the finger
  EXPECT_EQ(told, (std::vector<std::string>{"stronghold 6Forward"}));
  // The end is (0, -20, 20), about 22.4 from handle 1, so the flight takes 0.28 s of these 0.8 s.
  E().StepFrames(40, 0.02f);
  ASSERT_TRUE(walker->mIsMoveToTarget);
  tap({0, -100, 10});  // the background at a point: the way back
  EXPECT_EQ(told.back(), "stronghold 0Back");
  EXPECT_EQ(walker->mCurMoveType, NewSurveySplineWalker::MoveCameraType::Back);
  E().StepFrames(40, 0.02f);
  EXPECT_FALSE(walker->mIsMoveToTarget);
  // With a screen of 0 x 0 the touch on the point lies outside, so the tap that started a flight
  // before is now dropped.
  Global::screenWidth = 0;
  Global::screenHeight = 0;
  tap({0, -60, 20});  // outside the (design) screen: ignored
  EXPECT_FALSE(walker->mIsStartMoveToTarget);
}

TEST_F(SurveyWalkerTest, LookingForwardFacesAlongThePathWhileFlying) {
  for (const bool lookForward : {false, true}) {
    SCOPED_TRACE(lookForward ? "looking forward" : "keeping its angles");
    NewSurveySplineWalker* walker = Walker(90, lookForward);
    walker->SetClicked(Point(5, {30, -40, 30}));  // the path bends to the right
    // The end (30, 0, 30) is about 36 from handle 1, a flight of 0.45 s; after 0.24 s the camera
    // is still on its way, where the two modes differ.
    E().StepFrames(12, 0.02f);
    ASSERT_TRUE(walker->mIsStartMoveToTarget);
    // The camera's forward axis in world space. Unit vectors 1.2 degrees apart differ by about
    // 0.021, hence the tolerance of 0.022.
    const engine::Vec3 forward = camera->Rotation() * engine::Vec3{0, 0, 1};
    // The step's turn towards the resting angles follows the placement: at most 1.2 degrees off.
    if (lookForward)
      EXPECT_LT(Near(forward, spline->GetDirection(walker->mProgress)), 0.022f);
    else
      EXPECT_LT(Near(forward, {0, -1, 0}), 1e-3) << "still looking straight down";
    // Removed at once, so the first pass's walker takes no part in the second. Walker() then sets
    // both pointers anew.
    E().DestroyImmediate(camera->Object());
    E().DestroyImmediate(spline->Object());
  }
}

TEST_F(SurveyWalkerTest, TheTemplateSetsLookingForward) {
  const std::string source = R"({"name": "MapCamera", "components": [
      {"type": "YarvGame.UI.NewSurveySplineWalker", "fields": {"isLookForward": true}}]})";
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("MapCamera", source, error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* made = engine::Instantiate(*tpl);
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->GetComponent<NewSurveySplineWalker>()->isLookForward);
  // The value was set on the made object by its template, so the copy has to take it over from
  // there.
  EXPECT_TRUE(E().Instantiate(*made)->GetComponent<NewSurveySplineWalker>()->isLookForward) << "a copy keeps it";
}

TEST_F(UIComponentsSurveyTest, CollidersAreAddedWhenMissingAndSwitched) {
  engine::Transform* t = Node("Model");
  // Asked to disable a collider that does not exist, the helper adds one and switches it off.
  UIComponents::SetColliderEnable(t, false);
  ASSERT_TRUE(t->Object()->GetComponent<engine::Collider>());
  EXPECT_FALSE(ColliderOn(t));
  UIComponents::SetColliderEnable(t, true);
  EXPECT_TRUE(ColliderOn(t));
  // A null transform merely has to be survived; nothing is asserted about the log.
  UIComponents::SetColliderEnable(nullptr, true);
}

TEST_F(UIComponentsSurveyTest, DungeonCountsComeFromTheDungeonCacheAndScriptsReachTheHelpersByName) {
  // The list belongs to a singleton and outlives the test, so it is cleared at the end.
  auto& infos = ClientDungeonData::Instance()->CurPropDungeonChallengeNumInfo;
  for (int32_t id : {1101, 1102, 1102}) {
    auto info = std::make_shared<gorun::protobuf::DungeonChallengeNumInfo>();
    info->set_dungeon_id(id);
    // The size before the push numbers the entries 0, 1 and 2, so the two for 1102 can be told
    // apart: 1 means the first of them was returned.
    info->set_cur_challenge_num(static_cast<int32_t>(infos.size()));
    info->set_max_challenge_num(3);
    infos.push_back(info);
  }
  ASSERT_TRUE(UIComponents::GetDungeonInfo(1102));
  EXPECT_EQ(UIComponents::GetDungeonInfo(1102)->cur_challenge_num(), 1) << "the first entry of the id";
  EXPECT_FALSE(UIComponents::GetDungeonInfo(1200));

  engine::Transform* parent = Node("Markers");
  auto* marker = Marker<NewSurveyScreenEventItem>("a", parent, Kind::EventPoint1, 12);
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("parent"), parent);
  // The Lua table has to arrive as a list of id strings. An empty list would change nothing, so
  // marker 12 being hidden proves that "13" came through. A dungeon without an entry reaches the
  // script as nil.
  const auto got = env.DoString<Value>(R"(
      local U = yarv.UIComponents
      U.SurveyEventItemShowOrHide(parent, {"13"}, true)
      local info = U.GetDungeonInfo(1102)
      return info.cur_challenge_num, U.GetDungeonInfo(1200) == nil
  )", "survey");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 1);
  EXPECT_EQ(got[1].Get<bool>(), true);
  EXPECT_FALSE(marker->Object()->ActiveSelf());
  infos.clear();
}

TEST_F(UIComponentsSurveyTest, AMarkerStaysItsOffsetAboveItsPointWhileTheCameraMoves) {
  // The scene and the UI camera stand at the same place: the projection lies on the ray to the
  // point, 1 before the camera, and the marker addY world units above it.
  engine::Transform* sceneCamera = Node("SceneCamera");
  sceneCamera->Object()->AddComponent<engine::Camera>();
  engine::Transform* ui = Node("Canvas");
  auto* uiCamera = Node("UICamera")->Object()->AddComponent<engine::Camera>();
  ui->Object()->AddComponent<engine::Canvas>()->worldCamera = uiCamera;
  engine::Transform* item = Node("Marker", ui);
  auto* marker = item->Object()->AddComponent<NewSurveyScreenAvatarItem>();
  // The point lies on the view axis, so its projection is at height 0 and the marker ends up at
  // the offset of 0.5 alone.
  marker->InitData(true, ui, sceneCamera, {0, 0, 10}, 4, 0.5f, Kind::Avatar, {});
  EXPECT_EQ(item->Position(), (engine::Vec3{})) << "placed from the next fixed step";
  E().Step(0.02f);
  EXPECT_NEAR(item->Position().x, 0, 1e-3);
  EXPECT_NEAR(item->Position().y, 0.5f, 1e-3);
  EXPECT_NEAR(item->Position().z, 1, 1e-3);
  sceneCamera->SetPosition({0, -1, 0});  // the point now shows 1 in 10 above the view's centre
  E().Step(0.02f);
  EXPECT_NEAR(item->Position().y, 0.1f + 0.5f, 1e-3);
  EXPECT_NEAR(item->Position().z, 1, 1e-3);

  // Behind the camera the point is still projected (mirrored); the marker stays shown.
  marker->InitData(true, ui, sceneCamera, {0, 1, -10}, 4, 0.5f, Kind::Avatar, {});
  // Seen from the camera at y = -1 the point is at (0, 2, -10), and 2 / -10 gives -0.2 before the
  // offset is added.
  E().Step(0.02f);
  EXPECT_NEAR(item->Position().y, -0.2f + 0.5f, 1e-3);
  EXPECT_TRUE(item->Object()->ActiveSelf());
  // A point in the camera's own plane has no projection: the marker keeps its place.
  marker->InitData(true, ui, sceneCamera, {0, 2, 0}, 4, 0.5f, Kind::Avatar, {});
  // The depth is 0 here, so projecting would divide by zero. Keeping the last place avoids an
  // infinite position, which the isfinite check guards.
  E().Step(0.02f);
  EXPECT_NEAR(item->Position().y, -0.2f + 0.5f, 1e-3);
  EXPECT_TRUE(std::isfinite(item->Position().x));
}

TEST_F(UIComponentsSurveyTest, AMarkerWithoutACallbackReportsNothing) {
  engine::Transform* item = Node("Marker");
  auto* marker = item->Object()->AddComponent<NewSurveyScreenAvatarItem>();
  int reports = 0;
  auto call = NewSurveyScreenAvatarItem::CallBackPointId::Lambda(
      [&](int32_t, const std::string&, bool, engine::Transform*) { ++reports; });
  // Canvas and camera may be null, as reporting needs no placement. Setup and click give one
  // report apiece.
  marker->InitData(true, nullptr, nullptr, {}, 1, 0, Kind::EventPoint2, call);
  marker->OnClickSurveyPointAvatar(nullptr, Value());
  EXPECT_EQ(reports, 2);
  // InitData replaces the callback even by an empty one, so neither this setup nor the next click
  // may reach the earlier lambda.
  marker->InitData(true, nullptr, nullptr, {}, 1, 0, Kind::EventPoint2, {});
  marker->OnClickSurveyPointAvatar(nullptr, Value());
  EXPECT_EQ(reports, 2) << "the earlier callback is replaced by none";
  EXPECT_TRUE(marker->mIsUpdate);
}

TEST_F(UIComponentsSurveyTest, TheStandAloneMarkerReportsOneClickPerTapAfterTwoInitData) {
  engine::Transform* item = Node("Avatar");
  auto* marker = item->Object()->AddComponent<YarvGame::UI::NewSurveyAvatarItem>();
  // The node comes without a button, so Init has to supply mBut before InitData can hook a click
  // to it.
  marker->Init();
  ASSERT_TRUE(marker->mBut);
  std::vector<std::string> reports;
  auto call = YarvGame::UI::NewSurveyAvatarItem::CallBackPointId::Lambda(
      [&](int32_t id, const std::string& kind, bool init, engine::Transform* t) {
        // A "?" would show that the callback was handed a transform other than the marker's.
        reports.push_back(std::to_string(id) + kind + (init ? "+" : "-") + (t == item ? "" : "?"));
      });
  marker->InitData(true, nullptr, nullptr, {}, 9, 0.3f, Kind::Fog, call);
  // Filled twice: both calls report their setup, but the click must be hooked once, or a single
  // tap would report "9Fog-" twice.
  marker->InitData(true, nullptr, nullptr, {}, 9, 0.3f, Kind::Fog, call);
  marker->mBut->onClick.Invoke();
  EXPECT_EQ(reports, (std::vector<std::string>{"9Fog+", "9Fog+", "9Fog-"}));
  EXPECT_EQ(marker->mBut->onClick.ListenerCount(), 1u);
  marker->Init();
  EXPECT_EQ(marker->mBut->onClick.ListenerCount(), 0u) << "Init clears the button";
  EXPECT_FALSE(marker->mIsUpdate);

  // Scripts add and fill it themselves.
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("marker"), marker);
  // Scripts may pass a plain table for the position and a number for the kind, where 2 is
  // EventPoint1. The reports are gathered and joined, as the function runs once inside InitData
  // and again inside the click.
  const auto got = env.DoString<Value>(R"(
      local seen = {}
      marker:Init()
      marker:InitData(true, nil, nil, {x = 0, y = 0, z = 0}, 5, 0.25, 2, function(id, kind, init, t)
        seen[#seen + 1] = id .. kind .. tostring(init)
      end)
      marker:OnClickSurveyPointAvatar()
      return table.concat(seen, ","), marker.mAddy
  )", "marker");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].Get<std::string>().value_or(""), "5EventPoint1true,5EventPoint1false");
  EXPECT_FLOAT_EQ(static_cast<float>(got[1].AsNumber().value_or(0)), 0.25f);
}

// The tower screens, with the asset loader for the digit templates.
class UIComponentsTowerTest : public SpritesTest {};

TEST_F(UIComponentsTowerTest, TheBackgroundFollowsTheListBetweenItsEnds) {
  engine::Transform* bg = Node("Bg");
  auto* picture = bg->Object()->AddComponent<engine::RawImage>();
  engine::Transform* scroll = Node("Scroll");
  auto* view = scroll->Object()->AddComponent<engine::ScrollRect>();
  engine::Transform* grid = Node("Grid", scroll);
  // The grid's x at binding becomes the start. The offset is the way moved to the left over the
  // width: at -50 it is (100 + 50) / 300 = 0.5.
  grid->SetLocalPosition({100, 0, 0});
  UIComponents::SetEndlessTowerSlideBG(bg, scroll, grid, 300);
  ASSERT_TRUE(picture->material);
  // Looked up anew on each call, since scrolling changes the offset.
  const auto offset = [&] { return picture->material->textureOffsets.at("_MainTex"); };
  EXPECT_EQ(offset(), (engine::Vec2{0, 0}));

  grid->SetLocalPosition({-50, 0, 0});
  view->onValueChanged.Invoke(engine::Vec2{0.5f, 0});
  EXPECT_FLOAT_EQ(offset().x, 0.5f);
  // Here the offset would be 1, but the values 1 and 0 reported next are the ends, at which it is
  // left as it was.
  grid->SetLocalPosition({-200, 0, 0});
  view->onValueChanged.Invoke(engine::Vec2{1, 0});
  view->onValueChanged.Invoke(engine::Vec2{0, 0});
  EXPECT_FLOAT_EQ(offset().x, 0.5f) << "not beyond the list's ends";
  // Bound anew with width 100 and start -200, the offset would be 0. The result (100 + 200) / 300
  // = 1 comes from the first values.
  UIComponents::SetEndlessTowerSlideBG(bg, scroll, grid, 100);
  view->onValueChanged.Invoke(engine::Vec2{0.25f, 0});
  EXPECT_FLOAT_EQ(offset().x, 1.0f) << "bound once: width 300 and start 100 stay";

  engine::Transform* other = Node("Other");
  UIComponents::SetEndlessTowerSlideBG(other, scroll, grid, 0);
  EXPECT_FALSE(other->Object()->GetComponent<YarvGame::UI::NewEndlessTowerSlideBG>()->mIsInit);
  EXPECT_EQ(Errors().size(), 1u) << "a width of 0 is logged, not divided by";
}

TEST_F(UIComponentsTowerTest, FloorNumbersUseTheirSlotsAndTakeTheDigitMeshes) {
  // A digit with a MeshFilter but no mesh, so a slot that takes it over loses its own mesh. This
  // is how a loaded digit can be told from an untouched slot.
  engine::JsonValue digit{{"name", "1"}, {"components", engine::JsonValue::array({{{"type", "MeshFilter"}}})}};
  std::string bundle, asset;
  // Asks for the bundle and asset names, so that the packed digit sits where the loader will look
  // for it. The pack is made before the manager starts.
  ASSERT_TRUE(AssetBundleManager::TryGetAssetInfo("endlesstowerModel/1", bundle, asset));
  Pack({Bundle(bundle, {}, {engine::PackedAsset::Template(asset, digit)})});
  ASSERT_TRUE(StartManager()->IsInitialized());

  engine::Transform* holder = Node("Level");
  std::vector<engine::MeshFilter*> slots;
  for (int i = 0; i < 4; ++i) {
    slots.push_back(Node("d" + std::to_string(i), holder)->Object()->AddComponent<engine::MeshFilter>());
    slots.back()->sharedMesh = std::make_shared<engine::Mesh>();
  }
  // One letter for a slot: m is shown with a mesh, x is shown without one, - is hidden.
  const auto shown = [&] {
    std::string s;
    for (auto* f : slots) s += f->Object()->ActiveSelf() ? (f->sharedMesh ? 'm' : 'x') : '-';
    return s;
  };
  ClearLog();
  UIComponents::SetEndlessTowerChangeLevelMesh(holder, 1);
  EXPECT_EQ(shown(), "x---") << "one digit on slot 0, its mesh taken from the template";
  EXPECT_TRUE(Errors().empty());
  // Two digits start at slot 1, whereas a single one uses slot 0.
  UIComponents::SetEndlessTowerChangeLevelMesh(holder, 11);
  EXPECT_EQ(shown(), "-xx-");
  // Floor 11 left this slot without a mesh, so it needs a new one to show what is kept. The 2 of
  // floor 21 has no template, while its 1 in slot 2 is loaded as before.
  slots[1]->sharedMesh = std::make_shared<engine::Mesh>();
  UIComponents::SetEndlessTowerChangeLevelMesh(holder, 21);
  EXPECT_EQ(shown(), "-mx-") << "a digit without a template keeps its mesh";
  ASSERT_FALSE(Errors().empty());
  EXPECT_EQ(Errors().back(), "NewEndlessTowerChangeLevelMesh.SetLevelMesh_go==null ");
  ClearLog();
  // Three digits take slots 1 to 3, the last one there is.
  UIComponents::SetEndlessTowerChangeLevelMesh(holder, 111);
  EXPECT_TRUE(Errors().empty()) << "three digits fill the four slots";
  // Four digits from slot 1 on need 4 + 1 = 5 slots. The first three are still shown, and the
  // shortage is logged once.
  UIComponents::SetEndlessTowerChangeLevelMesh(holder, 1111);
  EXPECT_EQ(shown(), "-xxx") << "digits beyond the last slot are not shown";
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "NewEndlessTowerChangeLevelMesh: floor 1111 needs 5 digit slots, Level has 4");
  // Lets the destruction of the loaded digits take effect; the four filters found afterwards are
  // the slots.
  Step();
  EXPECT_EQ(E().FindObjectsOfType<engine::MeshFilter>(true).size(), 4u) << "the loaded digits are destroyed";
}

TEST_F(UIComponentsTowerTest, TheModelClickBindsItsCameraAndCallbackOnce) {
  engine::Transform* camera = Node("TowerCamera");
  camera->Object()->AddComponent<engine::Camera>();
  auto first = UIComponents::TowerClickCall::Lambda([](int32_t, const std::string&) {});
  UIComponents::SetEndlessTowerModelClick(camera, first);
  UIComponents::SetEndlessTowerModelClick(camera, UIComponents::TowerClickCall::Lambda([](int32_t, const std::string&) {}));
  auto* click = camera->Object()->GetComponent<YarvGame::UI::NewEndlessTowerModelClick>();
  ASSERT_TRUE(click);
  EXPECT_TRUE(click->mEndlessTowerCamera);
  // Remove succeeds for a callback that is held, so this proves that the second call did not
  // replace the first one.
  EXPECT_TRUE(click->OnItemCallBack.Remove(first)) << "the first callback stays";
}

// A press and a release between frames, then one frame: the widget sees both.
TEST_F(UIComponentsTowerTest, ATapOnAFloorModelReportsItsListItem) {
  engine::Transform* camera = Node("TowerCamera");
  camera->Object()->AddComponent<engine::Camera>();
  // Two list items: the model three levels below the first, four below the second.
  auto item = [&](const std::string& name, int32_t index, int depth, float x) {
    // Builds a chain below the list item and puts the collider on its lowest node, so a hit has to
    // be followed up through the parents to the LoopListItem. The lowest node is also what the
    // lambda returns.
    engine::Transform* t = Node(name);
    auto* li = t->Object()->AddComponent<LoopListItem>();
    li->mIndex = index;
    li->mType = EnumCenter::LoopListType::EndlessTowerModel;
    for (int i = 0; i < depth; ++i) t = Node(name + std::to_string(i), t);
    auto* box = t->Object()->AddComponent<engine::Collider>();
    box->size = {4, 4, 1};
    t->SetPosition({x, 0, 10});
    return t;
  };
  item("Near", 3, 3, 0);
  engine::Transform* far = item("Far", 8, 4, 0);
  far->SetPosition({0, 0, 20});  // behind the first: hit only once the first is gone
  std::vector<std::string> taps;
  UIComponents::SetEndlessTowerModelClick(camera, UIComponents::TowerClickCall::Lambda([&](int32_t i, const std::string& k) {
                                             taps.push_back(std::to_string(i) + k);
                                           }));
  // Press and release get a step apiece with the pointer moved in between, so the widget can
  // compare the two places.
  const auto tap = [&](engine::Vec2 down, engine::Vec2 up) {
    E().Inputs().SetPointer(down);
    E().Inputs().SetButton(0, true);
    Step();
    E().Inputs().SetPointer(up);
    E().Inputs().SetButton(0, false);
    Step();
  };
  // Taken from the camera, so the taps meet the middle of the view whatever the screen size is.
  const engine::Vec3 mid = camera->Object()->GetComponent<engine::Camera>()->ViewportToScreenPoint({0.5f, 0.5f, 1});
  const engine::Vec2 centre{mid.x, mid.y};
  tap(centre, centre + engine::Vec2{0.3f, 0.2f});  // about 0.36 px: a tap
  EXPECT_EQ(taps, (std::vector<std::string>{"3EndlessTowerModel"}));
  // 0.5 px is already too far while 0.36 px was not, so the limit lies between them.
  tap(centre, centre + engine::Vec2{0.5f, 0});  // a drag
  EXPECT_EQ(taps.size(), 1u);
  // Removed at once, so the very next ray reaches the model behind.
  E().DestroyImmediate(E().Find("Near"));
  tap(centre, centre);
  EXPECT_EQ(taps, (std::vector<std::string>{"3EndlessTowerModel", "8EndlessTowerModel"})) << "the fourth ancestor";
  // Without its parents the model has no LoopListItem above it whose index could be reported.
  far->SetParent(nullptr, true);
  tap(centre, centre);
  EXPECT_EQ(taps.size(), 2u) << "a model outside a list reports nothing";
  tap({1, 1}, {1, 1});
  EXPECT_EQ(taps.size(), 2u) << "a tap beside the models reports nothing";
}

TEST_F(UIComponentsTowerTest, TheSlideBackgroundBindsItselfFromItsTemplate) {
  const engine::JsonValue root{
      {"name", "Tower"},
      {"children",
       {{{"name", "Bg"},
         {"components",
          {{{"type", "engine.RawImage"}},
           {{"type", "YarvGame.UI.NewEndlessTowerSlideBG"},
            {"fields",
             {{"mScrollRect", {{"object", "Scroll"}}}, {"mGrid", {{"object", "Scroll/Grid"}}}, {"mBgWidth", 1200},
              {"mSpeedRatio", 0.5}}}}}}},
        {{"name", "Scroll"},
         {"components", {{{"type", "engine.ScrollRect"}}}},
         {"children", {{{"name", "Grid"}, {"position", {100, 0, 0}}}}}}}}};
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Tower", root.dump(), error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* tower = engine::Instantiate(*tpl);
  ASSERT_TRUE(tower);
  auto* bg = tower->GetTransform()->Find("Bg")->Object()->GetComponent<YarvGame::UI::NewEndlessTowerSlideBG>();
  ASSERT_TRUE(bg);
  EXPECT_FALSE(bg->mIsInit);
  // Binding waits for the first frame, by which time the template's objects and fields are in
  // place.
  Step();
  ASSERT_TRUE(bg->mIsInit) << "bound on its first frame";
  EXPECT_FLOAT_EQ(bg->mBeginX, 100);
  engine::Transform* grid = tower->GetTransform()->Find("Scroll/Grid");
  // Now 300 to the left of the start; the speed ratio then halves 300 / 1200.
  grid->SetLocalPosition({-200, 0, 0});
  tower->GetTransform()->Find("Scroll")->Object()->GetComponent<engine::ScrollRect>()->onValueChanged.Invoke(
      engine::Vec2{0.5f, 0});
  EXPECT_FLOAT_EQ(bg->mBgMaerial->material->textureOffsets.at("_MainTex").x, 0.125f) << "300 / 1200 x 0.5";

  // One without a grid waits for its script, which binds it as usual.
  engine::Transform* plain = Node("Plain");
  plain->Object()->AddComponent<engine::RawImage>();
  auto* later = plain->Object()->AddComponent<YarvGame::UI::NewEndlessTowerSlideBG>();
  ClearLog();
  // Lacking a grid, the component must neither bind nor log on its first frame.
  Step();
  EXPECT_FALSE(later->mIsInit);
  EXPECT_TRUE(Errors().empty());
  // The missing scroll view does not stop the binding.
  UIComponents::SetEndlessTowerSlideBG(plain, nullptr, grid, 300);
  EXPECT_TRUE(later->mIsInit);
}

TEST_F(UIComponentsTowerTest, TheDrawRevealPlacesEntriesAndStopsForEachFullShow) {
  // The reveal reads its rewards from this singleton, so they have to be there before the helper
  // is called.
  auto* draws = ClientCardDrawData::Instance();
  draws->CardDrawRewardData = std::make_shared<CardDraw::StartCardDrawData>();
  draws->CardDrawRewardData->CardReward = {Reward(10000001, 1), Reward(100001, 1), Reward(10000002, 1),
                                           Reward(10000003, 1)};
  // The 3 marks the last entry as converted. The walk therefore stops for a full show at entry 1,
  // the hero card, and at entry 3, while entries 0 and 2 are just set.
  draws->CardDrawRewardData->CardConvertedInfos = {ConvertedInfos{3, 100002}};
  std::vector<std::string> calls;
  auto set = UIComponents::CardDrawIndexCall::Lambda([&](int32_t i) { calls.push_back("set" + std::to_string(i)); });
  auto show = UIComponents::CardDrawIndexCall::Lambda([&](int32_t i) { calls.push_back("show" + std::to_string(i)); });
  engine::Transform* grid = Node("Grid");
  UIComponents::SetCardDrawDelayShow(grid, 0.5f, set, show);
  // The first entry is placed during the call itself, without a pause.
  EXPECT_EQ(calls, std::vector<std::string>{"set0"});
  Step(24, 0.02f);
  EXPECT_EQ(calls, std::vector<std::string>{"set0"}) << "0.48 s of the 0.5 s pause";
  Step(2, 0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"set0", "show1"})) << "the hero card stops the walk";
  Step(50, 0.02f);
  EXPECT_EQ(calls.size(), 2u) << "until the show ends";
  // The end of the show places the entry it held back at once. The pause then runs again, and 26 x
  // 0.02 = 0.52 s is enough to reach entry 2.
  EventCenter::Instance()->SendNotify(EEventKey::OnGetCardShowEndResult, {});
  EXPECT_EQ(calls.back(), "set1");
  Step(26, 0.02f);
  EXPECT_EQ(calls, (std::vector<std::string>{"set0", "show1", "set1", "set2"}));
  // Hiding the grid must not lose the walk: within 26 steps of being shown again it has gone on to
  // entry 3.
  grid->Object()->SetActive(false);
  Step(26, 0.02f);
  grid->Object()->SetActive(true);
  Step(26, 0.02f);
  EXPECT_EQ(calls.back(), "show3") << "a converted entry is shown in full too";
  grid->Object()->SetActive(false);
  EventCenter::Instance()->SendNotify(EEventKey::OnGetCardShowEndResult, {});
  EXPECT_EQ(calls.back(), "show3") << "a hidden reveal does not resume";

  // Without draw data there is nothing to walk through, so neither callback is called.
  draws->CardDrawRewardData.reset();
  calls.clear();
  UIComponents::SetCardDrawDelayShow(Node("Empty"), 0.5f, set, show);
  Step(30, 0.02f);
  EXPECT_TRUE(calls.empty());
}

TEST_F(UIComponentsTowerTest, TheCardFlipTurnsTheBackAwayAndTheFaceIn) {
  engine::Transform* widget = Node("Flip");
  engine::Transform* back = Node("Back");
  engine::Transform* face = Node("Face");
  face->Object()->SetActive(false);
  auto* flip = widget->Object()->AddComponent<YarvGame::UI::NewCardDrawRotation>();
  // The axis of the turn. The curve gives the amount in half turns, so its -0.5 stands for -90
  // degrees about y.
  flip->mBgEulerAngle = {0, 1, 0};
  flip->mCardEulerAngle = {0, 1, 0};
  // The back reaches -90 (270) at 0.1 s and holds; the face, from 90, reaches 0 at 0.1 s.
  flip->mCurve.AddKey(0, 0);
  flip->mCurve.AddKey(0.1f, -0.5f);
  // Holds the value, so that a step beyond 0.1 s does not carry the turn past a quarter.
  flip->mCurve.AddKey(10, -0.5f);
  int ended = 0;
  UIComponents::SetCardDrawRotation(widget, back, face, UIComponents::CardDrawCall::Lambda([&] { ++ended; }));
  // The face stands edge-on as soon as the helper returns, before a step has run.
  EXPECT_NEAR(face->LocalRotation().EulerAngles().y, 90, 1e-3);
  // 0.06 s, so the back is still turning and has to be visible.
  Step(3, 0.02f);
  EXPECT_TRUE(back->Object()->ActiveSelf());
  // 0.46 s altogether, enough for the back's 0.1 s and the face's 0.1 s after it. The callback has
  // been called by then and both running flags are down.
  Step(20, 0.02f);
  EXPECT_FALSE(back->Object()->ActiveSelf());
  EXPECT_TRUE(face->Object()->ActiveSelf());
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(flip->mIsStartBg || flip->mIsStartNewCard);
  Step(10, 0.02f);
  EXPECT_EQ(ended, 1) << "once";
}

TEST_F(UIComponentsTowerTest, TheOtherCardDrawWidgetsKeepTheirCallbackAndHideTheirTemplates) {
  engine::Transform* t = Node("Carousel");
  auto done = UIComponents::CardDrawCall::Lambda([] {});
  UIComponents::SetCardDrawScrollSelectControl(t, done);
  // As with the tower click, a successful Remove shows that the widget kept the callback.
  EXPECT_TRUE(t->Object()->GetComponent<YarvGame::UI::NewCardDrawScrollSelectControl>()->CallBackFinish.Remove(done));

  engine::Transform* qte = Node("Qte");
  // Added by hand because the two templates have to be set before the helper runs; the helper must
  // use this component and hide both.
  auto* control = qte->Object()->AddComponent<YarvGame::UI::NewGorunCardDrawQTEControl>();
  control->mOnceClickQTETrnas = Node("Once", qte);
  control->mTimeLimitQTETrnas = Node("Limit", qte);
  UIComponents::SetGorunCardDrawQTEControl(qte);
  EXPECT_FALSE(control->mOnceClickQTETrnas->Object()->ActiveSelf());
  EXPECT_FALSE(control->mTimeLimitQTETrnas->Object()->ActiveSelf());
}

}  // namespace
}  // namespace yarv::testing
