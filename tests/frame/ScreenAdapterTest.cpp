/*
 * Checks how ScreenAdapter turns native screen size and game quality into a render resolution, and
 * how it fits a camera's rect to the screen. Quality comes from a replaceable slot of getter and
 * setter, which FakeQualityStore swaps for a plain integer while a test runs. The adapter keeps
 * its results between calls, so the tests depend on when it is forced or reset.
 */
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "frame/ScreenAdapter.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

using Q = ScreenAdapter::GameQuality;

class ScreenAdapterTest : public testing::ClientTest {};

// Stands in for the settings' quality store while a test runs.
class FakeQualityStore {
 public:
  // The old slot is copied in the initialiser, before the body overwrites it. Both lambdas hold
  // `this`, so the object must stay at its address while installed.
  FakeQualityStore() : m_saved(ScreenAdapter::StoredQuality()) {
    ScreenAdapter::StoredQuality() = {[this] { return value; }, [this](int32_t q) { value = q; }};
  }
  // Without the restore, the slot would go on calling lambdas that point to a destroyed object.
  ~FakeQualityStore() { ScreenAdapter::StoredQuality() = m_saved; }
  FakeQualityStore(const FakeQualityStore&) = delete;
  FakeQualityStore& operator=(const FakeQualityStore&) = delete;

  // Zero stands for no stored quality: the adapter then picks a level from memory and writes it
  // here.
  int32_t value = 0;

 private:
  ScreenAdapter::QualitySlot m_saved;
};

TEST_F(ScreenAdapterTest, ResolutionCases) {
  // Width follows the scaled height: 1920 * 720 / 1080 is exactly 1280, yet 1281 is expected, and
  // 1386.67 becomes 1387. A screen lower than the quality's height keeps its own, as 600 does
  // under High.
  struct Case {
    int w, h;
    Q q;
    float ew, eh;
  } cases[] = {{2340, 1080, Q::Medium, 1387, 640}, {1920, 1080, Q::High, 1281, 720},
               {1920, 1080, Q::Perfect, 1921, 1080}, {1280, 600, Q::High, 1281, 600},
               {2436, 1125, Q::Medium, 1384, 640}};
  for (const Case& c : cases) {
    const auto r = ScreenAdapter::CalculateResolution(c.w, c.h, ScreenAdapter::GetHeight(c.q));
    EXPECT_EQ(r.x, c.ew) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.eh) << c.w << "x" << c.h;
  }
}

TEST_F(ScreenAdapterTest, MemoryPicksQualityAndStoredQualityWins) {
  struct Case {
    int memory;
    Q q;
  } cases[] = {{8192, Q::High}, {6144, Q::Medium}, {3072, Q::Medium}, {3071, Q::Low}};
  FakeQualityStore store;
  for (const Case& c : cases) {
    // The previous case left its pick in the store, and a stored quality would win over the new
    // memory size.
    store.value = 0;
    E().Dev().info.memoryMB = c.memory;
    EXPECT_EQ(ScreenAdapter::GetMachineGameQuality(), c.q) << c.memory;
    EXPECT_EQ(store.value, static_cast<int>(c.q));
  }
  store.value = static_cast<int>(Q::Perfect);
  EXPECT_EQ(ScreenAdapter::GetMachineGameQuality(), Q::Perfect);
}

TEST_F(ScreenAdapterTest, WithoutAQualityStoreTheDeviceLevelIsUsedAndLoggedOnce) {
  const ScreenAdapter::QualitySlot saved = ScreenAdapter::StoredQuality();
  ScreenAdapter::StoredQuality() = {};
  E().Dev().info.memoryMB = 8192;
  EXPECT_EQ(ScreenAdapter::GetMachineGameQuality(), Q::High);
  EXPECT_EQ(ScreenAdapter::GetMachineGameQuality(), Q::High);
  ScreenAdapter::StoredQuality() = saved;
  EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(ScreenAdapterTest, SetDesignContentScaleRecomputesOnlyWhenForced) {
  auto& display = E().Dev().display;
  display.SetNative(2340, 1080);
  FakeQualityStore store;
  store.value = static_cast<int>(Q::Medium);
  ScreenAdapter::SetDesignContentScale(false);
  EXPECT_EQ(display.Width(), 1387);
  EXPECT_EQ(display.Height(), 640);
  store.value = static_cast<int>(Q::Perfect);
  ScreenAdapter::SetDesignContentScale(false);
  EXPECT_EQ(ScreenAdapter::GetScaleWidth(), 1387);
  ScreenAdapter::SetDesignContentScale(true);  // from the recorded native resolution
  // Worked out from the native width of 2340; starting from the current 1387 would give a far
  // smaller result.
  EXPECT_EQ(ScreenAdapter::GetScaleWidth(), 2341);
  EXPECT_EQ(ScreenAdapter::GetScaleHeight(), 1080);
  EXPECT_EQ(display.ResolutionCalls().size(), 3u);
}

TEST_F(ScreenAdapterTest, FitCameraWideAndTallScreens) {
  E().Dev().display.SetNative(2436, 1125);
  engine::Camera cam;
  ScreenAdapter::FitCamera(&cam, false);
  // The picture is held to 16:9: 1125 * 16 / 9 = 2000 pixels of 2436 is 0.821, and half of the
  // remainder goes on each side.
  EXPECT_NEAR(cam.rect.width, 0.821f, 0.001f);
  EXPECT_NEAR(cam.rect.x, 0.089f, 0.001f);
  EXPECT_NEAR(2436 * (1 - cam.rect.width) * 0.5f, 217.5f, 0.5f);

  ScreenAdapter::Reset();
  E().Dev().display.SetNative(1024, 768);
  engine::Camera tall;
  ScreenAdapter::FitCamera(&tall, false);
  // Here the height is cut: 1024 * 9 / 16 = 576 of 768 is 0.75, leaving 0.125 above and below.
  EXPECT_NEAR(tall.rect.height, 0.750f, 0.001f);
  EXPECT_NEAR(tall.rect.y, 0.125f, 0.001f);
}

// Cameras draw at the render resolution that the quality sets, and follow it when it changes.
TEST_F(ScreenAdapterTest, CamerasDrawAtTheScaledResolution) {
  E().Dev().display.SetNative(2436, 1125);
  FakeQualityStore store;
  store.value = static_cast<int>(Q::Medium);
  ScreenAdapter::SetDesignContentScale(false);
  auto* cam = E().CreateObject("camera")->AddComponent<engine::Camera>();
  ScreenAdapter::FitCamera(cam, false);
  EXPECT_EQ(cam->ScreenWidth(), 1384);
  EXPECT_EQ(cam->ScreenHeight(), 640);
  EXPECT_NEAR(cam->PixelWidth(), 1384 * cam->rect.width, 0.01f);
  const engine::Vec3 centre = cam->ViewportToScreenPoint({0.5f, 0.5f, 1});
  // Half of 1384, the scaled width, not of the native 2436.
  EXPECT_NEAR(centre.x, 692, 0.01f);
  EXPECT_NEAR(centre.y, 320, 0.01f);
  EXPECT_NEAR(cam->ScreenToViewportPoint(centre).x, 0.5f, 1e-5f);

  store.value = static_cast<int>(Q::Perfect);
  ScreenAdapter::SetDesignContentScale(true);
  // The camera is not fitted again, so it must read the new size itself: 2436 * 1080 / 1125 =
  // 2338.56, giving 2339.
  EXPECT_EQ(cam->ScreenWidth(), 2339);
  EXPECT_EQ(cam->ScreenHeight(), 1080);
}

}  // namespace
}  // namespace yarv
