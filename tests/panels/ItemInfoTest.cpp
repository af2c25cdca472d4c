// The item tips window on the real bag, hero and survival caches: what each fill shows, the
// placement and the window's opacity, the reset of a reused window, and the survival buttons
// through the survival mode's own slot filler.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "heroes/Card.h"
#include "net/messages/replies_b.pb.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "tests/panels/BagPanelsFixture.h"
#include "ui/ItemInfo.h"
#include "ui/UIComponents.h"
#include "ui/framework/EmptyRaycast.h"

namespace yarv::testing {
namespace {

// Drives one open item tips window through its fill methods and checks the texts, colours and
// buttons each fill leaves behind. SetUp opens the window and builds a stand-alone cell that the
// fills take as the pressed one. A fill writes its content at once but leaves the tips hidden; the
// next engine frame places and reveals them, so tests about placement call Frame and tests about
// content do not. Bag, hero and survival data have to be in their caches before the fill that
// reads them. Events are recorded through Watch and button presses are simulated clicks.
class ItemInfoTest : public BagPanelsTest {
 protected:
  // The UI has to run before the window can be opened. The fatal asserts end the set-up on
  // failure, and the test body is then skipped instead of using a null info.
  void SetUp() override {
    BagPanelsTest::SetUp();
    StartUI();
    UIBase* panel = Open("ItemInfoUI");
    ASSERT_TRUE(panel);
    info = panel->Object()->GetComponent<ItemInfo>();
    ASSERT_TRUE(info);
    root = Rect("Root", nullptr, {0, 0}, {1000, 1000});
    cell = Rect("Cell", root, {300, -200}, {50, 40});
  }
  // The watching handlers hold references into m_seen, and bound hooks may hold references to a
  // test's locals. Both are taken off here, before the fixture's members are destroyed.
  void TearDown() override {
    hotfix::ClearAll();
    for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
    BagPanelsTest::TearDown();
  }
  // Paths are relative to the Tips node, so "Desc/DescTex" looks up "Tips/Desc/DescTex". Nodes
  // beside Tips, such as Mask, are looked up from the window itself.
  engine::Transform* Tip(const char* path) { return info->Object()->GetTransform()->Find(std::string("Tips/") + path); }
  engine::CanvasGroup* Group() { return info->Object()->GetComponent<engine::CanvasGroup>(); }
  void Frame() { E().Step(0.02f); }
  // Records the arguments of each event raised under the key, one inner vector per event. The
  // returned reference stays valid when further keys are watched, because inserting into a
  // std::map does not move its other entries.
  std::vector<std::vector<Value>>& Watch(EEventKey key) {
    auto& out = m_seen[static_cast<int>(key)];
    // The arguments are copied out, so a test can read them after the event has finished.
    auto h = EventCenter::EventHandler::Lambda([&out](Values v) { out.emplace_back(v.begin(), v.end()); });
    EventCenter::Instance()->Register(key, h);
    m_handlers.emplace_back(key, h);
    return out;
  }
  // Compares red, green and blue with a tolerance of 0.001; alpha is left out of the comparison.
  static bool Same(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f;
  }

  ItemInfo* info = nullptr;
  engine::Transform* root = nullptr;
  engine::Transform* cell = nullptr;

