// The fight performance's deaths and revivals: a hero's models removed by its unit, a giant's
// broken parts and death with its hold on the queue, the fall effects, a giant revived on its
// marker, the re-formation and the team-battle resync of the giants.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AudioManager.h"
#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "engine/lua/Lua.h"
#include "engine/AssetPacker.h"
#include "engine/Json.h"
#include "fight/FightCore.h"
#include "fight/FightStateManager.h"
#include "fight/FightUnit.h"
#include "fightview/ActorManager.h"
#include "fightview/FightPerformance.h"
#include "fightview/FightMonitoreEdirotInfo.h"
#include "fightview/FightPerformanceLife.h"
#include "fightview/MonsterEx.h"
#include "frame/CommonGlobal.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "entity/EntityFSM.h"
#include "tables/HeroTables.h"
#include "tests/entity/ActorFixture.h"

namespace yarv::testing {
namespace {

using Game::FSM::EntityFSM;
using Game::FSM::EntityState;

// The path from a giant model to its left hand, one object name per segment. Giant builds exactly
// this chain, so a left-arm smoke finds its bone while a right-arm one does not.
constexpr const char* kArmBone =
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Spine2/Bip001 Neck/Bip001 L Clavicle/Bip001 L UpperArm/"
    "Bip001 L Forearm/Bip001 L Hand";

// Builds giants, units and areas by hand and records effects, stops, sounds and events instead of
// playing them. Numbering ties the pieces together: group g has its head at unit g*10, its left
// arm at g*10+1 and its card under 500+g.
class FightPerformanceLifeTest : public ActorTest {
 protected:
  void SetUp() override {
    ActorTest::SetUp();
    Scheduler::Create(BootTransform());
    CommonEffect::CommonEffectManager::Create(BootTransform());
    YarvGame::AudioManager::Create(BootTransform());
    // The returned id is the length of the list, so the first effect gets 1, the second 2. Tests
    // compare these ids with dictBrokenEffect and with stopped; clearing effects starts the
    // numbering again at 1.
    hotfix::Bind("CommonEffectManager.PlayEffect", [this](Values args) {
      effects.push_back(*args[1].Get<std::string>());
      return Value(static_cast<int32_t>(effects.size()));
    });
    hotfix::Bind("CommonEffectManager.StopEffect", [this](Values args) {
      stopped.push_back(*args[1].Get<int32_t>());
      return Value(true);
    });
    hotfix::Bind("AudioManager.PlayAudio_Path", [this](Values args) {
      sounds.push_back(*args[1].Get<std::string>());
      return Value(1);
    });
    // Only the key is recorded, never the arguments, so Sent can count how often an event went out
    // but not what it carried.
    for (auto key : {EEventKey::Fight_NoticeSubjugated, EEventKey::CSE_Fight_GorunBodyBreak, EEventKey::CSE_Fight_Revive,
                     EEventKey::CSE_Fight_InitHerosInfo})
      EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([this, key](Values) { sent.push_back(key); }));
    perf = GameMonoBehaviour::New<FightPerformance>("fightPerformance");
  }

