// The shop selection (open and locked entries by the player's level, the buttons opening the
// shop panel, the arrow paging) and the daily feats reward window (group, tier effect, reward
// text, the claim) on the real window manager, player cache and feats table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Controls.h"
#include "frame/EventCenter.h"
#include "heroes/RedDotType.h"
#include "panels/modes/FeatsDailyRewardUI.h"
#include "panels/modes/ShopSelectUI.h"
#include "session/ClientPlayerData.h"
#include "tables/RunnerTables.h"
#include "tests/panels/BagPanelsFixture.h"
#include "tests/support/ShopFeatsPanels.h"
#include "ui/UIComponents.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/cells/CommonCells.h"

namespace yarv::testing {
namespace {

using SystemOnOffManager::ESystemOnOffType;

// Each panel test calls Start first and OpenPanel second, because Start puts the window's bundle
// and the feature levels in place. The feature levels go into the shared ClientPlayerData, which
// the panel reads while it is being prepared.
class ShopSelectUITest : public BagPanelsTest {
 protected:
  // Guild gets open level 20 and Arena 15, so a level 10 player sees entries 2 and 5 locked while
  // a level 30 player sees both open. The levels are added after StartUI and before the panel
  // exists. The entry count only sizes the bundle: 5 matches the shops checked by level, and 6
  // adds one more.
  void Start(int32_t level, int32_t entries = 5) {
    std::vector<std::pair<std::string, engine::PackedBundle>> extra;
    extra.emplace_back("ShopSelectUI", ShopSelectUIBundle(entries));
    StartUI(level, std::move(extra));
    OpenLevel(ESystemOnOffType::SOFT_Guild, 20);
    OpenLevel(ESystemOnOffType::SOFT_Arena, 15);
  }
  // Appends a record and never replaces one, so calling it twice for the same feature leaves two
  // records in the list.
  static void OpenLevel(ESystemOnOffType feature, int32_t level) {
    gorun::protobuf::SOnOffInfo info;
    info.set_id(static_cast<int32_t>(feature));
    info.set_value(level);
    ClientPlayerData::Instance()->mSystemOnOffInfos.push_back(info);
  }
  ShopSelectUI* OpenPanel() { return dynamic_cast<ShopSelectUI*>(Open("ShopSelectUI")); }
  // Entry numbers start at 1, as the panel passes them to the shop window, while the grid's
  // children start at 0. Number 0 would wrap to a huge index.
  static engine::Transform* Entry(ShopSelectUI* panel, int32_t number) {
    return panel->Grid()->Child(static_cast<size_t>(number - 1));
  }
  static float Bar(ShopSelectUI* panel) {
    return panel->ScrollBar()->Object()->GetComponent<engine::Scrollbar>()->value();
  }
  // The arrow is the child's name under AllPanel, so Left and Right are the two values used here.
  static void Press(ShopSelectUI* panel, const char* arrow) {
    UIComponents::SimulationClick(panel->GetTransform()->Find(std::string("AllPanel/") + arrow));
  }
};

TEST_F(ShopSelectUITest, EntriesAreOpenOrLockedByTheLevelOfTheirFeatureWhenThePanelIsCreated) {
  Start(10);
  ShopSelectUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  // One expected entry: title is a description id, and level is the number printed after
  // description 4 on a locked entry. For an open entry level is not used, since the explanation
  // must then be empty.
  struct Case {
    int32_t number;
    bool open;
    int32_t title;
    int32_t level;
  };
  // "SOFT_Shop" and "SOFT_EndlessTower" have no entry: open level 0.
  for (const Case c : {Case{1, true, 75, 0}, Case{2, false, 3, 20}, Case{3, true, 440, 0}, Case{4, true, 78, 0},
                       Case{5, false, 3, 15}}) {
    // Traced for entry 2 at player level 10: its feature opens at 20, so the open part is hidden,
    // Mask shows, the title is description 3 and the explanation is description 4 followed by 20.
    // Entry 3 needs no level, so it shows its own title 440 and no explanation.
    engine::Transform* entry = Entry(panel, c.number);
    EXPECT_EQ(Active(entry->Find("open")), c.open) << c.number;
    EXPECT_EQ(Active(entry->Find("Mask")), !c.open) << c.number;
    EXPECT_EQ(TextOf(entry->Find("Title/Text")), UIComponents::GetDescription(c.title)) << c.number;
    EXPECT_EQ(TextOf(entry->Find("Mask/Explain")),
              c.open ? std::string() : UIComponents::GetDescription(4) + std::to_string(c.level))
        << c.number;
  }

  // Prepared once: a higher level shows on a new panel, not on the cached one.
  ClientPlayerData::Instance()->PlayerData()->Level = 30;
  ui->Close("ShopSelectUI");
  // The same pointer has to come back, otherwise the next check proves nothing: a newly built
  // panel would be prepared at level 30 and would show entry 2 open.
  ASSERT_EQ(OpenPanel(), panel);
  EXPECT_FALSE(Active(Entry(panel, 2)->Find("open")));
}

TEST_F(ShopSelectUITest, BothButtonsOfAnEntryOpenTheShopPanelWithItsNumber) {
  Start(30);
  ShopSelectUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  for (const char* button : {"open/Mask/But", "open/Mask/MaxBut"}) {
    UIComponents::SimulationClick(Entry(panel, 3)->Find(button));
    // The window opens over several frames, so the engine is stepped up to ten times, stopping as
    // soon as the probe is there.
    for (int i = 0; i < 10 && !Probe("ShopUI"); ++i) E().Step(0.02f);
    BagProbePanel* shop = Probe("ShopUI");
    ASSERT_TRUE(shop) << button;
    // The shop panel takes an empty first argument and the entry number second, so entry 3 arrives
    // as the pair of an empty value and 3.
    EXPECT_EQ(shop->opened, (std::vector<Value>{Value(), Value(3)})) << button;
    // Closed so that the second button has to open the window by itself.
    ui->Close("ShopUI");
  }
}

// With five entries one press moves the bar by 0.2. Five presses to the right go 0.2, 0.4, 0.6,
// 0.8, 1.0, a sixth stays at 1, and one press back gives 0.8. A left press at 0 stays at 0.
TEST_F(ShopSelectUITest, TheArrowsPageByOneEntryAndStopAtTheEnds) {
  Start(10);
  ShopSelectUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  E().Step(0.02f);  // the start step wires the arrows
  EXPECT_FLOAT_EQ(panel->mRatio, 0.2f);
  ASSERT_FLOAT_EQ(Bar(panel), 0);
  Press(panel, "Left");
  EXPECT_FLOAT_EQ(Bar(panel), 0);
  for (int press = 1; press <= 5; ++press) {
    Press(panel, "Right");
    // Compared with a tolerance, because adding 0.2 repeatedly in floats gathers rounding error.
    EXPECT_NEAR(Bar(panel), 0.2f * static_cast<float>(press), 1e-5) << press;
  }
  Press(panel, "Right");
  EXPECT_FLOAT_EQ(Bar(panel), 1);
  Press(panel, "Left");
  EXPECT_NEAR(Bar(panel), 0.8f, 1e-5);
}

TEST_F(ShopSelectUITest, AShopWithoutAnEntryIsOpenWithTheTitleOfIdMinusOne) {
  // Level 1 is the strictest case: an entry with any higher open level would be locked here, so an
  // open sixth entry shows that no level is applied to it.
  Start(1, 6);
  ShopSelectUI* panel = OpenPanel();
  ASSERT_TRUE(panel);
  engine::Transform* sixth = Entry(panel, 6);
  EXPECT_TRUE(Active(sixth->Find("open")));
  EXPECT_FALSE(Active(sixth->Find("Mask")));
  EXPECT_EQ(TextOf(sixth->Find("Title/Text")), UIComponents::GetDescription(-1));
}

// The cell is only added to an object and never stepped, so m_init must already be set by the time
// AddComponent returns.
TEST_F(ShopSelectUITest, TheBoxChoiceCellIsInitialisedWhenCreatedAndKeepsItsRow) {
  auto* cell = E().CreateObject("cell")->AddComponent<BoxChooseUIItem>();
  ASSERT_TRUE(cell);
  EXPECT_TRUE(cell->m_init);
  cell->ScrollCellIndex(7);
  EXPECT_EQ(cell->m_index, 7);
}

// SetUp starts the manager and then fills the feats table, so a panel opened by a test finds the
// rows. The claim handler counts what the panel sends and notes whether the window was still open
// at that moment.
class FeatsDailyRewardUITest : public BagPanelsTest {
 protected:
  void SetUp() override {
    BagPanelsTest::SetUp();
    std::vector<std::pair<std::string, engine::PackedBundle>> extra;
    extra.emplace_back("FeatsDailyRewardUI", FeatsDailyRewardUIBundle());
    StartUI(10, std::move(extra));
    int32_t step = 0;
    // StepID is the table key and counts up by one per row, while ID is the group, so several rows
    // can share a group. The first three calls become steps 1 to 3 of group 10, and group 4
    // becomes step 8.
    const auto row = [&](int32_t group, const std::string& name, const std::string& daily) {
      auto r = std::make_shared<DataBase::Feats_LocalDataTable>();
      r->StepID = ++step;
      r->ID = group;
      r->Name = name;
      r->Icon = "ui/feats/" + std::to_string(group);
      r->DailyRewards = daily;
      (*DataBase::Feats::Instance()->m_cachedDataTable)[r->StepID] = r;
    };
    row(10, "Tenth", "1,20");
    row(10, "Tenth later", "3,500,7,20");
    // The last step of group 10 has an empty reward text on purpose: the panel has to pass over it
    // and take the text of step 2.
    row(10, "Tenth last", "");
    for (int32_t group : {0, 1, 8, 9}) row(group, "Group " + std::to_string(group), "1,10");
    row(4, "Fourth", "5");
    auto* bus = EventCenter::Instance();
    bus->Register(EEventKey::CS_GetFeatsDailyReward, claim);
  }
  void TearDown() override {
    // Done before the base class tears down, because the handler captures this test object and
    // must not stay on the bus after it.
    EventCenter::Instance()->UnRegister(EEventKey::CS_GetFeatsDailyReward, claim);
    BagPanelsTest::TearDown();
  }
  // The group is the second argument and the first is left empty. A null result means the window
  // did not open as this panel type.
  FeatsDailyRewardUI* OpenGroup(int32_t group) {
    return dynamic_cast<FeatsDailyRewardUI*>(Open("FeatsDailyRewardUI", {Value(), Value(group)}));
  }
  static std::vector<bool> Tiers(FeatsDailyRewardUI* panel) {
    std::vector<bool> out;
    for (size_t i = 0; i < panel->Effect()->ChildCount(); ++i) out.push_back(Active(panel->Effect()->Child(i)));
    return out;
  }
  // Takes the active children only, so a cell that stays in the content but is hidden does not
  // count as a shown reward.
  static std::vector<engine::Transform*> Cells(FeatsDailyRewardUI* panel) {
    std::vector<engine::Transform*> out;
    for (size_t i = 0; i < panel->RewardContent()->ChildCount(); ++i)
      if (Active(panel->RewardContent()->Child(i))) out.push_back(panel->RewardContent()->Child(i));
    return out;
  }

