// The models of a fight on the sample fight area: heroes on their slots with their flying
// models, giants on their markers with the fallback marker and the error texts, entering heroes
// and giants, the idle and patrol states once the movement cache is read, and the lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "engine/ClipAnimation.h"
#include "engine/Paths.h"
#include "fight/FightPerformanceAction.h"
#include "fight/FightUnit.h"
#include "fightview/FightMoveCache.h"
#include "fightview/FightPerformance.h"
#include "fightview/MonsterEx.h"
#include "fightview/SceneCamera.h"
#include "frame/CommonGlobal.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "frame/XLuaManager.h"
#include "frame/XLuaScriptBundle.h"
#include "entity/BehaviourStates.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {
namespace {

namespace fs = std::filesystem;
using Game::FSM::GorunIdleState;
using Game::FSM::GorunPatrolState;
using Game::FSM::HeroPatrolState;

// The index serves as unit index and as PosIndex, and it also ends the player UUID, so the hero
// with index 1 answers to "player-1" in the lookup test. A life of 100 makes the unit alive.
std::shared_ptr<FightUnit> Hero(int32_t index, int32_t id, const std::string& name) {
  auto u = std::make_shared<FightUnit>();
  u->index = index;
  u->ID = id;
  u->unitName = name;
  u->life = 100;
  u->PosIndex = index;
  u->mPlayerUUID = "player-" + std::to_string(index);
  return u;
}

// A giant of the monster group with its head and neck as unit `index`.
std::shared_ptr<GorunData> Giant(int32_t groupId, int32_t index) {
  auto g = std::make_shared<GorunData>();
  g->GroupID = groupId;
  auto head = std::make_shared<ActorData>();
  head->serverIndex = index;
  // The head's serverIndex ties the giant to its enemy unit: Giant(91, 10) pairs with Hero(10, 91,
  // ...). GetIndexByCreature later answers with this number.
  g->bodys[GorunBody::HeadAndNeck] = head;
  return g;
}

// Each pair holds the number of a monsterPos_ marker and the giant to stand there. The giant may
// be null, which the fallback test uses to check that such an entry is passed over.
std::shared_ptr<Dungeon::DAFightArea> Area(int32_t areaId, int32_t monsterAreaId,
                                           std::vector<std::pair<int32_t, std::shared_ptr<GorunData>>> monsters) {
  auto a = std::make_shared<Dungeon::DAFightArea>();
  a->mAreaID = areaId;
  a->mMonsterAreaID = monsterAreaId;
  for (auto& [pos, data] : monsters) {
    auto info = std::make_shared<Dungeon::MonsterInfo>();
    info->MonsterPosID = pos;
    info->Monster = data;
    a->mMonsterInfos.push_back(info);
  }
  return a;
}

// Drives a FightPerformance against the sample map rather than a mock scene. SetUp brings up the
// scripts first, then the scheduler, the bundles, the map and the stage; the tests then feed it
// actions and step frames by hand, because time moves here only through Step.
class FightPerformanceModelsTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    // Skipping in SetUp keeps the test body from running, but gtest still calls TearDown, which
    // therefore has to cope with perf being null and the handler not being registered.
    if (SampleBundleSource().empty()) GTEST_SKIP() << "YARV_TEST_DATA is not set";
    std::string cards, error;
    const fs::path luasettings = fs::path(SampleBundleSource()).parent_path() / "luascripts-src" / "luasettings";
    ASSERT_TRUE(engine::Paths::ReadAllBytes((luasettings / "cards.lua").string(), cards, error)) << error;
    // The cards table is loaded from the sample scripts because the tests rely on its rows: units
    // such as 1001 and 91 have one, while group 4242 does not.
    m_scripts = {{"LuaInit", Signed("")}, {"luasettings_cards", Signed(cards)}};
    XLuaManager::PUBLIC_KEY = TestPublicKey();
    // The opener captures this fixture and reads m_scripts whenever it is called, so it must not
    // outlive the test; TearDown resets it.
    XLuaManager::BundleOpener = [this](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
      return std::make_unique<XLuaMemoryBundle>(m_scripts);
    };
    // The key and the opener are set before this call, so the manager starts with the signed
    // in-memory scripts.
    ASSERT_TRUE(XLuaManager::Instance());
    Scheduler::Create(BootTransform());
    PackSampleBundles();
    AssetBundleManager* bundles = StartManager();
    bool mapReady = false;
    // An empty error string is the sign of success. On a failed download mapReady stays false, the
    // loop below gives up after six frames and the assertion stops the setup.
    bundles->DownloadAssetBundle(
        "maps/map001", [&](const std::string&, const std::string& e, const Value&) { mapReady = e.empty(); }, Value(), true);
    for (int i = 0; i < 6 && !mapReady; ++i) Step();
    ASSERT_TRUE(mapReady);
    // The level load is a coroutine-like enumerator: MoveNext advances it and Step lets a frame
    // pass, until it reports that nothing is left.
    auto level = bundles->LoadLevel("maps/map001", "map001", true);
    while (level->MoveNext()) Step();
    ASSERT_TRUE(E().Find("FightArea_1"));
    // This id must match the "FightArea_1" object checked above and the area id that StartFight
    // passes to Area.
    Global::curDungeonFightAreaID = 1;

