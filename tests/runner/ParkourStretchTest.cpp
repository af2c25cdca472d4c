// The runner stretch of a dungeon: the level text, its build on the level builder, the run of the
// scene player to the end of the stretch, its close, and the runner panel's counters.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/AssetPacker.h"
#include "engine/Json.h"
#include "engine/ObjectTemplate.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "fightview/ActorPerformance.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "runner/ParkourLevel.h"
#include "runner/ParkourMapBuild.h"
#include "runner/ParkourScene.h"
#include "runner/ParkourUI.h"
#include "engine/Camera.h"
#include "fightview/SceneCamera.h"
#include "runner/ParkourObstacles.h"
#include "fightview/QuickTimeEventDefine.h"
#include "states/modes/DungeonStateSlots.h"
#include "states/modes/YarvBaseGameState.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using engine::PackedAsset;
using engine::Vec3;

// A path that cannot be opened gives an empty string and no failure here, so a missing sample file
// shows up only when the caller parses the text. Binary mode keeps the line endings as they are on
// disk.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The rotation is the identity quaternion in x, y, z, w order, so entries differ by position only.
// A rotation of four zeros would not do as a neutral value: the level parser refuses it.
JsonValue Tran(Vec3 p) { return {{"pos", {p.x, p.y, p.z}}, {"ro", {0, 0, 0, 1}}}; }

// One action entry of a class at (x, 0, 0), with the class's own keys.
JsonValue ActionEntry(const std::string& type, float x) {
  // The x in the name is cut to a whole number, so RunToHere at 5 is named "YarvGame.RunToHere@5".
  // The base block is the same for every class, and a test that erases it gets a malformed action.
  JsonValue a = {{"type", type},
                 {"base", {{"name", type + "@" + std::to_string(static_cast<int>(x))},
                           {"tran", Tran({x, 0, 0})},
                           {"baseQte", {{"haveQte", "0"}}},
                           {"items", JsonValue::array()}}}};
  // Types not listed in this chain, such as RunToHere, ParkourEnd or a made-up class name, pass
  // through with the base block alone. That lets the same helper write a level whose action class
  // does not exist.
  if (type == "YarvGame.JumpObstacle") {
    a["jumpHighestPoint"] = Tran({x, 5, 0});
    a["jumpEndPoint"] = Tran({x, 0, 0});
    a["obstacle"] = Tran({x, 100, 0});
    a["obstacle_Center"] = {0, 0, 0};
    a["obstacle_size"] = {1, 1, 1};
  } else if (type == "YarvGame.FlyToHere") {
    a["isDown"] = false;
  } else if (type == "YarvGame.WallRunToHero") {
    a["Side"] = 1;
  } else if (type == "YarvGame.FlyAndAttack") {
    a["isDown"] = false;
    a["attackDelay"] = 1;
    a["attackParam"] = 1;
    a["firstMoveTarget"] = Tran({x / 2, 0, 0});
    a["bloodEffectPos"] = Tran({x, 0, 0});
  }
  return a;
}

// A level of one start point at the origin and the given actions ({type, x} each).
std::string Level(const std::vector<std::pair<std::string, float>>& actions) {
  // The actions keep the order given, which is also the order the runner plays them in.
  JsonValue list = JsonValue::array();
  for (const auto& [type, x] : actions) list.push_back(ActionEntry(type, x));
  // This must stay a level the parser accepts as it is. The refusal cases start from it and spoil
  // one thing each, so a second defect here would hide what they check. The obstacle list sits one
  // level down, under "obstacles" inside "obstacles".
  JsonValue level = {{"parkourID", 7},
                     {"mapName", "map001"},
                     {"startPoint", {{"pos", {0, 0, 0}}, {"ro", {0, 0, 0, 1}}, {"Actions", list}, {"Monsters", JsonValue::array()}}},
                     {"sceneCamera", {{"pos", {0, 9, -12}}, {"ro", {0, 0, 0, 1}}}},
                     {"obstacles", {{"obstacles", JsonValue::array()}}}};
  return level.dump();
}

