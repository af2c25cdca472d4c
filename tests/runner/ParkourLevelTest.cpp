// The runner level's format with both readers, the scene player's hand-over and grades, the
// quick-time checkpoint at run time and the movement actions, on the sample action templates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "assets/ResourceLoadManager.h"
#include "engine/AssetPacker.h"
#include "engine/Json.h"
#include "engine/JsonNode.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"
#include "fightview/ActorPerformance.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "runner/ParkourActions.h"
#include "runner/ParkourItem.h"
#include "runner/ParkourMapBuild.h"
#include "runner/ParkourScene.h"
#include "runner/ParkourSceneMonster.h"
#include "runner/ParkourSimulation.h"
#include "runner/PrepareAction.h"
#include "runner/QTETrigger.h"
#include "states/modes/YarvBaseGameState.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;
using engine::PackedAsset;
using engine::Vec3;
using Grade = QuickTimeEventDefine::EQuickTimeEventResult;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A placement at p with the identity rotation.
JsonValue Tran(Vec3 p) { return {{"pos", {p.x, p.y, p.z}}, {"ro", {0, 0, 0, 1}}}; }
// The smallest run action the readers accept: no checkpoint and no items. Tests change single keys
// of it to reach one rule at a time.
JsonValue RunEntry(const std::string& name, float x) {
  return {{"type", "YarvGame.RunToHere"},
          {"base", {{"name", name}, {"tran", Tran({x, 0, 0})}, {"baseQte", {{"haveQte", "0"}}}, {"items", JsonValue::array()}}}};
}
// A complete level around the given actions and monsters, with the start point at the origin, so
// an entry's local position is also its world position.
JsonValue LevelOf(JsonValue actions, JsonValue monsters = JsonValue::array()) {
  return {{"parkourID", 9},
          {"mapName", "map001"},
          {"startPoint", {{"pos", {0, 0, 0}}, {"ro", {0, 0, 0, 1}}, {"Actions", std::move(actions)}, {"Monsters", std::move(monsters)}}},
          {"sceneCamera", Tran({0, 9, -12})},
          {"obstacles", {{"obstacles", JsonValue::array()}}}};
}

// Builds a runner level without the game around it. Start packs the bundles and starts the
// resource manager, MakeScene and MakeBuilder put the scene player and the level reader together,
// and Drive stands in for the frame loop. The step changes and eaten items announced on the event
// centre are collected in steps and items for the tests to compare.
class ParkourLevelTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // The handlers are kept as members because TearDown must pass the same ones to UnRegister.
    // They capture this fixture, so they must not stay registered after it.
    m_onStep = EventCenter::EventHandler::Lambda([this](Values v) {
      if (!v.empty())
        if (auto step = v[0].Get<FightStep>()) steps.push_back(*step);
    });
    m_onItem = EventCenter::EventHandler::Lambda([this](Values v) {
      // An amount that cannot be read becomes -1, which the tests' ranges and exact values reject.
      if (v.size() == 3) items.push_back({v[0].Get<ParkourItemItemType>().value_or(ParkourItemItemType::Gold), v[1].Get<int32_t>().value_or(-1)});
    });
    EventCenter::Instance()->Register(EEventKey::FightEvent_ChangeStepEvent, m_onStep);
    EventCenter::Instance()->Register(EEventKey::NotifyUIParkourEatItemEvent, m_onItem);
  }
  void TearDown() override {
    // The widget slot is static and would carry a function holding this fixture's pointers into
    // the next test.
    QTETrigger::CreateQTEClick() = nullptr;
    EventCenter::Instance()->UnRegister(EEventKey::FightEvent_ChangeStepEvent, m_onStep);
    EventCenter::Instance()->UnRegister(EEventKey::NotifyUIParkourEatItemEvent, m_onItem);
    AssetsTest::TearDown();
  }
  // The sample action bundle and a "parkourmap" of these texts, plus more bundles.
  void Start(std::vector<PackedAsset> levels = {}, std::vector<engine::PackedBundle> more = {}) {
    std::vector<engine::PackedBundle> all;
    std::string error;
    // A failed ASSERT leaves only Start, not the test that called it.
    ASSERT_TRUE(engine::AssetPacker::ReadSourceFolder(SampleBundleSource(), all, error)) << error;
    for (auto& b : all)
      if (b.name == "parkouraction") more.push_back(b);
    more.push_back(Bundle("parkourmap", {}, std::move(levels)));
    Pack(more);
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    (void)YarvGame::ResourceLoadManager::Instance();
  }
  // The runner is a child of the start point and is assigned to the scene by hand, which
  // ParkourSimulation otherwise does. The level name "test" is the one that appears in the
  // messages about malformed entries.
  ParkourScene* MakeScene() {
    engine::SceneObject* start = E().CreateObject("StartPoint");
    auto* scene = start->AddComponent<ParkourScene>();
    engine::SceneObject* runner = E().CreateObject("ParkourBase");
    runner->GetTransform()->SetParent(start->GetTransform(), false);
    scene->actor = runner->AddComponent<ActorPerformance>();
    scene->levelName = "test";
    return scene;
  }
  ParkourMapBuild* MakeBuilder(ParkourScene* scene) {
    auto* b = E().CreateObject("ParkourMapBuild")->AddComponent<ParkourMapBuild>();
    b->startPoint = scene;
    return b;
  }
  // The engine moves first and the scene player looks at the result afterwards. Tests that need
  // the other order, or the drive without engine time passing, call OnFixedUpdate themselves.
  void Drive(ParkourScene* scene, int frames = 1, float dt = 0.02f) {
    for (int i = 0; i < frames; ++i) {
      Step(1, dt);
      scene->OnFixedUpdate();
    }
  }
  static std::string Sample() { return ReadText(SampleBundleSource() + "/parkourmap/parkour_001.txt"); }

  std::vector<FightStep> steps;
  std::vector<std::pair<ParkourItemItemType, int32_t>> items;
  EventCenter::EventHandler m_onStep, m_onItem;
};

// Every placed object of a scene player, in order: actions with their checkpoints and items,
// then monsters.
std::vector<std::string> Placements(ParkourScene* scene) {
  std::vector<std::string> out;
  auto put = [&](const std::string& what, engine::Transform* t) {
    const Vec3 p = t->Position();
    const engine::Quat q = t->Rotation();
    std::ostringstream s;
    // The stream prints six significant digits, so tiny float differences from writing and reading
    // a level do not make two placements unequal.
    s << what << " " << p.x << "," << p.y << "," << p.z << " " << q.x << "," << q.y << "," << q.z << "," << q.w;
    out.push_back(s.str());
  };
  for (const auto& a : scene->actionList) {
    put(a->Object()->Name(), a->GetTransform());
    if (QTETrigger* q = a->qteData.get()) put("qte", q->GetTransform());
    for (ParkourItem* item : a->Object()->GetComponentsInChildren<ParkourItem>(true))
      put("item " + std::to_string(static_cast<int>(item->selfType)), item->GetTransform());
  }
  for (const auto& m : scene->monsterList) put(m->Object()->Name(), m->GetTransform());
  return out;
}

