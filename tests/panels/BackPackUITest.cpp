// The backpack on the real bag cache: the tabs and their filter, the first row selected, the
// action matrix and red dots by the bag table's Operation, the panels the actions open, and the
// report after a use or sale with its delayed rebuild on unscaled time.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/ClientBagData.h"
#include "panels/bag/BackPackUI.h"
#include "engine/ScrollRect.h"
#include "session/ClientPlayerData.h"
#include "tables/ItemTables.h"
#include "tests/panels/BagPanelsFixture.h"
#include "ui/UIComponents.h"

namespace yarv::testing {
namespace {

// The leading digit of each id equals the type SampleBag gives it, so 30000001 is of type 3. The
// worn item shares type 5 with the material.
constexpr int32_t kBox = 30000001, kConsumable = 40000001, kMaterial = 50000001, kUsable = 60000001,
                  kFragment = 70000001, kEquip = 10000001, kSpecial = 20000001, kWorn = 50000002;

class BackPackUITest : public BagPanelsTest {
 protected:
  // The bound functions capture the fixture and locals of test bodies that have already ended.
  // They are cleared before the base teardown, so nothing that runs there can call into them.
  void TearDown() override {
    hotfix::ClearAll();
    BagPanelsTest::TearDown();
  }
  // A bag of one stack per kind (and a material worn elsewhere), each with a bag row.
  void SampleBag() {
    for (auto [id, type] : {std::pair{kBox, 3}, {kConsumable, 4}, {kMaterial, 5}, {kUsable, 6}, {kFragment, 7},
                            {kEquip, 1}, {kSpecial, 2}, {kWorn, 5}}) {
      ItemRow(id, type, 2);
      BagRow(id, 1);
    }
    // The slots are deliberately out of display order: the material gets 1, the box 4 and the
    // consumable 7. A list that starts with the box therefore shows the cache's sorting and not
    // the loading order.
    int32_t index = 1;
    std::vector<std::shared_ptr<Item>> items;
    for (int32_t id : {kMaterial, kFragment, kEquip, kBox, kUsable, kSpecial, kConsumable, kWorn})
      items.push_back(Stack(index++, id, 3));
    LoadBag(items);
    // The state is set on the cache's own items after loading. An item marked S_InCard is left out
    // of every tab, which is why no expected list below contains kWorn.
    for (const auto& item : ClientBagData::Instance()->GetAllItems())
      if (item->ID == kWorn) item->Stat = Item::Status::S_InCard;
  }
  // The optional first argument picks the tab, as a number or as text; without it tab 1 opens. The
  // result is null when the window did not open, so the tests assert it before use.
  BackPackUI* OpenBag(std::vector<Value> args = {}) {
    return dynamic_cast<BackPackUI*>(Open(std::string(BackPackUI::kWindowName), std::move(args)));
  }
  static std::vector<int32_t> Ids(const BackPackUI* p) {
    std::vector<int32_t> out;
    for (const auto& item : p->CurBagItems()) out.push_back(item->ID);
    return out;
  }
  static engine::Transform* Right(BackPackUI* p, const char* path) {
    return p->GetTransform()->Find(std::string("Panel/bg/Right/") + path);
  }
  // Returns null when the list has no cell at that position, so a short list can be asserted on
  // instead of being read past its end.
  static engine::Transform* Cell(BackPackUI* p, size_t row) {
    const auto cells = p->List()->Cells();
    return row < cells.size() ? cells[row] : nullptr;
  }
  // Replaces the notice function with one that stores its text. The list is a fixture member, so
  // it outlives the binding that TearDown removes.
  std::vector<std::string>& RecordToasts() {
    hotfix::Bind("Message.sendNotice_Text", [this](Values v) {
      toasts.push_back(ToText(v[1]));
      return Value();
    });
    return toasts;
  }
  std::vector<std::string> toasts;
};

TEST_F(BackPackUITest, OpeningWithoutArgumentsShowsTheWholeBagButEquipmentWithTheFirstRowSelected) {
  StartUI();
  SampleBag();
  BackPackUI* panel = OpenBag();
  ASSERT_TRUE(panel);
  EXPECT_EQ(BackPackUI::GetInstance(), panel);
  EXPECT_EQ(panel->CurToggleIndex(), 1);
  // The cache's order: boxes, consumables, fragments, materials, other types.
  EXPECT_EQ(Ids(panel), (std::vector<int32_t>{kBox, kConsumable, kFragment, kMaterial, kUsable}));
  EXPECT_EQ(panel->CurSelectIndex(), 0);
  ASSERT_TRUE(panel->CurSelectItemData());
  EXPECT_EQ(panel->CurSelectItemData()->ID, kBox);
  EXPECT_NE(TextOf(Right(panel, "TitleText")).find("item 30000001"), std::string::npos);
  EXPECT_EQ(TextOf(Right(panel, "HaveNum/Text")), "Amount:3");
  ASSERT_TRUE(Cell(panel, 1));
  EXPECT_TRUE(Active(Cell(panel, 0)->Find("Select/Select")));
  EXPECT_FALSE(Active(Cell(panel, 1)->Find("Select/Select")));
  EXPECT_EQ(TextOf(Cell(panel, 1)->Find("Count")), "3");
}

TEST_F(BackPackUITest, EachTabShowsOnlyItsTypes) {
  StartUI();
  SampleBag();
  // The tab arrives as text here and as a number in the next test; both must select tab 2, the
  // fragments.
  BackPackUI* panel = OpenBag({Value(std::string("2"))});
  ASSERT_TRUE(panel);
  EXPECT_EQ(Ids(panel), std::vector<int32_t>{kFragment});
  // Tab 4 pairs the consumable with type 6, which has no tab of its own. Tab 1 comes last, to show
  // that the full list returns after filtering.
  const std::pair<int32_t, std::vector<int32_t>> tabs[] = {
      {3, {kMaterial}}, {4, {kConsumable, kUsable}}, {1, {kBox, kConsumable, kFragment, kMaterial, kUsable}}};
  for (const auto& [tab, ids] : tabs) {
    SCOPED_TRACE(tab);
    panel->OnChangeBackpack(tab);
    EXPECT_EQ(Ids(panel), ids);
    EXPECT_EQ(panel->CurSelectIndex(), 0);
  }
}

TEST_F(BackPackUITest, AnEmptyTabShowsTheEmptyTextAndActionsOnlyToast) {
  StartUI();
  ItemRow(kMaterial, 5, 2);
  BagRow(kMaterial, 3);
  LoadBag({Stack(1, kMaterial, 2)});
  // The bag holds only a material, so the fragment tab has nothing to list.
  BackPackUI* panel = OpenBag({Value(2)});
  ASSERT_TRUE(panel);
  engine::Transform* bg = panel->GetTransform()->Find("Panel/bg");
  EXPECT_TRUE(Active(bg->Find("ScrollRect/NotItemTex")));
  EXPECT_FALSE(Active(bg->Find("Right")));
  EXPECT_FALSE(Active(bg->Find("ScrollRect/Viewport/Grid")));
  EXPECT_FALSE(bg->Find("ScrollRect")->Object()->GetComponent<engine::ScrollRect>()->Enabled());
  EXPECT_EQ(panel->CurSelectIndex(), -1);

  auto& shown = RecordToasts();
  for (const char* button : {"UseBut", "SellBut", "SourceBut", "PreviewBut"}) {
    // The buttons lie under the hidden Right part, but a simulated click still runs their
    // handlers, so each must check the selection itself. Four clicks give four equal toasts and
    // open no panel.
    UIComponents::SimulationClick(bg->Find(std::string("Right/") + button));
  }
  EXPECT_EQ(shown, std::vector<std::string>(4, UIComponents::GetDescription(BackPackUI::kNoSelectionText)));
  for (const char* probe : {"BackpackUseUI", "BackpackSellUI", "PropsGetUI"}) EXPECT_FALSE(Probe(probe)) << probe;

  // A report with nothing selected changes nothing now and rebuilds the tab 0.01 s later.
  EventCenter::Instance()->SendNotify(EEventKey::OnRefreshUseItemData, {Value(1), Value(0)});
  EXPECT_TRUE(panel->CurBagItems().empty());
  ItemRow(kFragment, 7, 2);
  BagRow(kFragment, 2);
  // The bag changes after the report but before the delay ends. The rebuild reads the cache when
  // it runs, so it finds the new fragment, and the panel stays on tab 2.
  LoadBag({Stack(1, kMaterial, 2), Stack(2, kFragment, 5)});
  EXPECT_TRUE(panel->CurBagItems().empty());
  E().Step(0.02f);
  EXPECT_EQ(panel->CurToggleIndex(), 2);
  EXPECT_EQ(Ids(panel), std::vector<int32_t>{kFragment});
  EXPECT_EQ(panel->CurSelectIndex(), 0);
  EXPECT_TRUE(Active(bg->Find("Right")));
  // The fragment's bag row has operation 2, which shows the source button.
  EXPECT_TRUE(Active(Right(panel, "SourceBut")));
}

TEST_F(BackPackUITest, TheOperationDecidesTheButtonsTheAmountLineAndTheRedDot) {
  StartUI(10);
  struct Case {
    std::optional<int32_t> operation;  // none: no bag row
    int32_t level;
    bool multiexp, perfect;
    bool use, sell, source, preview, dot;
    const char* amount;
  };
  // Rows run in order: "any other value" keeps the buttons of the row before.
  const Case cases[] = {
      {std::nullopt, 10, false, false, false, false, false, false, false, "Amount:3"},
      {-1, 10, false, false, false, false, false, false, false, "Amount:3"},
      {0, 10, false, false, true, false, false, false, true, "Amount:3"},
      {1, 10, false, false, false, true, false, false, false, "Amount:3"},
      {2, 10, false, false, false, false, true, false, false, "Amount:3"},
      {3, 10, false, false, true, true, false, false, false, "Amount:3"},
      {9, 10, false, false, true, true, false, false, false, "Amount:3"},
      {4, 10, false, false, false, false, false, false, false, "Amount:3"},
      {5, 10, false, false, false, false, false, true, false, "UnlockLevel:20"},
      {5, 20, false, false, true, false, false, false, true, "UnlockLevel:20"},
      {6, 10, false, false, true, false, false, false, true, "Amount:3"},
      {6, 10, true, false, true, false, false, false, false, "Amount:3"},
      {7, 10, false, false, true, false, false, false, true, "Amount:3"},
      {7, 10, false, true, true, false, false, false, false, "Amount:3"},
  };
  // The last argument is the unlock level that operation 5 compares with the player's level.
  ItemRow(kBox, 3, 2, 0, 20);
  BackPackUI* panel = nullptr;
  // An end time this large lies ahead of any clock, so the effect counts as running; 0 counts as
  // already over.
  const double future = std::numeric_limits<double>::max();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "operation " << c.operation.value_or(-100) << " level " << c.level);
    (*DataBase::bag::Instance()->m_cachedDataTable).erase(kBox);
    if (c.operation) BagRow(kBox, *c.operation);
    auto player = ClientPlayerData::Instance()->PlayerData();
    player->Level = c.level;
    player->ExpAddBufEndTime = c.multiexp ? future : 0;
    player->AutoFightPerfectState_EndTime = c.perfect ? future : 0;
    LoadBag({Stack(1, kBox, 3)});
    if (!panel) {
      panel = OpenBag();
      ASSERT_TRUE(panel);
    } else {
      // Later cases rebuild the same panel instead of opening a new one, because the button states
      // must carry over for the unknown operation.
      panel->OnDelayRefreshBagData();
    }
    ASSERT_EQ(panel->CurSelectIndex(), 0);
    EXPECT_EQ(Active(Right(panel, "UseBut")), c.use);
    EXPECT_EQ(Active(Right(panel, "SellBut")), c.sell);
    EXPECT_EQ(Active(Right(panel, "SourceBut")), c.source);
    EXPECT_EQ(Active(Right(panel, "PreviewBut")), c.preview);
    EXPECT_EQ(Active(Cell(panel, 0)->Find("RedDot")), c.dot);
    EXPECT_EQ(TextOf(Right(panel, "HaveNum/Text")), c.amount);
  }
  // The errors are gathered over the whole table, so one matching entry from any case is enough.
  const auto errors = Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("30000001_Error") != std::string::npos; }));
}