// Listens on the event bus in place of the dungeon state, so a case can check which step changes
// the runner code asks for without any state machine acting on them.
class ParkourStretchTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The handler captures this fixture and is kept in a member because TearDown has to unregister
    // the same handler. A notice whose first value is not a FightStep is passed over.
    m_onStep = EventCenter::EventHandler::Lambda([this](Values v) {
      if (!v.empty())
        if (auto step = v[0].Get<FightStep>()) steps.push_back(*step);
    });
    EventCenter::Instance()->Register(EEventKey::FightEvent_ChangeStepEvent, m_onStep);
  }
  void TearDown() override {
    // Unregistered before the base teardown, since the handler writes into this fixture's list and
    // must not be called once the fixture is gone.
    EventCenter::Instance()->UnRegister(EEventKey::FightEvent_ChangeStepEvent, m_onStep);
    AssetsTest::TearDown();
  }

  static std::string SampleLevel() { return ReadFile(SampleBundleSource() + "/parkourmap/parkour_001.txt"); }

  // The sample "parkouraction" bundle: the action, monster and item templates.
  static engine::PackedBundle ActionBundle() {
    // A missing bundle is reported as a test failure, yet the function still returns an empty
    // bundle, so the case runs on and later failures may only be consequences of this one.
    std::vector<engine::PackedBundle> all;
    std::string error;
    EXPECT_TRUE(engine::AssetPacker::ReadSourceFolder(SampleBundleSource(), all, error)) << error;
    for (auto& b : all)
      if (b.name == "parkouraction") return b;
    ADD_FAILURE() << "no sample parkouraction bundle";
    return {};
  }
  // The bundle manager and resource loader over a "parkourmap" bundle of these texts and the
  // sample action templates.
  void StartLoader(std::vector<PackedAsset> levels, std::vector<engine::PackedBundle> more = {}) {
    // Both bundles go into one Pack call together with the extra ones, and the pack has to exist
    // before the manager starts. The ASSERT below leaves only this helper when it fails; the
    // calling test carries on.
    more.push_back(Bundle("parkourmap", {}, std::move(levels)));
    more.push_back(ActionBundle());
    Pack(more);
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    (void)YarvGame::ResourceLoadManager::Instance();
  }
  // The map's "StartPoint" with its scene player and a runner under it at the local origin.
  ParkourScene* MakeScene(bool withRunner = true) {
    // The object's name matters: a builder with no scene player assigned finds one through
    // "StartPoint". The runner is parented with false, so it keeps its local placement and starts
    // at the start point. With withRunner false the actor is not set here.
    engine::SceneObject* start = E().CreateObject("StartPoint");
    auto* scene = start->AddComponent<ParkourScene>();
    if (withRunner) {
      engine::SceneObject* runner = E().CreateObject("ParkourBase");
      runner->GetTransform()->SetParent(start->GetTransform(), false);
      scene->actor = runner->AddComponent<ActorPerformance>();
    }
    return scene;
  }
  ParkourMapBuild* MakeBuilder() { return E().CreateObject("ParkourMapBuild")->AddComponent<ParkourMapBuild>(); }
  // One frame as the dungeon state plays it: the engine's frame, then the scene player's drive.
  void Drive(ParkourScene* scene, int frames = 1) {
    // The call to OnFixedUpdate is what moves the runner, because the engine's own frame does not
    // drive the scene player. Calling Step alone therefore lets time pass with the runner standing
    // still.
    for (int i = 0; i < frames; ++i) {
      Step();
      scene->OnFixedUpdate();
    }
  }
  // Removes a case's scene player, builder and action root, its step requests and its log.
  void ClearCase() {
    // The loop repeats per name because a case may leave several objects with the same name. It
    // ends only because DestroyImmediate takes the object away at once, so the next Find cannot
    // return it again.
    for (const char* name : {"StartPoint", "ParkourBase", "ParkourMapBuild", "AutoPath"})
      while (engine::SceneObject* o = E().Find(name)) E().DestroyImmediate(o);
    steps.clear();
    ClearLog();
  }
  // Reads a level's scene object into the scene player at once (the object-model reader).
  size_t Read(ParkourScene* scene, const std::string& text) {
    // Goes round the builder and its frame-by-frame passes: the whole action list is there when
    // this returns, and the returned size can be compared with the number of actions written into
    // the text.
    scene->levelName = "test";
    EXPECT_TRUE(scene->Deserialize(JsonValue::parse(text)["startPoint"]));
    return scene->actionList.size();
  }
  // Uses EXPECT because a function that returns a value cannot use ASSERT. After a failed parse
  // the caller gets the level as it was constructed and its own checks fail too.
  ParkourLevel Parsed(const std::string& text) {
    ParkourLevel level;
    std::string error;
    EXPECT_EQ(ParkourLevel::Parse(text, level, error), ParkourLevel::ParseResult::Ok) << error;
    return level;
  }

  // Step requests in order of arrival, so a comparison with a whole vector checks order and number
  // at once.
  std::vector<FightStep> steps;
  EventCenter::EventHandler m_onStep;
};