// The sample is read, written back, and the written text read again by each reader. Both must
// place every object where the first read did and write the same level once more.
TEST_F(ParkourLevelTest, ALevelWrittenFromTheSceneReadsBackTheSameWithEitherReader) {
  Start();
  ParkourScene* scene = MakeScene();
  ParkourMapBuild* builder = MakeBuilder(scene);
  ASSERT_EQ(builder->Deserialize(JsonValue::parse(Sample())), ParkourLevel::ParseResult::Ok);
  ASSERT_EQ(scene->actionList.size(), 6u);
  ASSERT_EQ(scene->monsterList.size(), 1u);
  const std::vector<std::string> placed = Placements(scene);
  ASSERT_EQ(placed.size(), 6u + 1u + 3u + 1u) << "six actions, a checkpoint, three items, a giant";
  const JsonValue written = builder->Serialize();
  EXPECT_EQ(written.begin().key(), "parkourID") << "keys in writing order";
  EXPECT_EQ(written["startPoint"]["Actions"][1]["type"], "YarvGame.JumpObstacle");
  // One text serves both readers, so a difference between them cannot come from the input.
  const std::string text = written.dump();

  for (bool node : {false, true}) {
    SCOPED_TRACE(node ? "node tree" : "object model");
    ClearLog();
    ParkourScene* again = MakeScene();
    ParkourMapBuild* reader = MakeBuilder(again);
    if (node) {
      engine::JsonNode doc;
      std::string error;
      ASSERT_TRUE(engine::JsonNode::Parse(text, doc, error)) << error;
      ASSERT_EQ(reader->Deserialize(doc), ParkourLevel::ParseResult::Ok);
    } else {
      ASSERT_EQ(reader->Deserialize(JsonValue::parse(text)), ParkourLevel::ParseResult::Ok);
    }
    EXPECT_EQ(Placements(again), placed);
    EXPECT_EQ(reader->Serialize(), written) << "the same level again";
    // Three scene players may exist by now, yet there are six actions and not twelve or eighteen:
    // each read removes the container of the one before.
    EXPECT_EQ(E().FindObjectsOfType<ParkourAction>().size(), 6u) << "the earlier \"AutoPath\" went with its actions";
    EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());
  }
}

TEST_F(ParkourLevelTest, MalformedOrUnknownEntriesAreLeftOutAndTheRestKeepsItsOrder) {
  Start();
  // Of these, b gets an unknown type and c a height that is no number, while e, added below, has
  // its numbers as texts. That leaves a, d and e.
  JsonValue actions = {RunEntry("a", 1), RunEntry("b", 2), RunEntry("c", 3), RunEntry("d", 4)};
  actions[1]["type"] = "YarvGame.Missing";
  actions[2]["base"]["tran"]["pos"][1] = "high";
  JsonValue strings = RunEntry("e", 5);
  strings["base"]["tran"]["pos"] = {"5", "0.5", "0"};
  actions.push_back(strings);
  for (bool node : {false, true}) {
    SCOPED_TRACE(node ? "node tree" : "object model");
    ClearLog();
    ParkourScene* scene = MakeScene();
    const std::string text = LevelOf(actions).dump();
    engine::JsonNode doc;
    std::string error;
    ASSERT_TRUE(engine::JsonNode::Parse(text, doc, error));
    // The same start point goes through either overload of Deserialize, and the expected names,
    // position and messages are shared.
    ASSERT_TRUE(node ? scene->Deserialize(*doc.Get("startPoint")) : scene->Deserialize(JsonValue::parse(text)["startPoint"]));
    std::vector<std::string> names;
    for (const auto& a : scene->actionList) names.push_back(a->Object()->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "d", "e"}));
    EXPECT_EQ(scene->actionList.back()->position(), (Vec3{5, 0.5f, 0})) << "numbers written as texts";
    // The number in the message is the zero-based index in the level text: c is action 2 there,
    // although b before it was already dropped.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"YarvGame.Missing load faild!",
                                                  "Parkour level \"test\": action 2 (YarvGame.RunToHere) is malformed; left out"}));
  }
}

