// The click effect's holder under the UI root: placed at the press point, left there once the
// pointer drags away, and logged when its effect template is missing.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "frame/Scheduler.h"
#include "tests/assets/AssetsFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/ScreenClickEffectManager.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

class ScreenClickEffectTest : public testing::AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    testing::UsePanelScripts({{"ui_UIBGEffect", "return {}"}});
    Pack(testing::UIRootBundles());
    ASSERT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    UIManager* ui = UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    ASSERT_TRUE(ui->inited);
    holder = E().CreateObject("ClickEffect")->GetTransform();
    holder->SetParent(ui->uiRootTrans(), false);
    fx = ScreenClickEffectManager::Create(BootTransform());
  }
  void Press(engine::Vec2 at, bool held) {
    E().Inputs().SetPointer(at);
    E().Inputs().SetButton(0, held);
    Step();
  }
  engine::Transform* holder = nullptr;
  ScreenClickEffectManager* fx = nullptr;
};

TEST_F(ScreenClickEffectTest, APressPlacesTheEffectAndADragLeavesItAtThePressPoint) {
  EXPECT_TRUE(ErrorContains("特效加载失败!"));
  EXPECT_EQ(fx->mParent.get(), holder);
  EXPECT_FALSE(holder->Object()->ActiveSelf());
  Press({100, 100}, true);
  ASSERT_TRUE(holder->Object()->ActiveSelf());
  const engine::Vec3 first = holder->LocalPosition();
  EXPECT_FLOAT_EQ(first.z, -1);
  Press({100.3f, 100}, true);  // within 0.5 px: placed again
  EXPECT_NE(holder->LocalPosition().x, first.x);
  const engine::Vec3 still = holder->LocalPosition();
  Press({160, 100}, true);  // dragged away: stays
  EXPECT_EQ(holder->LocalPosition().x, still.x);
  EXPECT_TRUE(holder->Object()->ActiveSelf());
  Press({160, 100}, false);
  Press({300, 200}, true);
  EXPECT_NE(holder->LocalPosition().x, still.x);
}

}  // namespace
}  // namespace yarv