TEST_F(ParkourStretchTest, LevelTextsAreReadOrRefusedWithTheirCause) {
  const ParkourLevel sample = Parsed(SampleLevel());
  EXPECT_EQ(sample.parkourID, 1);
  EXPECT_EQ(sample.mapName, "map001");
  EXPECT_EQ(sample.actionCount, 6u);
  EXPECT_EQ(sample.monsterCount, 1u);

  JsonValue strings = JsonValue::parse(Level({{"YarvGame.RunToHere", 5}}));
  strings["parkourID"] = "12";
  // The values 1.5, 0 and -2 have exact float forms, which is why the x read back can be compared
  // for equality.
  strings["startPoint"]["pos"] = {"1.5", "0", "-2"};
  const ParkourLevel fromText = Parsed(strings.dump());
  EXPECT_EQ(fromText.parkourID, 12) << "numbers written as texts read the same";
  EXPECT_EQ(fromText.startPos.x, 1.5f);

  using R = ParkourLevel::ParseResult;
  // Each change is applied to a freshly parsed valid level, so cases do not build on each other
  // and a refusal can be put down to that one change.
  auto edit = [](auto change) {
    JsonValue j = JsonValue::parse(Level({{"YarvGame.RunToHere", 5}}));
    change(j);
    return j.dump();
  };
  // One action more than the limit, all of them valid, so the count is the only reason left to
  // refuse the text.
  std::string many = Level(std::vector<std::pair<std::string, float>>(ParkourLevel::kMaxActions + 1, {"YarvGame.RunToHere", 1}));
  struct Case {
    std::string text;
    R result;
  };
  // The first two texts are not complete JSON, while the later ones parse and fail on content.
  // Among those, 1.5 is no whole number, "1x" has a tail after its digits, and 1e300 is a valid
  // JSON number far beyond the float range of about 3.4e38.
  const std::vector<Case> cases = {
      {"", R::NotJson},
      {"{\"parkourID\": 1,", R::NotJson},
      {"[1, 2]", R::BadShape},
      {edit([](JsonValue& j) { j.erase("obstacles"); }), R::BadShape},
      {edit([](JsonValue& j) { j["parkourID"] = 1.5; }), R::BadShape},
      {edit([](JsonValue& j) { j["parkourID"] = "1x"; }), R::BadShape},
      {edit([](JsonValue& j) { j["startPoint"]["ro"] = {0, 0, 1}; }), R::BadShape},
      {edit([](JsonValue& j) { j["startPoint"].erase("Monsters"); }), R::BadShape},
      {edit([](JsonValue& j) { j["startPoint"]["pos"][2] = "far"; }), R::BadShape},
      {edit([](JsonValue& j) { j["startPoint"]["pos"][0] = 1e300; }), R::BadShape},
      {edit([](JsonValue& j) { j["startPoint"]["ro"] = {0, 0, 0, 0}; }), R::BadShape},
      {edit([](JsonValue& j) { j["startPoint"]["Actions"] = JsonValue::object(); }), R::BadShape},
      {many, R::TooManyActions},
  };
  for (const Case& c : cases) {
    // Each text goes through both readers, which must agree on the result, so a rule added to one
    // of them needs its twin in the other.
    for (bool node : {false, true}) {
      ParkourLevel out;
      // A marker no case text contains. If a reader wrote into the level before it had checked
      // everything, the value would no longer be -5.
      out.parkourID = -5;
      std::string error;
      EXPECT_EQ(node ? ParkourLevel::ParseNode(c.text, out, error) : ParkourLevel::Parse(c.text, out, error), c.result)
          << c.text.substr(0, 200) << (node ? " (node tree)" : " (object model)");
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(out.parkourID, -5) << "a refused text leaves the level as it was";
    }
  }
}

TEST_F(ParkourStretchTest, AMapTemplateCarriesTheTwoComponentsByName) {
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("map", R"({"name": "map", "children": [
      {"name": "StartPoint", "components": [{"type": "ParkourScene"}]},
      {"name": "ParkourMapBuild", "components": [{"type": "ParkourMapBuild", "fields": {"parkourID": 3, "mapName": "map001"}}]}]})",
                                              error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* map = engine::Instantiate(*tpl);
  ASSERT_TRUE(map);
  engine::Transform* start = map->GetTransform()->Find("StartPoint");
  engine::Transform* build = map->GetTransform()->Find("ParkourMapBuild");
  ASSERT_TRUE(start && build);
  // The lookup goes by the base type and the cast then proves that the name in the template
  // produced the concrete class, not just something derived from the base.
  EXPECT_TRUE(dynamic_cast<ParkourScene*>(start->Object()->GetComponent<ParkourSceneBase>()));
  auto* builder = dynamic_cast<ParkourMapBuild*>(build->Object()->GetComponent<ParkourMapBuildBase>());
  ASSERT_TRUE(builder);
  EXPECT_EQ(builder->parkourID, 3);
  EXPECT_EQ(builder->mapName, "map001");
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
}

