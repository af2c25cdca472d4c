// The giant challenge: its models, the service's requests and replies against the connector
// peer, the hand-over to the challenge state and the finish report with the result panel.
#include <gtest/gtest.h>

#include "fight/DungeonFightRecord.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "states/modes/FightModeStateSlots.h"
#include "states/modes/YarvSuperGiantGameState.h"
#include "tests/session/ModeChallengeFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using namespace SuperGiantChallenge;

// Adds one sample reply and a shortcut to the giant cache. Tests take the reply by value and may
// change their copy without affecting another test.
class SuperGiantServiceTest : public testing::ModeChallengeTest {
 protected:
  // The numbers are picked so that derived values can be checked by hand. Life left is (2 full
  // bars * 1000 + 500) of 4 * 1000, that is 2500 of 4000 or 62.50%. The 777 comes back in the
  // result panel's text.
  static pb::GSS2CGetBrennorGorunInfo InfoReply() {
    pb::GSS2CGetBrennorGorunInfo m;
    m.set_status(1);
    m.set_hp(500);
    m.set_hp_num(2);
    m.set_hp_num_max(4);
    m.set_hp_single(1000);
    m.set_history_damage_single(777);
    // A bit mask of claimed rewards: 5 is binary 101, so ids 1 and 3 are claimed and id 2 is not.
    // Id n uses bit n - 1.
    m.set_damage_reward(5);
    m.add_buffs(601);
    for (int id : {1, 2, 3}) {
      auto* r = m.add_damage_rewards();
      r->set_id(id);
      r->set_damage(id * 100);
    }
    return m;
  }
  ClientSuperGiantChallengeData* Cache() { return ClientSuperGiantChallengeData::Instance(); }
};

TEST_F(SuperGiantServiceTest, GiantInfoModelLifeLeftRewardsAndDuplicates) {
  auto m = InfoReply();
  GiantInfo info(m);
  EXPECT_EQ(info.LifeLeftText(), "62.50%");
  EXPECT_TRUE(info.IsDamageRewardClaimed(1));
  EXPECT_FALSE(info.IsDamageRewardClaimed(2));
  EXPECT_TRUE(info.IsDamageRewardClaimed(3));
  EXPECT_EQ(info.SingleData.size(), 3u);
  // The reply carries no ranking, and the model then holds an empty one.
  EXPECT_TRUE(info.RankoneData.empty());

  // A second damage reward of id 2: the first is kept, the model still made.
  auto* twice = m.add_damage_rewards();
  twice->set_id(2);
  twice->set_damage(999);
  GiantInfo kept(m);
  // Id 2 keeps 200 from the first entry and the 999 is ignored, with a line in the log.
  EXPECT_EQ(kept.SingleData.at(2)->Damage, 200);
  EXPECT_TRUE(LogContains("damage reward 2 comes twice"));

  // No bars at all: nothing left, no division by zero.
  GiantInfo empty(pb::GSS2CGetBrennorGorunInfo{});
  // With no bars the divisor would be 0 * 0, so the model has to answer 0 itself.
  EXPECT_EQ(empty.LifeLeftPercent(), 0.0f);
  EXPECT_TRUE(empty.SingleData.empty());

  FinishGiantInfo finish(pb::GSS2CFinishBrennorGorun{});
  EXPECT_TRUE(finish.Rewards().empty());
}

// Only an answered request counts. The second reply carries result 7 but finds nobody waiting, so
// neither the stored result nor the event count moves.
TEST_F(SuperGiantServiceTest, RewardClaimSendsStepAndClearsTheRedDotOnSuccess) {
  LoginWithTeam();
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_BrennorGorun, true);
  // The id comes as text, the way a script may send it, and must go out as the number 3.
  Bus(EEventKey::CS_GetSuperGiantReward, {Value("3")});
  Settle();
  const auto sent = LastRequest<pb::GSC2SGetBrennorGorunReward>(C2SProtocol::C2S_GetBrennorGorunReward);
  EXPECT_EQ(sent.type(), 1);
  EXPECT_EQ(sent.value(), 3);
  pb::GSS2CGetBrennorGorunReward reply;
  // The result is left unset, which reads as 0, the success code.
  reply.set_value(3);
  Push(S2CProtocol::S2C_GetBrennorGorunReward, reply);
  reply.set_result(7);
  Push(S2CProtocol::S2C_GetBrennorGorunReward, reply);  // no request waits: dropped
  EXPECT_EQ(Said(EEventKey::SC_GetSuperGiantReward), 1);
  EXPECT_EQ(Cache()->GetGiantReward->Result, 0);
  EXPECT_EQ(ToText(SaidArgs(EEventKey::SC_GetSuperGiantReward).at(0)), "E_Ok");
  // The dot was lit at the start of the test, so finding it off proves the successful claim
  // cleared it.
  EXPECT_FALSE(ClientRedDotData::Instance()->GetRedDotState(RedDotType::WCDT_BrennorGorun));
}