TEST_F(ParkourLevelTest, MonstersCheckpointsAndItemsReadTheirKeys) {
  // This entry has no "target", "doType" or "newSize". Its radius is written as a text and must
  // still read as 7.5.
  Start();
  // A monster without its optional keys keeps the template's behaviour and scale.
  JsonValue bare = {{"type", "ParkourSceneGorunMove"}, {"base", {{"name", "g"}, {"tran", Tran({1, 2, 3})}}}, {"speed", 3}, {"radius", "7.5"}};
  ParkourScene* scene = MakeScene();
  ASSERT_TRUE(scene->Deserialize(LevelOf(JsonValue::array(), JsonValue::array({bare}))["startPoint"]));
  ASSERT_EQ(scene->monsterList.size(), 1u);
  auto* giant = dynamic_cast<ParkourSceneGorunMove*>(scene->monsterList[0].get());
  ASSERT_TRUE(giant);
  EXPECT_EQ(giant->doType, ParkourSceneGorunMove::ActionType::Move);
  EXPECT_EQ(giant->prefabName, "ParkourSceneGorunMove");
  EXPECT_EQ(giant->monster->GetTransform()->LocalScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(giant->sphere->radius, 7.5f);
  EXPECT_EQ(giant->speed, 3);

  // A checkpoint read into a new one overwrites every default.
  JsonValue qte = {{"eventType", 3}, {"tran", Tran({4, 0, 0})}, {"startDistance", 40}, {"perfectDistance", 20},
                   {"faildDistance", 2}, {"timeScale", 0.25}, {"timeLimit", 4}, {"goodCount", 7}, {"clickCount", 12},
                   {"needDirection", 8}};
  auto* trigger = E().CreateObject("QTE")->AddComponent<QTETrigger>();
  ASSERT_TRUE(trigger->Deserialize(qte));
  EXPECT_EQ(trigger->Serialize(), qte);
  qte.erase("goodCount");
  auto* other = E().CreateObject("QTE2")->AddComponent<QTETrigger>();
  EXPECT_FALSE(other->Deserialize(qte)) << "all ten keys are required";
  // The text says 40, but the checkpoint still holds its default of 50: the failed read did not
  // apply the distance.
  EXPECT_EQ(other->startDistance, 50);

  // "haveQte" other than "1" keeps what the template holds; items of an unknown type are skipped.
  JsonValue a = RunEntry("withItems", 10);
  // The "qte" object is empty and would fail if it were read, so the successful load below shows
  // that 1.5 does not count as "1".
  a["base"]["baseQte"] = {{"haveQte", 1.5}, {"qte", JsonValue::object()}};
  a["base"]["items"] = {{{"type", 0}, {"tran", Tran({1, 0, 0})}}, {{"type", 3}, {"tran", Tran({2, 0, 0})}},
                        {{"type", "2"}, {"tran", Tran({3, 0, 0})}}};
  ClearLog();
  ASSERT_TRUE(scene->Deserialize(LevelOf(JsonValue::array({a}))["startPoint"]));
  ASSERT_EQ(scene->actionList.size(), 1u);
  EXPECT_FALSE(scene->actionList[0]->qteData);
  const auto made = scene->actionList[0]->Object()->GetComponentsInChildren<ParkourItem>(true);
  // Types 0 and "2" make items, and type 3 is passed over without an error. The badge is therefore
  // made[1], not made[2].
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]->selfType, ParkourItemItemType::Badge);
  EXPECT_TRUE(Errors().empty()) << ::testing::PrintToString(Errors());

  // Eaten items: gold 100 to 499, sword and badge 1500; the item goes.
  for (int i = 0; i < 40; ++i) {
    auto* gold = E().CreateObject("gold")->AddComponent<ParkourItem>();
    gold->OnEat();
  }
  // The sword is eaten by a body entering its volume, not by another trigger volume.
  engine::SceneObject* swordObject = E().CreateObject("sword");
  swordObject->GetTransform()->SetPosition({0, 50, 0});
  auto* sword = swordObject->AddComponent<ParkourItem>();
  sword->selfType = ParkourItemItemType::Sword;
  auto* volume = swordObject->AddComponent<engine::Collider>();
  volume->shape = engine::Collider::Shape::Sphere;
  volume->isTrigger = true;
  // A Ref turns false once its object is destroyed, so it can be tested after the item has gone,
  // which the plain pointer cannot.
  const engine::Ref<ParkourItem> held(sword);
  engine::SceneObject* arrival = E().CreateObject("arrival");
  arrival->GetTransform()->SetPosition({0, 50, 0});
  auto* sphere = arrival->AddComponent<engine::Collider>();
  sphere->shape = engine::Collider::Shape::Sphere;
  sphere->isTrigger = true;
  Step(3);
  EXPECT_TRUE(held) << "a trigger volume is no body";
  // The arriving body has a rigidbody and a solid collider half a unit from the sword's centre.
  // The sphere before it had neither: it was a trigger without a rigidbody.
  engine::SceneObject* body = E().CreateObject("body");
  body->AddComponent<engine::Rigidbody>()->isKinematic = true;
  body->AddComponent<engine::Collider>()->shape = engine::Collider::Shape::Sphere;
  body->GetTransform()->SetPosition({0, 50.5f, 0});
  Step(3);
  made[1]->OnEat();
  Step();
  // The events arrive in the order of eating: forty gold at 0 to 39, the sword at 40 and the badge
  // at 41. The index checks below depend on this order.
  ASSERT_EQ(items.size(), 42u);
  for (size_t i = 0; i < 40; ++i) {
    EXPECT_GE(items[i].second, 100);
    EXPECT_LT(items[i].second, 500);
  }
  EXPECT_EQ(items[40], (std::pair{ParkourItemItemType::Sword, 1500}));
  EXPECT_EQ(items[41], (std::pair{ParkourItemItemType::Badge, 1500}));
  EXPECT_FALSE(held) << "an eaten item disappears";
}

