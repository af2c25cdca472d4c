// Timed calls: unscaled time, the pass rate, removal by callback and user-data identity, failing
// callbacks, and changes made by callbacks during a pass.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Value.h"
#include "engine/Engine.h"
#include "frame/GameModule.h"
#include "session/TimeInvokeManager.h"
#include "tests/support/ClientTest.h"

namespace yarv::YarvGame {
namespace {

using Entry = TimeInvokeManager::TimeInvokeEvent;
using Strings = std::vector<std::string>;

// Two tags with the same id look equal but are separate objects, which lets the tests tell
// identity from equality.
struct Tag : Object {
  explicit Tag(int v) : id(v) {}
  std::string ToString() const override { return std::to_string(id); }
  int id;
};

// A callback target: what each of its methods received.
struct Recorder {
  // Keeps the received values, so a test can check afterwards which object arrived.
  void OnData(const Value& v) { data.push_back(v); }
  // Same signature as OnData, so an entry bound to it differs from the other one by method alone.
  void OnOtherData(const Value& v) { other.push_back(v); }
  void OnNoData() { ++calls; }
  std::vector<Value> data;
  std::vector<Value> other;
  int calls = 0;
};

// Makes a new delegate on each call, so removal has to compare target and method. The delegate
// holds the address of r, which must outlive the entries that use it.
Entry::CallBack DataOf(Recorder& r) { return Entry::CallBack::Bind<&Recorder::OnData>(&r); }
Entry::CallBackNoData NoDataOf(Recorder& r) { return Entry::CallBackNoData::Bind<&Recorder::OnNoData>(&r); }

class TimeInvokeManagerTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    YarvBaseSettings settings;
    settings.m_CreateGameEntry = false;
    auto* boot = E().CreateObject("YarvBase")->AddComponent<YarvBaseComponent>(settings);
    m = TimeInvokeManager::Create(boot->CachedTransform());
    E().Step(0);  // the module joins the list after this frame's pass; no time goes by
  }
  void Step(float dt) { E().Step(dt); }
  // A no-data callback that notes its name when called.
  Entry::CallBackNoData Note(std::string name) {
    return Entry::CallBackNoData::Lambda([this, name] { fired.push_back(name); });
  }

  TimeInvokeManager* m = nullptr;
  Strings fired;
};

// The steps add up to 0.5, 0.9 and then 1.1 seconds, so the 1.0 second entry comes due in the
// third one although scaled time stays at 0.
TEST_F(TimeInvokeManagerTest, TimeScaleZeroStillFiresOnRealTime) {
  E().Time().timeScale = 0;
  m->RegInvokeEvent(Note("late"), 1.0f);
  Step(0.5f);
  Step(0.4f);
  EXPECT_TRUE(fired.empty());
  Step(0.2f);
  EXPECT_EQ(fired, Strings{"late"});
  EXPECT_EQ(E().Time().time, 0) << "scaled time stood still";
  Step(0.5f);
  EXPECT_EQ(fired, Strings{"late"}) << "fires once";
}

TEST_F(TimeInvokeManagerTest, AtMostOnePassPer10msOfUnscaledTime) {
  m->RegInvokeEvent(Note("first"), 0);
  Step(0.005f);  // 0.005 s since the start, which counts as the last pass
  EXPECT_TRUE(fired.empty());
  Step(0.015f);  // a pass at 0.02
  EXPECT_EQ(fired, Strings{"first"});
  // A delay of 0 is due at once but still waits for the next pass. The last pass was at 0.02, so
  // 0.025 and 0.029 are too early and 0.031 is the first frame more than 10 ms later.
  m->RegInvokeEvent(Note("second"), 0);
  Step(0.005f);  // 0.025
  Step(0.004f);  // 0.029: frames without a pass do not restart the interval
  EXPECT_EQ(fired, Strings{"first"});
  Step(0.002f);  // 0.031
  EXPECT_EQ(fired, (Strings{"first", "second"}));
}