    perf = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
    engine::SceneObject* stages = E().Find("Stages");
    perf->fightStage = engine::Ref<FightStage>(stages->AddComponent<FightStage>());
    // The children are taken in scene order, so the order of the objects under "Stages" decides
    // which stage position gets which place in the list.
    for (size_t i = 0; i < stages->GetTransform()->ChildCount(); ++i)
      perf->fightStage->positions.emplace_back(stages->GetTransform()->Child(i));
    // The handler is kept in a member because UnRegister needs the same handler that was
    // registered.
    heroList = EventCenter::EventHandler::Lambda([this](Values) { ++heroLists; });
    EventCenter::Instance()->Register(EEventKey::CSE_Fight_InitHerosInfo, heroList);
  }
  void TearDown() override {
    // The handler writes to heroLists of this fixture, so it has to leave the event center before
    // the fixture is gone. The check avoids touching a center that is not up.
    if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_InitHerosInfo, heroList);
    XLuaManager::BundleOpener = nullptr;
    // The base teardown comes last, once this fixture's own hooks are dropped.
    AssetsTest::TearDown();
  }

  // The sample fight: two heroes and an empty slot 2 against a 5 m and a 60 m giant.
  void StartFight() {
    auto fight = std::make_shared<FPANewFight>();
    // The null third entry keeps its place in the team, so the tests can tell a list by slot,
    // which has three entries, from a map by unit index, which has two.
    fight->player = {Hero(0, 1001, "Ember Warden"), Hero(1, 1003, "Slate Monk"), nullptr};
    // The enemy units use indexes 10 and 11 and IDs 91 and 92, the same numbers as the head
    // indexes and group ids of the giants in the next line.
    fight->enemy = {Hero(10, 91, "Fen Strider"), Hero(11, 92, "Kiln Crawler")};
    fight->mFightArea = Area(1, 1, {{0, Giant(91, 10)}, {1, Giant(92, 11)}});
    fight->MaxRound = 20;
    perf->OnReciveAction(fight);
    // One frame of 0.02 s is enough to build the models but well short of the 0.3 s the movement
    // cache waits, so the controllers have no patrol or idle state yet.
    Step(1, 0.02f);
  }
  engine::Transform* Marker(const std::string& name) { return E().Find("FightArea_1")->GetTransform()->Find(name); }
  // The model must be a sibling of its marker with the same local pose, not a child of it.
  // ASSERT_TRUE returns only from this helper, so a failure here does not stop the calling test.
  static void ExpectOn(engine::SceneObject* model, engine::Transform* marker) {
    ASSERT_TRUE(model && marker);
    EXPECT_EQ(model->GetTransform()->Parent(), marker->Parent());
    EXPECT_EQ(model->GetTransform()->LocalPosition(), marker->LocalPosition());
    EXPECT_EQ(model->GetTransform()->LocalRotation(), marker->LocalRotation());
  }

  // Read by the opener set in SetUp, so it is a member and lives as long as the fixture.
  IXLuaScriptBundle::TextAssets m_scripts;
  FightPerformance* perf = nullptr;
  EventCenter::EventHandler heroList;
  // Counts the CSE_Fight_InitHerosInfo notifications, which say that the hero list was announced.
  int heroLists = 0;
};