  // Each unit also enters sourceData, where the performance looks units up by index. PosIndex
  // starts equal to the index; the swap test moves it later.
  std::shared_ptr<FightUnit> Unit(int32_t index, int32_t group = 0, GorunBody part = GorunBody::HeadAndNeck) {
    auto unit = std::make_shared<FightUnit>();
    unit->index = index;
    unit->PosIndex = index;
    unit->groupIndex = group;
    unit->bodyPart = part;
    unit->life = 100;
    perf->sourceData.push_back(unit);
    return unit;
  }
  // The giant data of a group with a head and a left arm of unit indices group*10 and +1.
  static std::shared_ptr<GorunData> Data(int32_t group) {
    // For group 2 this gives GroupID 502, a head with serverIndex 20 and a left arm with 21, the
    // same numbers Giant gives its units.
    auto data = std::make_shared<GorunData>();
    data->GorunGroupIndex = group;
    data->GroupID = 500 + group;
    for (auto [part, offset] : {std::pair{GorunBody::HeadAndNeck, 0}, std::pair{GorunBody::LeftArm, 1}}) {
      auto body = std::make_shared<ActorData>();
      body->serverIndex = group * 10 + offset;
      body->bodyPart = part;
      data->bodys[part] = body;
    }
    return data;
  }
  // A giant model of the size showing the group's data, with its machine, in the list, and the
  // units of its head and arm.
  GiantBattleController* Giant(EGorunSize size, int32_t group) {
    engine::SceneObject* model = Model("giant" + std::to_string(group));
    engine::Transform* parent = model->GetTransform();
    // Splits the path at each slash and hangs every bone under the one before. The last segment
    // has no slash, so end becomes the string size and start moves past it, which ends the loop:
    // for "a/b" start runs 0, 2, 4.
    std::string bones = kArmBone;
    for (size_t start = 0; start <= bones.size();) {
      size_t end = bones.find('/', start);
      if (end == std::string::npos) end = bones.size();
      engine::SceneObject* bone = E().CreateObject(bones.substr(start, end - start));
      bone->GetTransform()->SetParent(parent, false);
      parent = bone->GetTransform();
      start = end + 1;
    }
    auto* giant = model->AddComponent<GiantBattleController>();
    // The data given here carries the group and the body parts, which link the model to the units
    // made below. The machine starts in Alive, and the tests then look for further states such as
    // Patrol, Stun or Dead in it.
    giant->exInfo = MonsterEx::Create(model, size, Data(group));
    giant->FSM = std::make_shared<EntityFSM>(giant, EntityState::Alive);
    perf->gorunControllerList.emplace_back(giant);
    // The head unit is made with the default part; only the arm has to name its own.
    Unit(group * 10, group);
    Unit(group * 10 + 1, group, GorunBody::LeftArm);
    return giant;
  }
  // The action that takes a unit out of the fight. For a giant the index may be any of its parts:
  // an arm only breaks, the head kills.
  static PerformanceActionPtr Leave(int32_t index) {
    auto leave = std::make_shared<FPAActorLeave>();
    leave->actionUnit = std::make_shared<FightPerformanceUnit>();
    leave->actionUnit->index = index;
    return leave;
  }
  // The giant model asset, the card rows of groups 1 to 3 (10 m) and a fight area 7 whose monster
  // group 2 holds the markers `markers`.
  void GiantAssets() {
    // The template carries the controller as a component, so a giant made from the bundle already
    // has it, whereas Giant adds it by hand.
    const auto model = engine::JsonValue::parse(
        R"({"name": "GiantModel", "components": [{"type": "GiantBattleController"}, {"type": "Animator"}]})");
    Pack({Bundle("actors/giantmodel", {}, {engine::PackedAsset::Template("GiantModel", model)})});
    StartManager();
    ActorManager::Instance();
    hotfix::Bind("cards.GetData", [](Values a) -> Value {
      const int32_t id = *a[1].Get<int32_t>();
      // Only groups 1 to 3 have a card row; other ids get an empty value. All three rows name the
      // same model and the 10 m size.
      if (id < 501 || id > 503) return Value();
      auto row = std::make_shared<DataBase::cards_LocalDataTable>();
      row->ID = id;
      row->ModelPath = "GiantModel";
      row->Stature = static_cast<int32_t>(EGorunSize::TS_10M);
      return Value(row);
    });
  }
  // Builds the scene side of an area. The names carry the ids, so the performance finds area,
  // group and marker by name: FightArea_7, MonsterGroup_2, monsterPos_<id>.
  engine::Transform* Area(std::vector<int32_t> markers) {
    engine::SceneObject* area = E().CreateObject("FightArea_7");
    engine::SceneObject* group = E().CreateObject("MonsterGroup_2");
    group->GetTransform()->SetParent(area->GetTransform(), false);
    for (int32_t id : markers) {
      engine::SceneObject* marker = E().CreateObject("monsterPos_" + std::to_string(id));
      marker->GetTransform()->SetParent(group->GetTransform(), false);
      // The position depends on the id, so a giant placed on marker 3 can be recognised by its
      // local position (3, 0, 1).
      marker->GetTransform()->SetLocalPosition({static_cast<float>(id), 0, 1});
    }
    perf->baseAreaData = std::make_shared<Dungeon::DAFightArea>();
    // These ids must match the object names above. The failure tests change them afterwards to
    // make the lookup miss.
    perf->baseAreaData->mAreaID = 7;
    perf->baseAreaData->mMonsterAreaID = 2;
    return group->GetTransform();
  }
  // Enters a group in the area's monster list and ties it to a marker id. The marker itself need
  // not exist, which the failure test uses.
  std::shared_ptr<Dungeon::MonsterInfo> Monster(int32_t group, int32_t posId) {
    auto info = std::make_shared<Dungeon::MonsterInfo>();
    info->MonsterPosID = posId;
    info->Monster = Data(group);
    perf->baseAreaData->mMonsterInfos.push_back(info);
    return info;
  }
  // The power is fixed at 7, so a test can tell that the revival set it as well as the life.
  static FPAActorRevive Revive(int32_t index, int32_t life) {
    FPAActorRevive revive;
    revive.actionUnit = std::make_shared<FightPerformanceUnit>();
    revive.actionUnit->index = index;
    revive.life = life;
    revive.power = 7;
    return revive;
  }
  // A power change of unit `index` to `value`: dealt when the unit's power reads it.
  static PerformanceActionPtr Power(int32_t index, int32_t value) {
    auto change = std::make_shared<FPAChangeAttribute>();
    change->target = std::make_shared<FightPerformanceUnit>();
    change->target->index = index;
    change->attribute = Attribute::Power;
    change->curValue = value;
    return change;
  }
  static PerformanceActionPtr Result(FightResult result) {
    auto action = std::make_shared<FPAFightResult>();
    action->fightResult = static_cast<int32_t>(result);
    return action;
  }
  // Puts a state directly into the client-side state manager. Nothing reacts yet: the performance
  // picks it up when ReCaculateActorBehaviour is called for a unit. The unique id is what
  // RemoveState takes later.
  void Mirror(int32_t index, int32_t uniqueId, FightStateFlag flag) {
    auto state = std::make_shared<FightState>();
    state->FightUnitIndex = index;
    state->StateUniqueID = uniqueId;
    state->m_stateFlags = {static_cast<int32_t>(flag)};
    state->isStateClient = true;
    FightStateManagerClient::Instance()->AddState(state);
  }
  // Calls the death directly, without the queue. The result tells whether a death performance has
  // started that is still to end: false for a broken part, an unknown unit or a death that is over
  // at once. The temporary action lives until the call returns.
  bool Dies(int32_t index) { return perf->FightUnitDead(static_cast<const FPAActorLeave&>(*Leave(index))); }
  size_t Sent(EEventKey key) const { return static_cast<size_t>(std::count(sent.begin(), sent.end(), key)); }

