/*
 * Runs the hero services from end to end: an event on the bus becomes a request at the peer, and
 * the pushed reply becomes an outgoing event, a notice or data in the client singletons. The
 * fixture registers for the outgoing events and records them with their arguments, and the tests
 * read that record through Sent and ArgsOf. Requests arrive asynchronously, so a test calls Settle
 * before it counts them or claims that none was sent. Two tests skip the session and call a
 * service's reply handler directly. Counts of events and notices only grow during a test, which is
 * why many checks compare with an earlier value.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "heroes/CardCombine.h"
#include "heroes/CardDrawService.h"
#include "heroes/ClientCardDrawData.h"
#include "heroes/ClientGorunData.h"
#include "heroes/GorunUIService.h"
#include "heroes/HeroClient.h"
#include "net/SysError.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "tests/session/HeroCacheFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::HeroCacheTest;

class HeroServicesTest : public HeroCacheTest {
 protected:
  void SetUp() override {
    HeroCacheTest::SetUp();
    // These keys are recorded on top of whatever the base fixture does; Sent and ArgsOf can only
    // tell something about a key that has a recording handler.
    for (EEventKey key : {EEventKey::SC_GetBindingIndexPairResult, EEventKey::OnAddCardExp,
                          EEventKey::OnAddCardExpByExpPoolResult, EEventKey::OnCardUpStar, EEventKey::OnSkillUpgrade,
                          EEventKey::OnCardUpgrade, EEventKey::OnRoleCardDrawResult, EEventKey::OnStartCardDrawResult,
                          EEventKey::OnGorunStrengthenGot}) {
      // The key is captured by value because the loop variable is gone when the event fires, and
      // the arguments are copied into a vector so that they outlive the notification.
      auto h = EventCenter::EventHandler::Lambda(
          [this, key](Values v) { sent.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      // UnRegister needs both the key and the same handler, so the pair is kept until TearDown.
      m_extra.emplace_back(key, h);
    }
  }
  void TearDown() override {
    // The handlers capture this, so they must go before the fixture does. Inited is asked first,
    // so that TearDown does not touch a center that no longer exists.
    if (EventCenter::Inited())
      for (auto& [key, h] : m_extra) EventCenter::Instance()->UnRegister(key, h);
    HeroCacheTest::TearDown();
  }
  void Bus(EEventKey key, std::vector<Value> values) { EventCenter::Instance()->SendNotify(key, values); }
  // Counts over everything the peer has received so far, including what login sent.
  size_t CountOf(C2SProtocol id) const {
    size_t n = 0;
    for (const auto& r : peer->received()) n += r.proxyId == static_cast<int32_t>(id);
    return n;
  }
  // Waits until everything sent before has reached the peer (a marker request behind it).
  void Settle() {
    // Relies on requests arriving in the order they were sent: once the marker is there, a request
    // missing from the record was never sent. The count is taken first because earlier calls left
    // markers of their own. A failed assertion here leaves only Settle, not the calling test.
    const size_t before = CountOf(C2SProtocol::C2S_GetCardPushes);
    ASSERT_TRUE(C()->getCardPushes());
    ASSERT_TRUE(PumpUntil([&] { return CountOf(C2SProtocol::C2S_GetCardPushes) > before; }));
  }
  template <class M>
  M LastBody(C2SProtocol id) {
    // ParseFromArray clears the message before it reads, so after the loop m holds the newest
    // match. With no match it is a default message, so tests that need a request to exist check
    // CountOf or a non-default field. The first two bytes are the message id and are skipped.
    M m;
    for (const auto& r : peer->received()) {
      if (r.proxyId == static_cast<int32_t>(id)) {
        EXPECT_TRUE(m.ParseFromArray(r.proxyData.data() + 2, static_cast<int>(r.proxyData.size()) - 2));
      }
    }
    return m;
  }
  // A value that is not an int32_t becomes -999, so a wrong type shows up as a mismatch instead of
  // being dropped and shifting the rest.
  static std::vector<int32_t> Ints(const std::vector<Value>& values) {
    std::vector<int32_t> out;
    for (const auto& v : values) out.push_back(v.Get<int32_t>().value_or(-999));
    return out;
  }
  size_t Notices() { return Box()->Notices().size(); }

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_extra;
};

TEST_F(HeroServicesTest, BindingSendsIntegersOnlyAndEachReplyAnswersOneRequest) {
  StartAndLogin();
  // A second value that is not a number, and then a missing second value: neither may lead to a
  // request, not even one with the valid half filled in.
  Bus(EEventKey::CS_SendBindingIndexPair, {Value(std::string("4")), Value(std::string("x"))});
  Bus(EEventKey::CS_SendBindingIndexPair, {Value(std::string("4"))});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_SetBrother), 0u);

  Bus(EEventKey::CS_SendBindingIndexPair, {Value(std::string("4")), Value(std::string("9"))});
  // The text "-1" is a valid integer here, unlike in the refresh test, where a sign is refused.
  Bus(EEventKey::CS_SendBindingIndexPair, {Value(std::string("5")), Value(std::string("-1"))});
  Settle();
  ASSERT_EQ(CountOf(C2SProtocol::C2S_SetBrother), 2u);
  const auto body = LastBody<pb::GSC2SSetBrother>(C2SProtocol::C2S_SetBrother);
  EXPECT_EQ(body.brother_a(), 5);
  EXPECT_EQ(body.brother_b(), -1);

  const size_t notices = Notices();
  // Two requests are outstanding. This refusal uses up the first: it gives a notice and no event,
  // and the second request still waits for its own reply.
  pb::GSS2CSetBrother refused;
  refused.set_result(7);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_SetBrother), refused);
  EXPECT_EQ(Notices(), notices + 1);
  EXPECT_EQ(Sent(EEventKey::SC_GetBindingIndexPairResult), 0);
  // The result is left unset and so reads as 0, which is success.
  pb::GSS2CSetBrother done;
  done.set_brother_a(5);
  done.set_brother_b(-1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_SetBrother), done);
  EXPECT_EQ(Ints(ArgsOf(EEventKey::SC_GetBindingIndexPairResult)), (std::vector<int32_t>{5, -1}));
  // Nothing is outstanding any more: a third reply reaches no one.
  Push(static_cast<uint16_t>(S2CProtocol::S2C_SetBrother), done);
  EXPECT_EQ(Sent(EEventKey::SC_GetBindingIndexPairResult), 1);
}

TEST_F(HeroServicesTest, ExperienceSendsThePendingItemsAndTheReplyClearsThemWhateverItsResult) {
  StartAndLogin();
  // Items are accepted as integers and as numeric text; both kinds end up in the same pending
  // list.
  Bus(EEventKey::AddItemListToLevel, {Value(30000001), Value(2)});
  Bus(EEventKey::AddItemListToLevel, {Value(std::string("30000002")), Value(std::string("1"))});
  Bus(EEventKey::RequireAddCardExp, {Value(3)});
  Settle();
  auto body = LastBody<pb::GSC2SAddCardExp>(C2SProtocol::C2S_AddCardExp);
  EXPECT_EQ(body.card_index(), 3);
  // The size is asserted before indexing, since reading entry 1 of a shorter repeated field is
  // invalid.
  ASSERT_EQ(body.exp_item_indexs_size(), 2);
  EXPECT_EQ(body.exp_item_indexs(1).a(), 30000002);
  EXPECT_EQ(body.exp_item_indexs(1).b(), 1);

  const size_t notices = Notices();
  // A refusal gives only the notice, yet it also empties the pending list: the request sent next
  // for the same card carries no items.
  pb::GSS2CAddCardExp refused;
  refused.set_result(12);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_AddCardExp), refused);
  EXPECT_EQ(Notices(), notices + 1);
  EXPECT_EQ(Sent(EEventKey::OnAddCardExp), 0);

  Bus(EEventKey::RequireAddCardExp, {Value(3)});
  Settle();
  EXPECT_EQ(LastBody<pb::GSC2SAddCardExp>(C2SProtocol::C2S_AddCardExp).exp_item_indexs_size(), 0);
  pb::GSS2CAddCardExp done;
  done.set_card_index(3);
  done.set_exp(450);
  done.set_levelup(2);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_AddCardExp), done);
  // The event carries the experience and the levels gained, 450 and 2, without the card index.
  EXPECT_EQ(Ints(ArgsOf(EEventKey::OnAddCardExp)), (std::vector<int32_t>{450, 2}));
}

TEST_F(HeroServicesTest, EachServiceReplyShowsAnErrorOrRaisesItsEvent) {
  StartAndLogin();
  struct Case {
    const char* name;
    EEventKey request;
    std::vector<Value> args;
    S2CProtocol reply;
    std::function<std::string(int32_t result)> body;
    EEventKey event;
    // Separates two kinds of service: those that raise their event with any result, and those that
    // raise it on success only. The notice for a non-zero result is expected from both.
    bool eventOnError;
  };
  auto skill = [](int32_t r) {
    pb::GSS2CSkillUpgrade m;
    m.set_result(r);
    m.set_card_index(3);
    m.set_skill_id(1101);
    m.set_skill_exp(40);
    return m.SerializeAsString();
  };
  auto pool = [](int32_t r) {
    pb::GSS2CAddCardExpByExpPool m;
    m.set_result(r);
    return m.SerializeAsString();
  };
  auto upgrade = [](int32_t r) {
    pb::GSS2CCardUpgrade m;
    m.set_result(r);
    return m.SerializeAsString();
  };
  auto star = [](int32_t r) {
    pb::GSS2CCardWaken m;
    m.set_result(r);
    return m.SerializeAsString();
  };
  const std::vector<Case> cases = {
      {"skill", EEventKey::UpgradeSkill, {Value(3), Value(1101)}, S2CProtocol::S2C_SkillUpgrade, skill,
       EEventKey::OnSkillUpgrade, false},
      {"pool", EEventKey::AddCardExpByExpPool, {Value(3), Value(5)}, S2CProtocol::S2C_AddCardExpByExpPool, pool,
       EEventKey::OnAddCardExpByExpPoolResult, true},
      {"breakthrough", EEventKey::RequireCardUpGrade, {Value(3)}, S2CProtocol::S2C_CardUpgrade, upgrade,
       EEventKey::OnCardUpgrade, false},
      {"star", EEventKey::RequireCardUpStar, {Value(std::string("uuid-3"))}, S2CProtocol::S2C_CardWaken, star,
       EEventKey::OnCardUpStar, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The error comes before the success, and the star check after the loop depends on that order.
    for (int32_t result : {9, 0}) {
      // Taken anew for each result, because the record still holds what the previous round raised.
      const int events = Sent(c.event);
      const size_t notices = Notices();
      Bus(c.request, c.args);
      Settle();
      const std::string body = c.body(result);
      // A frame starts with the id in two bytes, low byte first, so an id of 0x0102 would go out
      // as 02 01; the serialized message follows.
      std::vector<uint8_t> data = {static_cast<uint8_t>(static_cast<uint16_t>(c.reply) & 0xff),
                                   static_cast<uint8_t>(static_cast<uint16_t>(c.reply) >> 8)};
      data.insert(data.end(), body.begin(), body.end());
      // A refused skill or breakthrough raises no event to wait for. A day-changed message sent
      // behind the reply serves as the marker: when its delegate fires, the reply has been
      // handled.
      int marks = 0;
      auto mark = engine::Delegate<>::Lambda([&] { ++marks; });
      C()->OnDayChanged.Add(mark);
      peer->sendProxyData(data);
      // The high byte is written as a plain 0, which works only while this id stays below 256.
      peer->sendProxyData({static_cast<uint8_t>(S2CProtocol::S2C_DayChanged), 0});
      ASSERT_TRUE(PumpUntil([&] { return marks > 0; }));
      // The delegate refers to marks, which ends with this round.
      C()->OnDayChanged.Remove(mark);
      EXPECT_EQ(Notices(), notices + (result != 0 ? 1 : 0));
      EXPECT_EQ(Sent(c.event), events + ((result == 0 || c.eventOnError) ? 1 : 0)) << result;
    }
  }
  EXPECT_EQ(Ints(ArgsOf(EEventKey::OnSkillUpgrade)), (std::vector<int32_t>{3, 1101, 40}));
  // Star raised its event for 9 and then for 0, and the 9 is expected here, so ArgsOf has to give
  // the first recorded event.
  EXPECT_EQ(ArgsOf(EEventKey::OnCardUpStar).at(0).Get<SysError>(), SysError{9});
}

TEST_F(HeroServicesTest, RefreshAsksForTheCardOnlyForAnUnsignedNumber) {
  StartAndLogin();
  // GetCard requests sent up to this point do not count; only growth after it would be wrong.
  const size_t before = CountOf(C2SProtocol::C2S_GetCard);
  for (const char* text : {"-3", "x", ""}) Bus(EEventKey::RefreshCard, {Value(std::string(text))});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetCard), before);
  Bus(EEventKey::RefreshCard, {Value(std::string("12"))});
  Settle();
  EXPECT_EQ(LastBody<pb::GSC2SGetCard>(C2SProtocol::C2S_GetCard).index(), 12u);
}

TEST_F(HeroServicesTest, ADrawShowsItsCardsThenTheConversionsOfDrawnPositions) {
  YarvGame::CardDrawService service;
  auto* draws = ClientCardDrawData::Instance();
  CardDraw::StartCardDrawData data;
  data.CardReward = {Reward(100003, 1), Reward(30000001, 5), Reward(200002, 1)};
  // The pairs are a reward position and the card it turned into. Position 1 exists among the three
  // rewards (0 to 2), so 100009 is appended after the drawn cards; 3 and -1 lie outside and are
  // dropped. Reward 30000001 is not staged, which leaves 100003, 200002, 100009.
  data.CardConvertedInfos = {{1, 100009}, {3, 100010}, {-1, 100011}};
  draws->StartCardDrawType = CardDrawSelectType::Role;
  const size_t notices = Notices();
  service.OnStartCardDraw(0, data);
  EXPECT_EQ(draws->StageShowCardIds, (std::vector<int32_t>{100003, 200002, 100009}));
  EXPECT_EQ(ArgsOf(EEventKey::OnRoleCardDrawResult).at(0).Get<std::string>(),
            std::string(SysErrorName(SysError{0})));
  // The type set before the reply decides which event is raised. A failed draw also clears the
  // staged cards, so the three from the first draw do not linger.
  draws->StartCardDrawType = CardDrawSelectType::Gorun;
  service.OnStartCardDraw(9, {});
  EXPECT_TRUE(draws->StageShowCardIds.empty());
  EXPECT_EQ(Notices(), notices + 1);
  EXPECT_EQ(ArgsOf(EEventKey::OnStartCardDrawResult).at(0).Get<std::string>(), std::string(SysErrorName(SysError{9})));
  EXPECT_EQ(Sent(EEventKey::OnRoleCardDrawResult), 1);
}

TEST_F(HeroServicesTest, StrengtheningLinesAreStoredPerGiantByType) {
  YarvGame::GorunUIService service;
  auto line = [](int32_t type, int32_t attr) {
    CardStrengthen::Info i;
    i.Type = type;
    i.Attr = attr;
    return i;
  };
  // Types 2, 1, 2 check the grouping: type 2 gets attributes 21 and 22 in arrival order, type 1
  // gets the single 5.
  const auto a = line(2, 21), b = line(1, 5), c = line(2, 22);
  service.onGorunStrengthenInfoGot({{21, {a, b, c}}, {22, {}}});
  const auto* lines = ClientGorunData::Instance()->GetGorunKillerInfos(21);
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->at(2).size(), 2u);
  EXPECT_EQ(lines->at(2)[1].Attr, 22);
  EXPECT_EQ(lines->at(1).size(), 1u);
  // A giant without lines still gets an entry, so a null pointer is not the sign of an empty list.
  ASSERT_NE(ClientGorunData::Instance()->GetGorunKillerInfos(22), nullptr);
  // One event for the whole reply, although it covered two giants.
  EXPECT_EQ(Sent(EEventKey::OnGorunStrengthenGot), 1);
}

TEST_F(HeroServicesTest, StrengtheningDrawAndCombineRepliesReachTheirServicesFromTheWire) {
  StartAndLogin();
  pb::GSS2CGetCardStrengthen strengthen;
  auto* giant = strengthen.add_infos();
  giant->set_card_index(21);
  // The same three lines as in the direct test, now decoded from a message; only the one with
  // attribute 22 is marked as maximal.
  for (auto [type, attr] : {std::pair{2, 21}, {1, 5}, {2, 22}}) {
    auto* line = giant->add_infos();
    line->set_type(type);
    line->set_attr(attr);
    line->set_level(3);
    line->set_level_limit(10);
    line->set_is_max(attr == 22);
    auto* cost = line->add_rewards();
    cost->set_type(0);
    cost->set_value(500);
  }
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetCardStrengthen), strengthen);
  EXPECT_EQ(Sent(EEventKey::OnGorunStrengthenGot), 1);
  const auto* lines = ClientGorunData::Instance()->GetGorunKillerInfos(21);
  ASSERT_NE(lines, nullptr);
  ASSERT_EQ(lines->at(2).size(), 2u);
  EXPECT_EQ(lines->at(2)[1].Attr, 22);
  EXPECT_TRUE(lines->at(2)[1].IsMax);
  EXPECT_EQ(lines->at(1)[0].LevelLimit, 10);
  ASSERT_EQ(lines->at(1)[0].Rewards.size(), 1u);
  EXPECT_EQ(lines->at(1)[0].Rewards[0].Value, 500);

  int infoResults = 0;
  // This key is not among those the fixture records, so a local counter listens, and it is
  // unregistered right after the push because it refers to a local.
  auto count = EventCenter::EventHandler::Lambda([&](Values) { ++infoResults; });
  EventCenter::Instance()->Register(EEventKey::OnGetCardDrawInfoResult, count);
  pb::GSS2CGetCardDrawInfo options;
  auto* option = options.add_infos();
  option->set_action(7);
  option->set_colddown(30);
  option->set_freenum(1);
  option->set_price(280);
  option->set_draw_num(4);
  option->set_draw_num_max(5);
  options.set_month_hot_spot_card(100004);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetCardDrawInfo), options);
  EventCenter::Instance()->UnRegister(EEventKey::OnGetCardDrawInfoResult, count);
  EXPECT_EQ(infoResults, 1);
  auto* draws = ClientCardDrawData::Instance();
  ASSERT_NE(draws->CardDrawInfos, nullptr);
  ASSERT_EQ(draws->CardDrawInfos->size(), 1u);
  const auto& info = draws->CardDrawInfos->front();
  // Option is derived from the action number, 7 here, while Action keeps the raw number.
  EXPECT_EQ(info.Option, CardDraw::CardDrawOptionType::O_GorunTenGems);
  // Comparing the fields as one list shows a mix-up between them; draw_num_max arrives as
  // FreeTotalNum.
  EXPECT_EQ((std::vector<int32_t>{info.Action, info.Colddown, info.FreeNum, info.Price, info.DrawNum, info.FreeTotalNum}),
            (std::vector<int32_t>{7, 30, 1, 280, 4, 5}));

  pb::GSS2CCardDraw drawn;
  for (auto [type, value] : {std::pair{100003, 1}, {30000001, 5}}) {
    auto* r = drawn.add_rewards();
    r->set_type(type);
    r->set_value(value);
  }
  auto* converted = drawn.add_converts();
  converted->set_index(0);
  converted->set_cardid(100009);
  // Has to be set before the push, because the service picks the event to raise by it when the
  // reply comes in.
  draws->StartCardDrawType = CardDrawSelectType::Role;
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CardDraw), drawn);
  EXPECT_EQ(draws->StageShowCardIds, (std::vector<int32_t>{100003, 100009}));
  ASSERT_NE(draws->CardDrawRewardData, nullptr);
  // The stored reward data keeps the item that the staged card list leaves out.
  EXPECT_EQ(draws->CardDrawRewardData->CardReward.at(1).Value, 5);
  EXPECT_EQ(Sent(EEventKey::OnRoleCardDrawResult), 1);
  const size_t notices = Notices();
  drawn.set_result(9);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CardDraw), drawn);
  EXPECT_EQ(Notices(), notices + 1);
  // Unlike a refused skill upgrade, a refused draw still raises its event besides the notice.
  EXPECT_EQ(Sent(EEventKey::OnRoleCardDrawResult), 2);

  std::vector<CardCombine::Info> combines;
  auto combine = engine::Delegate<const CardCombine::Info&>::Lambda([&](const CardCombine::Info& i) { combines.push_back(i); });
  HeroEvents(*C()).OnGetCardCombineInfo.Add(combine);
  pb::GSS2CGetCardCombineInfo answer;
  answer.set_item_id(70000001);
  answer.set_item_num(30);
  answer.set_item_owned_num(12);
  answer.set_card_id(100005);
  answer.set_card_quality(3);
  answer.set_card_star(2);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetCardCombineInfo), answer);
  // A body that does not parse raises nothing.
  peer->sendProxyData({static_cast<uint8_t>(S2CProtocol::S2C_GetCardCombineInfo), 0, 0x0a, 0x05});
  // The body above announces five bytes that never follow, so parsing fails. Pushing the good
  // answer again gives a point to wait for: exactly two entries mean that the broken one raised
  // nothing and that later messages still get through.
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetCardCombineInfo), answer);
  HeroEvents(*C()).OnGetCardCombineInfo.Remove(combine);
  ASSERT_EQ(combines.size(), 2u);
  const auto& c = combines[0];
  EXPECT_EQ((std::vector<int32_t>{c.ItemID, c.ItemNum, c.ItemOwnedNum, c.CardID, c.CardQuality, c.CardStar}),
            (std::vector<int32_t>{70000001, 30, 12, 100005, 3, 2}));
  EXPECT_FALSE(c.CanCombine);
}

}  // namespace
}  // namespace yarv