TEST_F(FightPerformanceModelsTest, ANewFightPutsCardFlyingAndGiantModelsOnTheirMarkers) {
  StartFight();
  // The lists keep an entry for the empty slot, so position 2 exists and is null. The two
  // controller maps below are keyed by unit index and simply lack the missing hero.
  ASSERT_EQ(perf->heroesModel.size(), 3u);
  ASSERT_EQ(perf->modleData.size(), 3u);
  EXPECT_FALSE(perf->heroesModel[2].get()) << "the empty slot";
  EXPECT_FALSE(perf->modleData[2]);
  EXPECT_EQ(perf->m_highHeroes.size(), 2u);
  EXPECT_EQ(perf->m_lowHeroes.size(), 2u);
  // fightHeroes points at one of the two maps. At the start it is the low one, so the flying
  // models are the heroes that act, and code going through fightHeroes does not see the card
  // models.
  EXPECT_EQ(perf->fightHeroes, &perf->m_lowHeroes);

  const char* slots[] = {"heroesPosition/actorpos1", "heroesPosition/actorpos2"};
  for (int32_t i = 0; i < 2; ++i) {
    engine::SceneObject* card = perf->heroesModel[i].get();
    // The card and the flying model of a hero share one marker. They do not show together because
    // the card model is inactive while the flying one is active.
    ExpectOn(card, Marker(slots[i]));
    EXPECT_EQ(card->Name(), perf->teamPlayer[i]->unitName);
    EXPECT_FALSE(card->ActiveSelf()) << "card models wait for the skill stages";
    EXPECT_EQ(card->Layer(), CommonGlobal::UnitySetting::Layer_Character);
    HeroBattleController* high = perf->m_highHeroes.at(i).get();
    EXPECT_EQ(high->Object(), card);
    // The unit takes over the UniqueID of its card controller, so whatever id it had before the
    // models were made is replaced.
    EXPECT_EQ(perf->teamPlayer[i]->UniqueID, high->UniqueID());
    EXPECT_EQ(high->cardData->ID, perf->teamPlayer[i]->ID);
    HeroBattleController* low = perf->m_lowHeroes.at(i).get();
    ASSERT_TRUE(low && low->FSM && high->FSM);
    EXPECT_EQ(low->Object()->Name(), "feixingmoxing");
    ExpectOn(low->Object(), Marker(slots[i]));
    EXPECT_TRUE(low->Object()->ActiveSelf());
  }
  // Each present hero has a stage copy in its slot; the slots carry their clip from the scene.
  auto* clip = E().Find("Stages")->GetTransform()->Find("pos0")->Object()->GetComponent<engine::Animation>();
  ASSERT_TRUE(clip && clip->clip);
  EXPECT_EQ(clip->clip->name, "appear");
  EXPECT_FALSE(clip->playAutomatically);
  EXPECT_TRUE(perf->fightStage->GetActorGameObject(0));
  EXPECT_TRUE(perf->fightStage->GetActorGameObject(1));

  ASSERT_EQ(perf->gorunControllerList.size(), 2u);
  const char* markers[] = {"MonsterGroup_1/monsterPos_0", "MonsterGroup_1/monsterPos_1"};
  // The sizes follow the order of the giants in StartFight: group 91 is the 5 m one and group 92
  // the 60 m one. The movement test depends on this difference.
  const EGorunSize sizes[] = {EGorunSize::TS_5M, EGorunSize::TS_60M};
  for (size_t i = 0; i < 2; ++i) {
    GiantBattleController* giant = perf->gorunControllerList[i].get();
    ExpectOn(giant->Object(), Marker(markers[i]));
    ASSERT_TRUE(giant->exInfo.get());
    EXPECT_EQ(giant->exInfo->gorunSize(), sizes[i]);
    EXPECT_TRUE(giant->FSM);
  }
  EXPECT_TRUE(perf->_StageTargetController);
  EXPECT_EQ(std::count(perf->m_loadAssetBundleList.begin(), perf->m_loadAssetBundleList.end(), "actors/controller/stagerole"), 1);
  // The list is not reduced to distinct names: two heroes load the flying model, so its bundle is
  // listed twice, while the stage controller is listed once.
  EXPECT_EQ(std::count(perf->m_loadAssetBundleList.begin(), perf->m_loadAssetBundleList.end(), "actors/feixingmoxing"), 2);
  // The announcement comes once for the whole team, not once per hero.
  EXPECT_EQ(heroLists, 1);
}

