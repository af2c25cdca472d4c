// Colliders in their world: the character controller's sweep, trigger enters and exits on the
// fixed step, ray casts by mask and trigger rule, and the colliders' template fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

// Records "receiver+other" for enters and "receiver-other" for exits.
class TriggerProbe : public Component, public TriggerListener {
 public:
  // Probes on different objects write to one shared vector, so the entries give the order across
  // receivers as well as for each one. The probe only borrows the vector.
  explicit TriggerProbe(std::vector<std::string>* calls) : m_calls(calls) {}
  void OnTriggerEnter(Collider* other) override { m_calls->push_back(Object()->Name() + "+" + other->Object()->Name()); }
  void OnTriggerExit(Collider* other) override { m_calls->push_back(Object()->Name() + "-" + other->Object()->Name()); }

 private:
  std::vector<std::string>* m_calls;
};

// Each test gets a fresh engine and an empty record. The static Physics queries take no engine
// argument, yet the tests expect them to see the colliders made in this one.
class PhysicsTest : public ::testing::Test {
 protected:
  // The shape is left at the collider's default, which the expected values take to be a box. The
  // size is the full extent: size 1 at z 3 puts the near face at z 2.5. No Rigidbody is added, so
  // the box stays where a test puts it.
  Collider* Box(Vec3 at, Vec3 size, int layer = 0) {
    SceneObject* o = e.CreateObject("box");
    o->SetLayer(layer);
    o->GetTransform()->SetPosition(at);
    auto* c = o->AddComponent<Collider>();
    c->size = size;
    return c;
  }
  // Position and normal stay at their defaults. The tests count on that meaning a floor through y
  // = 0 that faces up.
  Collider* Ground() {
    auto* c = e.CreateObject("ground")->AddComponent<Collider>();
    c->shape = Collider::Shape::Plane;
    return c;
  }
  // A controller 2 tall, radius 0.5, standing on y = 0 at x.
  CharacterController* Controller(float x = 0) {
    SceneObject* o = e.CreateObject("hero");
    o->GetTransform()->SetPosition({x, 1, 0});
    auto* c = o->AddComponent<CharacterController>();
    // Half a unit lies between the two steps of the sweep table, 0.4 and 0.8 high, so one is
    // climbed and the other blocks. Height and radius keep their defaults, on which the expected
    // end positions depend.
    c->stepOffset = 0.5f;
    return c;
  }
  static Vec3 At(const Component* c) { return c->GetTransform()->Position(); }
  // Hands over the record and leaves it empty, so each expectation sees only the events since the
  // previous Take. Without that, old entries would show up in later comparisons.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  Engine e;
  std::vector<std::string> calls;
};