 private:
  // Keyed by the event's integer value. The handlers write into these vectors, so an entry must
  // not be erased while its handler is registered.
  std::map<int, std::vector<std::vector<Value>>> m_seen;
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

TEST_F(ItemInfoTest, AnItemTipSumsTheStacksAndTheWindowIsSeeThroughUntilPlaced) {
  ItemRow(50000001, 5, 2);
  ItemRow(50000002, 5, 2);
  LoadBag({Stack(1, 50000001, 3), Stack(2, 50000001, 4), Stack(3, 50000002, 9)});
  // Opened, not yet filled: invisible and touches pass through.
  ASSERT_TRUE(Group());
  EXPECT_EQ(Group()->alpha, 0);
  EXPECT_FALSE(Group()->blocksRaycasts);
  EXPECT_FALSE(Active(info->Object()->GetTransform()->Find("Tips/linetwo")));
  EXPECT_FALSE(Active(Tip("RewardInfo/Item/btnPreview")));

  // The fill passes 1 as the cell's value while the bag holds two stacks of this item: 3 + 4 = 7.
  // The 9 of item 50000002 must not be added.
  info->SetItemPush(cell, 50000001, 1, nullptr);
  EXPECT_EQ(TextOf(Tip("RewardInfo/Item/Num/Text")), "7") << "what is owned, not the cell's value";
  EXPECT_EQ(TextOf(Tip("Desc/DescTex")), "about 50000001");
  EXPECT_FALSE(Active(Tip("RewardInfo/Item/Item/touxiangkuang")));
  EXPECT_FALSE(Active(info->Object()->GetTransform()->Find("Tips"))) << "hidden until the placement step";
  EXPECT_EQ(Group()->alpha, 0);

  // One frame runs the placement: the tips become visible, the mask takes their position and size,
  // and the canvas group turns opaque and starts to catch touches.
  Frame();
  auto* tips = engine::RectTransform::Of(info->Object()->GetTransform()->Find("Tips")->Object());
  auto* mask = engine::RectTransform::Of(info->Object()->GetTransform()->Find("Mask")->Object());
  EXPECT_TRUE(Active(tips->GetTransform()));
  EXPECT_TRUE(Active(mask->GetTransform()));
  EXPECT_EQ(mask->AnchoredPosition(), tips->AnchoredPosition());
  EXPECT_EQ(mask->sizeDelta, tips->sizeDelta);
  // Sibling indexes count from 0, so the last of n children has index n - 1.
  EXPECT_EQ(tips->GetSiblingIndex(), info->Object()->GetTransform()->ChildCount() - 1) << "drawn last";
  EXPECT_EQ(Group()->alpha, 1);
  EXPECT_TRUE(Group()->blocksRaycasts);
}

// The second fill hides the tips again and then places them where they already were. Revealing
// them must therefore not depend on the position having changed.
TEST_F(ItemInfoTest, ARefilledTipThatLandsOnItsMaskIsShownAgain) {
  ItemRow(50000001, 5, 2);
  info->SetItemPush(cell, 50000001, 0, nullptr);
  Frame();
  ASSERT_TRUE(Active(info->Object()->GetTransform()->Find("Tips")));
  // Same cell: the panel is placed exactly where the mask already is.
  info->SetItemPush(cell, 50000001, 0, nullptr);
  Frame();
  EXPECT_TRUE(Active(info->Object()->GetTransform()->Find("Tips")));
  EXPECT_TRUE(Active(info->Object()->GetTransform()->Find("Mask")));
}

TEST_F(ItemInfoTest, ACardTipTakesTheColoursOfItsRarityAndCountsWhetherItIsOwned) {
  struct Case {
    int32_t id;
    int32_t qualifications;
    int32_t tipQuality;
    bool owned;
  };
  // Qualifications 4, 3, 2 and 1 are expected to take tip colours 11, 6, 2 and 1. Owned and
  // missing cards are mixed, so the count is checked for both answers.
  const Case cases[] = {{100001, 4, 11, true}, {100002, 3, 6, false}, {100003, 2, 2, false}, {100004, 1, 1, true}};
  std::vector<std::shared_ptr<Card>> owned;
  for (const Case& c : cases) {
    CardRow(c.id, c.qualifications);
    if (c.owned) {
      auto card = std::make_shared<Card>();
      card->ID = c.id;
      card->Index = c.id;
      owned.push_back(card);
    }
  }
  HoldCards(owned);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // No frame is stepped in this loop: colour, count and story are written by the fill itself,
    // and the same window is refilled for each card.
    info->SetItemPush(cell, c.id, 0, nullptr);
    EXPECT_TRUE(Same(ColourOf(Tip("RewardInfo/Item/di")), UIComponents::HexToColor(UIComponents::GetTipsColor(c.tipQuality))));
    EXPECT_EQ(TextOf(Tip("RewardInfo/Item/Num/Text")), c.owned ? "1" : "0");
    EXPECT_EQ(TextOf(Tip("Desc/DescTex")), "story of " + std::to_string(c.id));
  }
}

TEST_F(ItemInfoTest, AFragmentWithACornerAndACardPreviewsThatCard) {
  ItemRow(70000001, 7, 3, 700);
  CornerRow(70000001, "ui/corner/frag");
  // Ties fragment 70000001 to card 100005, the id the preview has to pass on.
  CombineRow(100005, 70000001);
  ItemRow(70000002, 7, 3, 701);  // a fragment without corner row

  info->SetItemPush(cell, 70000001, 0, nullptr);
  engine::Transform* preview = Tip("RewardInfo/Item/btnPreview");
  ASSERT_TRUE(Active(preview));
  EXPECT_TRUE(Active(Tip("RewardInfo/Item/Item/SubIcon")));
  UIComponents::SimulationClick(preview);
  // Gives the preview panel a few frames to open before its probe is looked up.
  for (int i = 0; i < 5; ++i) Frame();
  BagProbePanel* show = Probe("NewHeroShowUI");
  ASSERT_TRUE(show);
  ASSERT_EQ(show->opened.size(), 2u);
  // The preview panel gets two arguments: an empty first one and then the card's id, not the
  // fragment's.
  EXPECT_TRUE(show->opened[0].IsNullLike());
  EXPECT_EQ(show->opened[1].Get<int32_t>(), 100005);

  info->SetItemPush(cell, 70000002, 0, nullptr);
  EXPECT_FALSE(Active(preview)) << "no corner row: the earlier fill's button does not stay";
}

TEST_F(ItemInfoTest, RoleTypesShowTheirTextsInTheOrangeOfTheHighestBand) {
  const engine::Color orange = UIComponents::HexToColor(UIComponents::GetTipsColor(11));
  struct Case {
    int32_t type;
    const char* title;
    const char* subtitle;
  };
  // Type 4 has no texts of its own. Its title and descriptions must come out empty instead of
  // keeping those of type 3 from the fill before.
  for (const Case& c : {Case{1, "Attcker", "Specialty of Attrack"}, Case{3, "Defender", "Specialty of Defence"},
                        Case{4, "", ""}}) {
    SCOPED_TRACE(c.type);
    info->SetRoleTypePushInfo(cell, c.type, nullptr);
    EXPECT_EQ(TextOf(Tip("RewardInfo/Item/Title")), c.title);
    EXPECT_EQ(TextOf(Tip("RewardInfo/Item/Num")), c.subtitle);
    EXPECT_TRUE(Same(ColourOf(Tip("RewardInfo/Item/Title")), orange));
    EXPECT_TRUE(Same(ColourOf(Tip("RewardInfo/Item/di")), orange));
    // The subtitle is written on Num itself, so just its child, the owned count, is hidden.
    EXPECT_FALSE(Active(Tip("RewardInfo/Item/Num/Text")));
    EXPECT_EQ(Active(Tip("Desc1")), true);
    if (c.type == 4) {
      EXPECT_EQ(TextOf(Tip("Desc/DescTex")), "");
      EXPECT_EQ(TextOf(Tip("Desc1/DescTex")), "");
    }
  }
}

TEST_F(ItemInfoTest, AStateTipReadsTheRemainingDurationsFromTheSurvivalCache) {
  StateRow(5, 0, "Poison");
  StateRow(6, 1, "Bleed");
  auto* cache = SurvivalTraining::ClientSurvivalTrainingData::Instance();
  ASSERT_TRUE(cache);
  cache->CurOutBattleStates.clear();
  // Each tuple is hero, state and remaining duration. For hero 3 and state 5 the tip adds 2 + 4 =
  // 6; the 7 belongs to hero 4 and the 9 to state 6.
  for (auto [hero, id, left] : {std::tuple{3, 5, 2}, std::tuple{3, 5, 4}, std::tuple{4, 5, 7}, std::tuple{3, 6, 9}}) {
    gorun::protobuf::S_OutBattleState s;
    s.set_targetindex(hero);
    s.set_id(id);
    s.set_durationvalue(left);
    cache->CurOutBattleStates.push_back(s);
  }
  info->SetOutBattleStatePushInfo(cell, 3, 5, nullptr);
  EXPECT_EQ(TextOf(Tip("RewardInfo/Item/Title")), "Abnormal State");
  EXPECT_EQ(TextOf(Tip("RewardInfo/Item/Num")), "Poison");
  EXPECT_TRUE(Active(Tip("Desc1")));
  EXPECT_EQ(TextOf(Tip("Desc1/DescTex")), "Remaining Number : <color=red>6</color>");
  auto* gradient = Tip("RewardInfo/Item/Title")->Object()->GetComponent<Gradient>();
  ASSERT_TRUE(gradient);
  EXPECT_TRUE(gradient->Enabled());

  // State 6 has a cached duration of 9, yet its line stays hidden: the state's row decides this,
  // not the cache.
  info->SetOutBattleStatePushInfo(cell, 3, 6, nullptr);
  EXPECT_FALSE(Active(Tip("Desc1"))) << "a lasting state shows no remaining count";
  EXPECT_EQ(TextOf(Tip("RewardInfo/Item/Num")), "Bleed");

  // An item tip afterwards: no gradient left on the title.
  ItemRow(50000001, 5, 2);
  // The same window is reused, so the item fill has to switch off the gradient that the state fill
  // put on the title.
  info->SetItemPush(cell, 50000001, 0, nullptr);
  EXPECT_FALSE(gradient->Enabled());
}

TEST_F(ItemInfoTest, RemovingAnEquippedPieceAsksTheSurvivalManagerAndCloses) {
  ItemRow(90000001, 9, 2);
  std::vector<std::pair<int32_t, int32_t>> asked;
  // The hook stands in for the manager's call and notes its second and third arguments. A value
  // that is no integer is noted as -99, which cannot be mistaken for the expected -1.
  hotfix::Bind("SurvivalTrainingManager.RequirSTEquipItem", [&](Values v) {
    asked.emplace_back(v[1].Get<int32_t>().value_or(-99), v[2].Get<int32_t>().value_or(-99));
    return Value();
  });
  ASSERT_TRUE(SurvivalTrainingManager::Instance());
  info->SetStEquipPush(cell, 90000001, 2, nullptr);
  engine::Transform* btns = info->Object()->GetTransform()->Find("Tips/Btns");
  EXPECT_TRUE(Active(btns));
  EXPECT_TRUE(Active(info->Object()->GetTransform()->Find("Tips/linetwo")));
  EXPECT_TRUE(Active(btns->Find("removeBtn")));
  EXPECT_TRUE(Active(btns->Find("replaceBtn")));
  EXPECT_FALSE(Active(btns->Find("UseBtn")));
  EXPECT_FALSE(Active(Tip("RewardInfo/Item/Num")));

  UIComponents::SimulationClick(btns->Find("removeBtn"));
  // Removing sends the slot of the fill, 2, with -1 as the item, once.
  EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{2, -1}}));
  EXPECT_FALSE(ui->IsWinOpen("ItemInfoUI"));
}