  FightPerformance* perf = nullptr;
  std::vector<std::string> effects, sounds;
  std::vector<int32_t> stopped;
  std::vector<EEventKey> sent;
};

TEST_F(FightPerformanceLifeTest, AnArmBreaksWithoutADeathAndKeepsOneSmoke) {
  GiantBattleController* big = Giant(EGorunSize::TS_15M, 1);
  GiantBattleController* small = Giant(EGorunSize::TS_10M, 2);
  // Any part leads to its giant: unit 11 is the arm of group 1 and unit 20 the head of group 2. An
  // index that belongs to no giant gives null.
  EXPECT_EQ(perf->GetTargetGiant(11), big);
  EXPECT_EQ(perf->GetTargetGiant(20), small);
  EXPECT_EQ(perf->GetTargetGiant(99), nullptr);

  EXPECT_FALSE(Dies(11));
  EXPECT_FALSE(Dies(11));  // the same arm again keeps its one smoke
  // Both events go out for each of the two calls, but the smoke is started once because
  // dictBrokenEffect already has an entry for that arm.
  EXPECT_EQ(Sent(EEventKey::Fight_NoticeSubjugated), 2u);
  EXPECT_EQ(Sent(EEventKey::CSE_Fight_GorunBodyBreak), 2u);
  EXPECT_EQ(effects, std::vector<std::string>{"effects/Gorun15M_HandSmoke"});
  // The 1 is the effect id from the hook, stored by giant and part so that the smoke can be
  // stopped when the giant goes.
  EXPECT_EQ(perf->dictBrokenEffect[big], (std::map<GorunBody, int32_t>{{GorunBody::LeftArm, 1}}));
  EXPECT_EQ(perf->gorunControllerList.size(), 2u);
  EXPECT_FALSE(perf->curDeadGiant.get());

  EXPECT_FALSE(Dies(21));  // a 10 m giant's arm shows no smoke
  EXPECT_EQ(effects.size(), 1u);
  EXPECT_FALSE(perf->dictBrokenEffect.contains(small));
}

TEST_F(FightPerformanceLifeTest, BrokenPartSmokeGoesBySizeAndPartThroughItsHelpers) {
  struct Case {
    EGorunSize size;
    GorunBody part;
    const char* path;
  };
  // An empty path means that the size and part have no smoke. Note the 10 m giant: its left leg
  // has a path here, although IsHaveSmokeEffectGorun refuses that size as a whole.
  for (const Case& c : {Case{EGorunSize::TS_10M, GorunBody::LeftLeg, "effects/Gorun10M_HandSmoke"},
                        Case{EGorunSize::TS_10M, GorunBody::LeftArm, ""},
                        Case{EGorunSize::TS_15M, GorunBody::RightArm, "effects/Gorun15M_HandSmoke"},
                        Case{EGorunSize::TS_15M, GorunBody::RightLeg, "effects/Gorun15M_LegSmoke"},
                        Case{EGorunSize::TS_15M, GorunBody::HeadAndNeck, ""},
                        Case{EGorunSize::TS_60M, GorunBody::LeftArm, ""}})
    EXPECT_EQ(perf->GetBrokenEffectPath(c.size, c.part), c.path) << static_cast<int>(c.size) << " " << static_cast<int>(c.part);
  for (EGorunSize size : {EGorunSize::TS_HumanSize, EGorunSize::TS_5M, EGorunSize::TS_10M, EGorunSize::TS_60M})
    EXPECT_FALSE(perf->IsHaveSmokeEffectGorun(size));
  EXPECT_TRUE(perf->IsHaveSmokeEffectGorun(EGorunSize::TS_15M));

  GiantBattleController* big = Giant(EGorunSize::TS_15M, 1);
  // -1 stands for no effect, whether the part has no path, the bone is missing or there is no
  // giant. In none of these cases is the effect manager asked to play.
  EXPECT_EQ(perf->AddBrokenPartEffect(big, GorunBody::HeadAndNeck), -1);
  EXPECT_EQ(perf->AddBrokenPartEffect(big, GorunBody::RightArm), -1) << "the model has no right-arm bone";
  EXPECT_EQ(perf->AddBrokenPartEffect(nullptr, GorunBody::LeftArm), -1);
  EXPECT_TRUE(effects.empty());

  // SetBrokenEffect asks its helpers: a size given smoke by a script shows it.
  GiantBattleController* small = Giant(EGorunSize::TS_10M, 2);
  // A 10 m giant normally fails the size check and has no path for its arm, so both helpers are
  // replaced. The smoke appears only if SetBrokenEffect calls them through their hookable entry
  // points and does not repeat their logic inline.
  hotfix::Bind("FightPerformance.IsHaveSmokeEffectGorun", [](Values) { return Value(true); });
  hotfix::Bind("FightPerformance.GetBrokenEffectPath", [](Values) { return Value(std::string("effects/Gorun10M_HandSmoke")); });
  perf->SetBrokenEffect(small, GorunBody::LeftArm);
  // The hooks are cleared before the checks, so later calls get the built-in answers again.
  hotfix::Clear("FightPerformance.IsHaveSmokeEffectGorun");
  hotfix::Clear("FightPerformance.GetBrokenEffectPath");
  EXPECT_EQ(effects, std::vector<std::string>{"effects/Gorun10M_HandSmoke"});
  EXPECT_TRUE(perf->dictBrokenEffect[small].contains(GorunBody::LeftArm));
}

// The monitor panel's three controls.
TEST_F(FightPerformanceLifeTest, TheFightMonitorAddsAStateSimulatesItsEffectAndTogglesItsPanel) {
  std::vector<std::string> notes;
  // Writes each event as its key number, a colon and its integer arguments. An argument that is
  // not an int32 shows as -99, so a wrong type becomes visible in the comparison.
  auto listen = [&](EEventKey key) {
    EventCenter::Instance()->Register(key, EventCenter::EventHandler::Lambda([&notes, key](Values v) {
      std::string line = std::to_string(static_cast<int>(key)) + ":";
      for (const Value& x : v) line += " " + std::to_string(x.Get<int32_t>().value_or(-99));
      notes.push_back(line);
    }));
  };
  listen(EEventKey::CSE_Fight_UpdateHerosInfo);
  listen(EEventKey::CSE_Fight_State_Effect);
  engine::SceneObject* panel = E().CreateObject("monitorPanel");
  auto* monitor = E().CreateObject("monitor")->AddComponent<FightMonitoreEdirotInfo>();
  monitor->testStateID = 77;
  monitor->targetUnitIndex = 3;
  monitor->buffColor = 2;
  monitor->mainPanel = engine::Ref<engine::Transform>(panel->GetTransform());

  monitor->OnSimulationStateEffect();
  // Key 21 carries the target unit 3, the state 77 and the buff colour 2, in that order. Only the
  // effect is simulated: no fight is registered at this point, and none is needed.
  EXPECT_EQ(notes, std::vector<std::string>{"21: 3 77 2"});
  monitor->OnOff();
  EXPECT_FALSE(panel->ActiveSelf());
  monitor->OnOff();
  EXPECT_TRUE(panel->ActiveSelf());

  notes.clear();
  monitor->OnAddState();  // no fight registered: logged, nothing added
  EXPECT_TRUE(ErrorLogged("FightMonitoreEdirotInfo.OnAddState: no fight is registered under id 0"));
  auto core = std::make_shared<FightCore>(1);
  auto unit = std::make_shared<FightUnit>();
  unit->index = 3;
  core->teamPlayer.push_back(unit);
  // The monitor looks its fight up under id 0, the id named in the error above. The core's own
  // constructor argument, 1, plays no part in that lookup.
  FightCoreManager::Instance()->Register(0, core);
  std::vector<std::string> added;
  // Replaces the real AddState and notes its first three arguments: unit 3, state 77 and -1. What
  // the state would do in the fight is left out of the test.
  hotfix::Bind("FightCore.AddState", [&added](Values a) {
    added.push_back(std::to_string(*a[1].Get<int32_t>()) + " " + std::to_string(*a[2].Get<int32_t>()) + " " +
                    std::to_string(*a[3].Get<int32_t>()));
    return Value(1);
  });
  monitor->OnAddState();
  hotfix::Clear("FightCore.AddState");
  EXPECT_EQ(added, std::vector<std::string>{"3 77 -1"});
  // The refresh is delayed: nothing after 45 steps of 0.02 s, which is 0.9 s, and the event after
  // ten more, at 1.1 s. It carries no arguments, hence the bare "12:".
  Step(45, 0.02f);  // 0.9 s
  EXPECT_TRUE(notes.empty());
  Step(10, 0.02f);
  EXPECT_EQ(notes, std::vector<std::string>{"12:"});
  // The core manager is reached through a shared instance, so the entry is taken out again for
  // whoever uses id 0 next.
  FightCoreManager::Instance()->UnRegister(0, core);
}

TEST_F(FightPerformanceLifeTest, TheHeadFallsAndTheGiantDiesWithoutHoldingTheFight) {
  GiantBattleController* giant = Giant(EGorunSize::TS_15M, 1);
  // Breaking the arm first starts smoke number 1, which the head's death then has to stop and
  // forget.
  ASSERT_FALSE(Dies(11));
  ASSERT_TRUE(giant->FSM->AddState(std::make_shared<EntityFSM>(giant, EntityState::Stun)));
  // Holds the model through an engine reference, which reads as null once the object is destroyed;
  // a plain pointer could not tell.
  engine::Ref<engine::SceneObject> model(giant->Object());

  EXPECT_TRUE(Dies(10));
  // The giant leaves the active list at once, but its model stays in delayDestroyGorun so that the
  // fall can still be seen.
  EXPECT_TRUE(perf->gorunControllerList.empty());
  ASSERT_EQ(perf->delayDestroyGorun.size(), 1u);
  EXPECT_EQ(perf->delayDestroyGorun[0].get(), model.get());
  EXPECT_EQ(perf->curDeadGiant.get(), giant);
  // The death clears the stun before Dead is entered, so the two do not stand side by side in the
  // machine.
  EXPECT_FALSE(giant->FSM->ContainsStateID(EntityState::Stun));
  EXPECT_TRUE(giant->FSM->ContainsStateID(EntityState::Dead));
  EXPECT_FALSE(perf->dictBrokenEffect.contains(giant));
  EXPECT_EQ(stopped, std::vector<int32_t>{1});

  perf->isPlayAnimation = true;  // something else holds the queue: the death during the fight does not free it
  // The animation's end event forgets the dying giant. It frees the queue only when the fight is
  // already decided, and no result has been set here.
  giant->HandlerEvent("deadEnd");
  EXPECT_FALSE(perf->curDeadGiant.get());
  EXPECT_TRUE(perf->isPlayAnimation);
  // Five seconds of frames plus two spare ones for rounding, after which the delayed destruction
  // must have taken place.
  Frames(5 / kDt + 2);
  EXPECT_TRUE(model.IsNull());

  // A giant without a machine dies without a performance.
  GiantBattleController* bare = Giant(EGorunSize::TS_10M, 2);
  // Without a machine there is no Dead state to enter, so the call reports false and no giant is
  // recorded as dying.
  bare->FSM = nullptr;
  EXPECT_FALSE(Dies(20));
  EXPECT_FALSE(perf->curDeadGiant.get());
}

// A model without an animator has no death to wait for: the fight's result must not wait on it.
TEST_F(FightPerformanceLifeTest, AGiantWithoutAnAnimatorIsDeadAtOnce) {
  GiantBattleController* giant = Giant(EGorunSize::TS_15M, 1);
  // Destroyed immediately and not at the end of the frame, because the death below runs in the
  // same frame and must already find the animator gone.
  if (auto* animator = giant->Object()->GetComponent<engine::Animator>()) E().DestroyImmediate(animator);
  ASSERT_FALSE(giant->Object()->GetComponent<engine::Animator>());
  EXPECT_FALSE(Dies(10));
  EXPECT_FALSE(perf->curDeadGiant.get());
  EXPECT_TRUE(giant->FSM->ContainsStateID(EntityState::Dead));
  // Sets up a decided fight by hand and then deals the result. False means that the action does
  // not hold the queue, since curDeadGiant was never left set.
  perf->isPlayAnimation = true;
  perf->_FightResult = FightResult::Win;
  auto result = std::make_shared<FPAFightResult>();
  result->fightResult = static_cast<int32_t>(FightResult::Win);
  EXPECT_FALSE(perf->DealAction(result)) << "nothing holds the queue";
}

TEST_F(FightPerformanceLifeTest, TheFallEffectGoesBySizeAndAlwaysReleasesADecidedFight) {
  struct Case {
    EGorunSize size;
    const char* effect;
  };
  // A null effect marks a size that falls without effect or sound. Those rows still have to
  // release the fight, or the result would wait for a giant whose fall makes nothing.
  const Case cases[] = {{EGorunSize::TS_15M, "effects/Gorun_FallDown_01"},
                        {EGorunSize::TS_10M, "effects/Gorun_Attack_02"},
                        {EGorunSize::TS_5M, "effects/Gorun_Attack_01"},
                        {EGorunSize::TS_60M, nullptr},
                        {EGorunSize::TS_HumanSize, nullptr}};
  int32_t group = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.size));
    effects.clear();
    sounds.clear();
    // Every row gets its own group, so the unit indices do not collide: 10 and 11 for the first,
    // 20 and 21 for the second.
    GiantBattleController* giant = Giant(c.size, group++);
    // Recreates the moment after the result: a giant is dying, the fight is decided and the queue
    // is held. Both the giant and the hold must be gone after OnDeadSmoke.
    perf->curDeadGiant = giant;
    perf->_FightResult = FightResult::Win;
    perf->isPlayAnimation = true;
    perf->OnDeadSmoke(giant);
    EXPECT_EQ(effects, c.effect ? std::vector<std::string>{c.effect} : std::vector<std::string>{});
    EXPECT_EQ(sounds.size(), c.effect ? 1u : 0u);
    EXPECT_FALSE(perf->curDeadGiant.get());
    EXPECT_FALSE(perf->isPlayAnimation);
  }
  // The last row had no effect and left the list empty, so this check does cover the call with
  // null.
  perf->OnDeadSmoke(nullptr);
  EXPECT_TRUE(effects.empty());
}

