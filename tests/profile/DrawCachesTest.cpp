// The priced activity caches: the slot-machine board, the festival draw and the month card, each
// driven through the hub's routing, with the player's resources read by UIComponents.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "profile/activities/ClientActivityData.h"
#include "profile/activities/DrawCaches.h"
#include "session/ClientPlayerData.h"
#include "session/Player.h"
#include "tests/profile/ActivityFixture.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

using Result = ActivityCache::ReplyResult;
// The resource the slot draw falls back to when the player holds too few of the draw item.
constexpr int32_t kGems = 1;
constexpr int32_t kTicket = 22;  // a resource standing in for the draw item

// Shared setup for three caches that differ in activity type: 31 for the slot machine, 28 for the
// festival draw and 33 for the month card. A test opens its activity, feeds replies as JSON text
// and then checks the cache's fields, the requests sent, the notices and the number of award
// popups.
class DrawCachesTest : public testing::ActivityTest {
 protected:
  void SetUp() override {
    ActivityTest::SetUp();
    // Replaces the award popup with a counter, so a test can tell how often rewards were shown
    // without any UI.
    hotfix::Bind("Message.ShowAwards", [this](Values) {
      ++shown;
      return Value();
    });
    player = std::make_shared<Player>();
    ClientPlayerData::Instance()->SetPlayerData(player);
  }
  ClientActivityData* Hub() { return ClientActivityData::Instance(); }
  // Lists one running activity so that the hub can route replies for this id to the cache of the
  // given type. It has to come before Reply, and it clears said so that later checks see just the
  // test's own traffic.
  void Open(int32_t id, int32_t type) {
    const auto now64 = static_cast<int64_t>(now);
    Hub()->SetAndCheckActivityList({Act(id, type, 1, 1, now64 - 10, now64 + 86400)});
    said.clear();
  }
  void Reply(int32_t id, const std::string& text) { Hub()->DoActivityAction(id, text); }
  // Bypasses the hub to get at the ReplyResult, which Reply does not hand back. Text that is not
  // valid JSON fails the test through EXPECT_TRUE; otherwise a typo in a literal would pass for a
  // reply the cache had rejected as Malformed.
  Result Direct(ActivityCache& cache, const std::string& text) {
    std::string error;
    const auto parsed = ActJson::Parse(text, error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? cache.Deserialize(ActJson(*parsed)) : Result::Malformed;
  }
  // Replaces the player's whole holdings, so amounts from an earlier call do not add up, and
  // leaving out tickets sets them to zero.
  void Own(int32_t gems, int32_t tickets = 0) { player->AllRewards = {Reward(kGems, gems), Reward(kTicket, tickets)}; }
  // Notices pile up over a test, so later checks list the earlier ones as well.
  std::vector<std::string> Notices() const { return Message::Instance()->Notices(); }
  static std::string Desc(int32_t id) { return UIComponents::GetDescription(id); }

  std::shared_ptr<Player> player;
  int shown = 0;
};

// --- slot-machine draw ---

std::string TigerState(const std::string& costItem, const std::string& choices = R"([{"id":1,"rewards":[[5,1]]}])") {
  // Both arguments are pasted in as raw JSON, which lets a test pass an empty list or a broken
  // pair. The fixed numbers matter to the tests: choice 2 is selected, a reroll costs 30 and a
  // draw costs 50 gems.
  return R"({"Result":0,"Action":"state","ActID":40,"curtimes":4,"curchoice":2,"refreshcost":30,"drawcost":50,)"
         R"("drawcostitem":)" + costItem + R"(,"progstate":[{"id":1,"state":1}],"bestrewardrecord":["ann",{"n":1}],)"
         R"("choicelist":)" + choices + R"(,"gridstate":[{"grid":0,"curvalue":7},{"grid":1,"curvalue":3}],"curreward":[[1,10]]})";
}

TEST_F(DrawCachesTest, SlotDrawPaysWithTheItemWhenOwnedElseGems) {
  Open(40, 31);
  auto* slot = ClientTigerDrawRewadsData::Instance();
  // The item pair arrives as strings here, and the cache must turn them into numbers.
  Reply(40, TigerState(R"([["22","3"]])"));
  ASSERT_EQ(slot->drawcostItem, Reward(kTicket, 3)) << (Errors().empty() ? "" : Errors().back());
  // Records are kept as JSON text whatever their kind, so a plain string keeps its quotes.
  EXPECT_EQ(slot->m_lisRewardRecords, (std::vector<std::string>{R"("ann")", R"({"n":1})"}));

  // Three tickets exactly meet the item price, so the draw goes ahead with no gems at all.
  Own(0, 3);
  EXPECT_EQ(slot->GetDrawCostItem(), Reward(kTicket, 3));
  EXPECT_TRUE(slot->m_isUseItem);
  EXPECT_TRUE(slot->OnSendDrawReward(40));
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(40 {"ActID":40,"Action":"draw"})"});
  said.clear();

  // Two tickets are below the price of three, so the cost switches to 50 gems. With 49 the draw
  // returns false, raises notice 313 and sends nothing.
  Own(49, 2);
  EXPECT_EQ(slot->GetDrawCostItem(), Reward(kGems, 50));
  EXPECT_FALSE(slot->m_isUseItem);
  EXPECT_FALSE(slot->OnSendDrawReward(40));
  EXPECT_TRUE(SpRequests().empty());
  EXPECT_EQ(Notices(), std::vector<std::string>{Desc(313)});

  // An empty item list keeps the item; a reroll it cannot pay for toasts 96.
  Reply(40, TigerState("[]"));
  EXPECT_EQ(slot->drawcostItem, Reward(kTicket, 3));
  // One gem below the reroll price of 30 gives notice 96, while exactly 30 sends the request.
  Own(29);
  slot->OnSendRefresh(40);
  Own(30);
  slot->OnSendRefresh(40);
  EXPECT_EQ(Notices(), (std::vector<std::string>{Desc(313), Desc(96)}));
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(40 {"ActID":40,"Action":"refresh"})"});
}

TEST_F(DrawCachesTest, SlotBoardFollowsEachReplyPiecewise) {
  Open(40, 31);
  auto* slot = ClientTigerDrawRewadsData::Instance();
  // A choice with no rewards is dropped, and of several rewards the first is kept. So id 1
  // vanishes, id 2 becomes resource 5 and id 3 resource 8, and the current choice 2 from the state
  // finds its prize.
  Reply(40, TigerState("[]", R"([{"id":1,"rewards":[]},{"id":2,"rewards":[[5,1],[6,2],[7,3]]},{"id":3,"rewards":[[8,1]]}])"));
  EXPECT_EQ(slot->m_SateInfo.lisFinalRewards,
            (std::vector<TigerDrawFinalRewad>{{2, Reward(5, 1)}, {3, Reward(8, 1)}}));
  EXPECT_TRUE(slot->CanRefresh());
  EXPECT_EQ(slot->GetFinalReward()->reward, Reward(5, 1));

  said.clear();
  // A draw reply carries just the parts a draw changes. The grid is replaced as a whole, from two
  // cells to one, and an empty curreward clears the list, while prizes, choice and costs stay as
  // the state set them.
  Reply(40, R"({"Result":0,"Action":"draw","ActID":40,"curtimes":5,"progstate":[{"id":1,"state":3}],)"
            R"("gridstate":[{"grid":0,"curvalue":9}],"curreward":[]})");
  EXPECT_EQ(slot->curAchNum, 5);
  EXPECT_EQ(slot->GetExRewardInfoState(1), 3);
  EXPECT_EQ(slot->m_SateInfo.lisGridState, std::vector<Reward>{Reward(0, 9)});
  EXPECT_TRUE(slot->m_SateInfo.lisCurGetRewards.empty());
  EXPECT_EQ(slot->m_SateInfo.lisFinalRewards.size(), 2u) << "a draw leaves the prizes";
  EXPECT_EQ(slot->drawCost, 50);
  ASSERT_EQ(Said(EEventKey::OnSpActDrawRewardResult), 1);
  // The slot machine raises this event without arguments, unlike the festival draw, so a listener
  // has to read the result from the cache.
  EXPECT_TRUE(ArgsOf(EEventKey::OnSpActDrawRewardResult).empty());

  // The new prizes hold just id 7 while the choice is still 2, so no final reward can be found
  // until a choice reply selects 7.
  Reply(40, R"({"Result":0,"Action":"refresh","ActID":40,"refreshcost":60,"choicelist":[{"id":7,"rewards":[[1,1]]}]})");
  EXPECT_EQ(slot->curRewardChoice, 2) << "a reroll keeps the choice";
  EXPECT_FALSE(slot->GetFinalReward().has_value());
  EXPECT_FALSE(slot->CanRefresh());
  EXPECT_EQ(slot->refreshCost, 60);
  EXPECT_EQ(slot->m_SateInfo.lisGridState.size(), 1u);
  Reply(40, R"({"Result":0,"Action":"choice","ActID":40,"curchoice":7})");
  EXPECT_EQ(slot->GetFinalReward()->id, 7);

  // Malformed replies change nothing: a lacking member, a short pair among the prizes.
  EXPECT_EQ(Direct(*slot, R"({"Result":0,"Action":"refresh","ActID":40,"choicelist":[]})"), Result::Malformed);
  // The refreshcost of 1 is valid by itself, yet 60 must survive: a reply has to be read
  // completely before any of it is stored. Here the one-number pair among the prizes spoils the
  // whole reply.
  EXPECT_EQ(Direct(*slot, R"({"Result":0,"Action":"refresh","ActID":40,"refreshcost":1,"choicelist":[{"id":8,"rewards":[[5]]}]})"),
            Result::Malformed);
  // A cost item id that is not a number rejects the entire state, so curAchNum stays 5 and does
  // not fall back to the 4 in this text.
  EXPECT_EQ(Direct(*slot, TigerState(R"([["x","3"]])")), Result::Malformed);
  EXPECT_EQ(slot->refreshCost, 60);
  EXPECT_EQ(slot->GetFinalReward()->id, 7);
  EXPECT_EQ(slot->curAchNum, 5);
}

TEST_F(DrawCachesTest, SlotClaimsRequestsAndProgress) {
  Open(40, 31);
  auto* slot = ClientTigerDrawRewadsData::Instance();
  // Without the static part there is no highest step, and -1 says so.
  EXPECT_EQ(slot->GetMaxTimes(40), -1);
  Reply(40, R"({"Result":0,"Action":"info","ActID":40,"proginfo":[{"id":1,"req":10,"rewards":[[1,1]]},)"
            R"({"id":2,"req":50,"rewards":[]},{"id":3,"req":30,"rewards":[]}]})");
  // The result is the largest req, 50, and not the last one listed, 30; the steps need not come
  // sorted. An empty list gives -1 again.
  EXPECT_EQ(slot->GetMaxTimes(40), 50);
  Reply(40, R"({"Result":0,"Action":"info","ActID":40,"proginfo":[]})");
  EXPECT_EQ(slot->GetMaxTimes(40), -1);

  // Rewards from this reply wait in lisRewardsWaitToShow, and no popup appears until ShowRewards
  // is called.
  Reply(40, R"({"Result":0,"Action":"getReward","ActID":40,"Rewards":[[1,5],[1,6]]})");
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(slot->lisRewardsWaitToShow, (std::vector<Reward>{Reward(1, 5), Reward(1, 6)}));
  slot->ShowRewards();
  slot->ShowRewards();
  EXPECT_EQ(shown, 2);

  Reply(40, TigerState("[]"));
  shown = 0;
  // Step 9 is not in the state, so no entry is made for it, but its rewards are still shown. That
  // is why the popup count reaches 2 after the next claim, which moves step 1 to state 2.
  Reply(40, R"({"Result":0,"Action":"getProgReward","ActID":40,"Param":9,"Rewards":[[2,2]]})");
  EXPECT_EQ(slot->m_dicCurTDRExstate, (std::map<int32_t, int32_t>{{1, 1}}));
  Reply(40, R"({"Result":0,"Action":"getProgReward","ActID":40,"Param":1,"Rewards":[[2,2]]})");
  EXPECT_EQ(slot->GetExRewardInfoState(1), 2);
  EXPECT_EQ(shown, 2);

  said.clear();
  slot->OnSendChoice(40, 3);
  slot->OnSendGetProgReward(40, 2);
  slot->OnSendReset(40);
  Reply(40, R"({"Result":0,"Action":"reset","ActID":40})");  // the static part is held: state only
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(40 {"ActID":40,"Action":"choice","curchoice":3})",
                                                     R"(40 {"ActID":40,"Action":"getProgReward","Param":2})",
                                                     R"(40 {"ActID":40,"Action":"reset"})",
                                                     R"(40 {"ActID":40,"Action":"state"})"}));
  // With the static part gone, a reset reply has to fetch info again, and that request goes out
  // ahead of the one for the state.
  slot->ClearCfgData();
  said.clear();
  Reply(40, R"({"Result":0,"Action":"reset","ActID":40})");
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(40 {"ActID":40,"Action":"info"})",
                                                     R"(40 {"ActID":40,"Action":"state"})"}));
}