// The map name becomes part of the file name, so a name that holds a path separator or is empty
// must be refused before anything is written.
TEST_F(ParkourLevelTest, SaveDataWritesOnlyInsideItsDirectory) {
  Start();
  ParkourScene* scene = MakeScene();
  ParkourMapBuild* builder = MakeBuilder(scene);
  ASSERT_EQ(builder->Deserialize(JsonValue::parse(Sample())), ParkourLevel::ParseResult::Ok);
  // The empty last part gives the path a closing separator. SavePath joins directory and file name
  // directly, as the "out" example below shows.
  const std::string dir = (std::filesystem::path(::testing::TempDir()) / "levels" / "").string();
  // Leftovers of an earlier run would spoil the count of files at the end.
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(builder->SaveData(dir));
  const std::string path = dir + "parkour_map001_1.txt";
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(JsonValue::parse(ReadText(path)), builder->Serialize());
  EXPECT_EQ(builder->SavePath("out"), "outparkour_map001_1.txt") << "no separator added after the directory";
  for (const char* bad : {"../up", "a/b", "a\\b", ""}) {
    ClearLog();
    builder->mapName = bad;
    EXPECT_FALSE(builder->SaveData(dir)) << bad;
    EXPECT_TRUE(ErrorContains("is not a file name part")) << bad;
  }
  // One file from the good save, and nothing from the four refused names.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

// Covers the gap in which the runner is faster than the level read: the list is empty but the
// level is not over, so the scene player must stop the runner, report no end, and go on when the
// next action appears.
TEST_F(ParkourLevelTest, ThePacedReadFeedsARunThatHasRunDryAndGradesAreCountedOnce) {
  JsonValue actions = JsonValue::array();
  // The actions lie at x = 3, 6, 9, 12, 15 and 18.
  for (int i = 1; i <= 6; ++i) actions.push_back(RunEntry("a" + std::to_string(i), 3.0f * i));
  Start({PackedAsset::Text("six", LevelOf(actions).dump())});
  ParkourScene* scene = MakeScene();
  MakeBuilder(scene)->LoadParkourMapRunTime("six");
  Step();
  // Three actions are built at once; the other three come later, a few frames apart.
  ASSERT_EQ(scene->actionList.size(), 3u);
  scene->isStart = true;
  ActorPerformance* runner = scene->actor;
  // Grades of the first two actions: QTE_Great twice, counted once; the third has none.
  scene->actionList[0]->SetQuickTimeEventResult(Grade::QTE_Great);
  scene->actionList[1]->SetQuickTimeEventResult(Grade::QTE_Great);
  // Twenty frames of 0.02 s are 0.4 s. At 40 units per second that is time for 16 units, enough to
  // pass the third action at x = 9.
  Drive(scene, 20);
  EXPECT_TRUE(scene->actionList.empty()) << "the first three ended before the fourth exists";
  EXPECT_EQ(runner->GetSpeed(), 0) << "the runner stops";
  EXPECT_EQ(scene->eventResult, (std::map<Grade, int32_t>{{Grade::QTE_Great, 1}}));
  EXPECT_EQ(steps, std::vector<FightStep>{FightStep::Parkouring}) << "no end while the read goes on";
  int frames = 0;
  // The drive runs before the engine step here, unlike in Drive. When the loop ends, the fourth
  // action has just been built and the scene player has not seen it yet, so IsRun is still false
  // at the next check.
  while (scene->actionList.empty() && frames++ < 100) {
    scene->OnFixedUpdate();
    Step(1, 0.05f);
  }
  ASSERT_EQ(scene->actionList.size(), 1u);
  EXPECT_FALSE(scene->actionList[0]->IsRun());
  scene->OnFixedUpdate();
  EXPECT_TRUE(scene->actionList[0]->IsRun()) << "begun on the first frame after it is built";

  // The end of the stretch stops the paced read: nothing is built afterwards.
  scene->OnParkourEnd();
  // Sixty frames of 0.05 s are 3 s, time in which a read still running would build the last two
  // actions.
  Drive(scene, 60, 0.05f);
  EXPECT_EQ(E().FindObjectsOfType<ParkourAction>().size(), 0u);
}

class ParkourCheckpointTest : public ParkourLevelTest {
 protected:
  YarvGame::UIManager* StartPanels() {
    Start({}, WithUIRoots({PanelBundle("QuickTimeEventUI")}));
    UsePanelScripts();
    YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
    // The manager is ready only after some frames, and the panel is asked for once it is. The wait
    // is limited to ten frames, so a manager that never starts fails the test instead of hanging
    // it.
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    EXPECT_TRUE(ui->Get("QuickTimeEventUI", true));
    return ui;
  }
  struct Made {
    // Minus one means the slot was never called, which a timing of zero could not be told from.
    float duration = -1, perfect = -1;
    int count = 0;
  };
  // Fills the widget slot: each widget is a fresh object.
  void FillSlot(Made& made) {
    // The record is captured by reference and must outlive each checkpoint that may still open a
    // widget. Repeated openings overwrite the timing but add to the count.
    QTETrigger::CreateQTEClick() = [&made, this](engine::SceneObject*, QTETrigger*, float d, float p) {
      made.duration = d;
      made.perfect = p;
      ++made.count;
      engine::SceneObject* w = E().CreateObject("widget");
      w->SetActive(false);
      return w;
    };
  }
};

// Follows one checkpoint from out of range, through the opening of its widget and the slowed game,
// to the grade that restores normal speed.
TEST_F(ParkourCheckpointTest, TheWidgetsTimingTheFirstGradeAndTheTimeScale) {
  StartPanels();
  Made made;
  FillSlot(made);
  struct Case {
    float scale, duration, perfect;
  };
  // At 40 units per second, 47 units take 1.175 s and 22 units take 0.55 s. Half game speed
  // doubles both, to 2.35 and 1.1. With a scale of 0 the timing is that of normal speed, since
  // dividing by the scale would give no finite time.
  for (const Case& c : {Case{0.5f, 2.35f, 1.1f}, Case{0.0f, 47.0f / 40, 22.0f / 40}}) {
    SCOPED_TRACE(c.scale);
    auto* action = E().CreateObject("run")->AddComponent<RunToHere>();
    auto* trigger = E().CreateObject("QTE")->AddComponent<QTETrigger>();
    trigger->eventType = QuickTimeEventDefine::QuickTimeEventType::QTE_Once_Click_Time;
    trigger->timeScale = c.scale;
    action->qteData = trigger;
    ParkourScene* scene = MakeScene();
    ActorPerformance* runner = scene->actor;
    runner->speed = 40;
    trigger->GetTransform()->SetPosition({60, 0, 0});
    action->Action(scene, runner);
    EXPECT_EQ(trigger->CalculateDistance(), 60);
    trigger->CollisionDetection();
    // The distance of 60 is beyond the default start distance of 50. The second case expects 1
    // only because the count carries over from the first.
    EXPECT_EQ(made.count, c.scale == 0.5f ? 0 : 1) << "not within the start distance";
    // 60 - 11 = 49, just inside the start distance of 50.
    runner->SetCenter({11, 0, 0});
    trigger->CollisionDetection();
    ASSERT_TRUE(trigger->Interactable());
    EXPECT_FLOAT_EQ(made.duration, c.duration);
    EXPECT_FLOAT_EQ(made.perfect, c.perfect);
    EXPECT_EQ(E().Time().timeScale, c.scale);
    // The first grade reaches the action and ends the slow motion; the second must not replace it.
    trigger->SetQuickTimeEventResult(Grade::QTE_Good);
    trigger->SetQuickTimeEventResult(Grade::QTE_Perfect);
    EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Good) << "the first grade only";
    EXPECT_EQ(E().Time().timeScale, 1);
    trigger->Close();
    EXPECT_EQ(trigger->CalculateDistance(), 0) << "closed";
  }
}

// The time scale may change only when a widget is really shown, because the player's answer to the
// widget is what sets it back. Each case takes away one thing the widget needs.
TEST_F(ParkourCheckpointTest, ACheckpointWithoutAWidgetLeavesTheGameAtNormalSpeedUngraded) {
  YarvGame::UIManager* ui = StartPanels();
  Made made;
  struct Case {
    const char* what;
    int kind;
    bool panelOpen, slot;
  };
  // The closed panel has to be the last case: nothing opens it again for a case after it.
  for (const Case& c : {Case{"no widget slot", 1, true, false}, Case{"kind 5", 5, true, true},
                        Case{"kind 0", 0, true, true}, Case{"panel closed", 2, false, true}}) {
    SCOPED_TRACE(c.what);
    if (c.slot) FillSlot(made); else QTETrigger::CreateQTEClick() = nullptr;
    if (!c.panelOpen) ui->Close("QuickTimeEventUI");
    Step(2);
    auto* action = E().CreateObject("run")->AddComponent<RunToHere>();
    auto* trigger = E().CreateObject("QTE")->AddComponent<QTETrigger>();
    trigger->eventType = static_cast<QuickTimeEventDefine::QuickTimeEventType>(c.kind);
    // Zero is the strictest scale to test with: set without a widget, it would stop the game with
    // nothing to start it again.
    trigger->timeScale = 0;
    action->qteData = trigger;
    ParkourScene* scene = MakeScene();
    action->Action(scene, scene->actor);
    // The count is compared with its earlier value because all cases share one record.
    const int before = made.count;
    trigger->CollisionDetection();
    EXPECT_EQ(made.count, before);
    EXPECT_EQ(E().Time().timeScale, 1) << "never left frozen";
    // No widget was opened, so a grade sent anyway must not reach the action.
    trigger->SetQuickTimeEventResult(Grade::QTE_Perfect);
    EXPECT_EQ(action->GetQTEResult(), Grade::QTE_None);
  }
}