TEST_F(ParkourStretchTest, TheSampleLevelIsBuiltAtTheEndOfTheFrameAndThenParkouringIsAskedFor) {
  PackSampleBundles();
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  (void)YarvGame::ResourceLoadManager::Instance();
  ParkourScene* scene = MakeScene();
  ParkourMapBuild* builder = MakeBuilder();
  E().CreateObject(std::string(ParkourScene::kAutoPathName));  // left from an earlier read

  // The call only starts the load. The checks right after it hold that neither a step request nor
  // an action appears before the next frame has run.
  builder->LoadParkourMapRunTime("parkour_001");
  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(scene->actionList.empty()) << "nothing before the end of the frame";
  Step();
  EXPECT_EQ(steps, std::vector<FightStep>{FightStep::Parkouring});
  ASSERT_EQ(scene->actionList.size(), 3u) << "the first pass: indexes 0 to 2";
  EXPECT_EQ(scene->actionList[0]->Object()->Name(), "RunToHere_1");
  EXPECT_EQ(scene->monsterList.size(), 1u);
  EXPECT_EQ(builder->parkourID, 1);
  EXPECT_EQ(builder->mapName, "map001");
  EXPECT_EQ(E().FindObjectsOfType<ParkourScene>().size(), 1u);
  engine::SceneObject* path = E().Find(ParkourScene::kAutoPathName);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->GetTransform()->ChildCount(), 4u) << "the earlier root was replaced";
  EXPECT_EQ(scene->actionList[1]->position().x, 40);
  // Three short frames are too little game time for another action, but enough to show that the
  // request for Parkouring is not repeated while the list is still growing.
  Step(3);
  EXPECT_EQ(steps.size(), 1u) << "asked once";
  // 60 frames of 0.05 s are 3 s of game time. At one index per second that adds indexes 3, 4 and 5
  // to the first three and brings the list to the sample's six actions.
  Step(60, 0.05f);
  EXPECT_EQ(scene->actionList.size(), 6u) << "one more index per second of game time";
  EXPECT_EQ(scene->actionList.back()->Object()->Name(), "ParkourEnd");
  // Either outcome is accepted: the bundle may already be unloaded, or still be held by the
  // manager with no references left on it.
  auto unit = AssetBundleManager::GetInstance()->GetUnit("parkourmap");
  EXPECT_TRUE(!unit || unit->m_refCnt == 0) << "the level's bundle is given back once read";
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ParkourStretchTest, TheMapsScenePlayerCameraAndObstaclesTakeTheLevel) {
  JsonValue level = JsonValue::parse(Level({{"YarvGame.RunToHere", 10}, {"YarvGame.ParkourEnd", 20}}));
  const auto tran = [](float x) { return JsonValue{{"pos", {x, 0, 5}}, {"ro", {0, 0, 0, 1}}}; };
  // Four entries for three outcomes: "Rock (2)" and "Tree" have both a template and a placement,
  // "Cloud" has no template, and the last "Rock" has no "tran". Only the last counts towards the
  // error of one entry left out.
  level["obstacles"]["obstacles"] = {{{"name", "Rock (2)"}, {"tran", tran(1)}}, {{"name", "Tree"}, {"tran", tran(2)}},
                                     {{"name", "Cloud"}, {"tran", tran(3)}}, {{"name", "Rock"}}};
  StartLoader({PackedAsset::Text("parkour_obstacles", level.dump())});
  // The map's scene player is not the one named "StartPoint".
  engine::SceneObject* own = E().CreateObject("OwnStart");
  auto* scene = own->AddComponent<ParkourScene>();
  ParkourScene* named = MakeScene(false);
  engine::SceneObject* cameraObject = E().CreateObject("SceneCamera");
  cameraObject->AddComponent<engine::Camera>();
  auto* camera = cameraObject->AddComponent<SceneCamera>();
  auto* set = E().CreateObject("Obstacles")->AddComponent<ParkourObstacles>();
  std::string error;
  // Both templates carry the object name "x", so the names found on the placed objects later can
  // only come from the level's entries.
  for (const char* name : {"Tree", "Rock"}) {
    set->obstaclesSource.push_back(engine::ObjectTemplate::FromJson(name, R"({"name": "x"})", error));
    ASSERT_TRUE(set->obstaclesSource.back()) << error;
  }
  ParkourMapBuild* builder = MakeBuilder();
  // Assigned references win over the lookup by name. The other scene player, on "StartPoint", must
  // end with an empty list.
  builder->startPoint = scene;
  builder->sceneCamera = camera;
  builder->obstacles = set;

  // The second round proves that reading again replaces: the placed list must hold 2 objects and
  // not 4. The log is cleared per round so that each read has to report its own left-out entry.
  for (int read = 0; read < 2; ++read) {
    ClearLog();
    builder->LoadParkourMapRunTime("parkour_obstacles");
    Step();
    EXPECT_EQ(scene->actionList.size(), 2u);
    EXPECT_TRUE(named->actionList.empty());
    EXPECT_LT((cameraObject->GetTransform()->Position() - Vec3{0, 9, -12}).Magnitude(), 1e-4);
    ASSERT_EQ(set->obstaclesPlaced.size(), 2u) << "no template for the cloud, no placement for the last rock";
    EXPECT_EQ(set->obstaclesPlaced[0]->Name(), "Rock (2)") << "the first template whose name it contains";
    EXPECT_EQ(set->obstaclesPlaced[0]->GetTransform()->Position(), (Vec3{1, 0, 5}));
    EXPECT_EQ(set->obstaclesPlaced[1]->Name(), "Tree");
    engine::SceneObject* root = E().Find(ParkourObstacles::kRootName);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 2u) << "a second read replaces the first";
    EXPECT_TRUE(ErrorContains("1 obstacle entries without a name or placement left out"));
  }
}