// --- festival card draw ---

std::string FestivalInfo(const std::string& one, int32_t discounts) {
  // Each cost pair is the normal price followed by the discounted one. The single-draw pair is
  // pasted in raw so that tests can try strings, numbers and bad values.
  return R"({"Result":0,"Action":"info","ActID":41,"1cost":)" + one + R"(,"10cost":["900","450"],"discounttimesleft":)" +
         std::to_string(discounts) + R"(,"url":"pic","info":[{"id":1,"rewards":[[3,1],[5]]}],"exinfo":[]})";
}

TEST_F(DrawCachesTest, FestivalDrawChecksTheCurrentPrice) {
  Open(41, 28);
  auto* fest = ClientFestivalCardDrawData::Instance();
  Own(1000);
  // The refusal for lack of a static part also raises notice 313, which is the first of the four
  // counted further down.
  EXPECT_FALSE(fest->OnSendDrawReward(41, 0)) << "no static part";

  // Prices must read the same whether they arrive as strings or as numbers.
  for (const std::string one : {R"(["100","50"])", "[100,50]"}) {
    Reply(41, FestivalInfo(one, 0));
    ASSERT_NE(fest->GetFCDfgData(41), nullptr) << one;
    EXPECT_EQ(fest->GetFCDfgData(41)->oneCost, 100) << one;
    EXPECT_EQ(fest->GetFCDfgData(41)->onediscountCost, 50) << one;
  }
  // A one-number pair among these rewards becomes Reward(-2, -2) and the reply is still accepted,
  // whereas in the slot machine's prizes it makes the reply malformed.
  EXPECT_EQ(fest->GetFCDfgData(41)->_infos[0].lisRewards, (std::vector<Reward>{Reward(3, 1), Reward(-2, -2)}));
  EXPECT_EQ(fest->GetFCDfgData(41)->url, "pic");
  EXPECT_EQ(fest->GetMaxTimes(41), -1);

  // Sixty gems lie between the two single prices. With no discounts left the price is 100 and the
  // draw is refused; with one left it is 50 and the draw goes out.
  Own(60);
  EXPECT_FALSE(fest->OnSendDrawReward(41, 0)) << "no discount left: 100";
  Reply(41, FestivalInfo("[100,50]", 1));
  EXPECT_TRUE(fest->OnSendDrawReward(41, 0));
  EXPECT_FALSE(fest->OnSendDrawReward(41, 1)) << "ten at 450";
  EXPECT_FALSE(fest->OnSendDrawReward(41, 2));
  // Exactly 450 pays for ten at the discounted price. The single draw sent before did not use up
  // the one discount locally, as the count changes with replies and not with requests.
  Own(450);
  EXPECT_TRUE(fest->OnSendDrawReward(41, 1));
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(41 {"ActID":41,"Action":"draw","Param":-1,"Type":0})",
                                                     R"(41 {"ActID":41,"Action":"draw","Param":-1,"Type":1})"}));
  // The four refusals are the missing static part, 60 gems against 100, 60 against 450, and the
  // unknown draw type 2.
  EXPECT_EQ(Notices(), std::vector<std::string>(4, Desc(313)));

  // Once the state says the discounted draws are used up, the normal price holds.
  Reply(41, R"({"Result":0,"Action":"state","ActID":41,"curtimes":3,"exstate":[{"id":2,"state":1}],)"
            R"("bestrewardrecord":["a"],"1cost":[100,50],"10cost":[900,450],"discounttimesleft":0})");
  // Two counts now exist, 1 in the static part and 0 from the state. The price check follows the
  // state, so 60 gems no longer cover a draw at 100.
  EXPECT_EQ(fest->GetFCDfgData(41)->discountTimesLeft, 1) << "the static part is not touched";
  Own(60);
  EXPECT_FALSE(fest->OnSendDrawReward(41, 0));

  // Prices that are no integer text make the reply malformed.
  EXPECT_EQ(Direct(*fest, FestivalInfo(R"(["1e2","50"])", 5)), Result::Malformed);
  EXPECT_EQ(Direct(*fest, FestivalInfo("[100]", 5)), Result::Malformed);
  EXPECT_EQ(fest->GetFCDfgData(41)->discountTimesLeft, 1);
}