TEST_F(FightPerformanceModelsTest, HeroesPatrolAndOnlyTheSixtyMetreGiantIdlesOnceTheMovementCacheIsRead) {
  StartFight();
  HeroBattleController* low = perf->m_lowHeroes.at(0).get();
  GiantBattleController* small = perf->gorunControllerList[0].get();
  GiantBattleController* tall = perf->gorunControllerList[1].get();
  EXPECT_FALSE(low->FSM->TryGetState<HeroPatrolState>()) << "nothing moves before the cache is ready";
  EXPECT_FALSE(small->FSM->TryGetState<GorunPatrolState>());

  // Twenty frames of 0.02 s give 0.4 s, and with the frame from StartFight 0.42 s, which is past
  // the 0.3 s wait.
  Step(20, 0.02f);  // the cache waits 0.3 s of scaled time
  FightMoveCache* cache = FightMoveCache::instance.get();
  ASSERT_TRUE(cache && cache->isReady);
  EXPECT_EQ(cache->heroRandomMovePath->size(), 4u);
  ASSERT_TRUE(cache->m_MoveBoundsBoxCollider.get());
  EXPECT_EQ(cache->m_MoveBoundsBoxCollider->Object()->Name(), "MoveZone");
  // The bounds carry the size of the "MoveZone" box in the sample map, so editing that object
  // changes this expectation.
  EXPECT_EQ(cache->gorunRandomMoveBounds.Size(), (engine::Vec3{60, 20, 40}));

  for (auto& [index, hero] : perf->m_lowHeroes) EXPECT_TRUE(hero->FSM->TryGetState<HeroPatrolState>()) << index;
  EXPECT_FALSE(perf->m_highHeroes.at(0)->FSM->TryGetState<HeroPatrolState>()) << "card models stand";
  // Both giants got their controllers in the same fight, and size alone separates them here: the 5
  // m giant patrols, the 60 m giant idles, and neither has the other's state.
  EXPECT_TRUE(small->FSM->TryGetState<GorunPatrolState>());
  EXPECT_FALSE(small->FSM->TryGetState<GorunIdleState>());
  EXPECT_TRUE(tall->FSM->TryGetState<GorunIdleState>());
  EXPECT_FALSE(tall->FSM->TryGetState<GorunPatrolState>());

  // A giant entering later moves at once, on its marker.
  auto enter = std::make_shared<FPAGorunEnter>();
  // Position 1 is already held by the 60 m giant. The new controller is appended as a third entry,
  // whereas the enemy team's entry 1 is replaced by the new body.
  enter->posIndex = 1;
  enter->gorundata = Giant(91, 12);
  auto body = Hero(12, 91, "Fen Strider");
  enter->bodys = {body};
  perf->OnReciveAction(enter);
  Step(1, 0.02f);
  ASSERT_EQ(perf->gorunControllerList.size(), 3u);
  GiantBattleController* entered = perf->gorunControllerList[2].get();
  ExpectOn(entered->Object(), Marker("MonsterGroup_1/monsterPos_1"));
  // No waiting is needed this time: the cache is ready, so one frame after the action the state is
  // there.
  EXPECT_TRUE(entered->FSM->TryGetState<GorunPatrolState>());
  EXPECT_EQ(perf->teamEnemy[1], body);
}

