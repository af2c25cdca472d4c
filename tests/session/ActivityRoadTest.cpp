// The activity road against the connector peer's sample activities: the list asked for on the
// bus reaches the hub once per request, the caches' actions go out with the act id as act_type
// and their replies come back routed by act id, the server's red dot arrives alone, and the
// sign-in calendar travels under the type 20.
#include <gtest/gtest.h>

#include "frame/EventCenter.h"
#include "frame/KvModule.h"
#include "modes/ClientDungeonData.h"
#include "net/messages/records.pb.h"
#include "net/messages/requests_a.pb.h"
#include "peers/SampleActivities.h"
#include "net/messages/replies_a.pb.h"
#include "profile/activities/ActivityClient.h"
#include "profile/activities/ClaimCaches.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/ClientDirectlyBuyGiftData.h"
#include "profile/activities/ClientLoginEveryDayData.h"
#include "profile/activities/ClientMedalConvertsData.h"
#include "profile/activities/ClientRandomDungeonData.h"
#include "profile/activities/ClientRecruitChallangeData.h"
#include "profile/activities/ClientRewardKeyData.h"
#include "profile/activities/ClientSDKShareData.h"
#include "profile/activities/ClientTimeLimitRewardsData.h"
#include "profile/activities/DrawCaches.h"
#include "profile/activities/StepRewardCaches.h"
#include "session/ClientPlayerData.h"
#include "session/ClientSignInData.h"
#include "tests/session/ProfileFixture.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

using peer::SampleActivities;

class ActivityRoadTest : public testing::ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    peer::PeerOptions options;
    options.sampleTasks = true;
    options.pushPlayer = true;
    Start(options);
    activities.Install(*peer);
    Login();
    EnterGameRun();
    // Entering the main city asked for the list.
    ASSERT_TRUE(PumpUntil([this] { return Hub()->Activities.size() == 20; }));
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  SampleActivities activities;
};

TEST_F(ActivityRoadTest, TheListAndTheActionsTravelTheirRoad) {
  Marker();  // whatever the main city asked has been answered
  const size_t listsBefore = Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetActivityList)).size();
  int lists = 0;
  auto counted = EventCenter::EventHandler::Lambda([&](Values) { ++lists; });
  EventCenter::Instance()->Register(EEventKey::OnSpActMainUIStateChange, counted);
  EventCenter::Instance()->SendNotify(EEventKey::GetActivityList);
  EventCenter::Instance()->SendNotify(EEventKey::GetActivityList);
  ASSERT_TRUE(PumpUntil([&] { return lists >= 2; }));
  Marker();
  EXPECT_EQ(lists, 2);  // two requests, two answers, none handled twice
  EXPECT_EQ(Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetActivityList)).size(), listsBefore + 2);
  ASSERT_EQ(Hub()->Activities.size(), 20u);  // four in group 1, ten claim-style ones in group 2, six in 3
  ASSERT_EQ(Hub()->WaitOpenActivities.size(), 1u);
  EXPECT_TRUE(Hub()->CheckActRedDotByID(SampleActivities::kFirstCharge));
  EXPECT_TRUE(Hub()->GetSpActivityRedDotByGroup(1));
  // The list asked the random dungeon for its data: info and state, answered and routed.
  ASSERT_TRUE(PumpUntil([] {
    const auto info = ClientRandomDungeonData::Instance()->GetfgData(SampleActivities::kRandomDungeon);
    return info && info->DungeonID == 1401;
  }));
  // Every open activity's info, and the state of those the list fetches at once, reached their
  // caches by act id.
  auto* login = ClientLoginEveryDayData::Instance();
  ASSERT_TRUE(PumpUntil([&] {
    return login->GetLGDCfgData(223) && ClientGrowthRewardsData::Instance()->GetGRData(221) &&
           ClientTopUpDrawBackData::Instance()->GetTUDBCfgDataByDay(225, 1) &&
           ClientRechargeExtraRewardsData::Instance()->GetExtraInfoByProductID("gem.6");
  }));
  EXPECT_EQ(login->GetRewardStateByDay(1), SpActivityRewardState::REC_STATE_FREE);
  EXPECT_TRUE(login->CanCollect());
  EXPECT_NEAR(ClientLifeTimeRewardsData::Instance()->GetTimeCountDown(), 3600, 5);
  ClientTimeLimitRankData::Instance()->GetActData(237);
  ASSERT_TRUE(PumpUntil([] { return ClientTimeLimitRankData::Instance()->GetDBGData(237) != nullptr; }));
  EXPECT_EQ(ClientTimeLimitRankData::Instance()->GetDBGData(237)->MyRankInfo.name, "Hero");

  // The server's red dot alone.
  gorun::protobuf::ActivityRedDot dot;
  dot.set_act_id(SampleActivities::kFirstCharge);
  dot.set_breddot(false);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_ActivityRedDotInfo), dot);
  EXPECT_FALSE(Hub()->CheckActRedDotByID(SampleActivities::kFirstCharge));

  // Sign-in under type 20: the calendar of the sample peer.
  EventCenter::Instance()->SendNotify(EEventKey::DoActivityAction, {Value("SignIn"), Value(R"({"Action":"info"})")});
  ASSERT_TRUE(PumpUntil([] { return ClientSignInData::Instance()->SignInInfoData != nullptr; }));
  EXPECT_EQ(ClientSignInData::Instance()->SignInInfoData->RepairDay, 2);
  EXPECT_EQ(ClientSignInData::Instance()->SignInInfoData->TotalSignNum, 1);
  EventCenter::Instance()->UnRegister(EEventKey::OnSpActMainUIStateChange, counted);
}

