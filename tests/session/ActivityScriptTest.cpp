// The activity panels' scripts on the real bridge against the connector peer's sample
// activities: the slot machine asked for its board, its cost read, one draw and one reroll, and
// the names the activity caches give scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "peers/SampleActivities.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/DrawCaches.h"
#include "session/ClientPlayerData.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/ScriptReach.h"

namespace yarv {
namespace {

// Every test here has its own Lua environment, prepared in SetUp. The connection to the peer is
// not part of that setup, so a test that needs replies calls Start, installs the sample activities
// and logs in by itself.
class ActivityScriptTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    // This comes before any script runs, because the panel script reaches the caches through the
    // yarv table.
    YarvXLuaGenConfig::Expose(env);
  }
  // One environment serves the whole test, so a global set by one DoString call is still there in
  // the next.
  engine::lua::Env env;
};

// Scripts find types and members by these strings at run time, so renaming a C++ member would
// still compile and break the script only when its line runs. The list must therefore follow the
// panels' scripts, spelled exactly as they spell the names.
TEST_F(ActivityScriptTest, TheActivityCachesNamesResolve) {
  const std::vector<std::string> names = {
      "ClientActivityData.Instance", "ClientActivityData.ShowRewards", "ClientSignInData.SignInData",
      "ClientSignInData.SignInInfoData", "SignIn.SignInInfoData.InfoSignEveryDay", "Client.OnNotifyFeatureOpened",
      "Client.OnNotifyNewMoudleOpened", "Client.setHeadIconID", "ClientSDKShareData.GetBgRandom",
      "ClientSDKShareData.GetMaxDay", "ClientSDKShareData.GetRCCfgData", "ClientSDKShareData.GetRewardState",
      "ClientSDKShareData.OnShare",
      "ClientTigerDrawRewadsData.CanRefresh", "ClientTigerDrawRewadsData.ClearCfgData",
      "ClientTigerDrawRewadsData.DeserializTigerDrawReward", "ClientTigerDrawRewadsData.GetActData",
      "ClientTigerDrawRewadsData.GetDrawCostItem", "ClientTigerDrawRewadsData.GetExRewardInfoState",
      "ClientTigerDrawRewadsData.GetFinalReward", "ClientTigerDrawRewadsData.GetMaxTimes",
      "ClientTigerDrawRewadsData.GetRewardByID", "ClientTigerDrawRewadsData.GetTDRCfgData",
      "ClientTigerDrawRewadsData.OnSendChoice", "ClientTigerDrawRewadsData.OnSendDrawReward",
      "ClientTigerDrawRewadsData.OnSendGetProgReward", "ClientTigerDrawRewadsData.OnSendRefresh",
      "ClientTigerDrawRewadsData.OnSendReset", "ClientTigerDrawRewadsData.ShowRewards",
      "ClientFestivalCardDrawData.ClearCfgData", "ClientFestivalCardDrawData.DeserializeFestivalCardDraw",
      "ClientFestivalCardDrawData.GetActData", "ClientFestivalCardDrawData.GetExRewardInfoState",
      "ClientFestivalCardDrawData.GetFCDfgData", "ClientFestivalCardDrawData.GetMaxTimes",
      "ClientFestivalCardDrawData.OnSendDrawReward", "ClientFestivalCardDrawData.OnSendGetReward",
      "ClientMonthCardData.ClearCfgData", "ClientMonthCardData.DeserializMonthCards", "ClientMonthCardData.GetActData",
      "ClientMonthCardData.GetCurStateInfo", "ClientMonthCardData.GetDetailInfoByType",
      "ClientMonthCardData.GetExInfoByType", "ClientMonthCardData.GetMCCfgData", "ClientMonthCardData.GetMCTypes",
      "ClientMonthCardData.GetRewardStateByID", "ClientMonthCardData.OnSendBuyGift",
      "ClientMonthCardData.OnSendGetReward",
      "ClientRecruitChallangeData.CheckIsSpecialType", "ClientRecruitChallangeData.ClearCfgData",
      "ClientRecruitChallangeData.DeserializeRecruitChallange", "ClientRecruitChallangeData.EliminateNotShow",
      "ClientRecruitChallangeData.GetActData", "ClientRecruitChallangeData.GetDetailInfoById",
      "ClientRecruitChallangeData.GetExRewardInfoState", "ClientRecruitChallangeData.GetRCCfgData",
      "ClientRecruitChallangeData.GetRewardStateByID", "ClientRecruitChallangeData.GetStateSortValue",
      "ClientRecruitChallangeData.OnCheckJump", "ClientRecruitChallangeData.OnJumpTo",
      "ClientRecruitChallangeData.OnSendGetReward", "ClientRecruitChallangeData.sort",
      "RecruitChallangeDetailInfo.jump",
      "ClientMedalConvertsData.ClearCfgData", "ClientMedalConvertsData.DeserializeMedalConverts",
      "ClientMedalConvertsData.GetActData", "ClientMedalConvertsData.GetMCCfgData",
      "ClientMedalConvertsData.GetMcCfgByID", "ClientMedalConvertsData.GetRewardStateByID",
      "ClientMedalConvertsData.OnSendGetReward", "ClientMedalConvertsData.sort",
      "ClientDirectlyBuyGiftData.ClearCfgData", "ClientDirectlyBuyGiftData.DeserializDirectlyBuyGiftData",
      "ClientDirectlyBuyGiftData.GetActData", "ClientDirectlyBuyGiftData.GetActRedDotState",
      "ClientDirectlyBuyGiftData.GetDBGData", "ClientDirectlyBuyGiftData.OnSendBuyGift",
      "ClientDirectlyBuyGiftData.SetActRedDotState", "ClientTimeLimitRewardsData.CheckIsNewComing",
      "ClientTimeLimitRewardsData.ClearCfgData", "ClientTimeLimitRewardsData.DeserializTimeLimitRewards",
      "ClientTimeLimitRewardsData.GetActData", "ClientTimeLimitRewardsData.GetStateInfoByIndex",
      "ClientTimeLimitRewardsData.GetTimeCountDown", "ClientTimeLimitRewardsData.OnSendBuyGift",
      "DirectlyBuyGiftsReward.GetOpenLastTime", "DirectlyBuyGiftsReward.InRunningTime",
  };
  // Comparing against an empty list, rather than checking a count, makes a failure print the very
  // names that did not resolve.
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

// The slot machine's panel script: it asks for the board, reads what a draw costs, draws once
// and rerolls the grand prizes; the peer's replies land in the cache the script reads.
TEST_F(ActivityScriptTest, ASlotMachineScriptDrawsOnceRerollsAndReadsTheCost) {
  // The test works on a player record further down, so the peer is asked to push one.
  peer::PeerOptions options;
  options.pushPlayer = true;
  Start(options);
  // Install takes the peer that Start has brought up, and it comes before Login so that the list
  // requested on entering the game is answered with the sample activities.
  peer::SampleActivities activities;
  activities.Install(*peer);
  Login();
  EnterGameRun();
  ASSERT_TRUE(PumpUntil([] { return ClientActivityData::Instance()->Activities.size() == 20; }));
  // Answers still under way are let in before the record is changed by hand below.
  Marker();
  auto player = ClientPlayerData::Instance()->PlayerData();
  ASSERT_NE(player, nullptr);
  // A draw on this board costs 10 of type 1, so 1000 of that type covers it with room to spare.
  player->AllRewards = {Reward(1, 1000)};
  // This is the same singleton the script fetches through Instance(), so the C++ side can wait on
  // the very state the script reads.
  auto* slot = ClientTigerDrawRewadsData::Instance();

  // Without the word local, slot becomes a global of env, and the three later chunks use it
  // without fetching the cache again.
  env.DoString<int>(R"(
      slot = yarv.ClientTigerDrawRewadsData.Instance()
      slot:GetActData(231)
  )");
  // The cost and the draw make sense only once the board's configuration is there and a reroll is
  // possible, so both are waited for.
  ASSERT_TRUE(PumpUntil([&] { return slot->GetTDRCfgData(231) && slot->CanRefresh(); }));
  // Every result goes through tostring so that numbers, booleans and nil come back in one list of
  // strings. The value of drew is what the call itself returned, not the peer's answer to the
  // draw.
  const auto cost = env.DoString<std::string>(R"(
      local cost = slot:GetDrawCostItem()
      local drew = slot:OnSendDrawReward(231)
      return tostring(cost.Type), tostring(cost.Value), tostring(slot.m_isUseItem), tostring(drew),
             tostring(#slot.m_SateInfo.lisFinalRewards), tostring(slot.refreshCost)
  )");
  // In the order returned: the cost's type 1 and value 10, no item used, the draw accepted, two
  // grand prizes on offer and a reroll price of 20.
  EXPECT_EQ(cost, (std::vector<std::string>{"1", "10", "false", "true", "2", "20"}));
  // The count of draws reaches 1 with the peer's reply, so the reroll goes out only after the draw
  // has been settled.
  ASSERT_TRUE(PumpUntil([&] { return slot->curAchNum == 1; }));

  env.DoString<int>("slot:OnSendRefresh(231)");
  // The reroll price moving from 20 to 40 is the sign that the reply has been taken in; reading
  // the prizes earlier could still show the old offer.
  ASSERT_TRUE(PumpUntil([&] { return slot->refreshCost == 40; }));
  // Scripts count list entries from 1, so grid[1] is the element C++ reads as lisGridState[0]. The
  // draw count of 1 and the grid value of 3 also show that a reroll leaves the earlier draw in
  // place.
  const auto after = env.DoString<std::string>(R"(
      local grid = slot.m_SateInfo.lisGridState
      local first = slot.m_SateInfo.lisFinalRewards[1]
      return tostring(slot.curAchNum), tostring(grid[1].Value), tostring(first.id), tostring(first.reward.Type),
             tostring(first.reward.Value), tostring(slot:GetRewardByID(2)), tostring(slot:GetFinalReward().id)
  )");
  // The reroll offered 3 and 1; the chosen prize 1 is still on offer, 2 is gone.
  EXPECT_EQ(after, (std::vector<std::string>{"1", "3", "3", "2", "200", "nil", "1"}));
}

}  // namespace
}  // namespace yarv