TEST_F(BackPackUITest, TheActionsOpenTheirPanelsWithTheSelection) {
  StartUI();
  SampleBag();
  // Overwrites the box's row from SampleBag before the panel opens, adding the award text that the
  // preview shows.
  ItemRow(kBox, 3, 2, 0, 0, "1,100|0,50");
  BackPackUI* panel = OpenBag({Value(1)});
  ASSERT_TRUE(panel);
  panel->OnSetCurSelectItem(1, Cell(panel, 1));
  ASSERT_EQ(panel->CurSelectItemData()->ID, kConsumable);
  UIComponents::SimulationClick(Right(panel, "UseBut"));
  // SampleBag gives each item operation 1, which shows only the sell button. The simulated clicks
  // reach the handlers of the hidden use and source buttons as well.
  UIComponents::SimulationClick(Right(panel, "SellBut"));
  UIComponents::SimulationClick(Right(panel, "SourceBut"));
  // The panels open asynchronously, so a few frames pass before the probes are looked up.
  for (int i = 0; i < 5; ++i) E().Step(0.02f);
  for (const char* name : {"BackpackUseUI", "BackpackSellUI"}) {
    SCOPED_TRACE(name);
    BagProbePanel* probe = Probe(name);
    ASSERT_TRUE(probe);
    ASSERT_EQ(probe->opened.size(), 3u);
    EXPECT_TRUE(probe->opened[0].IsNullLike());
    EXPECT_EQ(probe->opened[1].Get<int32_t>(), 1);
    // The pointers are compared, so the probe must receive the very item that is selected and not
    // a copy with equal values.
    EXPECT_EQ(probe->opened[2].Get<std::shared_ptr<Item>>(), panel->CurSelectItemData());
  }
  BagProbePanel* source = Probe("PropsGetUI");
  ASSERT_TRUE(source);
  ASSERT_EQ(source->opened.size(), 2u);
  EXPECT_EQ(source->opened[1].Get<int32_t>(), kConsumable);

  std::vector<std::string> awards;
  std::vector<std::pair<int32_t, std::string>> sources;
  hotfix::Bind("Message.ShowAwards_Text", [&](Values v) {
    awards.push_back(ToText(v[1]));
    return Value();
  });
  hotfix::Bind("Message.SetRewardSource", [&](Values v) {
    sources.emplace_back(v[1].Get<int32_t>().value_or(-1), ToText(v[2]));
    return Value();
  });
  panel->OnSetCurSelectItem(0, Cell(panel, 0));
  UIComponents::SimulationClick(Right(panel, "PreviewBut"));
  // The award text is stored as "1,100|0,50" and handed over with the bar turned into a semicolon.
  EXPECT_EQ(awards, std::vector<std::string>{"1,100;0,50"});
  EXPECT_EQ(sources, (std::vector<std::pair<int32_t, std::string>>{{2, "about 30000001"}}));
}

