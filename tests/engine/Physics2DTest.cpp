// 2D bodies on the fixed step, trigger enters, and the 2D components in templates and copies.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/Physics2D.h"

namespace engine {
namespace {

// Records every trigger enter of its object as "receiver<-other" and may act on it.
class Probe : public Component, public TriggerListener2D {
 public:
  // Probes share the caller's vector, which shows the order of calls across objects; the vector
  // must outlive the callbacks.
  Probe(std::vector<std::string>* calls, std::function<void(BoxCollider2D*)> action = {})
      : m_calls(calls), m_action(std::move(action)) {}
  void OnTriggerEnter2D(BoxCollider2D* other) override {
    // The entry is written before the action runs, since the action may destroy either object and
    // their names could then no longer be read.
    m_calls->push_back(Object()->Name() + "<-" + other->Object()->Name());
    // Most probes have no action, and calling an empty std::function throws.
    if (m_action) m_action(other);
  }

 private:
  std::vector<std::string>* m_calls;
  std::function<void(BoxCollider2D*)> m_action;
};

class Physics2DTest : public ::testing::Test {
 protected:
  // With this fixed step, a frame of 0.02 at normal time scale runs one physics step.
  void SetUp() override { e.Time().fixedDeltaTime = 0.02f; }

  // Makes a box of the default size 1 by 1 with a probe that records into calls. Two such boxes at
  // the same height overlap while their centres are less than 1 apart in x.
  SceneObject* Box(const std::string& name, Vec2 at, bool trigger) {
    SceneObject* o = e.CreateObject(name);
    o->GetTransform()->SetPosition({at.x, at.y, 0});
    o->AddComponent<BoxCollider2D>()->isTrigger = trigger;
    o->AddComponent<Probe>(&calls);
    return o;
  }
  static void MoveTo(SceneObject* o, float x) { o->GetTransform()->SetPosition({x, 0, 0}); }
  // Hands over the recorded calls and empties the list, so each check sees only what happened
  // since the one before.
  std::vector<std::string> Take() { return std::exchange(calls, {}); }

  Engine e;
  std::vector<std::string> calls;
};

TEST_F(Physics2DTest, BodiesIntegrateOnTheFixedStep) {
  // Two frames of 0.1 are 0.2 seconds, or 10 steps of 0.02; a time scale of 2 doubles that to 20,
  // and 0 leaves none.
  struct Case {
    const char* name;
    float gravityScale;
    Vec2 v0;
    float timeScale;
    bool simulated;
    int steps;  // fixed steps expected over the two frames
  };
  const Case cases[] = {
      {"falls", 1, {0, 0}, 1, true, 10},
      {"half gravity, thrown", 0.5f, {3, 2}, 1, true, 10},
      {"no gravity keeps the velocity", 0, {1, -2}, 1, true, 10},
      {"double time", 1, {0, 0}, 2, true, 20},
      {"time scale 0", 1, {1, 1}, 0, true, 0},
      {"not simulated", 1, {1, 1}, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets an engine of its own, so no time left over from an earlier case can add a
    // step.
    Engine engine;
    engine.Time().fixedDeltaTime = 0.02f;
    engine.Time().timeScale = c.timeScale;
    SceneObject* o = engine.CreateObject("body");
    o->GetTransform()->SetPosition({1, 2, 7});
    auto* b = o->AddComponent<Rigidbody2D>();
    b->gravityScale = c.gravityScale;
    b->velocity = c.v0;
    b->simulated = c.simulated;
    engine.StepFrames(2, 0.1f);
    // Semi-implicit Euler: v_k = v0 + g k dt, and each step moves by the new velocity.
    const float dt = 0.02f, n = static_cast<float>(c.steps);
    const float gy = -9.81f * c.gravityScale;
    EXPECT_NEAR(b->velocity.x, c.v0.x, 1e-4f);
    // For the plain fall this is -9.81 * 0.02 * 10 = -1.962.
    EXPECT_NEAR(b->velocity.y, c.v0.y + gy * dt * n, 1e-4f);
    const Vec3 p = o->GetTransform()->Position();
    EXPECT_NEAR(p.x, 1 + c.v0.x * dt * n, 1e-4f);
    // Step k moves by the velocity after k additions of gravity, and 1 + 2 + ... + n is n(n + 1) /
    // 2. The plain fall sums to 55, so y ends at 2 - 9.81 * 0.0004 * 55, about 1.784. Moving by
    // the old velocity would sum to 45 instead.
    EXPECT_NEAR(p.y, 2 + dt * (n * c.v0.y + gy * dt * n * (n + 1) / 2), 1e-4f);
    // A 2D body leaves the depth of its object as it was.
    EXPECT_FLOAT_EQ(p.z, 7);
  }
}

TEST_F(Physics2DTest, TriggerEnterFiresOncePerEntryOnBothObjects) {
  Box("coin", {0, 0}, true);
  SceneObject* bird = Box("bird", {5, 0}, false);
  SceneObject* wall = Box("wall", {0.5f, 0}, false);  // overlaps the coin from the start
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"coin<-wall", "wall<-coin"}))
      << "two solid boxes (bird, wall) never enter; the box made first hears first";