TEST_F(FightPerformanceModelsTest, GiantMarkersFallBackToPositionZeroAndMissingObjectsAreNamed) {
  struct Case {
    int32_t area, monsterArea, pos;
    bool hideZero;
    const char* error;  // null: the giant stands on `marker`
    const char* marker;
  };
  // The second row asks for position 3, which has no marker, and gets position 0. The third hides
  // position 0 as well, and the error then names the position that was asked for, 3, not the
  // fallback. The last two rows break the area and the group in turn.
  const Case cases[] = {
      {1, 1, 1, false, nullptr, "MonsterGroup_1/monsterPos_1"},
      {1, 1, 3, false, nullptr, "MonsterGroup_1/monsterPos_0"},
      {1, 1, 3, true, "Can't find the monsterPosTrans:monsterPos_3", nullptr},
      {7, 1, 0, false, "Can't find the fightArea:FightArea_7", nullptr},
      {1, 5, 0, false, "Can't find the monsterGroup:MonsterGroup_5", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.area) + "/" + std::to_string(c.monsterArea) + "/" + std::to_string(c.pos));
    // Without this an error logged by an earlier row could satisfy the check of a later one.
    ClearLog();
    perf->gorunControllerList.clear();
    // Set in every pass, in both directions, so the row after the hidden marker gets it back
    // active.
    Marker("MonsterGroup_1/monsterPos_0")->Object()->SetActive(!c.hideZero);
    std::vector<engine::Ref<engine::SceneObject>> list;
    // The second entry has the same position but no giant. It must add nothing, which is why the
    // successful rows expect exactly one model.
    perf->InitGiantInfo(Area(c.area, c.monsterArea, {{c.pos, Giant(91, 10)}, {c.pos, nullptr}}), list);
    if (c.error) {
      EXPECT_TRUE(ErrorLogged(c.error));
      EXPECT_TRUE(list.empty());
      EXPECT_TRUE(perf->gorunControllerList.empty());
    } else {
      ASSERT_EQ(list.size(), 1u);
      ASSERT_EQ(perf->gorunControllerList.size(), 1u);
      ExpectOn(list[0].get(), Marker(c.marker));
    }
  }
  Marker("MonsterGroup_1/monsterPos_0")->Object()->SetActive(true);
  std::vector<engine::Ref<engine::SceneObject>> list;
  perf->InitGiantInfo(Area(1, 1, {{0, Giant(4242, 10)}}), list);
  EXPECT_TRUE(list.empty()) << "a group without a cards row is skipped";
}

TEST_F(FightPerformanceModelsTest, HeroesBeyondTheSlotsGetNoModelAndNoEntry) {
  // The sample area has a slot for each of the formation's six positions.
  std::vector<engine::Ref<engine::SceneObject>> list;
  std::vector<std::shared_ptr<FightUnit>> seven;
  // Even indexes use card 1001 and odd ones 1003, so both kinds of card go through the slots.
  for (int32_t i = 0; i < 7; ++i) seven.push_back(Hero(i, i % 2 ? 1003 : 1001, "h" + std::to_string(i)));
  perf->InitHeroInfo(1, seven, list);
  // The seventh unit, index 6, is turned away before any list grows, so models and data stay in
  // step at six.
  EXPECT_EQ(perf->heroesModel.size(), 6u);
  EXPECT_EQ(perf->modleData.size(), 6u);
  // Marker names count from one while slots count from zero: slot 5 stands on actorpos6.
  ExpectOn(perf->heroesModel[5].get(), Marker("heroesPosition/actorpos6"));
  EXPECT_EQ(perf->m_lowHeroes.count(5), 1u);
  EXPECT_EQ(perf->m_lowHeroes.count(6), 0u);
  EXPECT_EQ(perf->m_highHeroes.count(6), 0u);
  EXPECT_FALSE(ErrorContains("no hero slot 5"));
  EXPECT_TRUE(ErrorContains("no hero slot 6"));

  // A missing fight area is logged; nothing is made and the hero list is still announced.
  auto other = GameMonoBehaviour::New<FightPerformance>("other");
  list.clear();
  other->InitHeroInfo(9, {Hero(0, 1001, "a")}, list);
  EXPECT_TRUE(ErrorLogged("Can't find the fightArea:FightArea_9"));
  EXPECT_TRUE(other->heroesModel.empty());
  EXPECT_TRUE(list.empty());
}