TEST_F(BackPackUITest, SellingAWholeStackRemovesItAtOnceAndTheTabIsRebuiltShortlyAfter) {
  StartUI();
  SampleBag();
  BackPackUI* panel = OpenBag();
  ASSERT_TRUE(panel);
  engine::PointerEventData click;
  // The click goes through the row's own handler, so this also covers the path from a cell back to
  // the panel.
  Cell(panel, 1)->Object()->GetComponent<BackPackUIItem>()->OnPointerClick(click);
  ASSERT_EQ(panel->CurSelectIndex(), 1);
  // Reports name the bag slot, not the row. It is kept here because the selection moves back to
  // row 0 at every rebuild.
  const int32_t slot = panel->CurSelectItemData()->Index;

  // Selecting the selected row again does nothing.
  UIComponents::SetUIText(Right(panel, "TitleText"), std::string("marker"));
  Cell(panel, 1)->Object()->GetComponent<BackPackUIItem>()->OnPointerClick(click);
  EXPECT_EQ(TextOf(Right(panel, "TitleText")), "marker");

  // Part of the stack used: the counts follow at once.
  EventCenter::Instance()->SendNotify(EEventKey::OnRefreshUseItemData, {Value(slot), Value(std::string("2"))});
  EXPECT_EQ(panel->CurSelectItemData()->Num, 2);
  EXPECT_EQ(TextOf(Cell(panel, 1)->Find("Count")), "2");
  EXPECT_EQ(TextOf(Right(panel, "HaveNum/Text")), "Amount:2");
  E().Step(0.02f);
  EXPECT_EQ(panel->CurSelectIndex(), 0) << "rebuilt";

  // The whole stack of row 1 sold: gone from the list at once, the tab rebuilt 0.01 s later.
  panel->OnSetCurSelectItem(1, Cell(panel, 1));
  ASSERT_EQ(panel->CurSelectItemData()->ID, kConsumable);
  EventCenter::Instance()->SendNotify(EEventKey::OnRefreshUseItemData, {Value(slot), Value(0)});
  EXPECT_EQ(Ids(panel), (std::vector<int32_t>{kBox, kFragment, kMaterial, kUsable}));
  EXPECT_EQ(panel->List()->totalCount, 4);
  // The report takes the row out of the panel's list only. The cache still holds the stack, and
  // unless it is removed here the rebuild would bring the consumable back.
  ASSERT_TRUE(ClientBagData::Instance()->RemoveBagItem(slot));
  EXPECT_EQ(panel->CurSelectIndex(), 1) << "not yet rebuilt";
  // The delay is 0.01 s: after 0.005 s the old selection must still stand, and after 0.015 s in
  // total the rebuild must have run.
  E().Step(0.005f);
  EXPECT_EQ(panel->CurSelectIndex(), 1);
  E().Step(0.01f);
  EXPECT_EQ(panel->CurSelectIndex(), 0);
  EXPECT_EQ(Ids(panel), (std::vector<int32_t>{kBox, kFragment, kMaterial, kUsable}));
  EXPECT_TRUE(Active(Cell(panel, 0)->Find("Select/Select")));
}

TEST_F(BackPackUITest, ClosingCancelsThePendingRebuild) {
  StartUI();
  SampleBag();
  BackPackUI* panel = OpenBag();
  ASSERT_TRUE(panel);
  const int32_t slot = panel->CurSelectItemData()->Index;
  EventCenter::Instance()->SendNotify(EEventKey::OnRefreshUseItemData, {Value(slot), Value(0)});
  ASSERT_EQ(panel->CurBagItems().size(), 4u);
  ui->Close(std::string(BackPackUI::kWindowName));
  // Five steps add up to 0.1 s, ten times the delay, so a rebuild that was still pending would
  // have run by now. The panel is read after Close, which relies on the closed object staying
  // alive.
  for (int i = 0; i < 5; ++i) E().Step(0.02f);
  EXPECT_EQ(panel->CurBagItems().size(), 4u) << "the cache still holds the box: a rebuild would show it";
}

}  // namespace
}  // namespace yarv::testing