// A script places single obstacle entries: the first template the entry's name contains, named
// and placed from the entry; an entry no template matches or a text that is no entry places none.
TEST_F(ParkourStretchTest, AScriptPlacesOneObstacleEntry) {
  auto* set = E().CreateObject("Obstacles")->AddComponent<ParkourObstacles>();
  std::string error;
  for (const char* name : {"Tree", "Rock"}) {
    set->obstaclesSource.push_back(engine::ObjectTemplate::FromJson(name, R"({"name": "x"})", error));
    ASSERT_TRUE(set->obstaclesSource.back()) << error;
  }
  engine::SceneObject* root = E().CreateObject("AutoObstacles");
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  // The set and the root reach the script as its two arguments. The results go through tostring
  // because all three are fetched as strings, which turns a nil for an unplaced entry into the
  // text "nil".
  const auto got = env.Load(R"lua(
      local set, root = ...
      local rock = set:DeserializeObjstacleInfo('{"name": "Rock (9)", "tran": {"pos": [1, 2, 3], "ro": [0, 0, 0, 1]}}', root)
      local cloud = set:DeserializeObjstacleInfo('{"name": "Cloud", "tran": {"pos": [0, 0, 0], "ro": [0, 0, 0, 1]}}', root)
      local bad = set:DeserializeObjstacleInfo('{"name": "Tree"}', root)
      return rock.name, tostring(cloud), tostring(bad)
  )lua", "=obstacles.lua").CallMulti<std::string>(set, root->GetTransform());
  EXPECT_EQ(got, (std::vector<std::string>{"Rock (9)", "nil", "nil"}));
  ASSERT_EQ(set->obstaclesPlaced.size(), 1u);
  EXPECT_EQ(set->obstaclesPlaced[0]->GetTransform()->Parent(), root->GetTransform());
  EXPECT_EQ(set->obstaclesPlaced[0]->GetTransform()->Position(), (Vec3{1, 2, 3}));
  EXPECT_TRUE(ErrorContains("no obstacle entry with a name and a placement"));
}

TEST_F(ParkourStretchTest, AnUnplayableLevelIsLoggedAndEndsTheStretchAsALoss) {
  struct Case {
    std::string id;
    bool withScene;
    std::string error;  // a part of the logged error
  };
  // "unknown" is listed twice because one load logs two errors, the class that could not be loaded
  // and the level left with nothing to play, and each case looks for one. "parkour_404" is never
  // packed below.
  const std::vector<Case> cases = {
      {"parkour_404", true, "Parkour level \"parkour_404\": no such text asset in \"parkourmap\""},
      {"broken", true, "Parkour level \"broken\": NotJson"},
      {"no_base", true, "Parkour level \"no_base\": action 0 (YarvGame.RunToHere) is malformed; left out"},
      {"unknown", true, "YarvGame.NoSuchAction load faild!"},
      {"unknown", true, "Parkour level \"unknown\": no action the runner plays"},
      {"parkour_001", false, "no ParkourScene on \"StartPoint\""},
  };
  // With its base block gone the level's only action is dropped, so the stretch has nothing to run
  // although the text itself is valid JSON.
  JsonValue noBase = JsonValue::parse(Level({{"YarvGame.RunToHere", 5}}));
  noBase["startPoint"]["Actions"][0].erase("base");
  StartLoader({PackedAsset::Text("parkour_001", SampleLevel()), PackedAsset::Text("broken", "{\"parkourID\": "),
               PackedAsset::Text("no_base", noBase.dump()),
               PackedAsset::Text("unknown", Level({{"YarvGame.NoSuchAction", 5}}))});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ClearCase();
    ParkourScene* scene = c.withScene ? MakeScene() : nullptr;
    MakeBuilder()->LoadParkourMapRunTime(c.id);
    Step();
    // Even a failed load asks for Parkouring first and for ParkourEnd after it, both within the
    // one frame. A caller waiting on either step is not left hanging.
    EXPECT_EQ(steps, (std::vector<FightStep>{FightStep::Parkouring, FightStep::ParkourEnd}));
    if (scene) {
      EXPECT_EQ(scene->FightResult, FightResult::Faild);
    }
    EXPECT_TRUE(ErrorContains(c.error)) << ::testing::PrintToString(Errors());
  }
}

