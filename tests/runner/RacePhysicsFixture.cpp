/*
 * Builds the race scene in code: one long ground box, stub scripts, attribute rows and runners put
 * together component by component. SetUp also hooks a recorder onto each listed bus key; the
 * recorders append to two parallel lists, which Count and ArgsOf search. Time moves through Steps,
 * which MakeRunner also calls once, so making a runner advances the whole scene by a frame.
 * TearDown takes the recorders and the borrowed generator out before the base fixture is torn
 * down.
 */
#include "tests/runner/RacePhysicsFixture.h"

#include <algorithm>

#include "core/HotFix.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "runner/ParkourAI.h"

namespace yarv::testing {

namespace {

constexpr const char* kRunnerController = R"({
  "parameters": [
    {"name": "isBorn", "type": "int"}, {"name": "ismove", "type": "int"}, {"name": "isStrike", "type": "int"},
    {"name": "parkourFallL", "type": "int"}, {"name": "parkourFallR", "type": "int"},
    {"name": "parkourFallM", "type": "int"}, {"name": "chainGun", "type": "int"}, {"name": "runshoot", "type": "int"},
    {"name": "isjump", "type": "int"}, {"name": "isjumpdown", "type": "int"}, {"name": "shoot", "type": "int"},
    {"name": "attack", "type": "int"}, {"name": "parkourJumpL", "type": "trigger"},
    {"name": "parkourJump", "type": "trigger"}, {"name": "parkourJumpR", "type": "trigger"}],
  "layers": [{"name": "Base", "default": "run", "states": [
    {"name": "run", "length": 1, "wrap": "loop"}, {"name": "nidingzuozhan", "length": 1},
    {"name": "vertigo", "length": 1}]}]})";

// A key that is not listed here is not recorded: Count gives 0 and ArgsOf an empty list for it,
// even if it was sent.
constexpr EEventKey kRaceKeys[] = {
    EEventKey::ChangeActor,
    EEventKey::AIParkourArriveEnd,
    EEventKey::AIParkourUseProp,
    EEventKey::AIParkourGetProp,
    EEventKey::AIParkourEnemyEnter,
    EEventKey::AIParkourUsePropSuccess,
    EEventKey::AIParkourPropWarning,
    EEventKey::AIParkourUsePropForOther,
    EEventKey::AIParkourShowFlashBoom,
    EEventKey::AIParkourDrop,
    EEventKey::AIParkourShowBegin,
    EEventKey::NotifyActorAction,
    EEventKey::CSE_EVENT_TEST,
    EEventKey::CSE_MovieEnd,
};

}  // namespace

std::vector<std::pair<std::string, std::string>> RacePhysicsTest::ExtraScripts() const {
  auto scripts = RaceTest::ExtraScripts();
  // The script hands its answer back in the FillRandomItem field, not as a return value, and
  // leaves the rank it was given in the global rankSeen.
  scripts.emplace_back(
      "luasettings_AiParkourRandomItem",
      "local t = { FillRandomItem = 0 }\n"
      "function t.RandomItem(rank) _G.rankSeen = rank; t.FillRandomItem = (rank == 1) and 102 or 105 end\n"
      "return t");
  return scripts;
}

void RacePhysicsTest::SetUp() {
  RaceTest::SetUp();
  // Attributes at level 0: run speed 30, jump factor 2, speed-up +10 for 5 s, shield 4 s,
  // blindness 3 s, bullet speed 60, slow by 12 for 2 s.
  for (auto [type, value] : std::initializer_list<std::pair<int, const char*>>{
           {1, "30"}, {2, "2"}, {3, "10"}, {4, "5"}, {5, "4"}, {6, "3"}, {8, "60"}, {10, "12"}, {11, "2"}})
    AttrRow(type, 0, std::to_string(type) + "," + value);
  // The league data gets a bare pointer to a member of this fixture, so TearDown has to reset it
  // before the fixture goes.
  League()->Generator = &rng;
  std::string error;
  controller = engine::AnimatorController::FromJson("runner", kRunnerController, error);
  ASSERT_TRUE(controller) << error;
  auto* ground = E().CreateObject("ground");
  // A box 1 high centred at y -0.5 has its top at y 0. Along x it reaches from -4500 to 500,
  // across z from -20 to 20.
  ground->GetTransform()->SetPosition({-2000, -0.5f, 0});
  auto* box = ground->AddComponent<engine::Collider>();
  box->shape = engine::Collider::Shape::Box;
  box->size = {5000, 1, 40};
  for (EEventKey key : kRaceKeys) {
    // The arguments are copied into a vector of their own so that they can be read after the call
    // has ended. The same handler is kept in m_recorders because UnRegister is given the handler
    // that was registered.
    auto h = EventCenter::EventHandler::Lambda([this, key](Values v) {
      keys.push_back(key);
      m_heard.emplace_back(key, std::vector<Value>(v.begin(), v.end()));
    });
    EventCenter::Instance()->Register(key, h);
    m_recorders.emplace_back(key, h);
  }
}

void RacePhysicsTest::TearDown() {
  hotfix::ClearAll();
  if (EventCenter::Inited())
    for (auto& [key, h] : m_recorders) EventCenter::Instance()->UnRegister(key, h);
  if (ClientParkour2DData::Inited()) League()->Generator = nullptr;
  RaceTest::TearDown();
}

ParkerObject* RacePhysicsTest::MakeRunner(bool ai, float x, float z, float speed) {
  auto* obj = E().CreateObject(ai ? "AIRunner" : "PlayerRunner");
  obj->GetTransform()->SetPosition({x, 0, z});
  obj->AddComponent<engine::Rigidbody>();
  auto* box = obj->AddComponent<engine::Collider>();
  box->shape = engine::Collider::Shape::Box;
  box->size = {1, 2, 1};
  // With a height of 2, a centre at y 1 puts the underside of the box at the object's origin, so a
  // runner at y 0 stands on the ground's top.
  box->center = {0, 1, 0};
  obj->AddComponent<engine::Animator>()->SetController(controller);
  if (ai) obj->AddComponent<ParkourAI_1>();
  auto* runner = obj->AddComponent<ParkerObject>();
  Steps(1);  // first activation
  runner->ExitReadyState();
  runner->ChangeSpeed(speed);
  return runner;
}

std::shared_ptr<TriggerObject> RacePhysicsTest::MakeTrigger(TriggerObject::TriggerType type, engine::Vec3 at,
                                                            int32_t whoSet, engine::Vec3 size) {
  auto t = TriggerObject::Create();
  t->mInitData.mTriggerType = type;
  t->mInitData.mPosX = at.x;
  t->mInitData.mPosY = at.y;
  t->mInitData.mPosZ = at.z;
  t->mInitData.whoSet = whoSet;
  t->mInitData.mSize = size;
  t->Init(nullptr, nullptr, nullptr);
  return t;
}

void RacePhysicsTest::Steps(int n) {
  for (int i = 0; i < n; ++i) Tick(kStep);
}

std::vector<std::vector<Value>> RacePhysicsTest::ArgsOf(EEventKey key) const {
  std::vector<std::vector<Value>> out;
  for (const auto& [k, v] : m_heard)
    if (k == key) out.push_back(v);
  return out;
}

int RacePhysicsTest::Count(EEventKey key) const { return static_cast<int>(std::count(keys.begin(), keys.end(), key)); }

// Compares identity. A value that holds no runner reference gives false.
bool RacePhysicsTest::IsRunner(const Value& v, const ParkerObject* runner) {
  auto r = v.Get<engine::Ref<ParkerObject>>();
  return r && r->get() == runner;
}

}  // namespace yarv::testing