TEST_F(DrawCachesTest, FestivalDrawReplyOnlyRaisesItsResult) {
  Open(41, 28);
  auto* fest = ClientFestivalCardDrawData::Instance();
  Reply(41, R"({"Result":0,"Action":"state","ActID":41,"curtimes":3,"exstate":[{"id":2,"state":1}],)"
            R"("bestrewardrecord":["a"],"1cost":[100,50],"10cost":[900,450],"discounttimesleft":0})");
  said.clear();
  // The result travels in the event as type, id and rewards, in that order. The cache's own
  // counter stays 3 and its step states stay as they were, so they change with a state or claim
  // reply.
  Reply(41, R"({"Result":0,"Action":"draw","ActID":41,"Type":1,"ID":77,"Rewards":[[4,1],[4,2]]})");
  EXPECT_EQ(fest->curAchNum, 3);
  EXPECT_EQ(fest->m_dicCurFCDExstate, (std::map<int32_t, int32_t>{{2, 1}}));
  ASSERT_EQ(Said(EEventKey::OnSpActDrawRewardResult), 1);
  const auto args = ArgsOf(EEventKey::OnSpActDrawRewardResult);
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(args[0], Value(1));
  EXPECT_EQ(args[1], Value(77));
  EXPECT_EQ(args[2].Get<std::vector<Reward>>(), (std::vector<Reward>{Reward(4, 1), Reward(4, 2)}));
  EXPECT_EQ(Said(EEventKey::OnSpActGetRewardResult), 0);

  // As on the slot machine, an unknown step gets no entry but its rewards are shown, and the known
  // step 2 goes from 1 to 2.
  Reply(41, R"({"Result":0,"Action":"getProgReward","ActID":41,"Param":9,"Rewards":[[2,2]]})");
  Reply(41, R"({"Result":0,"Action":"getProgReward","ActID":41,"Param":2,"Rewards":[[2,2]]})");
  EXPECT_EQ(fest->m_dicCurFCDExstate, (std::map<int32_t, int32_t>{{2, 2}}));
  EXPECT_EQ(shown, 2);
  said.clear();
  // Despite its name this call sends the action getProgReward, with the step's id as Param.
  fest->OnSendGetReward(41, 2);
  EXPECT_EQ(SpRequests(), std::vector<std::string>{R"(41 {"ActID":41,"Action":"getProgReward","Param":2})"});
}

