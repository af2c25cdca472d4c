/*
 * Drives a logged-in hero client in both directions: calls on the client must reach the peer as an
 * exact message body under an exact id, and messages pushed back must come out of the event
 * delegates with their values in order. Requests are compared as serialized bytes, so a stray
 * extra field fails as much as a wrong value. Replies are caught by lambdas that write into local
 * variables, which ties the delegates' lifetime to the test body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "heroes/HeroClient.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "tests/session/HeroCacheFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using testing::HeroCacheTest;

class HeroRequestsTest : public HeroCacheTest {
 protected:
  // Holds only the message, without an id in front, which is the form LastBody is compared with.
  static std::vector<uint8_t> Bytes(const google::protobuf::MessageLite& m) {
    const std::string s = m.SerializeAsString();
    return {s.begin(), s.end()};
  }
};

// Both arguments are int32_t, so a swapped pair would still compile; the position comes first.
pb::PosTeam Slot(int32_t pos, int32_t index) {
  pb::PosTeam p;
  p.set_pos(pos);
  p.set_index(index);
  return p;
}

TEST_F(HeroRequestsTest, EachRequestSendsItsMessageUnderItsId) {
  StartAndLogin();
  struct Case {
    const char* name;
    std::function<bool(Client&)> send;
    C2SProtocol id;
    std::vector<uint8_t> body;
  };
  pb::GSC2SSetBrother bind;
  bind.set_brother_a(4);
  bind.set_brother_b(9);
  pb::GSC2SSetBrother unbind;
  unbind.set_brother_a(4);
  unbind.set_brother_b(-1);
  pb::GSC2SCardCombine combine;
  combine.set_item_id(20000017);
  pb::GSC2SSetGorunDefensiveTeam team;
  team.set_type(2);
  team.set_para(7);
  // The positions run 3, 0, 1, so a client that sorted the slots before sending would produce
  // other bytes and fail.
  for (auto [pos, index] : {std::pair{3, 21}, {0, 20}, {1, 25}}) *team.add_card_lists() = Slot(pos, index);
  pb::GSC2SBuyItem buy;
  buy.set_itemid(30000002);
  buy.set_num(5);
  // equipGorunHelper takes 20, 1, 3 while the message names slot 1, giant 20 and card 3; three
  // different numbers make a swapped pair show up in the bytes.
  pb::GSC2SEquipGorunHelper helper;
  helper.set_slot_index(1);
  helper.set_gorun_index(20);
  helper.set_card_index(3);
  // Only these two fields are expected: an empty material list and a final argument of 0 must add
  // nothing to the body.
  pb::GSC2SSkillUpgrade skill;
  skill.set_card_index(3);
  skill.set_skill_id(1101);
  pb::GSC2SAddCardExp exp;
  exp.set_card_index(3);
  auto* e = exp.add_exp_item_indexs();
  e->set_a(30000001);
  e->set_b(2);
  pb::GSC2SCardWaken star;
  star.set_card_uuid("card-uuid-3");

  const std::vector<Case> cases = {
      {"bind", [](Client& c) { return c.SendBindingIndexPair(4, 9); }, C2SProtocol::C2S_SetBrother, Bytes(bind)},
      {"unbind", [](Client& c) { return c.SendBindingIndexPair(4, -1); }, C2SProtocol::C2S_SetBrother, Bytes(unbind)},
      {"combine", [](Client& c) { return c.cardCombine(20000017); }, C2SProtocol::C2S_CardCombine, Bytes(combine)},
      {"giant team",
       [](Client& c) { return c.setGorunTeam(2, 7, {Slot(3, 21), Slot(0, 20), Slot(1, 25)}); },
       C2SProtocol::C2S_SetGorunDefensiveTeam, Bytes(team)},
      {"main team", [](Client& c) { return c.getMainTeam(); }, C2SProtocol::C2S_GetMainTeam, {}},
      {"buy", [](Client& c) { return c.buyUpgradeItems(30000002, 5); }, C2SProtocol::C2S_BuyItem, Bytes(buy)},
      {"helper", [](Client& c) { return c.equipGorunHelper(20, 1, 3); }, C2SProtocol::C2S_EquipGorunHelper,
       Bytes(helper)},
      {"skill without materials", [](Client& c) { return c.skillUpgrade(3, 1101, {}, 0); },
       C2SProtocol::C2S_SkillUpgrade, Bytes(skill)},
      {"experience", [](Client& c) { return c.addCardExp(3, {{30000001, 2}}, {}); }, C2SProtocol::C2S_AddCardExp,
       Bytes(exp)},
      {"star", [](Client& c) { return c.cardStar("card-uuid-3"); }, C2SProtocol::C2S_CardWaken, Bytes(star)},
      {"card pushes", [](Client& c) { return c.getCardPushes(); }, C2SProtocol::C2S_GetCardPushes, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Bind and unbind share an id, so the wait needs the earlier count: without it the unbind case
    // would go on at once and compare the bind body.
    const size_t before = CountOf(c.id);
    ASSERT_TRUE(c.send(*C()));
    ASSERT_TRUE(PumpUntil([&] { return CountOf(c.id) > before; }));
    EXPECT_EQ(LastBody(c.id), c.body);
  }
}

TEST_F(HeroRequestsTest, RepliesRaiseTheirValuesAndTeamsBecomeCards) {
  StartAndLogin();
  std::vector<int32_t> combined;
  auto onCombine = engine::Delegate<int32_t, int32_t, int32_t, int32_t>::Lambda(
      [&](int32_t r, int32_t id, int32_t q, int32_t s) { combined = {r, id, q, s}; });
  HeroEvents(*C()).OnCardCombine.Add(onCombine);
  std::vector<int32_t> teamIds, teamPos;
  // Starts at -1, so the 0 checked below proves that the delegate ran.
  int32_t teamResult = -1;
  auto onTeam = engine::Delegate<int32_t, int32_t, int32_t, const HeroClientEvents::Cards&,
                                 const std::vector<int32_t>&>::Lambda(
      [&](int32_t r, int32_t, int32_t, const HeroClientEvents::Cards& cards, const std::vector<int32_t>& pos) {
        teamResult = r;
        for (const auto& card : cards) teamIds.push_back(card->ID);
        teamPos = pos;
      });
  HeroEvents(*C()).OnSetGorunTeam.Add(onTeam);

  pb::GSS2CCardCombine combine;
  combine.set_result(0);
  combine.set_card_id(100012);
  combine.set_card_quality(3);
  combine.set_card_star(2);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_CardCombine), combine);
  EXPECT_EQ(combined, (std::vector<int32_t>{0, 100012, 3, 2}));

  pb::GSS2CSetGorunDefensiveTeam team;
  team.set_result(0);
  team.set_type(2);
  // Position 2 is added before 0, and cards and positions must both keep this order, so that entry
  // i of one list belongs to entry i of the other.
  for (auto [pos, id] : {std::pair{2, 200003}, {0, 200001}}) {
    auto* slot = team.add_card_lists();
    slot->set_pos(pos);
    slot->mutable_info()->set_id(id);
  }
  Push(static_cast<uint16_t>(S2CProtocol::S2C_SetGorunDefensiveTeam), team);
  EXPECT_EQ(teamResult, 0);
  EXPECT_EQ(teamIds, (std::vector<int32_t>{200003, 200001}));
  EXPECT_EQ(teamPos, (std::vector<int32_t>{2, 0}));

  // The lambdas hold references to locals, so they have to leave the client's events before this
  // scope ends; Remove needs the same delegates that were added.
  HeroEvents(*C()).OnCardCombine.Remove(onCombine);
  HeroEvents(*C()).OnSetGorunTeam.Remove(onTeam);
}

}  // namespace
}  // namespace yarv