TEST_F(FightPerformanceLifeTest, ARevivedGiantStandsOnItsMarkerAndPatrolsAndDiesAgain) {
  GiantAssets();
  engine::Transform* group = Area({3});
  // Group 2 is placed on marker 3, the only marker in the area. Unit 20, the head, is the one the
  // revival names.
  auto info = Monster(2, 3);
  auto head = Unit(20, 2);
  const FPAActorRevive revive = Revive(20, 55);
  perf->ReviveOneGiant(perf->baseAreaData, revive);

  ASSERT_EQ(perf->gorunControllerList.size(), 1u);
  GiantBattleController* giant = perf->gorunControllerList[0].get();
  ASSERT_TRUE(giant);
  EXPECT_EQ(head->life, 55);
  EXPECT_EQ(head->power, 7);
  EXPECT_EQ(giant->CachedTransform()->Parent(), group);
  EXPECT_EQ(giant->CachedTransform()->LocalPosition(), (engine::Vec3{3, 0, 1}));
  // The model refers to the very data object of the monster entry, not to a copy with equal
  // values.
  EXPECT_EQ(giant->exInfo->followData()->data, info->Monster);
  EXPECT_EQ(giant->exInfo->gorunSize(), EGorunSize::TS_10M);
  // 500 + 2, the card id from the group's data. Model and size both come from that row.
  EXPECT_EQ(giant->cardData->ID, 502);
  // The bundle is noted in the performance's load list under its own name, which is not the
  // ModelPath of the card row.
  EXPECT_EQ(perf->m_loadAssetBundleList, std::vector<std::string>{"actors/giantmodel"});
  EXPECT_EQ(Sent(EEventKey::CSE_Fight_Revive), 1u);
  ASSERT_TRUE(giant->FSM);
  EXPECT_TRUE(giant->FSM->ContainsStateID(EntityState::Patrol));

  // The same group again: the giant still stands, only the unit changes.
  perf->ReviveOneGiant(perf->baseAreaData, Revive(20, 60));
  EXPECT_EQ(head->life, 60);
  EXPECT_EQ(perf->gorunControllerList.size(), 1u);
  EXPECT_EQ(Sent(EEventKey::CSE_Fight_Revive), 1u);

  // Its next death: this model has no animator, so the death is over at once.
  EXPECT_FALSE(Dies(20));
  EXPECT_TRUE(giant->FSM->ContainsStateID(EntityState::Dead));
  EXPECT_FALSE(perf->curDeadGiant.get());
}