TEST_F(SuperGiantServiceTest, StartHandsOverBeforeAnnouncingAndFinishOpensTheResult) {
  LoginWithTeam();
  Bus(EEventKey::CS_GetSuperGiantInfo);
  Bus(EEventKey::CS_GetSuperGiantInfo);
  Push(S2CProtocol::S2C_GetBrennorGorunInfo, InfoReply());
  Push(S2CProtocol::S2C_GetBrennorGorunInfo, InfoReply());
  Push(S2CProtocol::S2C_GetBrennorGorunInfo, InfoReply());  // nothing outstanding
  // Two requests allow two replies. The third is dropped without an event.
  EXPECT_EQ(Said(EEventKey::SC_GetSuperGiantInfoFinish), 2);
  ASSERT_NE(Cache()->GiantInfo, nullptr);

  // A refused start switches nothing.
  Bus(EEventKey::CS_StartSuperGiant);
  pb::GSS2CStartBrennorGorun start;
  start.set_result(12);
  Push(S2CProtocol::S2C_StartBrennorGorun, start);
  EXPECT_EQ(ToText(SaidArgs(EEventKey::SC_StartSuperGiant).at(0)), ToText(Value(static_cast<SysError>(12))));
  // The refusal was announced, yet no state change was raised.
  EXPECT_EQ(Said(EEventKey::FsmChangeGameRunState), 0);

  // Success: the record is stored and the state switched (state 9 takes the record as it enters)
  // before the announcement.
  std::shared_ptr<SuperGiantChallengeData> handed;
  // Looks into the challenge state at the very moment of the announcement. Were the switch to come
  // later, the state would hold no record yet and handed would stay null.
  auto check = EventCenter::EventHandler::Lambda([&](Values) {
    if (auto* state = YarvFsm::GameRunFsm()->GetState<YarvSuperGiantGameState>()) handed = state->mMatchInfoData;
  });
  EventCenter::Instance()->Register(EEventKey::SC_StartSuperGiant, check);
  Bus(EEventKey::CS_StartSuperGiant);
  // The same message turned into a success. Seed and dungeon id come back below, in the finish
  // request and in the state's slot.
  start.set_result(0);
  start.set_rand_seed(4242);
  start.set_dungeon_id(5001);
  Push(S2CProtocol::S2C_StartBrennorGorun, start);
  // The handler refers to a local of this test and must not outlive it.
  EventCenter::Instance()->UnRegister(EEventKey::SC_StartSuperGiant, check);
  ASSERT_NE(handed, nullptr);
  // The record shares the cache's information object; it is the same pointer.
  EXPECT_EQ(handed->GiantInfoData, Cache()->GiantInfo);
  EXPECT_EQ(handed->StartGiantInfoData->DungeonId, 5001);
  EXPECT_EQ(ToText(SaidArgs(EEventKey::SC_StartSuperGiant).at(0)), "E_Ok");
  const auto& said = order;
  const auto change = std::find(said.begin(), said.end(), EEventKey::FsmChangeGameRunState);
  ASSERT_NE(change, said.end());
  // Stricter than "later": the announcement has to be the very next recorded event after the state
  // change.
  EXPECT_EQ(*std::next(change), EEventKey::SC_StartSuperGiant);
  // The challenge state reads its dungeon from the cache.
  EXPECT_EQ(FightModeStateSlots::Get().SuperGiantDungeonId().value_or(-1), 5001);

  // The lost fight's end: the record's damage and rounds with the start's seed, then the panel.
  auto* record = DungeonFightRecord::Instance();
  // Taken before the fight's end, as the values the finish request should report.
  const auto totals = record->CreateRecord();
  Bus(EEventKey::CS_FinishSuperGiant);
  Bus(EEventKey::EndSuperGiantFight, {Value(0)});
  Settle();
  const auto finish = LastRequest<pb::GSC2SFinishBrennorGorun>(C2SProtocol::C2S_FinishBrennorGorun);
  EXPECT_EQ(finish.rand_seed(), 4242);
  EXPECT_EQ(finish.damage(), totals.totalDamage);
  EXPECT_EQ(finish.round(), totals.totalRound);
  pb::GSS2CFinishBrennorGorun done;
  done.set_damage(321);
  Push(S2CProtocol::S2C_FinishBrennorGorun, done);
  ASSERT_TRUE(PumpUntil([&] { return !ResultPanels().empty(); }));
  // 321 is the damage from the finish reply and 777 the single-fight history damage from the
  // information reply.
  EXPECT_EQ(ResultPanels().back(), "nil SuperGiant 0 321 777");
  EXPECT_EQ(Cache()->FinishGiantInfo->Damage, 321);
}

TEST_F(SuperGiantServiceTest, EndWithoutAStartSendsNothing) {
  LoginWithTeam();
  // Counted before the event, because the proof is that the number of finish requests stays the
  // same.
  const size_t before = CountOf(C2SProtocol::C2S_FinishBrennorGorun);
  Bus(EEventKey::EndSuperGiantFight, {Value(1)});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_FinishBrennorGorun), before);
  EXPECT_TRUE(LogContains("no challenge was started"));
}

}  // namespace
}  // namespace yarv
