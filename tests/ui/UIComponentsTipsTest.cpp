// Press tips of content cells: hold timing, re-wiring and disabling, the reward cell's click or
// tip, the item tip fill, the partner tip without a card, and the tip placement beside a cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/TemplateComponents.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/UIPanels.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/ItemInfo.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/UIBase.h"

namespace yarv::testing {
namespace {

using YarvGame::UI::PushListener;

// Keeps the arguments it was last opened with.
class TipsProbePanel : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "Tests.TipsProbePanel";
  std::vector<Value> opened;
  void OpenWindow(Values args) override {
    opened.assign(args.begin(), args.end());
    UIBase::OpenWindow(std::move(args));
  }
};
YARV_REGISTER_TEMPLATE_COMPONENT(TipsProbePanel);

class UIComponentsTipsTest : public SpritesTest {
 protected:
  // "ItemInfoUI" with an ItemInfo and a "Tips" rectangle of 200 x 100.
  static engine::PackedBundle ItemInfoBundle() {
    engine::JsonValue tips{{"name", "Tips"},
                           {"components", {{{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", {200, 100}}}}}}}};
    engine::JsonValue t = PanelTemplate("ItemInfoUI", engine::JsonValue::object(), engine::JsonValue::array({tips}));
    t["components"].push_back({{"type", "ItemInfo"}});
    return Bundle("ui/iteminfoui", {}, {engine::PackedAsset::Template("ItemInfoUI", t)});
  }
  YarvGame::UIManager* StartUI(std::vector<engine::PackedBundle> panels) {
    Pack(WithUIRoots(std::move(panels)));
    UsePanelScripts();
    EXPECT_TRUE(StartManager()->IsInitialized());
    Scheduler::Create(BootTransform());
    YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
    for (int i = 0; i < 10 && !ui->inited; ++i) Step();
    EXPECT_TRUE(ui->inited);
    return ui;
  }
  // Holds the cell's press for `frames` frames of 0.01 s, then releases it.
  void Hold(engine::Transform* cell, int frames) {
    auto* press = cell->Object()->GetComponent<PushListener>();
    ASSERT_TRUE(press);
    engine::PointerEventData data;
    press->OnPointerDown(data);
    E().StepFrames(frames, 0.01f);
    press->OnPointerUp(data);
    E().StepFrames(5, 0.01f);
  }
  engine::Transform* Rect(const std::string& name, engine::Transform* parent, engine::Vec2 pos, engine::Vec2 size) {
    engine::Transform* t = Node(name);
    auto* rt = t->Object()->AddComponent<engine::RectTransform>();
    if (parent) rt->SetParent(parent, false);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return t;
  }
  static PushListener* Listener(engine::Transform* t) { return t->Object()->GetComponent<PushListener>(); }
};

TEST_F(UIComponentsTipsTest, AShortPressOpensNothingAndALongHoldFillsTheItemTipOnce) {
  YarvGame::UIManager* ui = StartUI({ItemInfoBundle()});
  engine::Transform* root = Rect("Root", nullptr, {0, 0}, {1000, 1000});
  engine::Transform* cell = Rect("Cell", root, {300, -200}, {50, 40});
  UIComponents::SetItemPushInfo(cell, 10000001, 3, nullptr);
  Hold(cell, 3);
  EXPECT_FALSE(ui->IsWinOpen("ItemInfoUI")) << "released after 0.03 s";

  Hold(cell, 8);
  UIBase* panel = ui->GetExistsUI("ItemInfoUI");
  ASSERT_TRUE(panel && ui->IsWinOpen("ItemInfoUI"));
  auto* info = panel->Object()->GetComponent<ItemInfo>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->shown.kind, "SetItemPush");
  EXPECT_EQ(info->shown.args, (std::vector<int32_t>{10000001, 3}));
  EXPECT_EQ(info->mRewardItem.get(), cell);

  // Held for two seconds: one fill, so a panel closed meanwhile stays closed.
  ui->Close("ItemInfoUI");
  E().StepFrames(2, 0.01f);
  auto* press = Listener(cell);
  engine::PointerEventData data;
  press->OnPointerDown(data);
  E().StepFrames(10, 0.01f);
  ASSERT_TRUE(ui->IsWinOpen("ItemInfoUI"));
  ui->Close("ItemInfoUI");
  E().StepFrames(200, 0.01f);
  EXPECT_FALSE(ui->IsWinOpen("ItemInfoUI"));
  press->OnPointerUp(data);

  // Wiring the cell again replaces its tip (the closed panel was destroyed: a new one fills).
  UIComponents::SetSTEquipPushInfo(cell, 90000001, 2, nullptr);
  Hold(cell, 8);
  panel = ui->GetExistsUI("ItemInfoUI");
  ASSERT_TRUE(panel);
  info = panel->Object()->GetComponent<ItemInfo>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->shown.kind, "SetStEquipPush");
  EXPECT_EQ(info->shown.args, (std::vector<int32_t>{90000001, 2}));
}

TEST_F(UIComponentsTipsTest, RemovingATipDisablesItAndOnlyTheEnablingWiringsBringItBack) {
  engine::Transform* cell = Node("Cell");
  UIComponents::RemovePushInfo(cell);
  EXPECT_FALSE(Listener(cell)) << "no listener is added";

  UIComponents::SetItemPushInfo(cell, 1, 5, nullptr);
  UIComponents::RemovePushInfo(cell);
  ASSERT_TRUE(Listener(cell));
  EXPECT_FALSE(Listener(cell)->Enabled());
  UIComponents::SetRoleTypePushInfo(cell, 2, nullptr);
  EXPECT_FALSE(Listener(cell)->Enabled()) << "the role-type tip leaves the flag";
  UIComponents::SetCardBrotherPushInfo(cell, 4, nullptr);
  EXPECT_FALSE(Listener(cell)->Enabled()) << "so does the partner tip";
  UIComponents::SetItemPushInfo(cell, 1, 5, nullptr);
  EXPECT_TRUE(Listener(cell)->Enabled());
  EXPECT_FLOAT_EQ(Listener(cell)->CurTime, 0.05f);

  UIComponents::ClearCardBrotherPushInfo(cell);
  EXPECT_FALSE(Listener(cell));
}

TEST_F(UIComponentsTipsTest, RewardCellsGetADetailClickForEquipmentAndHeroesAndATipOtherwise) {
  ItemRow(10000200, "Sword", 1, {}, 200);
  ItemRow(10000300, "Potion", 1, {}, 300);
  struct Case {
    int32_t id;
    bool click;
  };
  for (const Case& c : {Case{10000200, true}, Case{10000300, false}, Case{100000, true}, Case{99999, false},
                        Case{1, false}, Case{10000999, false}}) {
    engine::Transform* cell = Node("Cell");
    UIComponents::SetRewardPushInfoWithIDAndNUM(cell, c.id, 2, nullptr);
    EXPECT_EQ(UIComponents::HasClick(cell), c.click) << c.id;
    auto* press = Listener(cell);
    EXPECT_EQ(press && press->Enabled(), !c.click) << c.id;
  }
  const auto errors = Errors();
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("10000999 has no template") != std::string::npos; }),
            1)
      << "the item without a template is logged";