// Compares axis by axis with an absolute tolerance, because a sweep need not end at the exact
// contact position.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(PhysicsTest, ControllerSweepsItsCapsule) {
  struct Case {
    const char* name;
    float startY;                   // of the 2-unit controller's centre; 1 stands on the ground
    Vec3 obstacleAt, obstacleSize;  // a box, with a ground plane at y = 0 under everything
    Vec3 motion;
    CollisionFlags flags;
    Vec3 end;
  };
  // The ends follow from the faces. The wall at x 3 is 1 wide, so its near face is at 2.5, and a
  // radius of 0.5 stops the centre at 2. The ceiling's underside is at 2.5, so a centre 1 below
  // the top of the head ends at 1.5. The low step's top at 0.4 lifts the centre to 1.4. The high
  // one rises 0.8, more than the step offset, and its face at x 2 holds the centre at 1.5.
  const Case cases[] = {
      {"falls onto the ground", 3, {50, 0, 0}, {1, 1, 1}, {0, -3, 0}, CollisionFlags::Below, {0, 1, 0}},
      {"runs into a wall", 1, {3, 2, 0}, {1, 4, 4}, {5, 0, 0}, CollisionFlags::Sides, {2, 1, 0}},
      {"slides along the wall", 1, {3, 2, 0}, {1, 4, 20}, {5, 0, 4}, CollisionFlags::Sides, {2, 1, 4}},
      {"jumps under a low ceiling", 1, {0, 3, 0}, {4, 1, 4}, {0, 2, 0}, CollisionFlags::Above, {0, 1.5f, 0}},
      {"climbs a low step", 1, {3, 0.2f, 0}, {2, 0.4f, 4}, {2.5f, 0, 0}, CollisionFlags::Below, {2.5f, 1.4f, 0}},
      {"stops at a high step", 1, {3, 0.4f, 0}, {2, 0.8f, 4}, {2.5f, 0, 0}, CollisionFlags::Sides, {1.5f, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collider* ground = Ground();
    Collider* box = Box(c.obstacleAt, c.obstacleSize);
    auto* hero = Controller();
    // Replaces the standing position set by Controller, since the falling case starts 2 units
    // above the ground.
    hero->GetTransform()->SetPosition({0, c.startY, 0});
    EXPECT_EQ(hero->Move(c.motion), c.flags);
    // Move returns the flags and also keeps them, and isGrounded has to agree with the kept ones:
    // only the two cases that end in Below count as grounded.
    EXPECT_EQ(hero->LastFlags(), c.flags);
    ExpectNear(At(hero), c.end);
    EXPECT_EQ(hero->isGrounded(), c.flags == CollisionFlags::Below);
    // The colliders have to go before the next case, or its sweep would meet this one's obstacle
    // and controller. The casts give the braced list a single element type, which the loop needs
    // because the three pointers differ.
    for (Component* made : {static_cast<Component*>(ground), static_cast<Component*>(box), static_cast<Component*>(hero)})
      e.DestroyImmediate(made->Object());
  }
}

TEST_F(PhysicsTest, ControllerStaysOnTheGroundAndIgnoresTriggersAndItself) {
  Ground();
  auto* hero = Controller();
  // The small downward part presses the controller onto the plane in each move, which is what
  // makes it report Below. The plane cancels it, so after five moves x is 5 * 0.5 = 2.5 and y is
  // still 1.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(hero->Move({0.5f, -0.1f, 0}), CollisionFlags::Below);
  ExpectNear(At(hero), {2.5f, 1, 0});

  Box({4, 1, 0}, {1, 2, 2})->isTrigger = true;
  // The trigger spans x 3.5 to 4.5 and the controller passes from 2.5 to 5.5, right through it.
  // The motion has no downward part, so the flags stay None even though the controller stands on
  // the plane.
  EXPECT_EQ(hero->Move({3, 0, 0}), CollisionFlags::None);  // through the trigger
  ExpectNear(At(hero), {5.5f, 1, 0});
  EXPECT_EQ(hero->collisionMask, Physics::kAllLayers);

  // Another controller is a solid capsule.
  auto* other = Controller(8);
  // Two radii of 0.5 keep the centres 1 apart: the other stands at x 8, so this one stops at 7
  // instead of 10.5.
  EXPECT_EQ(hero->Move({5, 0, 0}), CollisionFlags::Sides);
  ExpectNear(At(hero), {7, 1, 0});
  (void)other;
}

TEST_F(PhysicsTest, NonFiniteMovesAndRaysDoNothingAndLogOnce) {
  Ground();
  auto* hero = Controller();
  // A real landing comes first, so that there is a grounded state for the refused moves to leave
  // untouched.
  ASSERT_EQ(hero->Move({0, -1, 0}), CollisionFlags::Below);
  // The baseline for the log check further down: two bad moves and two bad rays follow, and
  // together they may add only one error.
  const size_t errors = e.Log().Count(LogLevel::Error);
  EXPECT_EQ(hero->Move({NAN, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(hero->Move({0, INFINITY, 0}), CollisionFlags::None);
  // A bad origin and a bad direction are both tried. The refusal looks like a miss to the caller:
  // no value from Raycast, an empty list from RaycastAll.
  EXPECT_FALSE(Physics::Raycast({0, NAN, 0}, {0, -1, 0}, 10).has_value());
  EXPECT_TRUE(Physics::RaycastAll({0, 5, 0}, {NAN, -1, 0}, 10).empty());
  ExpectNear(At(hero), {0, 1, 0});
  EXPECT_TRUE(hero->isGrounded()) << "the last real move stays";
  EXPECT_EQ(e.Log().Count(LogLevel::Error), errors + 1);
  // Infinity is refused as a motion but accepted as a ray length, so callers may use it to mean no
  // limit.
  EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, INFINITY).has_value()) << "an endless ray is fine";
}

TEST_F(PhysicsTest, TriggerReportsEnterAndExitWithTheOtherObject) {
  SceneObject* volume = e.CreateObject("volume");
  auto* sphere = volume->AddComponent<Collider>();
  sphere->shape = Collider::Shape::Sphere;
  sphere->radius = 1;
  sphere->isTrigger = true;
  volume->AddComponent<TriggerProbe>(&calls);

  SceneObject* crate = e.CreateObject("crate");
  crate->GetTransform()->SetPosition({5, 0, 0});
  crate->AddComponent<Collider>();
  auto* body = crate->AddComponent<Rigidbody>();
  // The crate is moved through its transform only. Being kinematic and free of gravity, it stays
  // where the test puts it between steps.
  body->isKinematic = true;
  body->useGravity = false;
  crate->AddComponent<TriggerProbe>(&calls);
  auto* hero = Controller(-5);
  hero->Object()->AddComponent<TriggerProbe>(&calls);

  // Crate and controller stand 5 units to either side of a sphere of radius 1, so the first step
  // finds no overlap.
  e.Step(0.02f);
  EXPECT_TRUE(Take().empty());
  crate->GetTransform()->SetPosition({1, 0, 0});
  e.Step(0.02f);
  // At x 1 the crate reaches in to 0.5, inside the radius of 1. Each side hears about the other,
  // the older object, volume, first.
  EXPECT_EQ(Take(), (std::vector<std::string>{"volume+crate", "crate+volume"}));
  e.Step(0.02f);
  EXPECT_TRUE(Take().empty()) << "staying inside reports nothing";

  // The controller ends at x -0.5 with its right side at 0. That is inside the sphere but short of
  // the crate, which begins at 0.5, so the move is not blocked.
  hero->Move({4.5f, 0, 0});
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"volume+hero", "hero+volume"}));
  crate->GetTransform()->SetPosition({5, 0, 0});
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"volume-crate", "crate-volume"}));
  // The crate's contact has closed and the controller's is still open, so one remains.
  EXPECT_EQ(e.Physics3D().ContactCount(), 1u);

  // Disabled: the contact is gone at once, and nothing more comes either way.
  sphere->SetEnabled(false);
  e.Step(0.02f);
  // With the trigger off, the controller leaves the sphere and the crate comes back into it.
  // Neither change may be reported, now or as a late exit once the trigger is on again.
  hero->Move({-6, 0, 0});
  crate->GetTransform()->SetPosition({0, 0, 0});
  e.Step(0.02f);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(e.Physics3D().ContactCount(), 0u);

  // No fixed step, no event: a frame shorter than the step waits for the next one.
  sphere->SetEnabled(true);
  // Two frames of 0.01 add up to one fixed step of 0.02. The overlap with the crate exists from
  // the first frame but is reported only when the step runs. The controller now stands at x -6.5,
  // so the crate alone enters.
  e.Step(0.01f);
  EXPECT_TRUE(Take().empty());
  e.Step(0.01f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"volume+crate", "crate+volume"}));
}