// A runner without speed (stopped, or held by the giant catch) never covers the distances: the
// widget gets no timing instead of an infinite one, and only the distance kind, whose widget
// shows the timing, reports it.
TEST_F(ParkourCheckpointTest, ARunnerWithoutSpeedGivesTheWidgetNoTiming) {
  StartPanels();
  Made made;
  FillSlot(made);
  using K = QuickTimeEventDefine::QuickTimeEventType;
  struct Case {
    K kind;
    float speed;
    size_t errors;
  };
  // Zero and negative speed are treated alike. The last two kinds also get zero timing, but
  // without an error.
  for (const Case& c : {Case{K::QTE_Once_Click_Distance, 0, 1}, Case{K::QTE_Once_Click_Distance, -5, 1},
                        Case{K::QTE_Time_Limit_Click, 0, 0}, Case{K::QTE_Once_Click_Time, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    SCOPED_TRACE(c.speed);
    auto* action = E().CreateObject("run")->AddComponent<RunToHere>();
    auto* trigger = E().CreateObject("QTE")->AddComponent<QTETrigger>();
    trigger->eventType = c.kind;
    trigger->timeScale = 0.5f;
    action->qteData = trigger;
    ParkourScene* scene = MakeScene();
    action->Action(scene, scene->actor);
    scene->actor->speed = c.speed;  // after the action has set the runner off
    ClearLog();
    const int before = made.count;
    trigger->CollisionDetection();
    ASSERT_EQ(made.count, before + 1) << "the widget still opens";
    // Zero differs from the record's initial -1, so in the first case this also shows that the
    // slot was given the values.
    EXPECT_EQ(made.duration, 0);
    EXPECT_EQ(made.perfect, 0);
    EXPECT_EQ(Errors().size(), c.errors) << ::testing::PrintToString(Errors());
    trigger->SetQuickTimeEventResult(Grade::QTE_Good);
    EXPECT_EQ(action->GetQTEResult(), Grade::QTE_Good);
    // The scale was 0.5 while the widget was open. A missing timing must not keep the grade from
    // restoring it.
    EXPECT_EQ(E().Time().timeScale, 1);
  }
}

// A kind without a widget is the level's content error: logged as an error once per checkpoint
// and kind, however often the checkpoint is armed, re-armed and tested.
TEST_F(ParkourCheckpointTest, AKindWithoutAWidgetIsOneErrorPerCheckpointAndKind) {
  StartPanels();
  Made made;
  FillSlot(made);
  ParkourScene* scene = MakeScene();
  // All checkpoints made here share the object name "QTE", so a count by that name covers every
  // one of them, while a count by kind tells their contents apart.
  auto checkpoint = [&](int kind) {
    auto* action = E().CreateObject("run")->AddComponent<RunToHere>();
    auto* trigger = E().CreateObject("QTE")->AddComponent<QTETrigger>();
    trigger->eventType = static_cast<QuickTimeEventDefine::QuickTimeEventType>(kind);
    action->qteData = trigger;
    return std::make_pair(action, trigger);
  };
  auto count = [&](const std::string& part) {
    const auto errors = Errors();
    return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  };
  ClearLog();
  auto [five, fiveTrigger] = checkpoint(5);
  // Each round arms the checkpoint, tests it three times, re-arms it and tests it again: twelve
  // range tests in all, and one message.
  for (int i = 0; i < 3; ++i) {
    five->Action(scene, scene->actor);
    for (int frame = 0; frame < 3; ++frame) fiveTrigger->CollisionDetection();
    fiveTrigger->Restart();
    fiveTrigger->CollisionDetection();
  }
  EXPECT_EQ(count("kind 5"), 1) << ::testing::PrintToString(Errors());
  auto [none, noneTrigger] = checkpoint(0);
  for (int i = 0; i < 3; ++i) {
    none->Action(scene, scene->actor);
    noneTrigger->CollisionDetection();
  }
  // One message is from the checkpoint of kind 5 and one from that of kind 0.
  EXPECT_EQ(count("QTETrigger \"QTE\""), 2) << "one for each checkpoint: " << ::testing::PrintToString(Errors());
  auto [other, otherTrigger] = checkpoint(5);
  other->Action(scene, scene->actor);
  otherTrigger->CollisionDetection();
  EXPECT_EQ(count("kind 5"), 2) << "another checkpoint reports its own";
  // The checkpoint that already reported kind 5 gets another kind, so the report is remembered by
  // kind and not just by checkpoint.
  otherTrigger->eventType = static_cast<QuickTimeEventDefine::QuickTimeEventType>(7);
  otherTrigger->Restart();
  otherTrigger->CollisionDetection();
  EXPECT_EQ(count("kind 7"), 1) << "new content, a new report";
  // The four are kind 5 and kind 0 from the first two checkpoints, then kinds 5 and 7 from the
  // third.
  EXPECT_EQ(Errors().size(), 4u) << ::testing::PrintToString(Errors());
  EXPECT_EQ(made.count, 0);
  EXPECT_EQ(E().Time().timeScale, 1);
}

// The runner's frame as the scene player drives one action.
class ParkourActionTest : public ParkourLevelTest {
 protected:
  // Loads the template named by the entry's type, reads the entry into it and puts it at the end
  // of the scene player's list. With an empty list before it, the next OnFixedUpdate begins the
  // action and the one after that runs it. The checks are EXPECT because ASSERT cannot be used in
  // a function that returns a value.
  template <class A>
  A* Make(const JsonValue& entry) {
    engine::SceneObject* made = ParkourScene::LoadActionPrefab(entry["type"].get<std::string>());
    EXPECT_TRUE(made);
    auto* a = made ? made->GetComponent<A>() : nullptr;
    EXPECT_TRUE(a && a->Deserialize(entry));
    m_scene->actionList.emplace_back(a);
    return a;
  }
  void SetUp() override {
    ParkourLevelTest::SetUp();
    Start();
    m_scene = MakeScene();
    // Set by hand, so each OnFixedUpdate of a test drives the list at once.
    m_scene->isStart = true;
    runner = m_scene->actor;
  }
  ParkourScene* m_scene = nullptr;
  ActorPerformance* runner = nullptr;
};

// Arrival has two borderline cases: a runner already inside the volume when the action begins, and
// one that is before it in one frame and behind it in the next, never seen inside.
TEST_F(ParkourActionTest, ArrivalInsideTheVolumeOrAcrossItWithinOneFrame) {
  // Starting inside: ends in its first running frame, and the checkpoint is tested after it.
  JsonValue inside = RunEntry("inside", 1);
  inside["base"]["baseQte"] = {{"haveQte", "1"},
                               {"qte", {{"eventType", 1}, {"tran", Tran({1, 0, 0})}, {"startDistance", 50}, {"perfectDistance", 25},
                                        {"faildDistance", 3}, {"timeScale", 1}, {"timeLimit", 3}, {"goodCount", 5},
                                        {"clickCount", 10}, {"needDirection", 1}}}};
  auto* first = Make<RunToHere>(inside);
  // This call only begins the action; the next one is its first running frame.
  m_scene->OnFixedUpdate();
  EXPECT_TRUE(first->IsRun());
  m_scene->OnFixedUpdate();
  EXPECT_FALSE(first->IsRun()) << "ended in the first running frame";
  EXPECT_TRUE(first->isArrived);
  // The checkpoint is 1 unit away, well within its start distance of 50. It opens although the
  // action ended in the same frame.
  EXPECT_TRUE(first->qteData->isPlaying) << "the range test ran after the arrival";

  // A runner crossing the whole volume within one frame still arrives.
  auto* far = Make<RunToHere>(RunEntry("far", 10));
  // Put back to the start, so the whole approach to the volume lies ahead of the runner.
  runner->SetCenter({0, 0, 0});
  m_scene->OnFixedUpdate();  // begun
  Step(1, 0.33f);             // 13.2 units in one frame: across the volume from 8 to 12
  m_scene->OnFixedUpdate();
  EXPECT_GT(runner->Center().x, 12);
  EXPECT_FALSE(far->IsRun());
  EXPECT_TRUE(far->isArrived);
}

// Two things can set off the jump: a grade from the checkpoint or reaching the obstacle. Whichever
// comes first starts the arc, and the action still has to end afterwards.
TEST_F(ParkourActionTest, JumpObstacleJumpsOnceOnTheGradeOrTheObstacle) {
  JsonValue entry = JsonValue::parse(R"({"type": "YarvGame.JumpObstacle",
      "base": {"name": "j", "tran": {"pos": [40, 0, 0], "ro": [0, 0, 0, 1]}, "baseQte": {"haveQte": "0"}, "items": []},
      "jumpHighestPoint": {"pos": [20, 6, 0], "ro": [0, 0, 0, 1]}, "jumpEndPoint": {"pos": [24, 0, 0], "ro": [0, 0, 0, 1]},
      "obstacle": {"pos": [10, 0, 0], "ro": [0, 0, 0, 1]}, "obstacle_Center": [0, 0, 0], "obstacle_size": [1, 4, 4]})");
  int jumps = 0;
  for (bool gradeFirst : {true, false}) {
    SCOPED_TRACE(gradeFirst ? "grade first" : "obstacle first");
    runner->SetCenter({0, 0, 0});
    // The jump pauses the common movement. The flag is cleared so the second pass tests its own
    // jump and not what the first left behind.
    runner->isPauseCommonMove = false;
    auto* jump = Make<JumpObstacle>(entry);
    EXPECT_TRUE(jump->obstacle->isTrigger);
    m_scene->OnFixedUpdate();
    // Even a failed grade makes the runner jump; the grade does not decide whether it happens.
    if (gradeFirst) jump->SetQuickTimeEventResult(Grade::QTE_Faild);
    EXPECT_EQ(jump->isJumped, gradeFirst);
    // Without a grade the runner has to reach the obstacle at x = 10 by itself. In the other pass
    // the loop does not run, as the jump has already begun.
    for (int i = 0; i < 20 && !jump->isJumped; ++i) m_scene->OnFixedUpdate(), Step();
    EXPECT_TRUE(jump->isJumped);
    EXPECT_TRUE(runner->isPauseCommonMove) << "the jump arc runs";
    jumps += jump->isJumped;
    jump->SetQuickTimeEventResult(Grade::QTE_Good);
    // The action keeps the latest grade: Good replaces the Faild of the first pass. Holding on to
    // the first grade is the checkpoint's rule, not the action's.
    EXPECT_EQ(jump->GetQTEResult(), Grade::QTE_Good);
    for (int i = 0; i < 200 && jump->IsRun(); ++i) Drive(m_scene);
    EXPECT_FALSE(jump->IsRun());
  }
  EXPECT_EQ(jumps, 2);
}

TEST_F(ParkourActionTest, FlightsEndOnArrivalOrOnTheLandingAndTheStrikeWaitsInRealTime) {
  JsonValue fly = JsonValue::parse(R"({"type": "YarvGame.FlyToHere",
      "base": {"name": "f", "tran": {"pos": [10, 0, 0], "ro": [0, 0, 0, 1]}, "baseQte": {"haveQte": "0"}, "items": []},
      "isDown": false})");
  auto* plain = Make<FlyToHere>(fly);
  m_scene->OnFixedUpdate();
  for (int i = 0; i < 100 && plain->IsRun(); ++i) Drive(m_scene);
  EXPECT_FALSE(plain->IsRun());
  // The flight ends on entering the volume around x = 10, so the runner may stop a little short of
  // it.
  EXPECT_GE(runner->Center().x, 7);

  // The same entry, now 20 units out and ending with a landing. The runner is no longer in the
  // air, so there is no landing to wait for and the flag for it must stay off.
  fly["isDown"] = true;
  fly["base"]["tran"]["pos"][0] = 20;
  auto* down = Make<FlyToHere>(fly);
  m_scene->OnFixedUpdate();
  for (int i = 0; i < 100 && down->IsRun(); ++i) Drive(m_scene);
  EXPECT_FALSE(down->IsRun()) << "a runner that is not flying ends at once";
  EXPECT_FALSE(down->isWaitLand);

  JsonValue attack = JsonValue::parse(R"({"type": "YarvGame.FlyAndAttack",
      "base": {"name": "fa", "tran": {"pos": [80, 0, 0], "ro": [0, 0, 0, 1]}, "baseQte": {"haveQte": "0"}, "items": []},
      "isDown": false, "attackDelay": "0.5", "attackParam": 2,
      "firstMoveTarget": {"pos": [30, 0, 0], "ro": [0, 0, 0, 1]}, "bloodEffectPos": {"pos": [80, 2, 0], "ro": [0, 0, 0, 1]}})");
  auto* strike = Make<FlyAndAttack>(attack);
  // At quarter speed, half a second of game time would last 2 s of real time. The measurement
  // below can therefore tell the two clocks apart.
  E().Time().timeScale = 0.25f;
  m_scene->OnFixedUpdate();
  for (int i = 0; i < 200 && !strike->isSecondStep; ++i) Drive(m_scene);
  ASSERT_TRUE(strike->isSecondStep);
  // Taken when the second step begins, as the delay counts from there and not from the start of
  // the action.
  const double passed = E().Time().unscaledTime;
  for (int i = 0; i < 200 && !strike->isAttacked; ++i) Drive(m_scene);
  EXPECT_TRUE(strike->isAttacked);
  EXPECT_NEAR(E().Time().unscaledTime - passed, 0.5, 0.05) << "attackDelay seconds of real time";
  // The strike does not touch the time scale, so the test sets it back itself.
  E().Time().timeScale = 1;
}