  // A tip cell turned into an equipment cell loses its tip.
  engine::Transform* cell = Node("Reused");
  UIComponents::SetRewardPushInfoWithIDAndNUM(cell, 1, 5, nullptr);
  UIComponents::SetRewardPushInfoWithIDAndNUM(cell, 100000, 1, nullptr);
  EXPECT_FALSE(Listener(cell)->Enabled());
}

TEST_F(UIComponentsTipsTest, DetailClicksOpenTheirPanelsWithTheirArguments) {
  ItemRow(10000200, "Sword", 1, {}, 200);
  YarvGame::UIManager* ui = StartUI({PanelBundle("EquipInfo", engine::JsonValue::object(), "Tests.TipsProbePanel"),
                                     PanelBundle("NewHeroShowUI", engine::JsonValue::object(), "Tests.TipsProbePanel")});
  engine::Transform* equip = Node("Equip");
  engine::Transform* hero = Node("Hero");
  UIComponents::SetRewardPushInfoWithIDAndNUM(equip, 10000200, 1, nullptr);
  UIComponents::SetRewardPushInfoWithIDAndNUM(hero, 100000, 1, nullptr);
  UIComponents::SimulationClick(equip);
  UIComponents::SimulationClick(hero);
  for (int i = 0; i < 5; ++i) Step();
  auto* equipPanel = dynamic_cast<TipsProbePanel*>(ui->GetExistsUI("EquipInfo"));
  auto* heroPanel = dynamic_cast<TipsProbePanel*>(ui->GetExistsUI("NewHeroShowUI"));
  ASSERT_TRUE(equipPanel && heroPanel);
  ASSERT_EQ(equipPanel->opened.size(), 6u);
  EXPECT_TRUE(equipPanel->opened[0].IsNone());
  EXPECT_EQ(equipPanel->opened[1].AsNumber().value_or(0), 10000200);
  EXPECT_EQ(equipPanel->opened[4].Get<bool>(), false);
  EXPECT_EQ(equipPanel->opened[5].AsNumber().value_or(0), -1);
  ASSERT_EQ(heroPanel->opened.size(), 2u);
  EXPECT_EQ(heroPanel->opened[1].AsNumber().value_or(0), 100000);
}

TEST_F(UIComponentsTipsTest, APartnerTipForAnUnknownIndexIsLoggedAndClosed) {
  YarvGame::UIManager* ui = StartUI({PanelBundle("CardBrotherInfoUI")});
  engine::Transform* cell = Node("Cell");
  UIComponents::SetCardBrotherPushInfo(cell, 42, nullptr);
  Listener(cell)->SetEnabled(true);
  Hold(cell, 8);
  for (int i = 0; i < 3; ++i) Step();
  EXPECT_FALSE(ui->IsWinOpen("CardBrotherInfoUI"));
  const auto errors = Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("index 42") != std::string::npos; }));
}

