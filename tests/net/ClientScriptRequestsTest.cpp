// Scripts send the game-server client's requests by name and get each one's success flag; the
// connector peer decodes what they sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lua/Lua.h"
#include "frame/XLuaGenConfig.h"
#include "net/ProtocolIds.h"
#include "net/messages/requests_a.pb.h"
#include "tests/net/ConnectorSession.h"
#include "tests/support/ScriptReach.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

class ClientScriptRequestsTest : public testing::ConnectorSessionTest {
 protected:
  void SetUp() override {
    ConnectorSessionTest::SetUp();
    YarvXLuaGenConfig::Expose(env);
  }
  // The bodies the peer decoded as proxies of `id`, oldest first.
  template <class M>
  std::vector<M> Sent(C2SProtocol id) {
    // Decodes the peer's whole list again on each call, so it can be polled inside Pump while
    // packets still arrive.
    std::vector<M> out;
    for (const auto& r : peer->received()) {
      if (r.proxyId != static_cast<int32_t>(id)) continue;
      M m;
      // The message starts after two leading bytes of proxyData, so both the pointer and the
      // length move by 2.
      EXPECT_TRUE(m.ParseFromArray(r.proxyData.data() + 2, static_cast<int>(r.proxyData.size() - 2)));
      out.push_back(m);
    }
    return out;
  }
  engine::lua::Env env;
};

TEST_F(ClientScriptRequestsTest, EveryRequestRowIsAMethodOfTheScriptClient) {
  // Each row of the include expands to one string, such as "Client.getBag" for a row named getBag,
  // so a new row is checked without touching this test.
  const std::vector<std::string> names = {
#define YARV_CLIENT_REQUEST(Name, ...) "Client." #Name,
#include "net/ClientRequests.inc"
#undef YARV_CLIENT_REQUEST
  };
  // Guards against an empty or cut-down list, for which the check below would pass without testing
  // much.
  EXPECT_GT(names.size(), 100u);
  EXPECT_EQ(testing::UnboundScriptNames(names), std::vector<std::string>{});
}

TEST_F(ClientScriptRequestsTest, AScriptsRequestsReachThePeerAndAnswerTheirFlag) {
  Start();
  Login();
  // The calls leave out optional parts on purpose: the second argument of the first
  // getBuyCommoditiesNum, and the second number of the pair {7}. Both are expected to arrive as 0.
  const auto sent = env.Load(R"(
      local client = ...
      return client:getCard(3), client:getBuyCommoditiesNum(2), client:getBuyCommoditiesNum(2, 5),
             client:addCardExp(4, {{11, 2}, {12, 1}}, {{7}})
  )", "=requests.lua").CallMulti<bool>(client.get());
  EXPECT_EQ(sent, (std::vector<bool>{true, true, true, true}));
  // addCardExp is sent last, so once the peer has it the three earlier requests can be read
  // without waiting.
  ASSERT_TRUE(Pump([&] { return Sent<pb::GSC2SAddCardExp>(C2SProtocol::C2S_AddCardExp).size() == 1; }));

  const auto cards = Sent<pb::GSC2SGetCard>(C2SProtocol::C2S_GetCard);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].index(), 3u);
  const auto nums = Sent<pb::GSC2SBuyNum>(C2SProtocol::C2S_BuyNum);
  ASSERT_EQ(nums.size(), 2u);
  EXPECT_EQ(nums[0].extra_key(), 0);
  EXPECT_EQ(nums[1].extra_key(), 5);
  const auto exp = Sent<pb::GSC2SAddCardExp>(C2SProtocol::C2S_AddCardExp)[0];
  EXPECT_EQ(exp.card_index(), 4);
  ASSERT_EQ(exp.exp_item_indexs_size(), 2);
  // The pair {11, 2} arrives as a = 11 and b = 2, in the order the script wrote it.
  EXPECT_EQ(exp.exp_item_indexs(0).a(), 11);
  EXPECT_EQ(exp.exp_item_indexs(0).b(), 2);
  ASSERT_EQ(exp.exp_card_indexs_size(), 1);
  EXPECT_EQ(exp.exp_card_indexs(0).a(), 7);
  EXPECT_EQ(exp.exp_card_indexs(0).b(), 0);
}

TEST_F(ClientScriptRequestsTest, ARequestOfAClientWithoutALinkAnswersFalse) {
  // Takes the place of the fixture's client and is never started, so there is no link to send on.
  client = std::make_unique<Client>("127.0.0.1", 9);
  const auto sent = env.Load("local client = ... return client:getBag(3), client:getCards()", "=offline.lua")
                        .CallMulti<bool>(client.get());
  // A request that can't be sent gives the script a plain false, with or without arguments, and
  // raises no Lua error.
  EXPECT_EQ(sent, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace yarv