TEST_F(PhysicsTest, TriggerCallbacksMayTakeTheOtherColliderOutOfPlay) {
  SceneObject* early = e.CreateObject("early");  // a solid made before the trigger
  early->AddComponent<Collider>();
  early->AddComponent<TriggerProbe>(&calls);
  SceneObject* gate = e.CreateObject("gate");
  gate->AddComponent<Collider>()->isTrigger = true;
  gate->AddComponent<TriggerProbe>(&calls);
  // The first listener turns the gate's own collider off, as a one-shot volume does.
  struct OneShot : Component, TriggerListener {
    // Disables the collider whose event is being delivered, so the world has to cope with losing a
    // trigger while it is still working through that trigger's pairs.
    void OnTriggerEnter(Collider*) override { Object()->GetComponent<Collider>()->SetEnabled(false); }
  };
  SceneObject* a = e.CreateObject("a");
  a->AddComponent<Collider>();
  a->AddComponent<TriggerProbe>(&calls);
  // Added after the gate's probe, so the probe still records its enter before the collider goes
  // off. The early object also gets its call first, because it is older than the gate.
  gate->AddComponent<OneShot>();
  SceneObject* b = e.CreateObject("b");
  b->AddComponent<Collider>();
  b->AddComponent<TriggerProbe>(&calls);
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"early+gate", "gate+early"})) << "the rest of the step is skipped";
  // Once the gate is disabled, moving one of the skipped objects away must not bring an exit for
  // an enter that was never reported.
  a->GetTransform()->SetPosition({9, 0, 0});
  e.Step(0.02f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, RaysUseTheDefaultMaskAndTheTriggerRule) {
  Box({0, 0, 5}, {1, 1, 1}, Physics::kIgnoreRaycastLayer);
  Collider* far = Box({0, 0, 10}, {1, 1, 1}, 9);
  Collider* trigger = Box({0, 0, 3}, {1, 1, 1});
  trigger->isTrigger = true;
  auto* capsule = e.CreateObject("capsule")->AddComponent<Collider>();
  capsule->shape = Collider::Shape::Capsule;
  capsule->radius = 0.5f;
  capsule->height = 3;
  capsule->GetTransform()->SetPosition({0, 0, 7});

  // Together these two lines pin the default ray cast mask down: it is the mask of all layers with
  // the bit of layer 2 taken out, and nothing else.
  EXPECT_EQ(Physics::kDefaultRaycastLayers & (1 << 2), 0);
  EXPECT_EQ(Physics::kDefaultRaycastLayers | (1 << 2), Physics::kAllLayers);
  // The ray runs along z and the hits come back nearest first: the trigger's face at 3 - 0.5 =
  // 2.5, the capsule's side at 7 - 0.5 = 6.5, then the far box. The box at z 5 is on the ignored
  // layer and is left out.
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20, Physics::kDefaultRaycastLayers);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider.get(), trigger);
  EXPECT_FLOAT_EQ(hits[0].distance, 2.5f);
  EXPECT_EQ(hits[1].collider.get(), capsule);
  EXPECT_FLOAT_EQ(hits[1].distance, 6.5f);
  EXPECT_EQ(hits[2].collider.get(), far);
  // Called without a mask, the query looks at the ignored layer too and finds the fourth box. The
  // default mask applies only when it is passed.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20).size(), 4u);

  // The switch belongs to the world and covers overlap queries as well as rays. With triggers left
  // out, the nearest hit moves on from the trigger to the capsule.
  e.Physics3D().queriesHitTriggers = false;
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, Physics::kDefaultRaycastLayers)->collider.get(), capsule);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 0.1f).empty());
  // The capsule's cap: a ray down onto its top.
  const auto top = Physics::Raycast({0, 5, 7}, {0, -1, 0}, 10);
  ASSERT_TRUE(top.has_value());
  // A height of 3 includes the caps, so the top is at y 1.5 and the ray from y 5 travels 3.5.
  EXPECT_FLOAT_EQ(top->distance, 3.5f);
  ExpectNear(top->normal, {0, 1, 0});

  // Destroyed colliders leave the world at once.
  const size_t before = e.Physics3D().Colliders().size();
  // No step runs between the destruction and the queries, so the world's list has to shrink during
  // the call itself. The next ray then reaches the box behind.
  e.DestroyImmediate(capsule->Object());
  EXPECT_EQ(e.Physics3D().Colliders().size(), before - 1);
  EXPECT_EQ(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 20, Physics::kDefaultRaycastLayers)->collider.get(), far);
}