TEST_F(ActivityRoadTest, ActionsWithoutAValidTypeOrIdSendNothing) {
  Marker();
  const auto sent = [this] { return Requests(static_cast<uint16_t>(C2SProtocol::C2S_DoActivityAction)); };
  const size_t before = sent().size();
  auto* bus = EventCenter::Instance();
  const std::string text = R"({"ActID":101,"Action":"state"})";
  bus->SendNotify(EEventKey::DoSpActivityAction, {Value(0), Value(text)});
  bus->SendNotify(EEventKey::DoSpActivityAction, {Value(-3), Value(text)});
  bus->SendNotify(EEventKey::DoSpActivityAction, {Value(text)});
  bus->SendNotify(EEventKey::DoActivityAction, {Value("Unknow"), Value(text)});
  bus->SendNotify(EEventKey::DoActivityAction, {Value("Count"), Value(text)});
  bus->SendNotify(EEventKey::DoActivityAction, {Value("NoSuchType"), Value(text)});
  // The activity information is never asked for, and its reply is ignored.
  EXPECT_TRUE(C()->getActivityInfo(101));
  gorun::protobuf::GSS2CGetActivityList stray;
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetActivityInfo), stray);
  EXPECT_EQ(Hub()->Activities.size(), 20u);
  // A script's number of another kind is still an act id.
  bus->SendNotify(EEventKey::DoSpActivityAction, {Value(101.0), Value(text)});
  Marker();
  EXPECT_TRUE(Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetActivityInfo)).empty());
  const auto bodies = sent();
  ASSERT_EQ(bodies.size(), before + 1);
  gorun::protobuf::GSC2SDoActivityAction request;
  ASSERT_TRUE(request.ParseFromArray(bodies.back().data(), static_cast<int>(bodies.back().size())));
  EXPECT_EQ(request.act_type(), SampleActivities::kRandomDungeon);
  EXPECT_EQ(request.act_data(), text);
}


