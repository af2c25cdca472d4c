/*
 * Feeds the memory watcher made-up memory figures, steps game time and reads the outcome as
 * garbage collection counts, logged errors, static flags and GUI calls. The limit, the interval
 * and the crossing flags are static members of MemoryManager, so C++ tests and scripts reach them
 * without an instance, while the overlay switch belongs to the instance made in the set-up. A
 * figure takes effect when frames run after it is set, so the tests set, step and then check. The
 * last test turns to the bundle list, drawn by a small component from its GUI callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/MemoryManager.h"
#include "assets/ResourceWatch.h"
#include "engine/lua/LuaEnv.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv::testing {
namespace {

constexpr int64_t kMB = int64_t{1} << 20;

class MemoryManagerTest : public AssetsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since Create is then handed the fixture's boot transform.
    AssetsTest::SetUp();
    m_watch = MemoryManager::Create(BootTransform());
  }
  void Allocated(int64_t mb) { E().Memory().totalAllocated = mb * kMB; }
  // Game time in frames of 0.25 s.
  void Seconds(float s) { Step(static_cast<int>(s / 0.25f), 0.25f); }
  // A running total, so tests compare sums or the difference from an earlier reading. The cast is
  // there because E() is not callable on a const fixture.
  int64_t Frees() const { return const_cast<MemoryManagerTest*>(this)->E().GarbageCollections(); }
  // rfind with start 0 can match at position 0 alone, which makes it a starts-with test. The
  // amount after the prefix varies, so whole messages are not compared.
  size_t Logged(const std::string& prefix) {
    auto errors = Errors();
    return std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
  }

  MemoryManager* m_watch = nullptr;
  // Compared byte for byte, trailing space included; the amount follows with two decimals, as in
  // "650.00M".
  const std::string kAlarm = "总内存超标告警 ！当前总内存使用量： ";
  const std::string kHeapAlarm = "堆内存超标告警 ！当前堆内存使用量： ";
};

// Each level has its own flag, set when memory rises over it and cleared when memory falls back,
// so staying above a level does nothing further.
TEST_F(MemoryManagerTest, EachCrossingFreesOnceAndTheLimitAlarmsOnce) {
  Allocated(400);
  // 24 frames below the first level: nothing is freed, and enough time goes by that the next
  // crossing can free at once.
  Seconds(6);
  EXPECT_EQ(Frees(), 0);
  // Over the first level but under the limit, so memory is freed without an alarm.
  Allocated(450);
  Step();
  EXPECT_EQ(Frees(), 1);
  EXPECT_TRUE(MemoryManager::s_isFreeMemory);
  Seconds(10);
  EXPECT_EQ(Frees(), 1);

  // The second level. Ten seconds have passed since the last free, so this one is not held back by
  // the interval.
  Allocated(650);
  Step();
  EXPECT_EQ(Frees(), 2);
  EXPECT_EQ(Logged(kAlarm), 1u);
  EXPECT_TRUE(ErrorLogged(kAlarm + "650.00M"));
  Seconds(10);
  EXPECT_EQ(Frees(), 2);
  EXPECT_EQ(Logged(kAlarm), 1u);

  // Under the limit but still over the first level: the second flag alone is cleared, and the next
  // rise to 650 adds one free, not two.
  Allocated(500);
  Step();
  EXPECT_FALSE(MemoryManager::s_isFreeMemory2);
  Seconds(6);
  Allocated(650);
  Step();
  EXPECT_EQ(Frees(), 3);
  EXPECT_EQ(Logged(kAlarm), 2u);

  // Below 70 % both levels are cleared: a new rise frees at each level again.
  Allocated(100);
  Seconds(6);
  Allocated(650);
  Step();
  // Both levels are crossed in this frame, yet one free runs now; the other is still owed.
  EXPECT_EQ(Frees(), 4);
  EXPECT_EQ(Logged(kAlarm), 3u);
}

TEST_F(MemoryManagerTest, ACrossingInsideTheIntervalFreesOnceTheIntervalHasPassed) {
  Allocated(400);
  Seconds(6);
  Allocated(650);  // both levels in one frame: the second free is owed
  Step();
  EXPECT_EQ(Frees(), 1);
  EXPECT_EQ(Logged(kAlarm), 1u);
  // The two waits bracket the interval: 18 frames after the free are too few, four more are
  // enough.
  Seconds(4.5f);
  EXPECT_EQ(Frees(), 1);
  Seconds(1);
  EXPECT_EQ(Frees(), 2);
  Seconds(10);
  EXPECT_EQ(Frees(), 2);
  EXPECT_EQ(Logged(kAlarm), 1u);

  // An owed free is dropped once the memory falls back under its level.
  Allocated(400);
  Seconds(6);
  Allocated(650);
  Step();
  EXPECT_EQ(Frees(), 3);
  // 500 is under the limit though over the first level, so the free owed for the limit is dropped
  // and ten seconds bring none.
  Allocated(500);
  Seconds(10);
  EXPECT_EQ(Frees(), 3);
}

TEST_F(MemoryManagerTest, FreeFlushesTheWaitingBundlesAndForceIgnoresTheInterval) {
  Pack({Bundle("fx/a")});
  AssetBundleManager* m = StartManager();
  ASSERT_TRUE(m->LoadBundleSync("fx/a"));
  m->ReleaseBundle("fx/a");
  Step();
  const std::string key = m->GetAssetBundleKey("fx/a");
  ASSERT_TRUE(m->IsWaitingForRelease(key));
  // With m_interval at 0 an unforced call is refused and returns false, leaving the bundle
  // waiting; the forced call goes through regardless.
  MemoryManager::m_interval = 0;
  EXPECT_FALSE(MemoryManager::FreeMemory(false));
  EXPECT_TRUE(m->IsWaitingForRelease(key));
  EXPECT_TRUE(MemoryManager::FreeMemory(true));
  EXPECT_FALSE(m->IsWaitingForRelease(key));
  // 3 * 2^20 / 2 is 1572864 bytes, or 1.5 M. The two lines pass a signed 64-bit and an unsigned
  // 32-bit count.
  EXPECT_FLOAT_EQ(MemoryManager::ByteToM(int64_t{3} * kMB / 2), 1.5f);
  EXPECT_FLOAT_EQ(MemoryManager::ByteToM(uint32_t{1} << 20), 1.0f);
}

TEST_F(MemoryManagerTest, HeapAlarmsOncePerCrossingAndFreesNothing) {
  // Pairs of heap megabytes and total alarms so far. The level lies between 45 and 55: the first
  // 55 alarms, the second stays silent, 45 and 10 re-arm, and the next 55 and 60 alarm again.
  const std::pair<int64_t, size_t> steps[] = {{40, 0}, {55, 1}, {55, 1}, {45, 1}, {55, 2}, {10, 2}, {60, 3}};
  for (const auto& [mb, alarms] : steps) {
    E().Memory().monoUsed = mb * kMB;
    Seconds(6);
    EXPECT_EQ(Logged(kHeapAlarm), alarms) << mb;
  }
  EXPECT_TRUE(ErrorLogged(kHeapAlarm + "60.00M"));
  EXPECT_EQ(Frees(), 0);
}

TEST_F(MemoryManagerTest, OverlayDrawsFiveLabelsAndItsButtonCollects) {
  Step();
  EXPECT_TRUE(E().GuiPass().LastFrameCalls().empty());
  m_watch->m_showGUI = true;
  auto& mem = E().Memory();
  mem.totalReserved = 800 * kMB;
  mem.totalAllocated = 300 * kMB;
  mem.monoUsed = 20 * kMB;
  // A quarter megabyte on top shows that the label keeps its decimals: 32.25M.
  mem.monoHeap = 32 * kMB + kMB / 4;
  Step();
  std::vector<std::string> texts;
  for (const auto& l : E().GuiPass().LastFrameLabels()) {
    texts.push_back(l.text);
    EXPECT_EQ(l.style.fontSize, 40);
    EXPECT_EQ(l.style.color, (engine::Color{1, 0, 0, 1}));
  }
  // The test sets no unused figure; 500 is the reserved 800 less the allocated 300.
  EXPECT_THAT(texts, ::testing::ElementsAre("Reserved：800.00M", "Allocated：300.00M", "MonoUsed：20.00M",
                                            "MonoHeap：32.25M", "UnusedReserved：500.00M"));
  const auto& calls = E().GuiPass().LastFrameCalls();
  // Five labels and then the button, which is therefore at index 5.
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[5].kind, engine::GuiCallKind::Button);
  EXPECT_EQ(calls[5].text, "GC");
  const int64_t before = Frees();
  // The button is answered in a GUI pass, so a step must follow the click before the count is
  // read.
  E().GuiPass().ClickButton("GC");
  Step();
  EXPECT_EQ(Frees(), before + 1);
}

TEST_F(MemoryManagerTest, ScriptsChangeTheLimitsAndTheOverlay) {
  engine::lua::Env env;
  // The yarv table has to exist in the environment before the script runs.
  YarvXLuaGenConfig::Expose(env);
  auto got = env.DoString<Value>(R"(
      local M = yarv.MemoryManager
      M.s_MaxMemoryUse = 100
      local m = M.Instance()
      m.m_showGUI = true
      return M.s_MaxMemoryUse, M.FreeMemory(true), M.ByteToM(2097152), m.m_showGUI
  )", "memory");
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(MemoryManager::s_MaxMemoryUse, 100);
  EXPECT_EQ(got[1].Get<bool>(), true);
  EXPECT_TRUE(m_watch->m_showGUI);
  Allocated(80);  // above 70 % of the new limit
  // 80 is over 70 but under 100, so the first level is reached through the limit the script wrote.
  Seconds(6);
  EXPECT_TRUE(MemoryManager::s_isFreeMemory);
}

// Draws the bundle overlay in every GUI pass.
class WatchDrawer : public engine::Component {
 protected:
  void OnGui() override { ResourceWatch::Instance()->DrawAssetBundleInfo(engine::GuiStyle{7}, 10, 21.9f); }
};

TEST_F(MemoryManagerTest, ResourceWatchListsTheBundlesAndReleasesTheWaitingOnes) {
  Pack({Bundle("fx/a"), Bundle("fx/b"), Bundle("fx/c")});
  AssetBundleManager* m = StartManager();
  ASSERT_TRUE(m->LoadBundleSync("fx/a"));
  // Six loads give six references, enough for the red entry checked below; the single reference of
  // fx/a stays black.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(m->LoadBundleSync("fx/b"));
  ASSERT_TRUE(m->LoadBundleSync("fx/c"));
  m->ReleaseBundle("fx/c");
  Step();
  const std::string keyA = m->GetAssetBundleKey("fx/a"), keyB = m->GetAssetBundleKey("fx/b"),
                    keyC = m->GetAssetBundleKey("fx/c");
  ASSERT_TRUE(m->IsWaitingForRelease(keyC));

  E().CreateObject("drawer")->AddComponent<WatchDrawer>();
  Step();
  // Held by reference, with the iterators below pointing into it, so these checks come before the
  // next Step.
  const auto& calls = E().GuiPass().LastFrameCalls();
  auto find = [&](const std::string& text) {
    return std::find_if(calls.begin(), calls.end(), [&](const engine::GuiCall& c) { return c.text == text; });
  };
  const engine::Color black{0, 0, 0, 1}, red{1, 0, 0, 1};
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].text, "Loaded and in use count num:2");
  EXPECT_EQ(calls[0].style.color, red);
  EXPECT_EQ(calls[0].style.fontSize, 16);
  EXPECT_EQ(calls[1].text, "Loaded and not in use num:1");  // the waiting one
  EXPECT_EQ(calls[2].text, std::string(73, '-'));
  EXPECT_EQ(calls[2].style.fontSize, 10);
  ASSERT_NE(find(keyA + " 引用次数:1"), calls.end());
  EXPECT_EQ(find(keyA + " 引用次数:1")->style.color, black);
  ASSERT_NE(find(keyB + " 引用次数:6"), calls.end());
  EXPECT_EQ(find(keyB + " 引用次数:6")->style.color, red);
  // The released bundle is listed by its bare key, without a reference count.
  ASSERT_NE(find(keyC), calls.end());
  EXPECT_EQ(find(keyC)->style.color, black);
  EXPECT_GT(find("Waiting for release:") - find(keyC), 0);
  // The remaining lifetime ends the text and varies, so only the part before it is compared.
  const auto waiting = std::find_if(calls.begin(), calls.end(), [&](const engine::GuiCall& c) {
    return c.text.rfind("name:" + keyC + "_lifeTime:", 0) == 0;
  });
  EXPECT_NE(waiting, calls.end());
  auto scrollBegin = std::find_if(calls.begin(), calls.end(),
                                  [](const engine::GuiCall& c) { return c.kind == engine::GuiCallKind::BeginScrollView; });
  auto scrollEnd = std::find_if(calls.begin(), calls.end(),
                                [](const engine::GuiCall& c) { return c.kind == engine::GuiCallKind::EndScrollView; });
  EXPECT_TRUE(scrollBegin < waiting && waiting < scrollEnd);
  const auto button = find("Release Resource");
  ASSERT_NE(button, calls.end());
  EXPECT_EQ(button->kind, engine::GuiCallKind::Button);
  EXPECT_GT(button - scrollEnd, 0);
  EXPECT_EQ(button->rect.width, 50);
  // Twice the 21.9 passed in by the drawer; the font size 7 comes from the style it passes.
  EXPECT_FLOAT_EQ(button->rect.height, 43.8f);
  EXPECT_EQ(button->style.fontSize, 7);

  E().GuiPass().ClickButton("Release Resource");
  Step();
  EXPECT_FALSE(m->IsWaitingForRelease(keyC));
}

}  // namespace
}  // namespace yarv::testing