TEST_F(ParkourActionTest, ParkourEndAsksOnceAndWallRunsAndGiantsFollowTheirRules) {
  // The placement 7 cannot be read, yet Deserialize returns true for this entry, as Make checks.
  // An end action works without a usable position, and the name read earlier is kept.
  auto* end = Make<ParkourEnd>(JsonValue::parse(R"({"type": "YarvGame.ParkourEnd", "base": {"name": "e", "tran": 7}})"));
  EXPECT_EQ(end->Object()->Name(), "e") << "what was read before the failure stays";
  m_scene->OnFixedUpdate();
  Drive(m_scene, 5);
  // Six frames after it was added, the end has been asked for once, not once a frame.
  EXPECT_EQ(steps, std::vector<FightStep>{FightStep::ParkourEnd});
  EXPECT_FALSE(end->IsRun());

  // The wall run keeps the runner 1.3 off the wall until within 6 of its end.
  runner->SetCenter({0, 0, 0});
  runner->GetTransform()->SetRotation(engine::Quat::LookRotation({1, 0, 0}));
  // The runner faces along x, so its right is along z. The sign is taken from the rotation and
  // used for both the wall and the expected position.
  const Vec3 right = runner->GetTransform()->Rotation() * Vec3{1, 0, 0};
  ASSERT_NEAR(std::fabs(right.z), 1, 1e-4);
  engine::SceneObject* wall = E().CreateObject("wall");
  auto* box = wall->AddComponent<engine::Collider>();
  box->size = {100, 10, 0.2f};
  wall->GetTransform()->SetPosition(right * 1.5f);  // its face 1.4 to the runner's right
  JsonValue w = RunEntry("w", 40);
  w["type"] = "YarvGame.WallRunToHero";
  w["Side"] = 2;
  auto* wallRun = Make<WallRunToHero>(w);
  m_scene->OnFixedUpdate();
  Drive(m_scene);
  // The wall's centre is at 1.5 and half its thickness is 0.1, so its face is at 1.4. Keeping 1.3
  // away moves the runner 0.1 towards the wall.
  EXPECT_NEAR(runner->Center().z, 0.1f * right.z, 1e-3) << "1.3 off the wall";
  // 36 is 4 units from the end at 40, inside the last 6. CheckRunOnWall is called directly so that
  // no other movement can change the centre.
  runner->SetCenter({36, 0, 0});
  const Vec3 before = runner->Center();
  wallRun->CheckRunOnWall();
  EXPECT_EQ(runner->Center(), before) << "within 6 of the end: no correction";

  // Giants: a StandUp giant stays frozen until the runner comes; a Move giant swaps near its target.
  JsonValue g = {{"type", "ParkourSceneGorunMove"}, {"base", {{"name", "g"}, {"tran", Tran({0, 0, 100})}}},
                 {"target", Tran({0, 0, 103})}, {"doType", 0}, {"speed", 0}, {"radius", 5}};
  // The giant is not put into the scene player's monster list; the engine's steps alone run it.
  engine::SceneObject* made = ParkourScene::LoadActionPrefab("ParkourSceneGorunMove");
  auto* giant = made->GetComponent<ParkourSceneGorunMove>();
  ASSERT_TRUE(giant->Deserialize(g));
  // The transform itself is remembered because the swap exchanges the two points and does not move
  // them.
  engine::Transform* target = giant->target.get();
  Step(3);
  // The target is 3 units away, from z = 100 to 103. With a speed of 0 the giant does not get
  // closer, so the start distance alone causes the swap.
  EXPECT_NE(giant->target.get(), target) << "within 6 units: the points were swapped";
  EXPECT_EQ(giant->startPoint.get(), target);
}

}  // namespace
}  // namespace yarv::testing