TEST_F(ActivityRoadTest, PricedActivitiesBuyAndDrawAgainstThePeer) {
  Marker();
  auto player = ClientPlayerData::Instance()->PlayerData();
  ASSERT_NE(player, nullptr);
  player->AllRewards = {Reward(1, 1000)};
  auto* slot = ClientTigerDrawRewadsData::Instance();
  slot->GetActData(231);
  ASSERT_TRUE(PumpUntil([&] { return slot->GetTDRCfgData(231) && slot->CanRefresh(); }));
  EXPECT_EQ(slot->GetMaxTimes(231), 30);
  slot->OnSendChoice(231, 2);
  ASSERT_TRUE(PumpUntil([&] { return slot->curRewardChoice == 2; }));
  EXPECT_EQ(slot->GetFinalReward()->reward, Reward(2, 100));
  EXPECT_TRUE(slot->OnSendDrawReward(231));
  ASSERT_TRUE(PumpUntil([&] { return slot->curAchNum == 1; }));
  EXPECT_EQ(slot->m_SateInfo.lisGridState[0], Reward(0, 3));

  std::vector<std::vector<Value>> draws;
  auto drawn = EventCenter::EventHandler::Lambda([&](Values args) { draws.emplace_back(args.begin(), args.end()); });
  EventCenter::Instance()->Register(EEventKey::OnSpActDrawRewardResult, drawn);
  auto* fest = ClientFestivalCardDrawData::Instance();
  fest->GetActData(228);
  ASSERT_TRUE(PumpUntil([&] { return fest->GetFCDfgData(228) && fest->curAchNum == 2; }));
  EXPECT_EQ(fest->GetFCDfgData(228)->GetCurOneCost(), 50);
  EXPECT_TRUE(fest->OnSendDrawReward(228, 1));
  ASSERT_TRUE(PumpUntil([&] { return !draws.empty(); }));
  ASSERT_EQ(draws[0].size(), 3u);
  EXPECT_EQ(draws[0][0], Value(1));
  EventCenter::Instance()->UnRegister(EEventKey::OnSpActDrawRewardResult, drawn);

  auto* card = ClientMonthCardData::Instance();
  card->GetActData(233);
  ASSERT_TRUE(PumpUntil([&] { return card->GetMCCfgData(233) && card->GetRewardStateByID(1, 1) == 3; }));
  card->OnSendBuyGift(233, 1, 1);
  ASSERT_TRUE(PumpUntil([&] { return card->GetRewardStateByID(1, 1) == 2; }));
}

TEST_F(ActivityRoadTest, ExchangeAndDirectGiftsAgainstThePeer) {
  Marker();
  auto player = ClientPlayerData::Instance()->PlayerData();
  ASSERT_NE(player, nullptr);
  player->AllRewards = {Reward(1, 100)};
  auto* exchange = ClientMedalConvertsData::Instance();
  exchange->GetActData(224);
  ASSERT_TRUE(PumpUntil([&] {
    const auto offers = exchange->GetMCCfgData(224);
    return offers && offers->size() == 2 && exchange->m_dicCurMCstate.contains(1);
  }));
  exchange->OnSendGetReward(224, 1);
  ASSERT_TRUE(PumpUntil([&] { return exchange->GetRewardStateByID(1) == 1; }));

  auto* gifts = ClientDirectlyBuyGiftData::Instance();
  gifts->GetActData(236);
  ASSERT_TRUE(PumpUntil([&] { return gifts->GetDBGData(236) != nullptr; }));
  EXPECT_EQ(gifts->GetDBGData(236)->dbgRewards[0].VipExpNum, 300);
  const size_t before = Requests(static_cast<uint16_t>(C2SProtocol::C2S_DoActivityAction)).size();
  gifts->OnSendBuyGift(236, 1);
  // The list fetched the timed gifts itself.
  ASSERT_TRUE(PumpUntil([] { return ClientTimeLimitRewardsData::Instance()->GetStateInfoByIndex(1).has_value(); }));
  // The purchase and, after its reply, the state asked for again.
  ASSERT_TRUE(PumpUntil([&] { return Requests(static_cast<uint16_t>(C2SProtocol::C2S_DoActivityAction)).size() >= before + 2; }));
}