TEST_F(TimeInvokeManagerTest, EveryDueEntryFiresOnceInOnePassInDueOrder) {
  m->RegInvokeEvent(Note("c"), 0.3f);
  m->RegInvokeEvent(Note("a"), 0.1f);
  m->RegInvokeEvent(Note("later"), 1.0f);
  m->RegInvokeEvent(Note("b"), 0.2f);
  m->RegInvokeEvent(Note("a2"), 0.1f);
  // A negative delay is accepted and sorts ahead of the entries that are due later, although it
  // was registered last.
  m->RegInvokeEvent(Note("now"), -5.0f);
  // One long frame covers the due times 0.1 to 0.3. The next steps reach 0.85 and 1.05 seconds, on
  // either side of the entry at 1.0.
  Step(0.35f);
  EXPECT_EQ(fired, (Strings{"now", "a", "a2", "b", "c"})) << "equal due times keep registration order";
  Step(0.5f);
  EXPECT_EQ(fired.size(), 5u);
  Step(0.2f);
  EXPECT_EQ(fired.back(), "later");
  EXPECT_EQ(fired.size(), 6u);
}

TEST_F(TimeInvokeManagerTest, UserDataArrivesAsRegisteredAndEmptyCallbacksAreIgnored) {
  Recorder r;
  auto tag = std::make_shared<Tag>(1);
  m->RegInvokeEvent(DataOf(r), 0.1f, Value{});
  m->RegInvokeEvent(DataOf(r), 0.1f, Value(tag));
  // With delay 0, the two empty callbacks would be the first ones called. The empty error log
  // shows that the pass did not try to.
  m->RegInvokeEvent(Entry::CallBack{}, 0, Value(tag));
  m->RegInvokeEvent(Entry::CallBackNoData{}, 0);
  Step(0.2f);
  ASSERT_EQ(r.data.size(), 2u);
  EXPECT_TRUE(r.data[0].IsNone());
  EXPECT_EQ(r.data[1].Get<std::shared_ptr<Tag>>(), tag);
  // The message after the check is built on failure only, so front() is not reached while the log
  // is empty.
  EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(TimeInvokeManagerTest, RemovalWithAnObjectRemovesOnlyThatObjectsEntries) {
  Recorder a, b;
  auto d = std::make_shared<Tag>(7);
  auto twin = std::make_shared<Tag>(7);
  // The entries for d are the first and the fourth, with others between them, so removal has to go
  // through the whole list and not stop at the first match.
  m->RegInvokeEvent(DataOf(a), 0.1f, Value(d));
  m->RegInvokeEvent(DataOf(a), 0.1f, Value(twin));
  m->RegInvokeEvent(DataOf(a), 0.1f, Value{});
  m->RegInvokeEvent(DataOf(a), 0.1f, Value(d));
  m->RegInvokeEvent(Entry::CallBack::Bind<&Recorder::OnOtherData>(&a), 0.1f, Value(d));
  m->RegInvokeEvent(DataOf(b), 0.1f, Value(d));

  m->UnRegInvokeEventWithData(DataOf(a), Value(d));  // a delegate made afresh: equal by target and method
  EXPECT_FALSE(m->ExistInvokeEvent(DataOf(a), Value(d)));
  EXPECT_TRUE(m->ExistInvokeEvent(DataOf(a), Value(twin)));
  EXPECT_TRUE(m->ExistInvokeEvent(DataOf(a), Value{}));
  // Four entries are left: the twin and the null data for a, the other method of a, and the one
  // for b.
  Step(0.2f);
  ASSERT_EQ(a.data.size(), 2u);
  EXPECT_EQ(a.data[0].Get<std::shared_ptr<Tag>>(), twin) << "an equal but distinct object stays";
  EXPECT_TRUE(a.data[1].IsNone());
  EXPECT_EQ(a.other.size(), 1u) << "another method of the same target stays";
  EXPECT_EQ(b.data.size(), 1u) << "the same method of another target stays";
}

TEST_F(TimeInvokeManagerTest, RemovalByCallbackAloneRemovesAdjacentMatchesAndNothingElse) {
  Recorder a, b;
  auto d = std::make_shared<Tag>(7);
  // The matches lie next to each other at the front and again further back. A removal loop that
  // moved on after erasing an entry would miss the second of each pair.
  m->RegInvokeEvent(NoDataOf(a), 0.1f);
  m->RegInvokeEvent(NoDataOf(a), 0.1f);
  m->RegInvokeEvent(NoDataOf(b), 0.2f);
  m->RegInvokeEvent(NoDataOf(a), 0.3f);
  m->RegInvokeEvent(NoDataOf(a), 0.3f);
  m->RegInvokeEvent(DataOf(a), 0.3f, Value(d));
  m->RegInvokeEvent(DataOf(a), 0.3f, Value(d));
  m->RegInvokeEvent(DataOf(a), 0.3f, Value{});
  m->RegInvokeEvent(DataOf(b), 0.3f, Value(d));

  m->UnRegInvokeEvent(NoDataOf(a));
  // Null acts as a wildcard for removal but not for ExistInvokeEvent, where it matches null data
  // alone. That is why both lookups follow.
  m->UnRegInvokeEventWithData(DataOf(a), Value{});  // null: whatever the data
  EXPECT_FALSE(m->ExistInvokeEvent(DataOf(a), Value(d)));
  EXPECT_FALSE(m->ExistInvokeEvent(DataOf(a), Value{}));
  Step(0.5f);
  EXPECT_EQ(a.calls, 0);
  EXPECT_TRUE(a.data.empty());
  EXPECT_EQ(b.calls, 1);
  EXPECT_EQ(b.data.size(), 1u);
}

TEST_F(TimeInvokeManagerTest, UserDataIdentity) {
  Recorder r;
  auto tag = std::make_shared<Tag>(1);
  // Copies of this value share one box, while boxing an equal vector again makes another, and user
  // data is matched by the box.
  const Value boxed = Value::Boxed(std::vector<int>{1, 2});
  // A plain == would get two of the cases wrong: it calls a NaN different from itself and 0.0
  // equal to -0.0, the opposite of what the table expects.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Both objects have the same name, so a match by name would confuse them.
  engine::SceneObject* obj = E().CreateObject("a");
  engine::SceneObject* otherObj = E().CreateObject("a");
  struct Case {
    const char* what;
    Value registered;
    Value probe;
    bool same;
  } cases[] = {
      {"null and null", Value{}, Value{}, true},
      {"null and an object", Value{}, Value(tag), false},
      {"an object and null", Value(tag), Value{}, false},
      {"the same object", Value(tag), Value(tag), true},
      {"an equal but distinct object", Value(tag), Value(std::make_shared<Tag>(1)), false},
      {"the same engine object", Value(engine::Ref<engine::SceneObject>(obj)),
       Value(engine::Ref<engine::SceneObject>(obj)), true},
      {"another engine object", Value(engine::Ref<engine::SceneObject>(obj)),
       Value(engine::Ref<engine::SceneObject>(otherObj)), false},
      {"a copy of one box", boxed, boxed, true},
      {"two boxes of equal values", boxed, Value::Boxed(std::vector<int>{1, 2}), false},
      {"equal int32", Value(int32_t{5}), Value(int32_t{5}), true},
      {"int32 and int64", Value(int32_t{5}), Value(int64_t{5}), false},
      {"equal texts", Value("a"), Value(std::string("a")), true},
      {"a NaN and its copy", Value(nan), Value(nan), true},
      {"0.0 and -0.0", Value(0.0), Value(-0.0), false},
  };
  for (const Case& c : cases) {
    // Clears what the previous case left behind, since an entry whose probe did not match is still
    // registered.
    m->Shutdown();
    m->RegInvokeEvent(DataOf(r), 1.0f, c.registered);
    EXPECT_EQ(m->ExistInvokeEvent(DataOf(r), c.probe), c.same) << c.what;
    m->UnRegInvokeEventWithData(DataOf(r), c.probe);
    // The entry survives if the probe neither matched nor was null. An object probed with null is
    // not found by the lookup but is removed, so false is expected; null data probed with an
    // object stays, so true is expected.
    EXPECT_EQ(m->ExistInvokeEvent(DataOf(r), c.registered), !c.same && !c.probe.IsNone()) << c.what;
  }
  Recorder other;
  m->RegInvokeEvent(DataOf(r), 1.0f, Value(tag));
  EXPECT_FALSE(m->ExistInvokeEvent(DataOf(other), Value(tag))) << "another target";
}

TEST_F(TimeInvokeManagerTest, ThrowingCallbackIsLoggedOnceAndThePassGoesOn) {
  // A standard exception is logged with its text and type name. The thrown 42 has neither, so the
  // log falls back to fixed words.
  m->RegInvokeEvent(Entry::CallBackNoData::Lambda([] { throw std::runtime_error("boom"); }), 0.1f);
  m->RegInvokeEvent(Note("after"), 0.1f);
  m->RegInvokeEvent(Entry::CallBackNoData::Lambda([] { throw 42; }), 0.15f);
  m->RegInvokeEvent(Note("last"), 0.2f);
  Step(0.25f);
  // The entry after each failure still runs, both at the same due time and at a later one.
  EXPECT_EQ(fired, (Strings{"after", "last"}));
  const Strings expected = {"TimeInvokeManager------------Message:boom,StackTrace:std::runtime_error",
                            "TimeInvokeManager------------Message:non-standard exception,StackTrace:unknown"};
  EXPECT_EQ(Errors(), expected);
  EXPECT_TRUE(Exceptions().empty()) << "caught by the pass, not by the engine";
  Step(0.5f);
  EXPECT_EQ(Errors(), expected) << "the failed entries are gone";
  EXPECT_EQ(fired.size(), 2u);
}

TEST_F(TimeInvokeManagerTest, CallbacksChangeTheListDuringAPass) {
  // Kept in a variable so that the first callback removes the very delegate that was registered.
  const Entry::CallBackNoData b = Note("B");
  m->RegInvokeEvent(Entry::CallBackNoData::Lambda([&] {
                      fired.push_back("A");
                      m->RegInvokeEvent(Note("next pass"), 0);   // due, but not in the running pass
                      m->RegInvokeEvent(Note("not yet"), 0.5f);  // waits for its time
                      m->UnRegInvokeEvent(b);                    // the next entry, removed before its turn
                    }),
                    0.1f);
  m->RegInvokeEvent(b, 0.1f);
  m->RegInvokeEvent(Note("C"), 0.1f);
  // The pass runs at 0.2, so the entry added with 0.5 is due at 0.7. It is still waiting at 0.6
  // and has been called by 0.8.
  Step(0.2f);
  EXPECT_EQ(fired, (Strings{"A", "C"})) << "the entry after a removed one is not skipped";
  Step(0.4f);  // 0.6
  EXPECT_EQ(fired, (Strings{"A", "C", "next pass"}));
  Step(0.2f);  // 0.8
  EXPECT_EQ(fired.back(), "not yet");
}

TEST_F(TimeInvokeManagerTest, ShutdownDropsPendingEntriesUncalled) {
  m->RegInvokeEvent(Note("x"), 0.1f);
  m->RegInvokeEvent(Note("y"), 0.1f);
  m->Shutdown();
  // Goes well past both due times, so an entry that survived the shutdown would have been called.
  Step(0.5f);
  EXPECT_TRUE(fired.empty());
}

TEST_F(TimeInvokeManagerTest, DelayThatIsNotANumberIsLoggedAndDueAtTheNextPass) {
  // A NaN compares false with every number and so has no place in the due order. It is treated as
  // due at once, and the ordinary entry beside it keeps its own time.
  m->RegInvokeEvent(Note("nan"), std::numeric_limits<float>::quiet_NaN());
  m->RegInvokeEvent(Note("soon"), 0.05f);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("not a number"), std::string::npos);
  // At 0.02 a pass is allowed but the 0.05 entry is not yet due. The next step reaches 0.07.
  Step(0.02f);
  EXPECT_EQ(fired, Strings{"nan"});
  Step(0.05f);
  EXPECT_EQ(fired, (Strings{"nan", "soon"}));
}

}  // namespace
}  // namespace yarv::YarvGame