TEST_F(FightPerformanceLifeTest, ARevivalThatCannotFindItsPlaceLogsAndMakesNothing) {
  GiantAssets();
  Area({0});
  Unit(20, 2);
  Unit(40, 4);
  struct Case {
    int32_t index;
    int32_t posId;
    const char* error;
  };
  // Each row fails one step later than the one before: 99 has no unit, 40 has a unit but its group
  // 4 has no monster entry, and 20 has both but marker 3 is not in an area that holds only marker
  // 0.
  const Case cases[] = {{99, 3, "revive index is error"},
                        {40, 3, "revive monsterInfo is not find"},
                        {20, 3, "Can't find the monsterPosTrans:monsterPos_3"}};
  Monster(2, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    perf->ReviveOneGiant(perf->baseAreaData, Revive(c.index, 10));
    EXPECT_TRUE(ErrorLogged(c.error));
  }
  // The same walk from the scene side: first the monster group is missing, then the area. The area
  // is looked for before the group, so the last error names FightArea_8 although MonsterGroup_5
  // does not exist either.
  perf->baseAreaData->mMonsterAreaID = 5;
  perf->ReviveOneGiant(perf->baseAreaData, Revive(20, 10));
  EXPECT_TRUE(ErrorLogged("Can't find the monsterGroup:MonsterGroup_5"));
  perf->baseAreaData->mAreaID = 8;
  perf->ReviveOneGiant(perf->baseAreaData, Revive(20, 10));
  EXPECT_TRUE(ErrorLogged("Can't find the fightArea:FightArea_8"));
  // With no area at all the call simply returns, and none of the attempts has left a giant or sent
  // the revive event.
  perf->ReviveOneGiant(nullptr, Revive(20, 10));
  EXPECT_TRUE(perf->gorunControllerList.empty());
  EXPECT_EQ(Sent(EEventKey::CSE_Fight_Revive), 0u);
}

