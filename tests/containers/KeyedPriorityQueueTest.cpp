/*
 * Tests a queue whose entries carry a key, a value and a priority, with the smallest priority at
 * the head. Entries leave from the head or by key, and a change of head raises an event with the
 * old and new values. A recorder collects these events, and the tests check them beside the order
 * in which entries come out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "containers/KeyedPriorityQueue.h"

namespace yarv {
namespace {

using GameUtilities::Queue::KeyedPriorityQueue;
using Frame = std::shared_ptr<std::string>;
using Queue = KeyedPriorityQueue<int64_t, Frame, int64_t>;

// Stores the old and new head of each event in the order they are raised. The handler captures
// this, so the recorder must stay in place as long as the queue can raise events.
struct Recorder {
  std::vector<std::pair<Frame, Frame>> events;
  void Attach(Queue& q) {
    q.FirstElementChanged.Add(engine::Delegate<Queue&, const Queue::HeadChangedArgs&>::Lambda(
        [this](Queue&, const Queue::HeadChangedArgs& a) { events.emplace_back(a.OldFirstElement(), a.NewFirstElement()); }));
  }
};

// Makes a new object on each call. Frames compare by pointer, so two frames with equal text are
// still different.
Frame F(const char* s) { return std::make_shared<std::string>(s); }

TEST(KeyedPriorityQueue, EmptyQueue) {
  Queue q;
  Recorder r;
  r.Attach(q);
  EXPECT_EQ(q.Count(), 0);
  EXPECT_EQ(q.Peek(), nullptr);
  EXPECT_EQ(q.Dequeue(), nullptr);
  EXPECT_EQ(q.Remove(1), nullptr);
  EXPECT_EQ(q.FindByPriority(10, [](const Frame&) { return true; }), nullptr);
  EXPECT_TRUE(q.Keys().empty());
  EXPECT_TRUE(r.events.empty());
}

TEST(KeyedPriorityQueue, HeapOrderAndHeadEvents) {
  Queue q;
  Recorder r;
  r.Attach(q);
  auto f5 = F("5"), f3 = F("3"), f8 = F("8"), f1 = F("1");
  // The arguments are key, value and priority. The first entry becomes the head of an empty queue,
  // so the old head in the event is null.
  q.Enqueue(5, f5, 5);
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0], std::make_pair(Frame(), f5));
  q.Enqueue(3, f3, 3);
  q.Enqueue(8, f8, 8);  // larger priority: head unchanged, no event
  q.Enqueue(1, f1, 1);
  ASSERT_EQ(r.events.size(), 3u);
  EXPECT_EQ(r.events[2], std::make_pair(f3, f1));

  r.events.clear();
  std::vector<std::string> order;
  while (q.Count() > 0) order.push_back(*q.Dequeue());
  EXPECT_EQ(order, (std::vector<std::string>{"1", "3", "5", "8"}));
  // After each of the first three dequeues: (null, new head); none after the last.
  ASSERT_EQ(r.events.size(), 3u);
  // Dequeue reports null as the old head, whereas Remove of the head names the entry that left.
  for (const auto& e : r.events) EXPECT_EQ(e.first, nullptr);
  EXPECT_EQ(r.events[0].second, f3);
  EXPECT_EQ(r.events[2].second, f8);
}

TEST(KeyedPriorityQueue, EqualPriorityBecomesHead) {
  Queue q;
  Recorder r;
  r.Attach(q);
  auto a = F("a"), b = F("b");
  q.Enqueue(1, a, 4);
  q.Enqueue(2, b, 4);
  // On a tie the newcomer takes the head, so equal priorities do not come out first in, first out.
  EXPECT_EQ(q.Peek(), b);
  ASSERT_EQ(r.events.size(), 2u);
  EXPECT_EQ(r.events[1], std::make_pair(a, b));
}

TEST(KeyedPriorityQueue, RemoveByKeyKeepsHeapOrder) {
  Queue q;
  Recorder r;
  r.Attach(q);
  // Key and priority are equal here, so the text of an entry tells where it belongs in the final
  // order.
  for (int64_t p : {7, 2, 9, 4, 1, 8, 3, 6, 5}) q.Enqueue(p, F(std::to_string(p).c_str()), p);
  auto dup = F("dup");
  q.Enqueue(4, dup, 100);  // the same key twice: the first in slot order goes
  EXPECT_EQ(*q.Remove(4), "4");
  EXPECT_EQ(q.Remove(42), nullptr);
  r.events.clear();
  EXPECT_EQ(*q.Remove(1), "1");  // the head: the event names old and new head
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(*r.events[0].first, "1");
  EXPECT_EQ(*r.events[0].second, "2");
  std::vector<std::string> order;
  while (q.Count() > 0) order.push_back(*q.Dequeue());
  // Removing from the middle must leave a valid heap. The entry "dup" shared key 4 but had
  // priority 100, so it survives and comes out last.
  EXPECT_EQ(order, (std::vector<std::string>{"2", "3", "5", "6", "7", "8", "9", "dup"}));

  q.Enqueue(1, dup, 1);
  r.events.clear();
  EXPECT_EQ(q.Remove(1), dup);  // the last entry: the new head is null
  ASSERT_EQ(r.events.size(), 1u);
  EXPECT_EQ(r.events[0], std::make_pair(dup, Frame()));
}

TEST(KeyedPriorityQueue, FindByPriorityRespectsTheBound) {
  Queue q;
  for (int64_t p = 1; p <= 20; ++p) q.Enqueue(p, F(std::to_string(p).c_str()), p);
  // Both 7 and 14 satisfy the condition, but only 7 lies within the bound of 10. With a bound of 6
  // neither does.
  EXPECT_EQ(*q.FindByPriority(10, [](const Frame& f) { return std::stoi(*f) % 7 == 0; }), "7");
  EXPECT_EQ(q.FindByPriority(6, [](const Frame& f) { return std::stoi(*f) % 7 == 0; }), nullptr);
  for (int64_t bound = 0; bound <= 20; ++bound) {
    auto found = q.FindByPriority(bound, [](const Frame&) { return true; });
    if (bound == 0) {
      EXPECT_EQ(found, nullptr);
    } else {
      ASSERT_NE(found, nullptr);
      // More than one entry may lie within the bound and which one is returned is not fixed here,
      // so only the limit is checked.
      EXPECT_LE(std::stoi(*found), bound);
    }
  }
  EXPECT_EQ(q.Keys().size(), 20u);
  EXPECT_EQ(q.Keys()[0], 1);
  // Clear leaves the queue usable: the next entry becomes the head.
  q.Clear();
  EXPECT_EQ(q.Count(), 0);
  q.Enqueue(3, F("x"), 3);
  EXPECT_EQ(*q.Peek(), "x");
}

}  // namespace
}  // namespace yarv