TEST_F(ParkourStretchTest, TheRunnerRunsTheActionsInOrderAndTheEndAsksForParkourEndWithAWin) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, float>> actions;
    float endX;  // where the runner stands when the end is asked for (at least)
  };
  // The bounds lie 3 units short of the last target the runner has to reach: 17 for the flight to
  // 20 and 22 for the jump ending at 25. The first case does not demand that the runner gets to
  // the closing action at 60.
  const std::vector<Case> cases = {
      {"closing action", {{"YarvGame.RunToHere", 10}, {"YarvGame.FlyToHere", 20}, {"YarvGame.ParkourEnd", 60}}, 17},
      {"last action reached", {{"YarvGame.RunToHere", 10}, {"YarvGame.JumpObstacle", 25}}, 22},
  };
  // No level text is needed because Read is given its text directly, but the action templates of
  // the loader are still used to build the actions.
  StartLoader({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearCase();
    ParkourScene* scene = MakeScene();
    ASSERT_EQ(Read(scene, Level(c.actions)), c.actions.size());
    ActorPerformance* runner = scene->actor;
    scene->isStart = true;

    // The first drive only begins the head action. Movement starts with a later drive, so the
    // runner is still at x 0 here.
    Drive(scene);
    EXPECT_TRUE(scene->actionList[0]->IsRun()) << "the head is begun and the frame ends";
    EXPECT_EQ(runner->Center().x, 0);
    Step(20);
    EXPECT_EQ(runner->Center().x, 0) << "the engine's fixed step drives nothing";

    int frames = 0;
    size_t seen = c.actions.size();
    // The limit of 400 keeps a stalled runner from looping for ever. At 40 units per second a 0.02
    // s frame covers 0.8 units, so 20 units of level ground take about 25 frames, well inside the
    // 100 checked afterwards.
    for (; frames < 400 && steps.empty(); ++frames) {
      Drive(scene);
      ASSERT_LE(scene->actionList.size(), seen) << "actions leave the list from the head only";
      seen = scene->actionList.size();
    }
    EXPECT_LT(frames, 100) << "40 units per second over 0.02 s frames";
    EXPECT_EQ(steps, std::vector<FightStep>{FightStep::ParkourEnd});
    EXPECT_EQ(scene->FightResult, FightResult::Win);
    EXPECT_TRUE(scene->actionList.empty());
    EXPECT_TRUE(scene->EndRequested());
    EXPECT_GE(runner->Center().x, c.endX);
    EXPECT_EQ(runner->GetSpeed(), 0) << "the runner stops with the list empty";
    Drive(scene, 5);
    EXPECT_EQ(steps.size(), 1u) << "asked once";
  }
}

TEST_F(ParkourStretchTest, NothingIsDrivenWithoutStartOrALiveRunner) {
  StartLoader({});
  const std::string level = Level({{"YarvGame.RunToHere", 10}, {"YarvGame.ParkourEnd", 20}});
  ParkourScene* scene = MakeScene();
  Read(scene, level);
  Drive(scene, 30);
  EXPECT_FALSE(scene->actionList[0]->IsRun()) << "isStart false";
  EXPECT_EQ(scene->actor->Center().x, 0);

  scene->isStart = true;
  Drive(scene, 2);
  ASSERT_TRUE(scene->actionList[0]->IsRun());
  // The runner goes while the head action is under way. The list must then stay at two actions and
  // no end may be asked for: losing the runner counts neither as reaching the target nor as
  // finishing.
  E().DestroyImmediate(scene->actor->Object());
  Drive(scene, 30);  // `actor` still points at the destroyed runner
  EXPECT_EQ(scene->actionList.size(), 2u);
  EXPECT_TRUE(steps.empty());

  ParkourScene* late = MakeScene();
  Read(late, level);
  late->isStart = true;
  E().DestroyImmediate(late->actor->Object());  // gone before the first drive
  Drive(late, 5);
  EXPECT_FALSE(late->actionList[0]->IsRun());

  // Here the scene player never had a runner, as opposed to one that was destroyed; both must
  // leave the head action unstarted.
  ParkourScene* bare = MakeScene(false);
  Read(bare, level);
  bare->isStart = true;
  Drive(bare, 30);
  EXPECT_FALSE(bare->actionList[0]->IsRun()) << "no runner";
  EXPECT_TRUE(Exceptions().empty());
}