TEST_F(FightPerformanceLifeTest, AHeadFallingAfterTheResultHoldsTheQueueUntilTheDeathEnds) {
  GiantBattleController* giant = Giant(EGorunSize::TS_10M, 1);
  // The arm's power serves as a probe: it changes only when the queue has reached the Power action
  // behind the one being tested.
  auto arm = perf->GetUnitByIndex(11);
  // During the fight the death does not hold: the next action plays in the same frame.
  perf->OnReciveAction(Leave(11));
  perf->OnReciveAction(Power(11, 5));
  Frames(1);
  EXPECT_EQ(arm->power, 5);
  EXPECT_EQ(perf->gorunControllerList.size(), 1u);

  // The death comes before the result, so the giant is already dying when the result is dealt. The
  // result then holds the queue, and power stays at 5 through three frames.
  perf->OnReciveAction(Leave(10));
  perf->OnReciveAction(Result(FightResult::Win));
  perf->OnReciveAction(Power(11, 6));
  Frames(3);
  EXPECT_EQ(perf->curDeadGiant.get(), giant);
  EXPECT_TRUE(perf->isPlayAnimation);
  EXPECT_EQ(arm->power, 5);
  // The end of the death releases the hold at once, yet the waiting action plays only in the next
  // frame.
  giant->HandlerEvent("deadEnd");
  EXPECT_FALSE(perf->isPlayAnimation);
  Frames(1);
  EXPECT_EQ(arm->power, 6);

  // Without a death running the result does not hold.
  perf->OnReciveAction(Result(FightResult::Win));
  perf->OnReciveAction(Power(11, 7));
  Frames(1);
  EXPECT_EQ(arm->power, 7);
}

TEST_F(FightPerformanceLifeTest, ARevivalGoesToTheHeroOrTheGiantByTeam) {
  perf->teamPlayer = {Unit(0)};
  Unit(20, 2);
  // The area has no monsters on purpose: the giant's revival must fail with a known error, which
  // shows which way it was sent.
  perf->baseAreaData = std::make_shared<Dungeon::DAFightArea>();
  for (int32_t index : {0, 20}) {
    auto revive = std::make_shared<FPAActorRevive>(Revive(index, 33));
    perf->OnReciveAction(revive);
  }
  Frames(1);
  EXPECT_EQ(perf->GetUnitByIndex(0)->life, 100);  // a hero's revival changes nothing here
  // Exactly one error for two revivals, so the hero's went down the other path and did not reach
  // the giant lookup.
  EXPECT_EQ(Errors(), std::vector<std::string>{"revive monsterInfo is not find"});
}