  // At 0.9 the bird overlaps the coin by 0.1. It overlaps the wall as well, but neither of those
  // is a trigger, so that pair stays silent.
  MoveTo(bird, 0.9f);
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"coin<-bird", "bird<-coin"}));
  e.StepFrames(5, 0.02f);
  MoveTo(bird, 0.5f);
  e.Step(0.02f);
  EXPECT_TRUE(Take().empty()) << "no new enter while the pair overlaps";

  MoveTo(bird, 1.0f);  // edges touching is not overlapping
  // This step is needed for the pair to be seen apart; without it the move to 0.2 would count as
  // the same overlap.
  e.Step(0.02f);
  MoveTo(bird, 0.2f);
  e.Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"coin<-bird", "bird<-coin"})) << "left and entered again";

  // Several fixed steps in one frame test after each step: out and in within one frame enters.
  bird->GetComponent<BoxCollider2D>()->offset = {10, 0};
  // Takes the wall out, so that the bird and the coin are the only pair left.
  wall->SetActive(false);
  auto* body = bird->AddComponent<Rigidbody2D>();
  body->gravityScale = 0;
  // The box centre goes 10.2, 8.2, 6.2, 4.2, 2.2, 0.2 over the five steps of the next frame. The
  // pair overlapped before and overlaps again at the end, so a test made once per frame would miss
  // that it had parted.
  body->velocity = {-100, 0};  // two units per step, from x 10.2 towards the coin
  e.Step(0.1f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"coin<-bird", "bird<-coin"}));
}

