/*
 * Exercises an event's chain of delegates when handlers change, destroy or throw out of it during
 * a raise, and when events are copied or moved. The handlers capture the test's locals by
 * reference, so the counters and lists show which of them ran and in what order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace {

using engine::Delegate;
using engine::Event;

TEST(EventTest, ARaiseWalksTheChainItStartedWith) {
  Event<int> ev;
  std::vector<std::string> calls;
  const auto late = Delegate<int>::Lambda([&](int) { calls.push_back("late"); });
  // Declared ahead of `first`, whose lambda captures it by reference; it gets its value before the
  // raise reads it.
  Delegate<int> second;
  const auto first = Delegate<int>::Lambda([&](int) {
    calls.push_back("first");
    ev.Remove(second);  // still runs in this raise
    ev.Add(late);       // runs from the next raise on
  });
  second = Delegate<int>::Lambda([&](int) { calls.push_back("second"); });
  ev.Add(first);
  ev.Add(second);
  ev.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  ev.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
  // The first raise leaves first, late. In the second, removing `second` finds nothing and another
  // `late` is appended, giving three.
  EXPECT_EQ(ev.Count(), 3u);  // the second raise added another "late"
}

TEST(EventTest, AHandlerMayDestroyTheEventItIsRaisedFrom) {
  auto ev = std::make_unique<Event<>>();
  int after = 0;
  ev->Add(Delegate<>::Lambda([&] { ev.reset(); }));
  ev->Add(Delegate<>::Lambda([&] { ++after; }));
  ev->Invoke();
  EXPECT_EQ(ev, nullptr);
  EXPECT_EQ(after, 1);
}

TEST(EventTest, CopiesShareTheChainUntilEitherChanges) {
  Event<> a;
  int n = 0;
  const auto h = Delegate<>::Lambda([&] { ++n; });
  a.Add(h);
  Event<> b = a;
  b.Add(h);
  a.Invoke();
  EXPECT_EQ(n, 1);
  b.Invoke();
  // `b` holds the handler twice, so its raise adds 2 to the 1 from `a`.
  EXPECT_EQ(n, 3);
  a = b;
  EXPECT_TRUE(a.Remove(h));
  // Each removal takes out one occurrence, and `b` keeps both of its own.
  EXPECT_TRUE(a.Remove(h));
  EXPECT_FALSE(a.Remove(h));
  EXPECT_TRUE(a.Empty());
  EXPECT_EQ(b.Count(), 2u);
  Event<> c = std::move(b);
  EXPECT_EQ(c.Count(), 2u);
  const Event<>& self = c;
  c = self;  // self-assignment keeps the chain
  EXPECT_TRUE(c.Contains(h));
}

TEST(EventTest, AThrowingHandlerEndsTheRaiseAndTheChainStaysUsable) {
  Event<> ev;
  int n = 0;
  ev.Add(Delegate<>::Lambda([] { throw std::runtime_error("handler"); }));
  ev.Add(Delegate<>::Lambda([&] { ++n; }));
  EXPECT_THROW(ev.Invoke(), std::runtime_error);
  EXPECT_EQ(n, 0);
  ev.Clear();
  ev.Invoke();
  EXPECT_TRUE(ev.Empty());
}

}  // namespace