namespace yarv::testing {
namespace {

// Follows the flight over time, with and without an animator: the fly flag must drop before the
// landing, and the landing must be announced once either way.
TEST_F(ParkourLevelTest, TheEntryFlightStartsHighAndBehindAndAnnouncesTheLandingOnce) {
  Start();
  std::vector<std::vector<Value>> prepared;
  // The handler writes to a local of this test, which is why it is unregistered at the end and not
  // left to the fixture.
  auto onPrepared = EventCenter::EventHandler::Lambda([&](Values v) { prepared.emplace_back(v.begin(), v.end()); });
  EventCenter::Instance()->Register(EEventKey::NotifyActorPrepared, onPrepared);
  // The delay is 0.3 + 0.7 times the random number. This value makes it 0.5, so the times checked
  // below are fixed.
  engine::Random::Shared().inclusiveOverride = [] { return (0.5f - 0.3f) / 0.7f; };
  for (bool withAnimator : {true, false}) {
    SCOPED_TRACE(withAnimator ? "with an animator" : "without one");
    prepared.clear();
    engine::SceneObject* model = E().CreateObject("hero");
    model->GetTransform()->SetPosition({5, 0, 5});
    engine::Animator* animator = withAnimator ? model->AddComponent<engine::Animator>() : nullptr;
    std::shared_ptr<engine::AnimatorController> own;
    if (animator) {
      std::string error;
      // A controller that has just the "fly" parameter. The test also needs it as the mark of the
      // model's own controller, which must be back or still in place after the landing.
      own = engine::AnimatorController::FromJson(
          "own", R"({"parameters": [{"name": "fly", "type": "bool"}], "layers": [{"name": "Base", "states": [{"name": "idle"}]}]})",
          error);
      ASSERT_TRUE(own) << error;
      animator->SetController(own);
    }
    auto* flight = model->AddComponent<PrepareAction>();
    flight->career = ActorActionDefine::Career::Giant;  // keeps its own controller
    // The delay is drawn and the model moved as soon as the component is added, before any step.
    EXPECT_NEAR(flight->delayAction, 0.5f, 1e-5);
    const Vec3 start = model->GetTransform()->Position();
    EXPECT_NEAR(start.y, 45, 1e-3);
    // The model stands at z = 5 and faces along z, so 10 behind it is -5.
    EXPECT_NEAR(start.z, -5, 1e-3) << "10 behind its place along its forward";
    Step(1, 0.1f);  // started
    auto flying = [&] { return animator && animator->GetBool("fly"); };
    if (animator) EXPECT_TRUE(flying());
    // The steps add up: 0.1, then 1.2, 1.4 and 1.7 s. The flag is still on at 1.2 and off at 1.4,
    // and the landing falls between 1.4 and 1.7.
    Step(11, 0.1f);  // 1.2 s
    if (animator) EXPECT_TRUE(flying());
    Step(2, 0.1f);  // 1.4 s
    if (animator) EXPECT_FALSE(flying()) << "off 0.2 s before the landing";
    EXPECT_TRUE(prepared.empty());
    Step(3, 0.1f);  // 1.7 s
    ASSERT_EQ(prepared.size(), 1u) << "at the landing, once";
    EXPECT_EQ(prepared[0][0].Get<ActorActionDefine::Career>(), ActorActionDefine::Career::Giant);
    EXPECT_LT((model->GetTransform()->Position() - Vec3{5, 0, 5}).Magnitude(), 1e-3);
    if (animator) EXPECT_EQ(animator->controller(), own);
    // Another second passes to show that the announcement is not repeated.
    Step(10, 0.1f);
    EXPECT_EQ(prepared.size(), 1u);
  }
  // The random source is shared and would give the same number to later tests.
  engine::Random::Shared().inclusiveOverride = nullptr;
  EventCenter::Instance()->UnRegister(EEventKey::NotifyActorPrepared, onPrepared);
}

}  // namespace
}  // namespace yarv::testing

