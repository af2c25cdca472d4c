/*
 * Exercises the object pools: DeAllocate puts an object on a free list and Allocate takes the
 * oldest one back, calling a factory or the default constructor when the list is empty. The
 * single-threaded pool is checked for order, capacity and trimming. The locked pool and its global
 * form are then checked for releasing the lock and for reuse.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "containers/ObjectAllocator.h"

namespace yarv {
namespace {

using InternalModule::ObjectPool::CommonAllocator;
using InternalModule::ObjectPool::GlobalThreadSafeAllocator;
using InternalModule::ObjectPool::ThreadSafeAllocator;

struct Node {
  int value = 0;
};

TEST(CommonAllocator, ReusesWithoutReset) {
  CommonAllocator<Node> pool;
  auto a = pool.Allocate();
  auto b = pool.Allocate();
  EXPECT_NE(a, b);
  a->value = 9;
  pool.DeAllocate(a);
  pool.DeAllocate(a);  // the same object is stored once
  EXPECT_EQ(pool.FreeCount(), 1);
  auto again = pool.Allocate();
  EXPECT_EQ(again, a);
  EXPECT_EQ(again->value, 9);
}

TEST(CommonAllocator, HoldsAtMost350) {
  CommonAllocator<Node> pool;
  std::vector<std::shared_ptr<Node>> objs;
  for (int i = 0; i < 351; ++i) objs.push_back(std::make_shared<Node>());
  for (auto& o : objs) pool.DeAllocate(o);
  EXPECT_EQ(pool.FreeCount(), 350);  // the 351st was discarded
  EXPECT_EQ(pool.Allocate(), objs[0]);
  // The Allocate above left 349 objects, so there is room again and the one discarded earlier is
  // now accepted.
  pool.DeAllocate(objs[350]);
  EXPECT_EQ(pool.FreeCount(), 350);
}

TEST(CommonAllocator, FactoryTrimAndClear) {
  CommonAllocator<Node> pool;
  int made = 0;
  auto factory = [&] {
    ++made;
    auto n = std::make_shared<Node>();
    n->value = 77;
    return n;
  };
  EXPECT_EQ(pool.Allocate(factory)->value, 77);
  EXPECT_EQ(made, 1);
  // An empty factory falls back to a default-constructed Node, hence 0 and not 77.
  EXPECT_EQ(pool.Allocate(CommonAllocator<Node>::Factory())->value, 0);
  auto kept = std::make_shared<Node>();
  pool.DeAllocate(kept);
  // A free object is preferred to the factory, so made stays at 1.
  EXPECT_EQ(pool.Allocate(factory), kept);
  EXPECT_EQ(made, 1);

  std::vector<std::shared_ptr<Node>> five;
  for (int i = 0; i < 5; ++i) five.push_back(std::make_shared<Node>());
  for (auto& n : five) pool.DeAllocate(n);
  pool.Trim(5);
  EXPECT_EQ(pool.FreeCount(), 5);
  // Trimming drops the most recently returned objects; five[0] and five[1] survive and come out in
  // that order.
  pool.Trim(2);
  EXPECT_EQ(pool.FreeCount(), 2);
  EXPECT_EQ(pool.Allocate(), five[0]);
  EXPECT_EQ(pool.Allocate(), five[1]);
  pool.DeAllocate(five[2]);
  // A negative limit empties the pool, as zero would.
  pool.Trim(-1);
  EXPECT_EQ(pool.FreeCount(), 0);
  pool.DeAllocate(five[3]);
  pool.Clear();
  EXPECT_NE(pool.Allocate(), five[3]);

  // An empty reference handed back: at most one is held, and reaching it makes a new object.
  pool.DeAllocate(nullptr);
  pool.DeAllocate(nullptr);
  EXPECT_EQ(pool.FreeCount(), 1);
  EXPECT_NE(pool.Allocate(), nullptr);
}

TEST(ThreadSafeAllocator, ThrowingFactoryReleasesTheLock) {
  ThreadSafeAllocator<Node> pool;
  EXPECT_THROW(pool.Allocate([]() -> std::shared_ptr<Node> { throw std::runtime_error("no"); }), std::runtime_error);
  bool release = false;
  EXPECT_TRUE(pool.GetAccessToken(release));
  // Had the lock still been held by this thread, the call would have counted as re-entry and set
  // release to false.
  EXPECT_TRUE(release);  // free again
  pool.ReleaseAccessToken();
  auto n = GlobalThreadSafeAllocator<Node>::Allocate();
  GlobalThreadSafeAllocator<Node>::DeAllocate(n);
  EXPECT_EQ(GlobalThreadSafeAllocator<Node>::Allocate(), n);
  // The global pool is reached through static calls, so whatever stayed in it would be seen by
  // later tests in the same process.
  GlobalThreadSafeAllocator<Node>::Clear();
}

}  // namespace
}  // namespace yarv