TEST_F(ActivityRoadTest, RecruitChallengeAgainstThePeer) {
  Marker();
  auto* recruit = ClientRecruitChallangeData::Instance();
  recruit->GetActData(226);
  ASSERT_TRUE(PumpUntil([&] { return recruit->HasCfgData(226) && recruit->GetRewardStateByID(1) != nullptr; }));
  const auto shown = recruit->GetRCCfgData(226);
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(shown->_infos.size(), 1u);  // one chain: the claimable step only
  EXPECT_EQ(shown->_infos[0].acname, "Arena");
  recruit->OnSendGetReward(226, 1, 0);
  ASSERT_TRUE(PumpUntil([&] { return recruit->GetRewardStateByID(1)->state == 2; }));
  EXPECT_EQ(recruit->GetRCCfgData(226)->_infos.size(), 2u);  // the next step comes into view
}

TEST_F(ActivityRoadTest, SharingRewardCodesAndTheRandomFinishAgainstThePeer) {
  Marker();
  std::vector<std::vector<Value>> claims;
  std::vector<std::vector<Value>> finishes;
  int codesOk = 0;
  auto* bus = EventCenter::Instance();
  auto claimed = EventCenter::EventHandler::Lambda([&](Values v) { claims.emplace_back(v.begin(), v.end()); });
  auto finished = EventCenter::EventHandler::Lambda([&](Values v) { finishes.emplace_back(v.begin(), v.end()); });
  auto codeOk = EventCenter::EventHandler::Lambda([&](Values) { ++codesOk; });
  bus->Register(EEventKey::OnSpActGetRewardResult, claimed);
  bus->Register(EEventKey::OnFinishDungeon, finished);
  bus->Register(EEventKey::OnCDKeyCheckOK, codeOk);

  // The share of the current day, answered by the platform, then claimed.
  ASSERT_NE(KvModule::Instance, nullptr);
  auto* share = ClientSDKShareData::Instance();
  share->GetActData(SampleActivities::kShare);
  ASSERT_TRUE(PumpUntil([&] { return share->GetMaxDay(SampleActivities::kShare) == 2 && share->GetRewardState() == Reward(1, 1); }));
  auto& java = E().Dev().java;
  java.ClearCalls();
  share->OnShare(SampleActivities::kShare, 1);
  ASSERT_EQ(java.Calls().size(), 1u);
  EXPECT_EQ(java.Calls()[0].args,
            (std::vector<std::string>{"Share the festival", "", "https://example.com/share/1", ""}));
  java.SendMessage(E(), "KvModule", "_OnShareLink", "{}");
  ASSERT_TRUE(PumpUntil([&] { return !claims.empty(); }));
  EXPECT_EQ(Message::Instance()->Notices().back(), UIComponents::GetDescription(485));

  // The reward codes: the picture once, a granted code, then a check in progress that blocks.
  auto* codes = ClientRewardKeyData::Instance();
  codes->GetActData(SampleActivities::kRewardCode);
  ASSERT_TRUE(PumpUntil([&] { return codes->m_BgPic == "cdkey_bg"; }));
  codes->OnSendGetReward(SampleActivities::kRewardCode, "WELCOME");
  ASSERT_TRUE(PumpUntil([&] { return codesOk == 1; }));
  codes->OnSendGetReward(SampleActivities::kRewardCode, "WAIT");
  ASSERT_TRUE(PumpUntil([&] { return codes->m_isInProgress; }));
  Marker();
  const size_t sent = Requests(static_cast<uint16_t>(C2SProtocol::C2S_DoActivityAction)).size();
  codes->OnSendGetReward(SampleActivities::kRewardCode, "USED");
  Marker();
  EXPECT_EQ(Requests(static_cast<uint16_t>(C2SProtocol::C2S_DoActivityAction)).size(), sent);
  EXPECT_EQ(Message::Instance()->Notices().back(), UIComponents::GetDescription(491));

  // The random dungeon's finish report and its paid reply.
  bus->SendNotify(EEventKey::DoSpActivityAction,
                  {Value(SampleActivities::kRandomDungeon),
                   Value(R"({"ActID":101,"Action":"finishdungeon","Param":1401,"IsWin":1})")});
  ASSERT_TRUE(PumpUntil([&] { return !finishes.empty(); }));
  ASSERT_EQ(finishes[0].size(), 7u);
  EXPECT_EQ(finishes[0][6], Value(1401));
  ASSERT_EQ(ClientDungeonData::Instance()->CurRewards.size(), 1u);
  EXPECT_EQ(ClientDungeonData::Instance()->CurRewards[0].mReward, Reward(1, 200));
  bus->UnRegister(EEventKey::OnSpActGetRewardResult, claimed);
  bus->UnRegister(EEventKey::OnFinishDungeon, finished);
  bus->UnRegister(EEventKey::OnCDKeyCheckOK, codeOk);
}