TEST_F(PhysicsTest, TemplatesCarryTheFieldsAndRefuseBadData) {
  std::string error;
  auto t = ObjectTemplate::FromJson("Hero", R"({"components": [
      {"type": "Collider", "fields": {"shape": "Capsule", "center": [0, 1, 0], "radius": 0.4, "height": 1.8,
                                      "isTrigger": true}},
      {"type": "CharacterController", "fields": {"radius": 0.3, "height": 1.5, "stepOffset": 0.8}},
      {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}}]})",
                                    error);
  ASSERT_TRUE(t) << error;
  SceneObject* hero = Instantiate(*t);
  // A character controller is found as a Collider too, so this object has two of them. The index
  // picks the first one listed in the template.
  auto* capsule = hero->GetComponents<Collider>()[0];
  EXPECT_EQ(capsule->shape, Collider::Shape::Capsule);
  EXPECT_EQ(capsule->center, (Vec3{0, 1, 0}));
  EXPECT_FLOAT_EQ(capsule->height, 1.8f);
  EXPECT_TRUE(capsule->isTrigger);
  auto* controller = hero->GetComponent<CharacterController>();
  EXPECT_FLOAT_EQ(controller->radius, 0.3f);
  EXPECT_FLOAT_EQ(controller->stepOffset, 0.8f);
  EXPECT_FALSE(hero->GetComponent<Rigidbody>()->useGravity);
  const size_t colliders = e.Physics3D().Colliders().size();
  SceneObject* twin = e.Instantiate(*hero);
  // The growth by two counts the plain collider and the character controller. The copy has to
  // register both without going through the template again.
  EXPECT_EQ(e.Physics3D().Colliders().size(), colliders + 2) << "copies join the world";
  EXPECT_FLOAT_EQ(twin->GetComponent<CharacterController>()->stepOffset, 0.8f);

  // One bad value each: negative sizes, numbers beyond the range of a float (1e300, and 1e39
  // against a maximum of about 3.4e38), an unknown shape name, and a plane normal with no
  // direction.
  const char* bad[] = {
      R"({"type": "Collider", "fields": {"radius": -1}})",
      R"({"type": "Collider", "fields": {"size": [1, 1e300, 1]}})",
      R"({"type": "Collider", "fields": {"shape": "Cone"}})",
      R"({"type": "Collider", "fields": {"shape": "Plane", "normal": [0, 0, 0]}})",
      R"({"type": "CharacterController", "fields": {"height": 1e39}})",
      R"({"type": "CharacterController", "fields": {"stepOffset": -0.1}})",
  };
  for (const char* component : bad) {
    SCOPED_TRACE(component);
    auto b = ObjectTemplate::FromJson("Broken", std::string(R"({"components": [)") + component + "]}", error);
    // The template itself parses. The bad value is refused only on instantiation, so the error
    // shows up in the log and not in the error string.
    ASSERT_TRUE(b) << error;
    const size_t errors = e.Log().Count(LogLevel::Error);
    SceneObject* o = Instantiate(*b);
    ASSERT_EQ(e.Log().Count(LogLevel::Error), errors + 1);
    // The message has to name the template, so that a reader of the log can find the data at
    // fault.
    EXPECT_NE(e.Log().Entries().back().text.find("Broken"), std::string::npos);
    // A refused field costs neither the object nor the component: it is still made and keeps its
    // defaults. The lookup by Collider serves the controller cases as well.
    auto* c = o->GetComponent<Collider>();
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->radius, 0.5f);  // the defaults
    EXPECT_FLOAT_EQ(c->height, 2.0f);
    EXPECT_EQ(c->size, (Vec3{1, 1, 1}));
  }
}