TEST_F(FightPerformanceModelsTest, AnEnteringHeroReplacesTheHeroOfItsSlotAndIsAnnouncedLater) {
  StartFight();
  // These are engine references, not raw pointers, because a Ref reads as null once its object is
  // destroyed. That is how the checks below can see which models went away.
  engine::Ref<engine::SceneObject> oldCard = perf->heroesModel[1];
  engine::Ref<engine::SceneObject> oldFlying(perf->m_lowHeroes.at(1)->Object());
  engine::Ref<engine::SceneObject> keptCard = perf->heroesModel[0];
  // StartFight has already announced the list once, so the count starts again here.
  heroLists = 0;

  auto enter = std::make_shared<FPAPlayerEnter>();
  enter->posIndex = 1;
  // The unit index 5 differs from the slot 1 on purpose of the checks: lists such as heroesModel
  // and teamPlayer are addressed with 1, while the controllers, the stage copies and
  // GetUnitByIndex use 5.
  enter->actionUnit = Hero(5, 1002, "Reed Whisper");
  perf->OnReciveAction(enter);
  Step(1, 0.02f);
  EXPECT_FALSE(oldCard.get());
  EXPECT_FALSE(oldFlying.get());
  // The old hero had unit index 1, so key 1 must be gone from both maps. The new one is not stored
  // under it.
  EXPECT_EQ(perf->m_lowHeroes.count(1) + perf->m_highHeroes.count(1), 0u);
  EXPECT_EQ(keptCard.get(), perf->heroesModel[0].get());
  ASSERT_TRUE(perf->heroesModel[1].get());
  EXPECT_EQ(perf->heroesModel[1]->Name(), "Reed Whisper");
  ExpectOn(perf->heroesModel[1].get(), Marker("heroesPosition/actorpos2"));
  EXPECT_EQ(perf->modleData[1], enter->actionUnit);
  EXPECT_EQ(perf->teamPlayer[1], enter->actionUnit);
  EXPECT_EQ(perf->GetUnitByIndex(5), enter->actionUnit);
  HeroBattleController* hero = perf->fightHeroes->at(5).get();
  ASSERT_TRUE(hero && hero->FSM);
  // Unlike the heroes at the start, the entering hero's acting controller sits on its card model.
  EXPECT_EQ(hero->Object(), perf->heroesModel[1].get());
  EXPECT_TRUE(perf->fightStage->GetActorGameObject(5));

  EXPECT_EQ(heroLists, 0);
  // These frames bring the time since the action to 0.22 s, still under 0.3 s. The six after them
  // bring it to 0.34 s.
  Step(10, 0.02f);
  EXPECT_EQ(heroLists, 0);
  Step(6, 0.02f);
  EXPECT_EQ(heroLists, 1) << "0.3 s later, once";

  // Null units and slots outside the team change nothing.
  perf->CreateNewHero(nullptr, 0);
  // The team has three slots, so 3 is the first index past the end and -1 lies before the start.
  // Both units must also stay out of the index lookup.
  perf->CreateNewHero(Hero(6, 1001, "x"), 3);
  perf->CreateNewHero(Hero(7, 1001, "y"), -1);
  EXPECT_EQ(perf->teamPlayer[0]->index, 0);
  EXPECT_FALSE(perf->GetUnitByIndex(6) || perf->GetUnitByIndex(7));
}

TEST_F(FightPerformanceModelsTest, AfterASwapAnEnteringHeroRemovesOnlyTheModelsOfTheHeroItReplaces) {
  StartFight();
  engine::Ref<engine::SceneObject> card0 = perf->heroesModel[0], card1 = perf->heroesModel[1];
  // After this, team slot 0 holds unit 1 while model entry 0 still belongs to unit 0. Removing
  // models by slot number would destroy the wrong hero, so the replaced unit's own index has to
  // decide.
  std::swap(perf->teamPlayer[0], perf->teamPlayer[1]);  // a re-formation leaves the model lists as they were
  perf->CreateNewHero(Hero(5, 1002, "Reed Whisper"), 0);  // slot 0 now holds unit 1
  Step(1, 0.02f);
  EXPECT_TRUE(card0.get()) << "unit 0's model stays";
  EXPECT_FALSE(card1.get());
  EXPECT_EQ(perf->m_lowHeroes.count(0), 1u);
  EXPECT_EQ(perf->m_lowHeroes.count(1), 0u);
  // The new hero takes the entry that unit 1 left; unit 0 keeps its own.
  EXPECT_EQ(perf->modleData[0]->index, 0);
  EXPECT_EQ(perf->heroesModel[0].get(), card0.get());
  EXPECT_EQ(perf->modleData[1]->index, 5);
  EXPECT_EQ(perf->heroesModel[1]->Name(), "Reed Whisper");
}