TEST_F(ActivityRoadTest, TheDailyLoginDayIsClaimedOnceAndItsRedDotGoesOut) {
  Marker();
  auto* login = ClientLoginEveryDayData::Instance();
  const int32_t act = SampleActivities::kDailyLogin;
  ASSERT_TRUE(PumpUntil([&] { return login->GetLGDCfgData(act) && !login->m_dicCurLGDstate.empty(); }));
  ASSERT_EQ(login->GetRewardStateByDay(1), SpActivityRewardState::REC_STATE_FREE);
  EXPECT_TRUE(Hub()->CheckActRedDotByID(act));
  EXPECT_TRUE(Hub()->GetSpActivityRedDotByGroup(2));
  int claims = 0;
  auto counted = EventCenter::EventHandler::Lambda([&](Values) { ++claims; });
  EventCenter::Instance()->Register(EEventKey::OnSpActGetRewardResult, counted);

  const auto player = ClientPlayerData::Instance()->PlayerData();
  ASSERT_TRUE(player);
  const int32_t gemsBefore = player->Gems;
  const int32_t goldBefore = player->Gold;

  login->OnSendGetReward(act, 1);
  ASSERT_TRUE(PumpUntil([&] { return claims == 1; }));
  EXPECT_EQ(login->GetRewardStateByDay(1), SpActivityRewardState::REC_STATE_FINISH);
  // Day 1's 50 gems reached the player's record before the claim's answer; the gold did not move.
  EXPECT_EQ(ClientPlayerData::Instance()->PlayerData()->Gems, gemsBefore + 50);
  EXPECT_EQ(ClientPlayerData::Instance()->PlayerData()->Gold, goldBefore);
  ASSERT_TRUE(PumpUntil([&] { return !Hub()->CheckActRedDotByID(act); }));
  EXPECT_FALSE(Hub()->GetSpActivityRedDotByGroup(2));
  EXPECT_FALSE(login->CanCollect());

  // A second claim of the day, sent past the cache's own check, is refused and changes nothing;
  // the state asked again holds the day as taken.
  SpActivitySystem::SendParameAction(act, "getReward", 1, -1);
  Marker();
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(ClientPlayerData::Instance()->PlayerData()->Gems, gemsBefore + 50);
  login->GetActData(act);
  Marker();
  EXPECT_EQ(login->GetRewardStateByDay(1), SpActivityRewardState::REC_STATE_FINISH);
  EXPECT_EQ(login->GetRewardStateByDay(2), SpActivityRewardState::REC_STATE_LOCK);
  // A list asked again (the main city's entry does) keeps the dot out.
  EventCenter::Instance()->SendNotify(EEventKey::GetActivityList);
  Marker();
  EXPECT_FALSE(Hub()->CheckActRedDotByID(act));
  EXPECT_TRUE(Hub()->CheckActRedDotByID(SampleActivities::kFirstCharge));
  EventCenter::Instance()->UnRegister(EEventKey::OnSpActGetRewardResult, counted);
}

}  // namespace
}  // namespace yarv
