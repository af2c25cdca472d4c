// Mode feature helpers: the guild avatar code, battle-power pop-ups, bar fills, the feature jump,
// and the script names of the tips and helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/UIPanels.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"

namespace yarv::testing {
namespace {

class UIComponentsModesTest : public SpritesTest {
 protected:
  void TearDown() override {
    UIComponents::JumpToUISlot() = nullptr;
    SpritesTest::TearDown();
  }
  engine::Image* Bar(const std::string& name, engine::Transform* parent = nullptr) {
    engine::SceneObject* obj = E().CreateObject(name);
    if (parent) obj->GetTransform()->SetParent(parent, false);
    auto* image = obj->AddComponent<engine::Image>();
    image->SetFillAmount(0.5f);
    return image;
  }
};

TEST_F(UIComponentsModesTest, GuildAvatarCodesPackFourPartsAndUnpackThem) {
  struct Case {
    std::vector<int32_t> parts;
    int32_t code;
  };
  for (const Case& c : {Case{{5, 12, 3, 7}, 5 + 12 * 100 + 3 * 10000 + 7 * 1000000}, Case{{0, 0, 0, 0}, 0},
                        Case{{99, 99, 99, 2000}, 2000999999}}) {
    EXPECT_EQ(UIComponents::CombineGuildAvatar(c.parts[0], c.parts[1], c.parts[2], c.parts[3]), c.code);
    EXPECT_EQ(UIComponents::RecombineGuildAvatar(c.code), c.parts) << c.code;
  }
  EXPECT_EQ(UIComponents::RecombineGuildAvatar(-1030507), (std::vector<int32_t>{-7, -5, -3, -1}))
      << "signed parts truncate toward zero";
}

TEST_F(UIComponentsModesTest, CardPowerPopsOnlyChangesAndOpensThePowerTip) {
  Pack(WithUIRoots({PanelBundle("PowerTipUI")}));
  UsePanelScripts();
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();

  auto& state = UIComponents::State();
  UIComponents::SetCardPower(1001, 500, true);
  UIComponents::SetCardPower(1001, 500, true);
  UIComponents::SetCardPower(1001, 650, true);
  UIComponents::SetCardPower(1001, 700, false);
  UIComponents::SetCardPower(1002, 0, true);
  EXPECT_EQ(state.PowerTipUICache, (std::vector<int32_t>{500, 150}));
  EXPECT_EQ(state.cacheCardBattlePoint.at(1001), 700) << "remembered without a pop-up too";
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(ui->IsWinOpen("PowerTipUI"));
}

TEST_F(UIComponentsModesTest, BarsFillByTheirRatioAndAZeroMaximumFillsNothing) {
  engine::Transform* hp = E().CreateObject("Hp")->GetTransform();
  std::vector<engine::Image*> parts{Bar("hpdec", hp), Bar("hpinc", hp), Bar("hpmask", hp)};
  UIComponents::SetCardHp(hp, 30, 120);
  for (auto* p : parts) EXPECT_FLOAT_EQ(p->FillAmount(), 0.25f);
  engine::Image* power = Bar("Power");
  UIComponents::SetCardPower(power, 3, 4);
  EXPECT_FLOAT_EQ(power->FillAmount(), 0.75f);
  EXPECT_TRUE(Errors().empty());

  UIComponents::SetCardHp(hp, 30, 0);
  UIComponents::SetCardPower(power, 3, 0);
  for (auto* p : parts) EXPECT_EQ(p->FillAmount(), 0.0f);
  EXPECT_EQ(power->FillAmount(), 0.0f);
  EXPECT_EQ(Errors().size(), 2u);
}

TEST_F(UIComponentsModesTest, TheFeatureJumpGoesThroughItsSlotAndAnEmptySlotLogsOnce) {
  UIComponents::JumpToUIByEnum(3);
  UIComponents::JumpToUIByEnum(4);
  EXPECT_EQ(Errors().size(), 1u);
  std::vector<int32_t> jumped;
  UIComponents::JumpToUISlot() = [&jumped](int32_t key) { jumped.push_back(key); };
  UIComponents::JumpToUIByEnum(7);
  EXPECT_EQ(jumped, std::vector<int32_t>{7});
}

TEST_F(UIComponentsModesTest, ScriptsReachTheTipsAndBothCardPowerFormsByName) {
  engine::Image* power = Bar("Power");
  engine::Transform* cell = E().CreateObject("Cell")->GetTransform();
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("power"), power->GetTransform());
  env.Global().Set(std::string("cell"), cell);
  const auto got = env.DoString<Value>(R"(
      local U = yarv.UIComponents
      U.SetSkillItemPushInfo(cell, 3001, nil)
      U.SetCardPower(1001, 500, true)
      U.SetCardPower(power, 1, 4)
      local parts = U.RecombineGuildAvatar(U.CombineGuildAvatar(5, 12, 3, 7))
      return parts[2]
  )", "tips");
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 12);
  EXPECT_FLOAT_EQ(power->FillAmount(), 0.25f);
  EXPECT_EQ(UIComponents::State().cacheCardBattlePoint.at(1001), 500);
  auto* press = cell->Object()->GetComponent<YarvGame::UI::PushListener>();
  ASSERT_TRUE(press);
  EXPECT_EQ(press->DownParam.AsNumber().value_or(0), 3001);
}

}  // namespace
}  // namespace yarv::testing