TEST_F(FightPerformanceLifeTest, AGiantsStunAndHurtFollowItsStates) {
  GiantBattleController* first = Giant(EGorunSize::TS_10M, 1);
  GiantBattleController* second = Giant(EGorunSize::TS_15M, 2);
  perf->GorunPushPatrolState(first, nullptr);
  ASSERT_TRUE(first->FSM->ContainsStateID(EntityState::Patrol));

  // The stun sits on the arm's unit, yet it is the whole giant that is stunned. Group 2 only gets
  // Blood, which must not stun it.
  Mirror(11, 1, FightStateFlag::Stun);
  Mirror(11, 2, FightStateFlag::Hurted);
  Mirror(20, 3, FightStateFlag::Blood);
  perf->ReCaculateActorBehaviour(11);
  // Patrol and Stun exclude each other here: the stun takes the patrol away, and the patrol
  // returns once the stun is gone.
  EXPECT_FALSE(first->FSM->ContainsStateID(EntityState::Patrol));
  EXPECT_TRUE(first->FSM->ContainsStateID(EntityState::Stun));
  EXPECT_EQ(effects, std::vector<std::string>{"effects/Gorun_HitSmoke_01"});
  perf->ReCaculateActorBehaviour(20);  // one smoke serves the whole fight
  EXPECT_EQ(effects.size(), 1u);
  EXPECT_FALSE(second->FSM->ContainsStateID(EntityState::Stun));

  // Removing the states changes nothing on the model by itself; the second recalculation reads the
  // states that are left and undoes the stun.
  FightStateManagerClient::Instance()->RemoveState(1);
  FightStateManagerClient::Instance()->RemoveState(2);
  perf->ReCaculateActorBehaviour(11);
  EXPECT_FALSE(first->FSM->ContainsStateID(EntityState::Stun));
  EXPECT_TRUE(first->FSM->ContainsStateID(EntityState::Patrol));
  EXPECT_EQ(stopped, std::vector<int32_t>{1});
  // -1 means that no smoke is playing. While an id is stored there, another unit's recalculation
  // starts no second one.
  EXPECT_EQ(perf->playedEffecId, -1);
}

TEST_F(FightPerformanceLifeTest, SysnDataDestroysGiantsTheEngineLostAndRebuildsLivingGroups) {
  GiantAssets();
  engine::Transform* group = Area({0});
  // The three models cover the three outcomes: group 1 is listed with its head dead, group 3 is
  // missing from the engine's groups, and group 5 is alive and stays.
  engine::Ref<GiantBattleController> dead(Giant(EGorunSize::TS_10M, 1));
  engine::Ref<GiantBattleController> lost(Giant(EGorunSize::TS_10M, 3));
  engine::Ref<GiantBattleController> kept(Giant(EGorunSize::TS_15M, 5));
  auto missing = Data(2);
  // A smoke mark with id 9, set by hand, to see that it is stopped and erased together with its
  // giant.
  perf->dictBrokenEffect[lost.get()][GorunBody::LeftArm] = 9;
  const std::map<int32_t, std::shared_ptr<GorunData>> groups{
      {1, dead->exInfo->followData()->data}, {2, missing}, {4, Data(4)}, {5, kept->exInfo->followData()->data}};
  // The fourth argument lists the dead units. Heads 10 and 40 are in it, so group 1 is destroyed
  // and group 4 is not built, while group 2, alive but without a model, is made new.
  perf->SysnData({}, {}, groups, {10, 40}, 2);
  // The models are checked a frame later, since destruction need not be complete when the call
  // returns.
  Frames(1);
  EXPECT_TRUE(dead.IsNull());
  EXPECT_TRUE(lost.IsNull());
  EXPECT_TRUE(perf->dictBrokenEffect.empty());  // a destroyed giant's marks go with it
  EXPECT_EQ(stopped, std::vector<int32_t>{9});
  ASSERT_EQ(perf->gorunControllerList.size(), 2u);
  // The surviving giant is the same object and keeps its place; the rebuilt one is appended after
  // it.
  EXPECT_EQ(perf->gorunControllerList[0].get(), kept.get());
  GiantBattleController* rebuilt = perf->gorunControllerList[1].get();
  ASSERT_TRUE(rebuilt);
  EXPECT_EQ(rebuilt->exInfo->followData()->data, missing);
  EXPECT_EQ(rebuilt->CachedTransform()->Parent(), group);
  ASSERT_TRUE(rebuilt->FSM);
  EXPECT_TRUE(rebuilt->FSM->ContainsStateID(EntityState::Patrol));

  // Without the area's monster group nothing is made.
  perf->gorunControllerList.clear();
  perf->baseAreaData->mMonsterAreaID = 9;
  perf->SysnData({}, {}, {{2, missing}}, {}, 3);
  EXPECT_TRUE(perf->gorunControllerList.empty());
  EXPECT_TRUE(ErrorLogged("CreateNewGiant Can't find the monsterGroup:MonsterGroup_9"));
}

TEST_F(FightPerformanceLifeTest, ReFormationRefusesSlotsOutsideTheTeam) {
  perf->teamPlayer = {Unit(0), Unit(1), Unit(2)};
  const auto before = perf->teamPlayer;
  // For a team of three the valid slots are 0 to 2. The pairs cover equal slots, then -1 and 3 on
  // either side, and each must leave the order untouched without sending the event.
  const std::pair<int32_t, int32_t> refused[] = {{1, 1}, {-1, 0}, {0, -1}, {3, 0}, {0, 3}};
  for (auto [from, to] : refused) {
    SCOPED_TRACE(std::to_string(from) + "," + std::to_string(to));
    EXPECT_FALSE(perf->ImplementHeroReFormation(from, to));
    EXPECT_EQ(perf->teamPlayer, before);
  }
  EXPECT_EQ(Sent(EEventKey::CSE_Fight_InitHerosInfo), 0u);
  EXPECT_TRUE(perf->ImplementHeroReFormation(0, 2));
  EXPECT_EQ(perf->teamPlayer[0], before[2]);
  EXPECT_EQ(perf->teamPlayer[2], before[0]);
  EXPECT_EQ(Sent(EEventKey::CSE_Fight_InitHerosInfo), 1u);
}