  int claims = 0;
  // Starts as true so that only a claim arriving after the window has closed can turn it false.
  bool openAtClaim = true;
  // Kept as a member because UnRegister is given the same handler that Register received.
  EventCenter::EventHandler claim = EventCenter::EventHandler::Lambda([this](Values v) {
    ++claims;
    openAtClaim = ui->IsWinOpen("FeatsDailyRewardUI");
    EXPECT_TRUE(v.empty());
  });
};

// Group -1 is turned into group 10. The name comes from the group's first row, but the reward
// comes from its last row with a text: 3,500,7,20 gives type 3 and value 500, and the second pair
// 7,20 is not shown.
TEST_F(FeatsDailyRewardUITest, MinusOneShowsGroupTenWithItsLastRewardTextAndNoTier) {
  FeatsDailyRewardUI* panel = OpenGroup(-1);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->mGroupID, 10);
  EXPECT_EQ(Tiers(panel), std::vector<bool>(5, false));  // 10 / 2 = 5: no tier child
  // Both texts show the group's first row's name.
  EXPECT_EQ(TextOf(panel->GetTransform()->Find("logicNode/Icon/Text")), "Tenth");
  EXPECT_EQ(TextOf(panel->GetTransform()->Find("logicNode/Des/des")), "Tenth");
  const auto cells = Cells(panel);
  ASSERT_EQ(cells.size(), 1u);
  auto* cell = cells[0]->Object()->GetComponent<NewCommonRewardItem>();
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->mReward, Reward(3, 500));
  // The reward's icon takes the item tip press.
  EXPECT_TRUE(cells[0]->Find("Quality/Mask/Icon")->Object()->GetComponent<YarvGame::UI::PushListener>());
}

