// Reward lists from text and records, merging, owned amounts and costs, quality frames, the
// preview order and the floating reward pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/Scheduler.h"
#include "frame/XLuaGenConfig.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tests/support/UIPanels.h"
#include "tests/ui/SpritesFixture.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/UIBase.h"
#include "ui/widgets/cells/CommonCells.h"

namespace yarv::testing {
namespace {

using Rewards = std::vector<Reward>;

class UIComponentsRewardsTest : public SpritesTest {
 protected:
  // The slot is static and one test fills it with a lambda that refers to its own locals, so it is
  // emptied before the next test could call it.
  void TearDown() override {
    UIComponents::SurvivalItemNumSlot() = nullptr;
    SpritesTest::TearDown();
  }
  // The row goes straight into the cached table, without any script. The keys [1][1] must agree
  // with the row's Type and SubType and with the arguments of GetPreviewList.
  static void Preview(int32_t index, int32_t id) {
    auto row = std::make_shared<DataBase::cardshow_LocalDataTable>();
    row->Type = 1;
    row->SubType = 1;
    row->Index = index;
    row->ID = id;
    (*DataBase::cardshow::Instance()->m_cachedDataTable)[1][1][index] = row;
  }
};

// Values are cut toward zero: 99.99 becomes 99 and -4.5 becomes -4, not -5. Blanks around a field
// are ignored, and a list with fewer than two fields gives an empty reward without an error.
TEST_F(UIComponentsRewardsTest, RewardTextConvertsTruncatesAndSkipsWhatDoesNotParse) {
  struct Case {
    std::vector<std::string> fields;
    Reward expected;
  };
  for (const Case& c : {Case{{"7"}, Reward()}, Case{{"1", "99.99"}, Reward(1, 99)}, Case{{"2", "2.9"}, Reward(2, 2)},
                        Case{{" 3 ", "-4.5"}, Reward(3, -4)}, Case{{}, Reward()}}) {
    EXPECT_EQ(UIComponents::ChangeLuaRewardStrToReward(c.fields), c.expected) << c.fields.size();
  }
  // The literal is split after \x8C because a hex escape takes in every hex digit that follows, so
  // 100 written directly behind it would become part of the escape.
  EXPECT_EQ(UIComponents::ChangeLuaRewardStrToRewardList({" 1\xEF\xBC\x8C" "100 ", "10000001,2"}, ","),
            (Rewards{Reward(1, 100), Reward(10000001, 2)}))
      << "a full-width comma with blanks around reads as ','";
  EXPECT_TRUE(Errors().empty());

  // A type that is no integer, a value that is no number: logged and skipped, never thrown.
  EXPECT_EQ(UIComponents::ChangeLuaRewardStrToRewardList({"x,5", "1,abc", "1.5,3", "4,1", "5,1e40"}, ","),
            Rewards{Reward(4, 1)});
  // Four of the five entries fail, one error each: x and 1.5 are not integer types, abc is not a
  // number, and 1e40 does not fit the value. The good entry between them must survive.
  EXPECT_EQ(Errors().size(), 4u);
  // This comes after the count, so anything the single-entry form logs cannot disturb the expected
  // four.
  EXPECT_EQ(UIComponents::ChangeLuaRewardStrToReward({"x", "5"}), Reward());
}

// Both functions add up values of the same type, 5 + 7 = 12 in the first list, but they differ in
// ownership. RewardMerger leaves its input as it was, while ClearRepeatRewardList writes the sum
// into the caller's own record.
TEST_F(UIComponentsRewardsTest, MergerMakesNewRecordsWhileClearRepeatSumsIntoTheCallersFirstRecord) {
  const Rewards input{Reward(1, 5), Reward(2, 3), Reward(1, 7)};
  EXPECT_EQ(UIComponents::RewardMerger(input), (Rewards{Reward(1, 12), Reward(2, 3)}));
  EXPECT_EQ(input, (Rewards{Reward(1, 5), Reward(2, 3), Reward(1, 7)}));

  Rewards old{Reward(3, 1), Reward(2, 4), Reward(3, 2)};
  EXPECT_EQ(UIComponents::ClearRepeatRewardList(old), (Rewards{Reward(2, 4), Reward(3, 3)}));
  // The record held 1 before the call and holds 1 + 2 = 3 after it. A caller that still needs the
  // original amounts has to copy the list first, and a second call on the same list would start
  // from 3.
  EXPECT_EQ(old[0], Reward(3, 3)) << "the caller's first record of type 3 changed in place";
}

TEST_F(UIComponentsRewardsTest, OwnedAmountsComeFromThePlayerTheBagOrTheSurvivalBag) {
  auto player = std::make_shared<Player>();
  player->AllRewards = {Reward(0, 100), Reward(22, 5)};
  ClientPlayerData::Instance()->SetPlayerData(player);
  std::vector<std::pair<int32_t, bool>> survivalAsks;
  // The callback notes each id it is asked for, so the test can tell which lookups reached the
  // survival bag.
  UIComponents::SurvivalItemNumSlot() = [&](int32_t id) {
    survivalAsks.emplace_back(id, true);
    return 6;
  };
  EXPECT_EQ(UIComponents::GetPlayerMaterialNum(0, false), 100);
  EXPECT_EQ(UIComponents::GetPlayerMaterialNum(1, false), 0) << "no record";
  EXPECT_EQ(UIComponents::GetPlayerMaterialNum(1000001, true), 0) << "a card";
  EXPECT_EQ(UIComponents::GetPlayerMaterialNum(90000001, true), 6);
  // Of the four lookups so far, just 90000001 may go through the slot; the two currencies and the
  // card must be answered without it.
  EXPECT_EQ(survivalAsks.size(), 1u);

  struct Case {
    Rewards costs;
    bool sufficient;
  };
  // Owning exactly the cost is enough: 100 of type 0 passes and 101 fails. An empty cost list is
  // met. A card counts as 0 owned, so a cost of even one card cannot be paid.
  for (const Case& c : {Case{{}, true}, Case{{Reward(0, 100), Reward(22, 5)}, true}, Case{{Reward(0, 101)}, false},
                        Case{{Reward(90000001, 6)}, true}, Case{{Reward(1000001, 1)}, false}}) {
    EXPECT_EQ(UIComponents::MaterialIsSufficient(c.costs), c.sufficient) << c.costs.size();
  }
  EXPECT_TRUE(UIComponents::MaterialIsSufficient(std::vector<std::string>{"0,100", "22,5"}));
  // The entry names type 0, of which the player owns 100, but it has no amount. A cost that cannot
  // be read must count as not met, not as free.
  EXPECT_FALSE(UIComponents::MaterialIsSufficient(std::vector<std::string>{"0"}));
  EXPECT_FALSE(Errors().empty()) << "an entry of one field is logged";
}

// The neutral frame is the answer to several misses alike: a currency id, a card without a row,
// and an unknown set name, even when the item itself has a frame in another set.
TEST_F(UIComponentsRewardsTest, ClassificationFramesAndEffects) {
  ItemRow(10000001, "Torch", 2);
  CardRow(1000001, "Red", 3);
  QualityColor("item", 2, "00A2FFFF", "ui/Common/kuang_lan", "eff_blue");
  QualityColor("card", 3, "C236E0FF", "ui/Common/kuang_zi", "eff_purple");
  // Ids below 100000 are INVALID for this function, although currencies lie there. 100000 is the
  // first card id, and 99999999 still counts as an item.
  EXPECT_EQ(UIComponents::GetRewardType(99999), "INVALID");
  EXPECT_EQ(UIComponents::GetRewardType(100000), "CARD");
  EXPECT_EQ(UIComponents::GetRewardType(99999999), "ITEM");
  EXPECT_EQ(UIComponents::GetRewardQualityIconPath(1, "item"), "ui/Common/wupingbaise");
  EXPECT_EQ(UIComponents::GetRewardQualityIconPath(10000001, "item"), "ui/Common/kuang_lan");
  EXPECT_EQ(UIComponents::GetRewardQualityIconPath(1000001, "card"), "ui/Common/kuang_zi");
  EXPECT_EQ(UIComponents::GetRewardQualityIconPath(1000002, "card"), "ui/Common/wupingbaise") << "no hero row";
  EXPECT_EQ(UIComponents::GetRewardQualityIconPath(10000001, "shop"), "ui/Common/wupingbaise") << "no such set";
  EXPECT_EQ(UIComponents::GetRewardItemEffectPath(10000001, "item").value_or("none"), "eff_blue");
  // The colour row for card quality 3 does hold eff_purple, so the empty result comes from the id
  // being a card and not from missing data.
  EXPECT_FALSE(UIComponents::GetRewardItemEffectPath(1000001, "card")) << "cards have no item effect";
  EXPECT_EQ(UIComponents::GetRewardName(1000001), "Red");
}

// The items' qualities 16, 1 and 9 run against the expected places, and the preview indexes are
// mixed, so neither can produce this order by accident. Cards come first, higher qualifications
// ahead: Gamma with 4 leads, then Beta before Alpha, which tie at 2 and go by the larger id. The
// items follow by the last ItemRow argument, 201, 301, 701.
TEST_F(UIComponentsRewardsTest, PreviewListsCardsThenSubType2ThenSubType7WhateverTheQuality) {
  ItemRow(10000007, "Suit", 16, "", 701);
  ItemRow(10000002, "Plain", 1, "", 201);
  ItemRow(10000003, "Middle", 9, "", 301);
  CardRow(1000001, "Alpha", 2);
  CardRow(1000002, "Beta", 2);
  CardRow(1000003, "Gamma", 4);
  Preview(1, 10000007);
  Preview(2, 1000001);
  Preview(3, 10000002);
  Preview(4, 1000002);
  Preview(5, 10000003);
  Preview(6, 1000003);
  EXPECT_EQ(UIComponents::GetPreviewList(1, 1),
            (std::vector<int32_t>{1000003, 1000002, 1000001, 10000002, 10000003, 10000007}));
  // No row was stored under type 2, and the answer to that is an empty list.
  EXPECT_TRUE(UIComponents::GetPreviewList(2, 1).empty());
}

TEST_F(UIComponentsRewardsTest, TipsRewardsMergeTheTextAndPopUpOnTheRewardPanel) {
  Pack(testing::WithUIRoots({testing::PanelBundle("RewardTips")}));
  testing::UsePanelScripts();
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();
  ASSERT_TRUE(ui->inited);
  // Semicolons part the entries and commas part type from amount. The two entries of type 1 must
  // be merged before they are queued, so the panel shows 150 once instead of 100 and then 50.
  UIComponents::ShowTipsRewards("1,100;1,50;10000001,2");
  UIBase* panel = nullptr;
  // The panel is created over later frames. The loop stops at the first frame in which it exists,
  // so few frames pass before the queue is read.
  for (int i = 0; i < 10 && !panel; ++i) {
    Step();
    panel = ui->GetExistsUI("RewardTips");
  }
  ASSERT_TRUE(panel);
  Step();
  auto* tips = panel->Object()->GetComponent<NewRewardTips>();
  ASSERT_TRUE(tips);
  EXPECT_EQ(std::vector<Reward>(tips->mItemQueue.begin(), tips->mItemQueue.end()),
            (Rewards{Reward(1, 150), Reward(10000001, 2)}));
}

// The delay is tested from both sides: a hold of 3 frames, 0.03 s, must not open the tip, and one
// of 7 frames, 0.07 s, must.
TEST_F(UIComponentsRewardsTest, ItemTipsOpenAfterAPressOfFiftyMilliseconds) {
  Pack(testing::WithUIRoots({testing::PanelBundle("ItemInfoUI")}));
  testing::UsePanelScripts();
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::UIManager* ui = YarvGame::UIManager::Instance();
  for (int i = 0; i < 10 && !ui->inited; ++i) Step();
  ASSERT_TRUE(ui->inited);
  engine::Transform* icon = Node("Icon");
  UIComponents::SetItemPushInfo(icon, 10000001, 3, nullptr);
  auto* press = icon->Object()->GetComponent<YarvGame::UI::PushListener>();
  ASSERT_TRUE(press);
  engine::PointerEventData data;
  press->OnPointerDown(data);
  E().StepFrames(3, 0.01f);
  press->OnPointerUp(data);
  // These frames carry the time to 0.13 s after the press, well past the delay. A wait that went
  // on after the release would open the window here.
  E().StepFrames(10, 0.01f);
  EXPECT_FALSE(ui->IsWinOpen("ItemInfoUI")) << "released after 0.03 s";
  press->OnPointerDown(data);
  E().StepFrames(7, 0.01f);
  press->OnPointerUp(data);
  E().StepFrames(10, 0.01f);
  EXPECT_TRUE(ui->IsWinOpen("ItemInfoUI"));
}

// A Lua table of strings has to arrive as a C++ list, and the merged rewards have to come back as
// an indexable table with readable fields. Lua indexes from 1, so merged[1] is the type 1 record
// with 5 + 7 = 12.
TEST_F(UIComponentsRewardsTest, AScriptBuildsMergesAndNamesRewards) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  const auto got = env.DoString<Value>(R"(
      local U = yarv.UIComponents
      local list = U.ChangeLuaRewardStrToRewardList({"1,5", "2,3", "1,7"}, ",")
      local merged = U.RewardMerger(list)
      return #merged, merged[1].Value, U.GetRewardType(100000), U.GetImagePathByID(2), U.GetItemNameByType(5)
  )", "rewards");
  // The fourth result is nil and must still hold its place, so five values are expected and the
  // name after it stays at index 4.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].AsNumber().value_or(-1), 2);
  EXPECT_EQ(got[1].AsNumber().value_or(-1), 12);
  EXPECT_EQ(got[2].Get<std::string>(), "CARD");
  EXPECT_TRUE(got[3].IsNone()) << "nil, not the empty text";
  EXPECT_EQ(got[4].Get<std::string>(), "Exp");
}

}  // namespace
}  // namespace yarv::testing