TEST_F(FightPerformanceModelsTest, LookupsAnswerForModelsAndUnitsAndRefuseTheUnknown) {
  StartFight();
  // The search goes through fightHeroes, which is the low map now, so the flying controller is
  // found and the card controller of the same hero gives -1.
  EXPECT_EQ(perf->GetIndexByCreature(perf->m_lowHeroes.at(1).get()), 1);
  EXPECT_EQ(perf->GetIndexByCreature(perf->m_highHeroes.at(1).get()), -1) << "card models are not the heroes now";
  // The answer for a giant is the unit index of its head, 11, not its position 1 in the controller
  // list.
  EXPECT_EQ(perf->GetIndexByCreature(perf->gorunControllerList[1].get()), 11);
  EXPECT_EQ(perf->GetIndexByCreature(nullptr), -1);
  auto* stray = E().CreateObject("stray")->AddComponent<GiantBattleController>();
  EXPECT_EQ(perf->GetIndexByCreature(stray), -1);

  EXPECT_EQ(perf->GetPlayerUUIDByUnitIndex(1), "player-1");
  EXPECT_EQ(perf->GetPlayerUUIDByUnitIndex(99), "");
  // Addresses are compared because the accessors must hand out the team lists themselves, not
  // copies.
  EXPECT_EQ(&perf->_TeamPlayer(), &perf->teamPlayer);
  EXPECT_EQ(&perf->_TeamEnemy(), &perf->teamEnemy);
  EXPECT_EQ(FightPerformance::GetSizeType(3), EGorunSize::TS_15M);

  struct Case {
    int32_t life0, life1;
    bool acted0, acted1;
    bool roundEnd;
  };
  // A dead hero counts as done: in the third row hero 0 has life 0 and has not acted, yet the
  // round ends since hero 1 has. In the last row hero 0 still has life 1, so the round goes on.
  // The empty third slot does not hold it up.
  const Case cases[] = {{100, 100, true, true, true},
                        {100, 100, true, false, false},
                        {0, 100, false, true, true},
                        {1, 0, false, false, false}};
  for (const Case& c : cases) {
    perf->teamPlayer[0]->life = c.life0;
    perf->teamPlayer[1]->life = c.life1;
    perf->teamPlayer[0]->isActionCompleted = c.acted0;
    perf->teamPlayer[1]->isActionCompleted = c.acted1;
    EXPECT_EQ(perf->isPlayRoundEnd(), c.roundEnd) << c.life0 << " " << c.life1 << " " << c.acted0 << c.acted1;
  }
}

TEST_F(FightPerformanceModelsTest, TheClientFindsGiantsByGroupAndColliderAndItsCameraMoveEndsWithoutACamera) {
  StartFight();
  ASSERT_EQ(perf->gorunControllerList.size(), 2u);
  GiantBattleController* giant = perf->gorunControllerList[0].get();  // the first of its group
  const int32_t group = giant->exInfo->followData()->data->GorunGroupIndex;
  EXPECT_TRUE(perf->HasGiantOfGroup(group));
  EXPECT_EQ(perf->GiantOfGroup(group), giant);
  EXPECT_FALSE(perf->HasGiantOfGroup(77));
  ASSERT_TRUE(giant->exInfo->followCollider() && giant->exInfo->followCollider()->collider.get());
  EXPECT_EQ(perf->GiantGroupOfCollider(*giant->exInfo->followCollider()->collider.get()), group);
  auto* stray = E().CreateObject("stray")->AddComponent<engine::Collider>();
  EXPECT_EQ(perf->GiantGroupOfCollider(*stray), -1);

  // Headless, with no scene camera (the sample map's is taken away): the move is over at once and
  // the fight goes on.
  if (SceneCamera* camera = SceneCamera::sceneCamera()) E().DestroyImmediate(camera->Object());
  ClearLog();
  int moved = 0;
  // The callback runs inside this call: moved is 1 although no frame was stepped and the 0.01 s
  // never passed. Code waiting on the callback thus cannot hang when there is no camera.
  perf->MoveCameraToStage(0.01f, [&] { ++moved; });
  EXPECT_EQ(moved, 1);
  EXPECT_EQ(Errors(), std::vector<std::string>{"FightPerformance: no scene camera or stage camera to move to"});
  EXPECT_EQ(perf->ClickScreenCamera(), nullptr);

  // With false the giant becomes the active one; with true it also becomes the locked one. A group
  // that is not found, such as -1 or 77, clears the active giant.
  perf->FocusGiant(group, false);
  EXPECT_EQ(MonsterEx::currentActive.get(), giant->exInfo.get());
  perf->FocusGiant(-1, false);
  EXPECT_EQ(MonsterEx::currentActive.get(), nullptr);
  perf->FocusGiant(group, true);
  EXPECT_EQ(perf->currentLockGiant.get(), giant);
  perf->FocusGiant(77, false);
  EXPECT_EQ(MonsterEx::currentActive.get(), nullptr);
}

}  // namespace
}  // namespace yarv::testing