namespace yarv::testing {
namespace {

// The simulation checks its two objects before it creates anything: without the model it logs one
// error and stops. With both, it has to connect the runner to the scene player and drive it
// without help from the test.
TEST_F(ParkourLevelTest, TheSimulationNeedsItsRunnerAndModelThenPlaysItsScenePlayer) {
  Start();
  engine::SceneObject* bare = E().CreateObject("bare");
  auto* missing = bare->AddComponent<ParkourSimulation>();
  // The base is given but the model is not, so the one error can only be about the model.
  missing->_ParkourBase = E().CreateObject("base");
  Step();
  EXPECT_EQ(Errors(), std::vector<std::string>{"跑酷模型没有！"});
  EXPECT_FALSE(missing->GameInited);
  EXPECT_FALSE(E().Find("root")) << "no managers";

  ClearLog();
  engine::SceneObject* start = E().CreateObject("StartPoint");
  auto* scene = start->AddComponent<ParkourScene>();
  scene->levelName = "sim";
  ASSERT_TRUE(scene->Deserialize(LevelOf(JsonValue::array({RunEntry("a", 6)}))["startPoint"]));
  engine::SceneObject* base = E().CreateObject("ParkourBase");
  base->AddComponent<ActorPerformance>();
  auto* sim = start->AddComponent<ParkourSimulation>();
  // Both objects are assigned before the first step, because that is when the simulation looks at
  // them.
  sim->_ParkourBase = base;
  sim->_ParkourModle = E().CreateObject("model");
  Step();
  EXPECT_TRUE(sim->GameInited);
  EXPECT_EQ(E().App().targetFrameRate, 30);
  EXPECT_EQ(base->GetTransform()->Parent(), start->GetTransform());
  EXPECT_TRUE(scene->isStart);
  // The test never set scene->actor or isStart; both come from the simulation.
  ASSERT_EQ(scene->actor, base->GetComponent<ActorPerformance>());
  // Only the engine steps here. The list empties because the simulation calls the scene player
  // each frame.
  for (int i = 0; i < 30 && !scene->actionList.empty(); ++i) Step();
  EXPECT_TRUE(scene->actionList.empty()) << "driven each frame";
}

}  // namespace
}  // namespace yarv::testing

namespace yarv::testing {
namespace {

// Checks the hand-over between actions frame by frame, and the end of a level that has no closing
// action.
TEST_F(ParkourLevelTest, TwoActionsPlayOneAfterTheOtherAndThenTheDriveRests) {
  Start({PackedAsset::Text("two", LevelOf(JsonValue::array({RunEntry("first", 8), RunEntry("second", 16)})).dump())});
  ParkourScene* scene = MakeScene();
  MakeBuilder(scene)->LoadParkourMapRunTime("two");
  Step();
  ASSERT_EQ(scene->actionList.size(), 2u) << "both exist right after the load";
  // The reference is taken now because the action leaves the front of the list when it ends, and
  // its index changes when the first one goes.
  const engine::Ref<ParkourAction> second = scene->actionList[1];
  scene->isStart = true;
  // One counter limits both loops, so an action that never ends fails the checks below instead of
  // looping for ever.
  int frames = 0;
  while (scene->actionList.size() == 2 && frames++ < 100) Drive(scene);
  ASSERT_EQ(scene->actionList.size(), 1u);
  EXPECT_FALSE(second->IsRun()) << "not begun in the frame the first ended";
  // The frame that ends an action does not begin the next; that takes one more.
  Drive(scene);
  EXPECT_TRUE(second->IsRun());
  while (!scene->actionList.empty() && frames++ < 200) Drive(scene);
  EXPECT_EQ(scene->actor->GetSpeed(), 0);
  EXPECT_EQ(steps, (std::vector<FightStep>{FightStep::Parkouring, FightStep::ParkourEnd}))
      << "the read complete and the list empty without a closing action: the end is asked for";
  const Vec3 at = scene->actor->Center();
  Drive(scene, 10);
  EXPECT_EQ(scene->actor->Center(), at) << "the drive does nothing";
}

// The giant waits frozen in the first frame of its rising and goes on when a body enters its
// sphere. The speed it then takes must be the one held in oldSpeed.
TEST_F(ParkourLevelTest, AStandUpGiantRisesWhenABodyComesNear) {
  Start();
  engine::SceneObject* made = ParkourScene::LoadActionPrefab("ParkourSceneGorunMove");
  ASSERT_TRUE(made);
  auto* giant = made->GetComponent<ParkourSceneGorunMove>();
  // doType 1 is the waiting giant. With a speed of 0 it stays at z = 100, and newSize 2 scales the
  // monster evenly on all axes.
  JsonValue g = {{"type", "ParkourSceneGorunMove"}, {"base", {{"name", "g"}, {"tran", Tran({0, 0, 100})}}},
                 {"target", Tran({0, 0, 200})}, {"doType", 1}, {"speed", 0}, {"radius", 5}, {"newSize", 2}};
  ASSERT_TRUE(giant->Deserialize(g));
  EXPECT_EQ(giant->monster->GetTransform()->LocalScale(), (Vec3{2, 2, 2}));
  auto* animator = giant->monster->Object()->AddComponent<engine::Animator>();
  std::string error;
  auto controller = engine::AnimatorController::FromJson(
      "giant", R"({"layers": [{"name": "Base", "states": [{"name": "idle01"}, {"name": "standup01", "length": 2}, {"name": "walk01"}]}]})",
      error);
  ASSERT_TRUE(controller) << error;
  animator->SetController(controller);
  giant->oldSpeed = 1.5f;  // as a template may set it
  // The animator is attached before the first step, in which the giant starts and freezes its
  // rising animation.
  giant->monster->animator = animator;
  Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("standup01"));
  EXPECT_EQ(animator->speed, 0) << "frozen at the start of its rising";
  // Freezing sets the animator's speed to 0 but must not overwrite the speed to return to.
  EXPECT_EQ(giant->oldSpeed, 1.5f);
  engine::SceneObject* body = E().CreateObject("body");
  body->AddComponent<engine::Rigidbody>()->isKinematic = true;
  body->AddComponent<engine::Collider>()->shape = engine::Collider::Shape::Sphere;
  // 3 units from the giant, inside its radius of 5.
  body->GetTransform()->SetPosition({0, 0, 103});
  Step(3);
  EXPECT_EQ(animator->speed, 1.5f) << "rises at the speed it had";
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("standup01"));
}

}  // namespace
}  // namespace yarv::testing

namespace yarv::testing {
namespace {

// The paced read runs on over several frames, so a second load can begin while the first still has
// actions to build. The later level must end up alone in the list.
TEST_F(ParkourLevelTest, ASecondLevelReadStopsTheFirstsPacedRead) {
  JsonValue six = JsonValue::array();
  for (int i = 1; i <= 6; ++i) six.push_back(RunEntry("old" + std::to_string(i), 3.0f * i));
  Start({PackedAsset::Text("six", LevelOf(six).dump()),
         PackedAsset::Text("two", LevelOf(JsonValue::array({RunEntry("new1", 8), RunEntry("new2", 16)})).dump())});
  ParkourScene* scene = MakeScene();
  ParkourMapBuild* builder = MakeBuilder(scene);
  builder->LoadParkourMapRunTime("six");
  Step();
  // Old4 to old6 are still to come when the second load starts.
  ASSERT_EQ(scene->actionList.size(), 3u);
  builder->LoadParkourMapRunTime("two");
  Step();
  // Eighty frames of 0.05 s are 4 s, time in which the first read, if still running, would add its
  // remaining actions after the new ones.
  Step(80, 0.05f);
  std::vector<std::string> names;
  for (const auto& a : scene->actionList) names.push_back(a->Object()->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"new1", "new2"}));
}

}  // namespace
}  // namespace yarv::testing