// The tier is an integer division by two: groups 0 and 1 give 0, and 8 and 9 give 4. Opening a
// group turns its tier on without turning others off, so the cached panel ends with both tiers
// shown.
TEST_F(FeatsDailyRewardUITest, TheTierIsHalfTheGroupAndEarlierTiersStayShown) {
  struct Case {
    int32_t group;
    size_t tier;
  };
  // Declared outside the loop because the tiers are read once more after the last close, from the
  // same cached panel.
  FeatsDailyRewardUI* panel = nullptr;
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{8, 4}, Case{9, 4}}) {
    panel = OpenGroup(c.group);
    ASSERT_TRUE(panel);
    EXPECT_TRUE(Active(panel->Effect()->Child(c.tier))) << c.group;
    ui->Close("FeatsDailyRewardUI");
  }
  // Only tiers 0 and 4 were ever shown.
  EXPECT_EQ(Tiers(panel), (std::vector<bool>{true, false, false, false, true}));
}

TEST_F(FeatsDailyRewardUITest, ARewardTextOfOneNumberShowsNoRewardAndNamesTheGroup) {
  FeatsDailyRewardUI* panel = OpenGroup(10);
  ASSERT_TRUE(panel);
  // Group 10 is opened first so that a reward cell exists. Only then does the empty list for group
  // 4 show that the old cell is cleared.
  ASSERT_EQ(Cells(panel).size(), 1u);
  ui->Close("FeatsDailyRewardUI");
  // Drops what was logged so far, so the error found below can only come from opening group 4.
  ClearLog();
  panel = OpenGroup(4);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(Cells(panel).empty());  // not group 10's cell either
  const auto errors = Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("of group 4 gives no type and value") != std::string::npos; }));
  EXPECT_EQ(TextOf(panel->GetTransform()->Find("logicNode/Icon/Text")), "Fourth");
}

TEST_F(FeatsDailyRewardUITest, TheClaimClosesFirstAndOnlyTheClaimSends) {
  // The background and the x button close the window without a claim, which is why the count is
  // still 0 after both.
  for (const char* path : {"bg", "logicNode/x"}) {
    FeatsDailyRewardUI* panel = OpenGroup(1);
    ASSERT_TRUE(panel);
    UIComponents::SimulationClick(panel->GetTransform()->Find(path));
    EXPECT_FALSE(ui->IsWinOpen("FeatsDailyRewardUI")) << path;
  }
  EXPECT_EQ(claims, 0);
  FeatsDailyRewardUI* panel = OpenGroup(1);
  ASSERT_TRUE(panel);
  UIComponents::SimulationClick(panel->GetTransform()->Find("logicNode/Reward/get"));
  EXPECT_EQ(claims, 1);
  // The handler ran while the window was already closed, so the panel closes itself before it
  // sends the claim.
  EXPECT_FALSE(openAtClaim);
}

}  // namespace
}  // namespace yarv::testing