// --- month card ---

constexpr const char* kCardInfo =
    R"({"Result":0,"Action":"info","ActID":7,"info":[)"
    R"({"type":3,"icon":"i3","name":"old","describe":"d","discountdescribe":"dd","rewards":[],"dailyrewards":[]},)"
    R"({"type":1,"icon":"i1","name":"one","describe":"d","discountdescribe":"dd","rewards":[[1,1]],"dailyrewards":[[1,2]]},)"
    R"({"type":3,"icon":"i3","name":"new","describe":"d","discountdescribe":"dd","rewards":[],"dailyrewards":[]}],)"
    R"("exinfo":[{"type":2,"gift":[{"id":5,"timeslimit":3,"rewards":[[4,1]],"costs":[[1,100],[22,5]]},)"
    R"({"id":6,"timeslimit":1,"rewards":[],"costs":[]}]}]})";

// Repeats type 2 and gift 5 on purpose, to pin down which duplicate counts, and adds type 4 with
// no gifts for the lookup that must fail.
constexpr const char* kCardState =
    R"({"Result":0,"Action":"state","ActID":7,"state":[)"
    R"({"type":2,"purchased":0,"rewardsstate":0,"dailyrewardsstate":0,"dayleft":0},)"
    R"({"type":2,"purchased":1,"rewardsstate":1,"dailyrewardsstate":2,"dayleft":20}],)"
    R"("exstate":[{"type":2,"gift":[{"id":5,"timesleft":3},{"id":5,"timesleft":3}]},{"type":4,"gift":[]}]})";