TEST_F(PhysicsTest, CapsuleCastAllReturnsEveryHitInTheMaskNearestFirst) {
  Box({0, 0, 10}, {2, 2, 2});          // face at z 9
  Box({0, 0, 5}, {2, 2, 2});           // face at z 4
  Box({0, 0, 7}, {2, 2, 2}, 8);        // another layer
  Box({5, 0, 6}, {2, 2, 2});           // beside the path (radius 1 reaches x 1)
  Collider* start = Box({0, 0, 0}, {1, 1, 1});  // overlapped at the start
  // Equal end points make the capsule a sphere of radius 1. The direction has length 2 and is
  // normalised, so distances are in world units: the face at z 4 is met after 4 - 1 = 3, the one
  // at 9 after 8. The last argument, 1, is the bit of layer 0 and keeps the box on layer 8 out.
  const auto hits = Physics::CapsuleCastAll({0, 0, 0}, {0, 0, 0}, 1, {0, 0, 2}, 20, 1);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider.get(), start);
  // A collider that overlaps the capsule before it moves counts as a hit at distance 0, and so
  // comes first.
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  EXPECT_NEAR(hits[1].distance, 3, 1e-2f);
  ExpectNear(hits[1].point, {0, 0, 4}, 1e-2f);
  ExpectNear(hits[1].normal, {0, 0, -1});
  EXPECT_NEAR(hits[2].distance, 8, 1e-2f);
  // The whole mask sees the other layer; too short a sweep reaches nothing beyond the start.
  EXPECT_EQ(Physics::CapsuleCastAll({0, 0, 0}, {0, 0, 0}, 1, {0, 0, 1}, 20).size(), 4u);
  // The nearest face is met after 3, beyond a sweep of 2.5, which leaves only the box overlapped
  // at the start.
  EXPECT_EQ(Physics::CapsuleCastAll({0, 0, 0}, {0, 0, 0}, 1, {0, 0, 1}, 2.5f, 1).size(), 1u);
  // With no direction there is no sweep, so even the box overlapped at the start is not returned.
  EXPECT_TRUE(Physics::CapsuleCastAll({0, 0, 0}, {0, 0, 0}, 1, {0, 0, 0}, 20).empty());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Records stays as "receiver=other" beside the enters and exits.