TEST_F(ItemInfoTest, ReplacingWithTheSurvivalBagOpenTellsItElseOpensIt) {
  ItemRow(90000001, 9, 2);
  auto& clicks = Watch(EEventKey::SurvivalTrainBagEquipTipsClick);
  engine::Transform* btns = info->Object()->GetTransform()->Find("Tips/Btns");

  info->SetStEquipPush(cell, 90000001, 3, nullptr);
  UIComponents::SimulationClick(btns->Find("replaceBtn"));
  // With the survival bag closed the click opens it and raises no event; the second round, with
  // the bag open, does the reverse.
  EXPECT_TRUE(clicks.empty());
  BagProbePanel* bag = Probe("SurTrainingBagUI");
  ASSERT_TRUE(bag) << "opened at once";
  EXPECT_EQ(bag->opens, 1);
  EXPECT_FALSE(ui->IsWinOpen("ItemInfoUI"));

  // The first click closed the tips window, so it is opened anew and both the component and the
  // button node are fetched again.
  info = Open("ItemInfoUI")->Object()->GetComponent<ItemInfo>();
  btns = info->Object()->GetTransform()->Find("Tips/Btns");
  info->SetStEquipPush(cell, 90000001, 3, nullptr);
  UIComponents::SimulationClick(btns->Find("replaceBtn"));
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0][0].Get<int32_t>(), 3);
  EXPECT_EQ(bag->opens, 1) << "the open bag is not opened again";
}