// Two heroes with two models each, a high one and a low one. The swap changes their team slots but
// not the model lists, so a death that looked models up by slot would remove the wrong hero.
TEST_F(FightPerformanceLifeTest, AHeroDeadAfterASwapTakesOnlyItsOwnModels) {
  perf->fightHeroes = &perf->m_lowHeroes;
  std::vector<engine::Ref<engine::SceneObject>> card, flying;
  for (int32_t i = 0; i < 2; ++i) {
    auto unit = Unit(i);
    auto* high = Model("card" + std::to_string(i))->AddComponent<HeroBattleController>();
    auto* low = Model("fly" + std::to_string(i))->AddComponent<HeroBattleController>();
    card.emplace_back(high->Object());
    flying.emplace_back(low->Object());
    // heroesModel and modleData are parallel: the same slot holds a model and the unit it shows. A
    // death must clear both entries and leave the other slots in place.
    perf->heroesModel.push_back(card.back());
    perf->modleData.push_back(unit);
    perf->teamPlayer.push_back(unit);
    perf->m_highHeroes[i] = high;
    perf->m_lowHeroes[i] = low;
  }
  ASSERT_TRUE(perf->ImplementHeroReFormation(0, 1));
  // After the swap teamPlayer[1] is hero 0, so its position now differs from its index and from
  // its slot in modleData.
  perf->teamPlayer[1]->PosIndex = 1;  // the engine moves hero 0 to slot 1
  perf->teamPlayer[0]->PosIndex = 0;

  EXPECT_FALSE(Dies(0));
  Frames(1);
  // Slot 0 is emptied, not erased: hero 1's entries stay at index 1, and both models of hero 0 are
  // gone from the scene and from the maps.
  EXPECT_TRUE(perf->heroesModel[0].IsNull());
  EXPECT_EQ(perf->modleData[0], nullptr);
  EXPECT_TRUE(card[0].IsNull());
  EXPECT_TRUE(flying[0].IsNull());
  EXPECT_EQ(perf->heroesModel[1].get(), card[1].get());
  EXPECT_TRUE(perf->modleData[1]);
  EXPECT_FALSE(flying[1].IsNull());
  EXPECT_FALSE(perf->m_lowHeroes.contains(0));
  EXPECT_FALSE(perf->m_highHeroes.contains(0));
  EXPECT_TRUE(perf->m_lowHeroes.contains(1));

  // A shown slot beyond the model list is logged, never read.
  perf->heroesModel.resize(1);
  EXPECT_FALSE(Dies(1));
  EXPECT_EQ(perf->modleData[1], nullptr);
  EXPECT_TRUE(ErrorContains("hero slot 1 has no model entry"));
  EXPECT_FALSE(Dies(7));  // no such unit
}

TEST_F(FightPerformanceLifeTest, HideAndShowMoveEveryCharacterBetweenLayers) {
  // fightHeroes points at the set of models in use, here the low ones, which is where the hero is
  // put.
  perf->fightHeroes = &perf->m_lowHeroes;
  auto* hero = Model("fly")->AddComponent<HeroBattleController>();
  perf->m_lowHeroes[0] = hero;
  GiantBattleController* giant = Giant(EGorunSize::TS_10M, 1);
  perf->HideAllCharacter();
  EXPECT_EQ(hero->Object()->Layer(), CommonGlobal::UnitySetting::Layer_StealthCharacter);
  // Looks at the first bone and not at the root, so the layer change has to reach the children of
  // the model as well.
  EXPECT_EQ(giant->Object()->GetTransform()->Child(0)->Object()->Layer(), CommonGlobal::UnitySetting::Layer_StealthCharacter);
  perf->ShowAllCharacter();
  EXPECT_EQ(hero->Object()->Layer(), CommonGlobal::UnitySetting::Layer_Character);
  EXPECT_EQ(giant->Object()->Layer(), CommonGlobal::UnitySetting::Layer_Character);
}

TEST_F(FightPerformanceLifeTest, ScriptsReachTheDeathsAndRevivals) {
  GiantBattleController* giant = Giant(EGorunSize::TS_15M, 1);
  perf->teamPlayer = {Unit(0), Unit(1)};
  engine::lua::Env env;
  // Expose must run before the script, as it makes the engine's types known to Lua; the global
  // then hands over this very performance.
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("perf"), perf);
  // The script passes 1 for the part, which arrives as LeftArm in the check at the end. With two
  // heroes the swap 0,1 is valid while 0,2 lies outside the team, hence true and false.
  auto got = env.DoString<Value>(R"(
      local giant = perf:GetTargetGiant(11)
      perf:SetBrokenEffect(giant, 1)
      return perf:ImplementHeroReFormation(0, 1), perf:ImplementHeroReFormation(0, 2), giant ~= nil
  )", "life");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], Value(true));
  EXPECT_EQ(got[1], Value(false));
  EXPECT_EQ(got[2], Value(true));
  EXPECT_TRUE(perf->dictBrokenEffect[giant].contains(GorunBody::LeftArm));
}

}  // namespace
}  // namespace yarv::testing