TEST_F(Physics2DTest, InactiveDisabledOrPausedPairsDoNotEnterUntilTheyTakePart) {
  // One way to keep the pair from taking part: set switches it off or on again, and whileOff lists
  // the calls still expected in the off state.
  struct Case {
    const char* name;
    std::function<void(Engine&, SceneObject* bird, bool off)> set;
    std::vector<std::string> whileOff;
  };
  const std::vector<Case> cases = {
      {"inactive object", [](Engine&, SceneObject* b, bool off) { b->SetActive(!off); }, {}},
      {"inactive parent",
       [](Engine&, SceneObject* b, bool off) { b->GetTransform()->Parent()->Object()->SetActive(!off); }, {}},
      {"disabled box", [](Engine&, SceneObject* b, bool off) { b->GetComponent<BoxCollider2D>()->SetEnabled(!off); }, {}},
      {"body not simulated",
       [](Engine&, SceneObject* b, bool off) {
         auto* body = b->GetComponent<Rigidbody2D>();
         // The first call adds the body and the second finds it again. Gravity is off so that the
         // bird does not fall away from the coin once it is simulated.
         if (!body) body = b->AddComponent<Rigidbody2D>();
         body->gravityScale = 0;
         body->simulated = !off;
       },
       {}},
      {"time scale 0", [](Engine& en, SceneObject*, bool off) { en.Time().timeScale = off ? 0.0f : 1.0f; }, {}},
      {"disabled listener hears nothing, the other side does",
       [](Engine&, SceneObject* b, bool off) { b->GetComponent<Probe>()->SetEnabled(!off); }, {"coin<-bird"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::vector<std::string> log;
    auto make = [&](const char* name, bool trigger, Transform* parent) {
      SceneObject* o = engine.CreateObject(name);
      if (parent) o->GetTransform()->SetParent(parent);
      o->AddComponent<BoxCollider2D>()->isTrigger = trigger;
      o->AddComponent<Probe>(&log);
      return o;
    };
    make("coin", true, nullptr);
    // The bird has a parent in every case, because the inactive parent case reaches for it.
    SceneObject* bird = make("bird", false, engine.CreateObject("parent")->GetTransform());
    // Switched off before the first step, so the pair has had no chance to enter.
    c.set(engine, bird, true);
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(log, c.whileOff);
    log.clear();
    c.set(engine, bird, false);
    engine.Step(0.02f);
    // If nothing was heard while off, the pair enters now and both sides hear it. If the coin did
    // hear it, the pair already counts as entered, and the bird gets no late call when its
    // listener comes back.
    if (c.whileOff.empty()) EXPECT_EQ(log, (std::vector<std::string>{"coin<-bird", "bird<-coin"}));
    else EXPECT_TRUE(log.empty()) << "the pair entered while the listener was off";
  }
}

TEST_F(Physics2DTest, CallbacksThatDestroyObjectsAreSafe) {
  // The first coin's probe destroys one side of the pair while the enter is being delivered;
  // expected holds the calls that may still follow.
  struct Case {
    const char* name;
    bool destroySelf;  // the first coin destroys itself, else the bird
    std::vector<std::string> expected;
  };
  // Without the bird nothing more is delivered, neither its own side nor its pair with coin2. When
  // coin1 destroys itself, its second probe and the bird's side of that pair are skipped, but the
  // pair with coin2 is still delivered in full.
  const Case cases[] = {
      {"coin destroys the bird", false, {"coin1<-bird"}},
      {"coin destroys itself", true, {"coin1<-bird", "coin2<-bird", "bird<-coin2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    std::vector<std::string> log;
    // The coins lie apart, the bird overlaps both.
    SceneObject* coin1 = engine.CreateObject("coin1");
    // The coins cover -1.3 to -0.3 and 0.3 to 1.3, and the bird -0.5 to 0.5, so it overlaps each
    // coin by 0.2.
    coin1->GetTransform()->SetPosition({-0.8f, 0, 0});
    coin1->AddComponent<BoxCollider2D>()->isTrigger = true;
    const bool self = c.destroySelf;
    coin1->AddComponent<Probe>(&log, [&engine, coin1, self](BoxCollider2D* other) {
      engine.DestroyImmediate(self ? coin1 : other->Object());
    });
    coin1->AddComponent<Probe>(&log);  // a second listener on the destroyed object is skipped
    SceneObject* coin2 = engine.CreateObject("coin2");
    coin2->GetTransform()->SetPosition({0.8f, 0, 0});
    coin2->AddComponent<BoxCollider2D>()->isTrigger = true;
    coin2->AddComponent<Probe>(&log);
    SceneObject* bird = engine.CreateObject("bird");
    bird->AddComponent<BoxCollider2D>();
    bird->AddComponent<Probe>(&log);
    // The reference becomes null when its object is destroyed, so it can be asked after the steps,
    // when the plain pointer may dangle.
    Ref<SceneObject> birdRef(bird);
    engine.StepFrames(3, 0.02f);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(birdRef.IsNull(), !c.destroySelf);
    EXPECT_TRUE(engine.Log().Entries().empty());
  }

  // A callback that throws is logged; the other side still hears.
  Box("trap", {0, 0}, true)->AddComponent<Probe>(&calls, [](BoxCollider2D*) { throw std::runtime_error("boom"); });
  Box("mouse", {0, 0}, false);
  e.Step(0.02f);
  // The trap is listed twice because it has two probes, the one from Box and the one that throws;
  // the latter records its entry before throwing.
  EXPECT_EQ(Take(), (std::vector<std::string>{"trap<-mouse", "trap<-mouse", "mouse<-trap"}));
  EXPECT_EQ(e.Log().Count(LogLevel::Exception), 1u);
}

TEST_F(Physics2DTest, TemplatesAndCopiesCarryTheFields) {
  std::string error;
  auto t = ObjectTemplate::FromJson("Bird", R"({"components": [
      {"type": "Rigidbody2D", "fields": {"velocity": [1, 2], "gravityScale": 0.2, "simulated": false}},
      {"type": "BoxCollider2D", "fields": {"size": [3, 4], "offset": [0.5, -0.5], "isTrigger": true}}]})",
                                    error);
  ASSERT_TRUE(t) << error;
  SceneObject* bird = Instantiate(*t);
  // Copies the instance, not the template, which is why its name ends in "(Clone)" twice.
  SceneObject* copy = e.Instantiate(*bird);
  for (SceneObject* o : {bird, copy}) {
    auto* body = o->GetComponent<Rigidbody2D>();
    auto* box = o->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(body && box);
    EXPECT_EQ(body->velocity, (Vec2{1, 2}));
    EXPECT_FLOAT_EQ(body->gravityScale, 0.2f);
    EXPECT_FALSE(body->simulated);
    EXPECT_EQ(box->size, (Vec2{3, 4}));
    EXPECT_EQ(box->offset, (Vec2{0.5f, -0.5f}));
    EXPECT_TRUE(box->isTrigger);
  }
  // Half of size (3, 4) is (1.5, 2) around the offset (0.5, -0.5): x runs from -1 to 2 and y from
  // -2.5 to 1.5.
  const Bounds2D b = bird->GetComponent<BoxCollider2D>()->WorldBounds();
  EXPECT_EQ(b.min, (Vec2{-1, -2.5f}));
  EXPECT_EQ(b.max, (Vec2{2, 1.5f}));

  // The copy is a body and a box of its own: it moves and enters on its own.
  copy->GetComponent<Rigidbody2D>()->simulated = true;
  copy->AddComponent<Probe>(&calls);
  // The copy moves by only (0.02, 0.04) in a step, so the boxes still overlap when the original
  // joins in.
  e.Step(0.02f);
  EXPECT_TRUE(calls.empty()) << "the original is not simulated, so its box does not take part";
  bird->GetComponent<Rigidbody2D>()->simulated = true;
  e.Step(0.02f);
  // Only the copy has a probe, so the enter leaves a single entry, though both boxes are triggers.
  EXPECT_EQ(calls, (std::vector<std::string>{"Bird(Clone)(Clone)<-Bird(Clone)"}));

  // Bad fields are logged and leave the defaults.
  auto bad = ObjectTemplate::FromJson("Bad", R"({"components": [
      {"type": "Rigidbody2D", "fields": {"velocity": [1, 2, 3], "gravityScale": 5}},
      {"type": "BoxCollider2D", "fields": {"size": [-1, 1], "isTrigger": true}},
      {"type": "BoxCollider2D", "fields": {"isTrigger": "yes"}}]})",
                                      error);
  ASSERT_TRUE(bad) << error;
  // Clearing the log makes the count below cover this template only: one error per component, in
  // the order they are listed.
  e.Log().Clear();
  SceneObject* o = Instantiate(*bad);
  const auto errors = e.Log().Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("'velocity' should be an array of 2 numbers"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'size' should not be negative"), std::string::npos) << errors[1];
  EXPECT_NE(errors[2].find("'isTrigger' should be true or false"), std::string::npos) << errors[2];
  // The 5 is not applied although it is a valid number: a bad field leaves the whole component at
  // its defaults. The same goes for isTrigger on the box with the negative size.
  EXPECT_FLOAT_EQ(o->GetComponent<Rigidbody2D>()->gravityScale, 1);
  for (auto* box : o->GetComponents<BoxCollider2D>()) {
    EXPECT_EQ(box->size, (Vec2{1, 1}));
    EXPECT_FALSE(box->isTrigger);
  }
}

}  // namespace
}  // namespace engine