TEST_F(ItemInfoTest, UsingASurvivalItemRaisesTheUseKeyAndAReusedWindowDropsTheOtherButtons) {
  ItemRow(90000001, 9, 2);
  ItemRow(90000002, 9, 2);
  auto& uses = Watch(EEventKey::SurvivalTrainItemUse);
  engine::Transform* btns = info->Object()->GetTransform()->Find("Tips/Btns");
  // The equipment fill shows the remove and replace buttons first; the fill for a usable item must
  // then hide them and show its own.
  info->SetStEquipPush(cell, 90000001, 1, nullptr);
  info->SetStItemUseablePush(cell, 90000002, 4, nullptr);
  EXPECT_TRUE(Active(btns->Find("UseBtn")));
  EXPECT_FALSE(Active(btns->Find("removeBtn")));
  EXPECT_FALSE(Active(btns->Find("replaceBtn")));

  UIComponents::SimulationClick(btns->Find("UseBtn"));
  ASSERT_EQ(uses.size(), 1u);
  // The event carries the 4 given to the fill, not the item's id.
  EXPECT_EQ(uses[0][0].Get<int32_t>(), 4);
  EXPECT_FALSE(ui->IsWinOpen("ItemInfoUI"));
}

// Without a cell there is nothing to place against: the fill logs an error, and the frame after it
// leaves the tips hidden and the window transparent.
TEST_F(ItemInfoTest, AFillWithoutAPressedCellLogsAndPlacesNothing) {
  ItemRow(50000001, 5, 2);
  info->SetItemPush(nullptr, 50000001, 0, nullptr);
  const auto errors = Errors();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
    return e.find("TargetTrans or TipsTrans is null") != std::string::npos;
  }));
  Frame();
  EXPECT_FALSE(Active(info->Object()->GetTransform()->Find("Tips")));
  EXPECT_EQ(Group()->alpha, 0);
}

}  // namespace
}  // namespace yarv::testing