class StayProbe : public Component, public TriggerListener {
 public:
  explicit StayProbe(std::vector<std::string>* calls) : m_calls(calls) {}
  void OnTriggerEnter(Collider* other) override { m_calls->push_back(Object()->Name() + "+" + other->Object()->Name()); }
  void OnTriggerExit(Collider* other) override { m_calls->push_back(Object()->Name() + "-" + other->Object()->Name()); }
  void OnTriggerStay(Collider* other) override { m_calls->push_back(Object()->Name() + "=" + other->Object()->Name()); }

 private:
  std::vector<std::string>* m_calls;
};

TEST_F(PhysicsTest, SimulatedBodiesFallLandOnBoxesTakeForcesAndSleep) {
  Box({0, -0.5f, 0}, {10, 1, 10});  // top at y = 0
  SceneObject* o = e.CreateObject("body");
  o->GetTransform()->SetPosition({0, 5, 0});
  auto* box = o->AddComponent<Collider>();
  box->size = {1, 2, 1};
  // Puts the bottom of the collider at the object's own origin (1 - 2 / 2 = 0), so a resting body
  // has its transform at exactly y 0.
  box->center = {0, 1, 0};
  auto* body = o->AddComponent<Rigidbody>();
  body->simulated = true;
  e.Physics3D().gravity = {0, -10, 0};
  e.Step(0.02f);
  // Velocity is updated before position: gravity gives -10 * 0.02 = -0.2 first, and the body then
  // moves by that new velocity within the same step.
  EXPECT_FLOAT_EQ(body->velocity.y, -0.2f);
  EXPECT_FLOAT_EQ(At(body).y, 5 - 0.2f * 0.02f);
  // Falling 5 units at 10 per second squared takes about one second. These steps cover two, which
  // leaves time to land and come to rest.
  for (int i = 0; i < 100; ++i) e.Step(0.02f);
  EXPECT_FLOAT_EQ(At(body).y, 0);  // its collider's bottom rests on the box's top
  EXPECT_EQ(body->velocity.y, 0);

  // Gravity is turned off so that only the two forces change the velocity: +10 at once, and -50 *
  // 0.02 = -1 from the acceleration, which gives 9.
  body->useGravity = false;
  body->AddForce({0, 10, 0}, ForceMode::VelocityChange);
  body->AddForce({0, -50, 0}, ForceMode::Acceleration);  // one step's worth: -1
  e.Step(0.02f);
  EXPECT_FLOAT_EQ(body->velocity.y, 9);
  EXPECT_FLOAT_EQ(At(body).y, 9 * 0.02f);
  // Sleeping drops the velocity, so the body stays at the height it had reached instead of
  // drifting on at 9 per second.
  body->Sleep();
  e.Step(0.02f);
  EXPECT_FLOAT_EQ(At(body).y, 9 * 0.02f);
  EXPECT_EQ(body->velocity.y, 0);
  body->AddForce({0, 1, 0}, ForceMode::VelocityChange);  // wakes it
  EXPECT_FALSE(body->IsSleeping());

  // Kinematic and unsimulated bodies stay where they are.
  for (bool kinematic : {true, false}) {
    SceneObject* k = e.CreateObject("kept");
    k->GetTransform()->SetPosition({3, 4, 0});
    auto* b = k->AddComponent<Rigidbody>();
    // The first pass has a simulated kinematic body, the second a body that is neither. Even one
    // step at velocity 1 would shift it by 0.02, well above the tolerance of 0.001.
    b->simulated = kinematic;
    b->isKinematic = kinematic;
    b->velocity = {1, 1, 1};
    e.Step(0.02f);
    ExpectNear(At(b), {3, 4, 0});
  }
}