class ParkourPanelsTest : public ParkourStretchTest {
 protected:
  // The window manager over the sample "ParkourUI" template and a "QuickTimeEventUI" panel.
  YarvGame::UIManager* StartPanels() {
    std::string error;
    const JsonValue tpl = JsonValue::parse(ReadFile(SampleBundleSource() + "/ui/parkourui/ParkourUI.template.json"));
    engine::PackedBundle parkour;
    parkour.name = "ui/parkourui";
    parkour.assets = {PackedAsset::Template("ParkourUI", tpl)};
    StartLoader({PackedAsset::Text("parkour_001", SampleLevel())}, WithUIRoots({parkour, PanelBundle("QuickTimeEventUI")}));
    // Runs after the loader has been started, since the window manager below takes its panels from
    // the bundles packed there.
    UsePanelScripts();
    YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
    // The window manager needs some frames to get ready. The wait is capped at ten, so a manager
    // that never gets there fails the check below and does not hang the run.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    EXPECT_TRUE(ui->inited);
    return ui;
  }
};

TEST_F(ParkourPanelsTest, TheEndClosesBothPanelsHidesTheRunnerAndRemovesTheActionsLater) {
  YarvGame::UIManager* ui = StartPanels();
  ASSERT_TRUE(ui->Get("QuickTimeEventUI", true));
  ui->GetAsync("ParkourUI", nullptr, true, false, {});
  Step(3);
  ASSERT_TRUE(ui->IsWinOpen("QuickTimeEventUI"));
  ASSERT_TRUE(ui->IsWinOpen("ParkourUI"));

  ParkourScene* scene = MakeScene();
  Read(scene, SampleLevel());
  int ticks = 0;
  // The coroutine takes the counter as a parameter and captures nothing. Parameters are kept in
  // the coroutine's own frame, while captures would belong to the lambda object, which may be gone
  // when the routine resumes.
  auto tick = [](int* n) -> engine::Routine {
    for (;;) {
      ++*n;
      co_yield nullptr;
    }
  };
  E().Routines().Start(scene, tick(&ticks));
  scene->isStart = true;
  Drive(scene, 3);
  scene->isStart = false;
  // References are collected before the close because the scene player keeps its list while the
  // objects behind it are removed. Reaching the objects through that list afterwards would touch
  // destroyed components; a Ref simply tests false.
  std::vector<engine::Ref<engine::SceneObject>> objects;
  for (const auto& a : scene->actionList) objects.emplace_back(a->Object());

  scene->OnParkourEnd();
  const int ticksAtEnd = ticks;
  EXPECT_FALSE(ui->IsWinOpen("QuickTimeEventUI"));
  EXPECT_FALSE(ui->IsWinOpen("ParkourUI"));
  EXPECT_FALSE(scene->actor->Object()->ActiveSelf());
  EXPECT_EQ(scene->actionList.size(), objects.size()) << "the list stays";
  // One frame of 0.05 s stays below the 0.1 s delay. The three that follow bring the total to 0.2
  // s, safely past it.
  Step(1, 0.05f);
  for (const auto& o : objects) EXPECT_TRUE(o) << "not before 0.1 s";
  Step(3, 0.05f);
  for (const auto& o : objects) EXPECT_FALSE(o);
  EXPECT_EQ(ticks, ticksAtEnd) << "the scene player's routines stop";

  scene->OnParkourEnd();  // a second close, with the objects gone, is harmless
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(ParkourPanelsTest, ClearDataThroughTheDungeonSlotZeroesTheCountersAndShowsThem) {
  YarvGame::UIManager* ui = StartPanels();
  auto* panel = dynamic_cast<ParkourUI*>(ui->Get("ParkourUI", true));
  ASSERT_TRUE(panel);
  panel->ClearData();
  ASSERT_TRUE(panel->perfectText && panel->badText && panel->attackText) << "texts bound from the sample template";
  // Every counter and text gets a value other than its cleared one, so the checks after the slot
  // call cannot pass on untouched fields.
  panel->attack = 1500;
  panel->defense = 300;
  panel->gold = 420;
  panel->perfect = panel->great = panel->good = panel->bad = 4;
  for (engine::Text* t : {panel->badText.get(), panel->greatText.get(), panel->goodText.get(), panel->perfectText.get()})
    t->SetText("4");
  // Attack is held in hundredths of a percent: 1500 is shown as 15%. The field goes to zero in the
  // clear while this text is left alone.
  panel->attackText->SetText("15%");

  ASSERT_TRUE(DungeonStateSlots::Get().ClearParkourUI);
  DungeonStateSlots::Get().ClearParkourUI(panel);
  for (int v : {panel->attack, panel->defense, panel->gold, panel->perfect, panel->great, panel->good, panel->bad})
    EXPECT_EQ(v, 0);
  for (engine::Text* t : {panel->badText.get(), panel->greatText.get(), panel->goodText.get(), panel->perfectText.get()})
    EXPECT_EQ(t->text, "0");
  EXPECT_EQ(panel->attackText->text, "15%") << "the totals keep what they show";

  // The slot takes any panel, so it has to tell the runner panel from others itself. Neither this
  // call nor the null one may crash.
  DungeonStateSlots::Get().ClearParkourUI(ui->Get("QuickTimeEventUI", true));  // another panel: nothing
  DungeonStateSlots::Get().ClearParkourUI(nullptr);
}

TEST_F(ParkourPanelsTest, WhileOpenThePanelCountsGradesAndFliesPickedItemsToTheirTotals) {
  YarvGame::UIManager* ui = StartPanels();
  ui->GetAsync("ParkourUI", nullptr, true, false, {});
  Step(3);
  auto* panel = dynamic_cast<ParkourUI*>(ui->Get("ParkourUI", true));
  ASSERT_TRUE(panel && panel->attackeEffect && panel->goldEffect) << "the effects come from the sample template";
  EXPECT_EQ(panel->goldText.get(), panel->GetTransform()->Find("goldText")->Object()->GetComponent<engine::Text>());
  EXPECT_FALSE(panel->goldEffect->ActiveSelf());
  panel->ClearData();
  auto* bus = EventCenter::Instance();
  using Result = QuickTimeEventDefine::EQuickTimeEventResult;
  // Two perfects and one failure should give 2 and 1, the failure being counted under bad.
  // QTE_None is sent last and must change no counter.
  for (Result r : {Result::QTE_Perfect, Result::QTE_Perfect, Result::QTE_Faild, Result::QTE_None})
    bus->SendNotify(EEventKey::NotifyParkourQTE, {ToValue(r)});
  EXPECT_EQ(panel->perfect, 2);
  EXPECT_EQ(panel->perfectText->text, "2");
  EXPECT_EQ(panel->badText->text, "1");
  EXPECT_EQ(panel->good + panel->great, 0) << "no grade for QTE_None";

  engine::Transform* item = E().CreateObject("Coin")->GetTransform();
  // Taken before the first item is picked up, as the baseline for the copies. It is later compared
  // with the panel's own child count, so the test relies on the effects being direct children of
  // the panel.
  const size_t effectParentChildren = panel->goldEffect->GetTransform()->Parent()->ChildCount();
  // The values are the kind of item, the amount and the item's transform. Kind 0 adds to gold,
  // 1234 + 1000 = 2234, and kind 1 to attack. Kind 7 is unknown and starts no flight, hence three
  // copies from four notices.
  bus->SendNotify(EEventKey::NotifyUIParkourEatItemEvent, {Value(0), Value(1234), ToValue(item)});
  bus->SendNotify(EEventKey::NotifyUIParkourEatItemEvent, {Value(1), Value(1500), ToValue(item)});
  bus->SendNotify(EEventKey::NotifyUIParkourEatItemEvent, {Value(0), Value(1000), ToValue(item)});
  bus->SendNotify(EEventKey::NotifyUIParkourEatItemEvent, {Value(7), Value(5), ToValue(item)});
  EXPECT_EQ(panel->gold, 2234);
  EXPECT_EQ(panel->attack, 1500);
  EXPECT_EQ(panel->GetTransform()->ChildCount(), effectParentChildren + 3) << "one flying copy per item";
  EXPECT_EQ(panel->goldText->text, "") << "shown when the flight ends";
  // With game time stopped, 14 frames of 0.1 s still give 1.4 s of real time for the flights to
  // finish. The scale is put back before the last frame so that later steps run normally.
  E().Time().timeScale = 0;  // the flights run on real time
  Step(14, 0.1f);
  E().Time().timeScale = 1;
  Step(1);
  EXPECT_EQ(panel->goldText->text, "2,234") << "the total when the flight ends";
  EXPECT_EQ(panel->attackText->text, "15%");
  EXPECT_EQ(panel->GetTransform()->ChildCount(), effectParentChildren) << "the copies are removed";

  // Closing may destroy the panel or keep it, so it is held through a Ref. If it is gone there is
  // no counter to check, and the notice sent next only has to pass without trouble.
  const engine::Ref<ParkourUI> held(panel);
  ui->Close("ParkourUI");
  Step(2);
  bus->SendNotify(EEventKey::NotifyParkourQTE, {ToValue(Result::QTE_Good)});
  if (ParkourUI* closed = held.get()) {
    EXPECT_EQ(closed->good, 0) << "not listening once closed";
  }

  // A flight that outlives its panel ends quietly.
  ui->GetAsync("ParkourUI", nullptr, true, false, {});
  Step(3);
  // The flight is started and its panel destroyed before another frame runs, so the routine finds
  // its target gone on the way. The 1.5 s that follow are longer than the time the flights above
  // were given.
  bus->SendNotify(EEventKey::NotifyUIParkourEatItemEvent, {Value(2), Value(300), ToValue(item)});
  if (engine::SceneObject* gone = ui->Get("ParkourUI", true) ? ui->Get("ParkourUI", true)->Object() : nullptr)
    E().DestroyImmediate(gone);
  Step(15, 0.1f);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
}  // namespace yarv::testing