TEST_F(DrawCachesTest, MonthCardKeepsTypesStatesAndCounters) {
  Open(7, 33);
  auto* card = ClientMonthCardData::Instance();
  // Before any info reply there is no value at all, which a caller can tell apart from an empty
  // list.
  EXPECT_FALSE(card->GetMCTypes(7).has_value());
  Reply(7, kCardInfo);
  // Type 3 comes twice in the info but is listed once, at its first position, while its details
  // are those of the later entry. Type 2 appears just in exinfo and does not join this list.
  EXPECT_EQ(card->GetMCTypes(7), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(card->GetDetailInfoByType(7, 3)->name, "new");
  EXPECT_EQ(card->GetDetailInfoByType(7, 1)->lisDailyRewards, std::vector<Reward>{Reward(1, 2)});
  EXPECT_EQ(card->GetExInfoByType(7, 2)->size(), 2u);

  Reply(7, kCardState);
  ASSERT_TRUE(card->GetCurStateInfo(1, 2).has_value());
  EXPECT_EQ(card->GetCurStateInfo(1, 2)->dayLeft, 20) << "the later entry of a type";
  // The first argument does not select anything: 1 is not the open activity's id and still finds
  // the same state as 7.
  EXPECT_EQ(card->GetCurStateInfo(7, 2)->purchased, card->GetCurStateInfo(1, 2)->purchased);
  // Both an unknown type and a known type without that gift give -1, so 0 remains free to mean
  // that no purchases are left.
  EXPECT_EQ(card->GetRewardStateByID(9, 5), -1);
  EXPECT_EQ(card->GetRewardStateByID(4, 5), -1);
  EXPECT_EQ(card->GetRewardStateByID(2, 5), 3);
  // A purchase reply lowers the counter locally, from 3 to 2. Of the two entries for gift 5 just
  // the first is changed, and that is the one the lookup returns.
  Reply(7, R"({"Result":0,"Action":"buyGift","ActID":7,"Type":2,"ID":5,"Rewards":[[4,1]]})");
  EXPECT_EQ(card->GetRewardStateByID(2, 5), 2);
  EXPECT_EQ(card->m_curStateExInfo[2], (std::vector<Reward>{Reward(5, 2), Reward(5, 3)}));
  EXPECT_EQ(shown, 1);

  // A state reply lacking a member changes nothing.
  EXPECT_EQ(Direct(*card, R"({"Result":0,"Action":"state","ActID":7,"state":[]})"), Result::Malformed);
  EXPECT_EQ(card->GetRewardStateByID(2, 5), 2);
}

TEST_F(DrawCachesTest, MonthCardChecksOnlyTheFirstCost) {
  Open(7, 33);
  auto* card = ClientMonthCardData::Instance();
  Reply(7, kCardInfo);
  said.clear();
  // Gift 5 costs 100 gems and five tickets. With 99 gems the purchase stops at notice 96, although
  // the tickets would do.
  Own(99, 5);
  card->OnSendBuyGift(7, 2, 5);
  EXPECT_EQ(Notices(), std::vector<std::string>{Desc(96)});
  // The first cost is met exactly, so the request goes out even without a single ticket; the
  // server has the last word on the second cost.
  Own(100, 0);  // short on the second cost only
  card->OnSendBuyGift(7, 2, 5);
  card->OnSendBuyGift(7, 2, 6);  // no price
  card->OnSendBuyGift(7, 2, 8);  // not listed
  card->OnSendBuyGift(8, 2, 5);  // no static part
  // Here the card's type travels as Type, and Param is a constant 0.
  card->OnSendGetReward(7, 1);
  EXPECT_EQ(SpRequests(), (std::vector<std::string>{R"(7 {"ActID":7,"Action":"buyGift","Type":2,"ID":5})",
                                                     R"(7 {"ActID":7,"Action":"getReward","Param":0,"Type":1})"}));
  // The count is still 1, so the gift without a price, the unlisted gift and the unknown activity
  // were all turned away silently.
  EXPECT_EQ(Notices().size(), 1u);
}

}  // namespace
}  // namespace yarv