TEST_F(PhysicsTest, ContactsStayEveryStepAndRepeatInCreationOrder) {
  // Plays the same scene from nothing and returns its events. Two runs can only match if the order
  // depends on creation, not on addresses or on what the first run left behind.
  const auto run = [this] {
    std::vector<std::string> seen;
    std::vector<SceneObject*> made;
    for (int i = 0; i < 3; ++i) {
      SceneObject* gate = e.CreateObject("gate" + std::to_string(i));
      gate->GetTransform()->SetPosition({static_cast<float>(i) * 2, 0, 0});
      auto* c = gate->AddComponent<Collider>();
      c->size = {1.5f, 1, 1};
      c->isTrigger = true;
      gate->AddComponent<StayProbe>(&seen);
      made.push_back(gate);
    }
    SceneObject* runner = e.CreateObject("runner");
    runner->AddComponent<Collider>()->size = {0.5f, 0.5f, 0.5f};
    made.push_back(runner);
    for (int step = 0; step < 12; ++step) {
      // The runner goes from x 0 to 5.5 in steps of 0.5, through gates centred at 0, 2 and 4. It
      // ends past the last one, whose edge is at 4.75.
      runner->GetTransform()->SetPosition({step * 0.5f, 0, 0});
      e.Step(0.02f);
    }
    // The probes point at the local list, so their objects have to be gone before the lambda
    // returns. The extra step lets the world run once without them before the next run.
    for (SceneObject* o : made) e.DestroyImmediate(o);
    e.Step(0.02f);
    return seen;
  };
  const auto first = run();
  EXPECT_EQ(first, run());
  // Two unmoved triggers that touch stay in contact without being tested again.
  ASSERT_GE(first.size(), 4u);
  EXPECT_EQ(first[0], "gate0+runner");
  // The stay comes in the same step as the enter, directly after it, not one step later.
  EXPECT_EQ(first[1], "gate0=runner");
  EXPECT_NE(std::find(first.begin(), first.end(), "gate0-runner"), first.end());
  EXPECT_NE(std::find(first.begin(), first.end(), "gate1=runner"), first.end());
  EXPECT_EQ(std::count(first.begin(), first.end(), "gate0+gate1"), 0) << "1.5 wide, 2 apart: apart";
}

TEST_F(PhysicsTest, UnmovedCollidersKeepTheirVolumeUntilAPlacementAboveOrAFieldChanges) {
  SceneObject* crate = e.CreateObject("crate");
  crate->AddComponent<Collider>();
  SceneObject* road = e.CreateObject("road");
  SceneObject* piece = e.CreateObject("piece");
  piece->GetTransform()->SetParent(road->GetTransform());
  SceneObject* gate = e.CreateObject("gate");
  gate->GetTransform()->SetParent(piece->GetTransform());
  // The gate is 5 along x from its parent, clear of the crate at the origin. Its world place
  // depends on both objects above it.
  gate->GetTransform()->SetLocalPosition({5, 0, 0});
  auto* first = gate->AddComponent<Collider>();
  first->isTrigger = true;
  gate->AddComponent<TriggerProbe>(&calls);
  e.Step(0.02f);
  EXPECT_TRUE(Take().empty());

  // Only the grandparent moves: -5 + 5 puts the gate on the crate. The collider's cached volume
  // has to notice this although its own local position is unchanged.
  road->GetTransform()->SetPosition({-5, 0, 0});  // two levels up
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"gate+crate"}));
  // Shifts the box to x 2.5 to 3.5, off the crate. The transform stays put, so the change can be
  // seen only in the field.
  first->center = {3, 0, 0};  // a field, with no placement change
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"gate-crate"}));

  // A second collider on the object, the first destroyed: the second still follows its object.
  auto* second = gate->AddComponent<Collider>();
  second->isTrigger = true;
  second->center = {3, 0, 0};
  e.DestroyImmediate(first);
  e.Step(0.02f);
  EXPECT_TRUE(Take().empty());
  // The object moves to -5 - 3 + 5 = -3, and the collider's centre of 3 brings the box back to 0,
  // onto the crate.
  piece->GetTransform()->SetLocalPosition({-3, 0, 0});
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"gate+crate"}));

  // A copy made at the same place after a step is a new collider: its contacts (with the crate
  // and with the gate's trigger) open at the next step (the copy's volume is the original's,
  // which is no reason to skip its pairs).
  SceneObject* copy = e.Instantiate(*gate, piece->GetTransform());
  copy->GetTransform()->SetLocalPosition(gate->GetTransform()->LocalPosition());
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"gate+gate(Clone)"}));
  // The three open contacts are gate with crate, copy with crate, and gate with copy. Only the
  // original's enter for the copy is in the record.
  EXPECT_EQ(e.Physics3D().ContactCount(), 3u);
}

}  // namespace
}  // namespace engine