TEST_F(UIComponentsTipsTest, TipsFlipToTheCellsOtherSideWhereTheyWouldCrossZero) {
  // Tip 200 x 100, cell 50 x 40, both centred in one parent: the tip starts at the cell's place.
  struct Case {
    engine::Vec2 cell;
    engine::Vec2 expected;
  };
  for (const Case& c : {Case{{300, -200}, {300, -200}}, Case{{100, -200}, {350, -200}}, Case{{300, 200}, {300, 60}},
                        Case{{300, 50}, {300, -100}}, Case{{100, 50}, {350, -100}}}) {
    engine::Transform* root = Rect("Root", nullptr, {0, 0}, {2000, 2000});
    engine::Transform* cell = Rect("Cell", root, c.cell, {50, 40});
    engine::Transform* tip = Rect("Tip", root, {0, 0}, {200, 100});
    UIComponents::SetCommonTipsItemPos(cell, tip);
    EXPECT_EQ(tip->Parent(), root);
    const engine::Vec2 got = tip->Object()->GetComponent<engine::RectTransform>()->AnchoredPosition();
    EXPECT_NEAR(got.x, c.expected.x, 1e-3) << c.cell.x << "," << c.cell.y;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3) << c.cell.x << "," << c.cell.y;
  }
  EXPECT_TRUE(Errors().empty());
  UIComponents::SetCommonTipsItemPos(nullptr, Node("Tip"));
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_NE(Errors()[0].find("TargetTrans or TipsTrans is null"), std::string::npos);
}

}  // namespace
}  // namespace yarv::testing
