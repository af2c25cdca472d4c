// The friend share on the logged-in client against the connector peer: the list and full
// replies' models, the friend cache's rules on each result, the friend service's keys and
// relays, and team invitations between players (send, notice, prompt, join).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "heroes/ClientRedDotData.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "net/SysError.h"
#include "session/SessionSlots.h"
#include "social/friends/ClientFriendData.h"
#include "social/friends/FriendClient.h"
#include "tables/DungeonTables.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using Relation = social::Friend::RelationType;

// Builds a player record as the server sends it. Relation 0 is a stranger, 1 a friend and 2 a
// blocked player; an offline time of 0 or below reads as online.
pb::FriendInfo Player(const std::string& uuid, int32_t relation, int32_t flowers = 0, int32_t sent = 0,
                      int32_t offline = 0) {
  pb::FriendInfo info;
  info.set_uuid(uuid);
  info.set_name(uuid + "-name");
  info.set_relation(relation);
  info.set_numofflower(flowers);
  info.set_sendflower(sent);
  info.set_offlinetime(offline);
  return info;
}

// Decodes the bytes of a captured request. A parse failure is reported with EXPECT_TRUE, because
// the ASSERT macros cannot be used in a function that returns a value; the caller then gets
// whatever was parsed.
template <class M>
M Body(const std::vector<uint8_t>& bytes) {
  M m;
  EXPECT_TRUE(m.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  return m;
}

// Listens to the friend, invitation and team events on the bus and catches error notices. All of
// these hooks capture the fixture, so TearDown() takes them off again.
class FriendTest : public ProfileTest {
 protected:
  void BeforeBoot() override {
    UsePanelScripts({{"ui_ReconnectUI", "local t = {} return t"},
                     {"luasettings_teamgames", "return {}"},
                     {"ui_MultipleTeamUI", "local t = {} function t.OpenWindow(args) end function t.CloseWindow() end return t"}});
  }
  std::vector<engine::PackedBundle> ExtraBundles() override { return {PanelBundle("MultipleTeamUI")}; }
  void SetUp() override {
    ProfileTest::SetUp();
    for (EEventKey key : {EEventKey::CS2LE_GetAllFriendInfoResult, EEventKey::CS2LE_GetFriendRecommendListResult,
                          EEventKey::CS2LE_FindFriendByKeyNameResult, EEventKey::CS2LE_GetFriendApplicationListResult,
                          EEventKey::CS2LE_SendFlowersResult, EEventKey::CS2LE_ReceiveFlowersResult,
                          EEventKey::CS2LE_AddToFriendListResult, EEventKey::CS2LE_ProcessFriendApplicationResult,
                          EEventKey::CS2LE_RemoveFromFriendListResult, EEventKey::CS2LE_RemoveFromBlackListResult,
                          EEventKey::OnHelperInfoFromAnotherPlayer, EEventKey::JoinTeam, EEventKey::BackUI}) {
      auto h = EventCenter::EventHandler::Lambda([this, key](Values v) {
        // The values are a view on the sender's array, so they are copied. The array's address is
        // kept beside them only for comparison; it must not be read later, as the array may be
        // gone by then.
        heard.emplace_back(key, std::vector<Value>(v.begin(), v.end()));
        heardData.emplace_back(key, v.data());
      });
      EventCenter::Instance()->Register(key, h);
      // The same handler object is stored, since UnRegister() is given the key and the handler to
      // remove.
      mRecorders.emplace_back(key, h);
    }
    // The slot is shared by the whole session, so the old function is saved here and put back in
    // TearDown(). Leaving the lambda in place would keep a pointer to a destroyed fixture.
    mSavedNotice = SessionSlots::Get().SendErrorNotice;
    SessionSlots::Get().SendErrorNotice = [this](int32_t code) { notices.push_back(code); };
  }
  void TearDown() override {
    // The event center may already have been shut down by the test; asking Inited() first avoids
    // reaching for an instance that is no longer there.
    if (EventCenter::Inited())
      for (auto& [key, h] : mRecorders) EventCenter::Instance()->UnRegister(key, h);
    SessionSlots::Get().SendErrorNotice = mSavedNotice;
    ProfileTest::TearDown();
  }

  ClientFriendData& Cache() { return *ClientFriendData::Instance(); }
  void Bus(EEventKey key, std::initializer_list<Value> args) { EventCenter::Instance()->SendNotify(key, args); }
  // Returns copies, so a result stays valid while further events are recorded.
  std::vector<std::vector<Value>> Heard(EEventKey key) const {
    std::vector<std::vector<Value>> out;
    for (const auto& [k, v] : heard)
      if (k == key) out.push_back(v);
    return out;
  }
  // Plays a full reply: the players with their order kept, the number of open applications and the
  // server's count of flowers sent.
  void PushAll(const std::vector<pb::FriendInfo>& players, int32_t applications, int32_t sentFlowers) {
    pb::GSS2CGetAllFriendInfo reply;
    reply.set_application_num(applications);
    reply.set_send_flower_num(sentFlowers);
    for (const auto& p : players) *reply.add_lists() = p;
    Push(static_cast<uint16_t>(S2CProtocol::S2C_GetAllFriendInfo), reply);
  }
  // Serves the reply types that have a uuid and a result. Nothing ties the type to the protocol
  // id, so the caller must pass a matching pair; a result of 0 is success.
  template <class M>
  void PushUuidResult(S2CProtocol id, const std::string& uuid, int32_t result) {
    M reply;
    reply.set_uuid(uuid);
    reply.set_result(result);
    Push(static_cast<uint16_t>(id), reply);
  }
  void PushApplications(const std::vector<pb::FriendInfo>& players) {
    pb::GSS2CGetFriendApplicationList reply;
    for (const auto& p : players) *reply.add_lists() = p;
    Push(static_cast<uint16_t>(S2CProtocol::S2C_GetFriendApplicationList), reply);
  }
  // A process type of 1 accepts the application and 0 refuses it.
  void PushProcess(const std::string& uuid, int32_t processtype, int32_t result) {
    pb::GSS2CProcessFriendApplication reply;
    reply.set_uuid(uuid);
    reply.set_processtype(processtype);
    reply.set_result(result);
    Push(static_cast<uint16_t>(S2CProtocol::S2C_ProcessFriendApplication), reply);
  }
  void PushReceive(const std::string& uuid, int32_t count, int32_t result) {
    pb::GSS2CReceiveFlowers reply;
    reply.set_uuid(uuid);
    reply.set_count(count);
    reply.set_result(result);
    Push(static_cast<uint16_t>(S2CProtocol::S2C_ReceiveFlowers), reply);
  }
  // The sender's name contains markup, so that tests can see where it is passed on unchanged and
  // where it is broken up.
  void PushInvite(const std::string& content) {
    pb::GSS2CHelpInfoFromOtherPlayer notice;
    notice.set_src_uuid("inviter");
    notice.set_src_name("<b>Bob</b>");
    notice.set_content(content);
    Push(static_cast<uint16_t>(S2CProtocol::S2C_HelpInfoFromOtherPlayer), notice);
  }
  // Lists the uuids in the cache's own order, so comparing with ElementsAre checks the order as
  // well as the content.
  std::vector<std::string> Cached() {
    std::vector<std::string> out;
    for (const auto& info : Cache().GetAllFriendList()) out.push_back(info->uuid());
    return out;
  }
  bool FriendDot() { return ClientRedDotData::Instance()->GetRedDotState(RedDotType::WCDT_Friend); }
  static void TeamGameRow(int32_t type, int32_t id) {
    // A reference to the table pointer itself, so that a table created on the next line stays in
    // place for later readers. The type is taken from the pointer with decltype, which does not
    // evaluate it and is therefore fine while it is still null. An existing table is kept and only
    // gains the row.
    auto& rows = DataBase::teamgames::Instance()->m_cachedDataTable;
    if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
    auto row = std::make_shared<DataBase::teamgames_LocalDataTable>();
    row->Type = type;
    row->ID = id;
    (*rows)[type][id] = row;
  }

  std::vector<std::pair<EEventKey, std::vector<Value>>> heard;
  std::vector<std::pair<EEventKey, const Value*>> heardData;
  std::vector<int32_t> notices;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> mRecorders;
  std::function<void(int32_t)> mSavedNotice;
};

// Both subscribers must receive the very same list object, and a reply without players must still
// hand over an empty list and not a null pointer.
TEST_F(FriendTest, ListRepliesHandEverySubscriberOneListAndTheFullReplyBuildsAFriend) {
  StartAndLogin();
  auto& events = FriendEvents(*C());
  std::vector<social::FriendInfoListPtr> got;
  const auto first = FriendClientEvents::PGetFriendList::Lambda([&](social::FriendInfoListPtr l) { got.push_back(l); });
  const auto second = FriendClientEvents::PGetFriendList::Lambda([&](social::FriendInfoListPtr l) { got.push_back(l); });
  events.OnGetFriendList.Add(first);
  events.OnGetFriendList.Add(second);

  // An empty message still reaches both handlers, so got grows by two per reply; the second
  // reply's list is therefore at index 2.
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetFriendList), pb::GSS2CGetFriendList());
  ASSERT_EQ(got.size(), 2u);
  ASSERT_TRUE(got[0]);
  EXPECT_TRUE(got[0]->Items.empty());
  EXPECT_EQ(got[0], got[1]);

  pb::GSS2CGetFriendList list;
  *list.add_lists() = Player("on", 1, 0, 0, 0);
  *list.add_lists() = Player("below", 1, 0, 0, -5);
  *list.add_lists() = Player("off", 2, 0, 0, 30);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetFriendList), list);
  ASSERT_EQ(got.size(), 4u);
  ASSERT_EQ(got[2]->Items.size(), 3u);
  // Offline times of 0 and -5 both count as online; only the positive 30 is offline, and it is
  // kept as the time shown.
  EXPECT_TRUE(got[2]->Items[0]->IsOnline());
  EXPECT_TRUE(got[2]->Items[1]->IsOnline());
  EXPECT_FALSE(got[2]->Items[2]->IsOnline());
  EXPECT_EQ(got[2]->Items[2]->OfflineTime(), 30);
  EXPECT_EQ(got[2]->Items[2]->Relation(), Relation::RT_Black);
  // The handlers hold references to locals of this test, so they are removed before those go out
  // of scope.
  events.OnGetFriendList.Remove(first);
  events.OnGetFriendList.Remove(second);

  std::shared_ptr<social::Friend> full;
  const auto onFull = FriendClientEvents::PGetAllFriendInfo::Lambda([&](std::shared_ptr<social::Friend> f) { full = f; });
  events.OnGetAllFriendInfo.Add(onFull);
  // The reply has no players but carries the counts 4 and 6, which must arrive in the model
  // independently of the list. The cache takes the same reply, as its application count shows at
  // the end.
  PushAll({}, 4, 6);
  events.OnGetAllFriendInfo.Remove(onFull);
  ASSERT_TRUE(full);
  EXPECT_EQ(full->ApplicationNum(), 4);
  EXPECT_EQ(full->SendFlowerNum(), 6);
  EXPECT_TRUE(full->FriendInfos().empty());
  EXPECT_EQ(Cache().ApplicationNum(), 4);
}

// Walks one cached list through failures, removals, flowers and a logout. Each step builds on the
// state left by the one before, so the order of the pushes matters.
TEST_F(FriendTest, TheCacheChangesOnSuccessOnlyAndPassesEveryResultOn) {
  StartAndLogin();
  // Six records with "a" twice give five entries. The friends are a and g2, and the flowers to
  // receive are 2 from s1 and 1 from s2, together 3.
  PushAll({Player("a", 1), Player("a", 2), Player("s1", 0, 2), Player("b", 2, 0, 1), Player("g2", 1), Player("s2", 0, 1)}, 3, 5);
  EXPECT_THAT(Cached(), ::testing::ElementsAre("a", "s1", "b", "g2", "s2"));
  EXPECT_TRUE(Cache().IsGoodFriendByUUID("a"));  // the first record of an id stays
  EXPECT_TRUE(Cache().IsBlackListFriend("b"));
  EXPECT_FALSE(Cache().IsGoodFriendByUUID(""));
  EXPECT_EQ(Cache().GetGoodFriendNum(), 2);
  EXPECT_EQ(Cache().GetReceiveFlowerNum(), 3);
  EXPECT_EQ(Cache().SendFlowerNum(), 5);

  // Failures change nothing but reach the panels with their code.
  PushUuidResult<pb::GSS2CAddToFriendList>(S2CProtocol::S2C_AddToFriendList, "s2", 80);
  PushUuidResult<pb::GSS2CRemoveFromFriendList>(S2CProtocol::S2C_RemoveFromFriendList, "g2", 81);
  PushUuidResult<pb::GSS2CSendFlowers>(S2CProtocol::S2C_SendFlowers, "a", 79);
  EXPECT_THAT(Cached(), ::testing::ElementsAre("a", "s1", "b", "g2", "s2"));
  EXPECT_EQ(Cache().SendFlowerNum(), 5);
  const auto refused = Heard(EEventKey::CS2LE_AddToFriendListResult);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0][0], Value("s2"));
  EXPECT_EQ(refused[0][1], Value(SysError::E_AlreadyFriend));

  // Removing keeps a player with flowers as a stranger; a successful request drops a stranger.
  PushUuidResult<pb::GSS2CRemoveFromFriendList>(S2CProtocol::S2C_RemoveFromFriendList, "g2", 0);
  // b keeps a record because a flower was sent to him, and becomes a stranger. g2 had neither sent
  // nor waiting flowers and is dropped altogether.
  PushUuidResult<pb::GSS2CRemoveFromBlackList>(S2CProtocol::S2C_RemoveFromBlackList, "b", 0);
  PushUuidResult<pb::GSS2CAddToFriendList>(S2CProtocol::S2C_AddToFriendList, "s2", 0);
  PushUuidResult<pb::GSS2CAddToFriendList>(S2CProtocol::S2C_AddToFriendList, "a", 0);  // a friend stays
  EXPECT_THAT(Cached(), ::testing::ElementsAre("a", "s1", "b"));
  EXPECT_EQ(Cache().GetFriendInfoByUUID("b")->Relation(), Relation::RT_Stranger);
  // A stranger already in the cache is not added again; his relation changes to blocked.
  PushUuidResult<pb::GSS2CAddToBlackList>(S2CProtocol::S2C_AddToBlackList, "s1", 0);
  EXPECT_TRUE(Cache().IsBlackListFriend("s1"));

  // Flowers: sent marks the record and counts; receiving more than shown goes below 0 and
  // switches the dot off.
  PushUuidResult<pb::GSS2CSendFlowers>(S2CProtocol::S2C_SendFlowers, "a", 0);
  // This uuid is not in the cache, and the count shows how that is handled: it goes from 5 to 6
  // for "a" and does not reach 7.
  PushUuidResult<pb::GSS2CSendFlowers>(S2CProtocol::S2C_SendFlowers, "nobody", 0);
  EXPECT_EQ(Cache().GetFriendInfoByUUID("a")->Sendflower(), 1);
  EXPECT_EQ(Cache().SendFlowerNum(), 6);
  // Switches the dot on first, so that finding it off below proves the reply did it.
  ClientRedDotData::Instance()->onNewNotifyRedDot(RedDotType::WCDT_Friend, true);
  // s1 shows 2 flowers and the reply takes 3, which leaves -1. No other cached player has flowers
  // waiting, so the total is not above 0 and the dot goes off.
  PushReceive("s1", 3, 0);
  EXPECT_EQ(Cache().GetFriendInfoByUUID("s1")->NumofFlower(), -1);
  EXPECT_FALSE(FriendDot());
  const auto received = Heard(EEventKey::CS2LE_ReceiveFlowersResult);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], (std::vector<Value>{Value("s1"), Value(3), Value(SysError::E_Ok), Value(0)}));

  // A full reply after the clear holds exactly its players and the server's count.
  Cache().ClearDataOnLogout();
  EXPECT_TRUE(Cached().empty());
  EXPECT_EQ(Cache().ApplicationNum(), 0);
  PushAll({Player("z", 1)}, 0, 7);
  EXPECT_THAT(Cached(), ::testing::ElementsAre("z"));
  EXPECT_EQ(Cache().SendFlowerNum(), 7);
}

// The dot follows the applications still open: on while at least one is left and off once the last
// is answered. Accepting moves a player who is not cached into the list as a friend.
TEST_F(FriendTest, AnsweringApplicationsMovesAcceptedOnesAndKeepsTheDotWhileAnyRemain) {
  StartAndLogin();
  PushAll({Player("s1", 0, 2)}, 3, 0);
  PushApplications({Player("s1", 0), Player("x", 0), Player("y", 0)});
  EXPECT_EQ(Cache().CurApplicationFriendInfoList().size(), 3u);
  ASSERT_EQ(Heard(EEventKey::CS2LE_GetFriendApplicationListResult).size(), 1u);

  // Accepting a cached stranger keeps his record; the application is dropped.
  PushProcess("s1", 1, 0);
  // s1 is already cached as a stranger and his record is left as it was, relation included, so
  // accepting does not by itself make him a friend here.
  EXPECT_EQ(Cache().GetFriendInfoByUUID("s1")->Relation(), Relation::RT_Stranger);
  EXPECT_EQ(Cache().CurApplicationFriendInfoList().size(), 2u);
  EXPECT_TRUE(FriendDot());
  // Refusing only removes; a failure changes nothing.
  PushProcess("x", 0, 0);
  // The failure code keeps y among the applications, which is why he can be accepted again further
  // down.
  PushProcess("y", 1, 82);
  EXPECT_THAT(Cached(), ::testing::ElementsAre("s1"));
  ASSERT_EQ(Cache().CurApplicationFriendInfoList().size(), 1u);
  EXPECT_TRUE(FriendDot());
  PushProcess("y", 1, 0);
  EXPECT_THAT(Cached(), ::testing::ElementsAre("s1", "y"));
  EXPECT_TRUE(Cache().IsGoodFriendByUUID("y"));
  EXPECT_FALSE(FriendDot());
  const auto answers = Heard(EEventKey::CS2LE_ProcessFriendApplicationResult);
  ASSERT_EQ(answers.size(), 4u);
  // The four answers are s1, x, the failed y and the successful y, so index 2 is the failure. Its
  // code reaches the panel although the cache did not change.
  EXPECT_EQ(answers[2], (std::vector<Value>{Value("y"), Value(1), Value(static_cast<SysError>(82))}));
}

// First checks that each panel key leads to exactly one request of its kind, then that results are
// passed on to the panels without being copied.
TEST_F(FriendTest, ServiceKeysReachTheirRequestsAndRelaysCarryTheArrayReceived) {
  StartAndLogin();
  struct KeyCase {
    EEventKey key;
    std::vector<Value> args;
    C2SProtocol request;
  };
  const std::vector<KeyCase> cases = {
      {EEventKey::L2CSE_GetAllFriendInfo, {}, C2SProtocol::C2S_GetAllFriendInfo},
      {EEventKey::L2CSE_GetFriendApplicationList, {}, C2SProtocol::C2S_GetFriendApplicationList},
      {EEventKey::L2CSE_FindFriendByKeyName, {Value("Bo")}, C2SProtocol::C2S_FindFriendByKeyName},
      {EEventKey::L2CSE_SendFlowers, {Value("p1"), Value("3")}, C2SProtocol::C2S_SendFlowers},
      {EEventKey::L2CSE_ReceiveFlowers, {Value("p1")}, C2SProtocol::C2S_ReceiveFlowers},
      {EEventKey::L2CSE_AddToFriendList, {Value("p1")}, C2SProtocol::C2S_AddToFriendList},
      {EEventKey::L2CSE_AddToBlackList, {Value("p1")}, C2SProtocol::C2S_AddToBlackList},
      {EEventKey::L2CSE_RemoveFromFriendList, {Value("p1")}, C2SProtocol::C2S_RemoveFromFriendList},
      {EEventKey::L2CSE_RemoveFromBlackList, {Value("p1")}, C2SProtocol::C2S_RemoveFromBlackList},
      {EEventKey::L2CSE_ProcessFriendApplication, {Value("p1"), Value(1)}, C2SProtocol::C2S_ProcessFriendApplication},
  };
  for (const auto& c : cases) {
    const auto id = static_cast<uint16_t>(c.request);
    // A marker goes before each of the two counts, so that requests still under way are not
    // credited to the wrong key and the difference of one belongs to this key alone.
    Marker();
    const size_t before = Requests(id).size();
    EventCenter::Instance()->SendNotify(c.key, Values(c.args.data(), c.args.size()));
    Marker();
    EXPECT_EQ(Requests(id).size(), before + 1) << static_cast<int>(c.key);
  }
  // The panel passed the count as the text "3"; the request carries the number 3.
  const auto flowers = Body<pb::GSC2SSendFlowers>(Requests(static_cast<uint16_t>(C2SProtocol::C2S_SendFlowers)).back());
  EXPECT_EQ(flowers.uuid(), "p1");
  EXPECT_EQ(flowers.count(), 3);
  // A count that is no integer sends nothing.
  Bus(EEventKey::L2CSE_SendFlowers, {Value("p1"), Value("three")});
  Marker();
  // Still the one request from the table above: a count that does not parse stops the send.
  EXPECT_EQ(Requests(static_cast<uint16_t>(C2SProtocol::C2S_SendFlowers)).size(), 1u);

  // The array is a named local because the check below compares addresses: the relay must hand on
  // the same array it was given.
  const Value array[] = {Value("p1"), Value(SysError::E_Ok)};
  EventCenter::Instance()->SendNotify(EEventKey::CS2CSE_SendFlowersResult, Values(array, 2));
  const auto relayed = std::find_if(heardData.begin(), heardData.end(),
                                    [](const auto& h) { return h.first == EEventKey::CS2LE_SendFlowersResult; });
  ASSERT_NE(relayed, heardData.end());
  EXPECT_EQ(relayed->second, array);
  // This key is relayed without its values: one argument goes in and the panel's event has none.
  Bus(EEventKey::CS2CSE_GetAllFriendInfoResult, {Value(1)});
  const auto all = Heard(EEventKey::CS2LE_GetAllFriendInfoResult);
  ASSERT_FALSE(all.empty());
  EXPECT_TRUE(all.back().empty());
}

// Each request waits for a reply of its own, and a reply serves a single waiter. With two requests
// and three replies, the third finds nobody waiting and raises nothing.
TEST_F(FriendTest, TwoRecommendationRequestsGetOneResultPerReply) {
  StartAndLogin();
  Bus(EEventKey::L2CSE_GetFriendRecommendList, {});
  Bus(EEventKey::L2CSE_GetFriendRecommendList, {});
  pb::GSS2CGetFriendRecommendList one;
  *one.add_lists() = Player("r1", 0);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetFriendRecommendList), one);
  // Checked between the replies: had the first reply answered both requests at once, this would
  // already be 2.
  ASSERT_EQ(Heard(EEventKey::CS2LE_GetFriendRecommendListResult).size(), 1u);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetFriendRecommendList), pb::GSS2CGetFriendRecommendList());
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetFriendRecommendList), one);  // nobody waits
  const auto results = Heard(EEventKey::CS2LE_GetFriendRecommendListResult);
  ASSERT_EQ(results.size(), 2u);
  auto first = results[0].at(0).Get<std::shared_ptr<social::Friend::FriendInfoList>>();
  auto second = results[1].at(0).Get<std::shared_ptr<social::Friend::FriendInfoList>>();
  // The event holds a pointer to a list that is itself a pointer, so both levels are checked
  // before the items are read. The empty second reply must still give a list.
  ASSERT_TRUE(first && *first && second && *second);
  EXPECT_EQ((*first)->Items.size(), 1u);
  EXPECT_TRUE((*second)->Items.empty());
}

TEST_F(FriendTest, AnInvitationIsSentAsItsJsonAndAFailedSendToasts) {
  StartAndLogin();
  // The values are the receiver, the game type, the game id and the team index. The id is given as
  // text and must come out as a number.
  Bus(EEventKey::SendHelperInfoToAnotherPlayer, {Value("friend-1"), Value(2), Value("5"), Value(9)});
  Marker();
  const auto sent = Requests(static_cast<uint16_t>(C2SProtocol::C2S_SendHelpInfoToOtherPlayer));
  ASSERT_EQ(sent.size(), 1u);
  const auto request = Body<pb::GSC2SSendHelpInfoToOtherPlayer>(sent[0]);
  EXPECT_EQ(request.dest_uuid(), "friend-1");
  // Compared as exact text, so the order of the keys and the absence of spaces are part of what
  // the receiver gets.
  EXPECT_EQ(request.content(), R"({"gametype":2,"gameId":5,"teamIndex":9})");
  pb::GSS2CSendHelpInfoToOtherPlayer result;
  result.set_result(80);
  // The nonzero result raises a notice for the one send that waits. The second reply finds no
  // waiter, so the code appears once and not twice.
  Push(static_cast<uint16_t>(S2CProtocol::S2C_SendHelpInfoToOtherPlayer), result);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_SendHelpInfoToOtherPlayer), result);  // nobody waits
  EXPECT_EQ(notices, (std::vector<int32_t>{80}));
}

TEST_F(FriendTest, InvitationNoticesAreDecodedDefensivelyAndTheNetworkGoesOn) {
  StartAndLogin();
  Bus(EEventKey::StartGetHelperInfo, {});
  Bus(EEventKey::StartGetHelperInfo, {});  // a second login announcement subscribes once
  // The cases are text that is no JSON, an array, an object without teamIndex, a type given as
  // text, an id of 3e10, which exceeds the 32-bit maximum of 2147483647, and empty content. Each
  // must log an error and raise no event.
  for (const char* bad : {"not json", "[1,2,3]", R"({"gametype":1,"gameId":2})", R"({"gametype":"1","gameId":2,"teamIndex":3})",
                          R"({"gametype":1,"gameId":3e10,"teamIndex":3})", ""}) {
    PushInvite(bad);
    EXPECT_FALSE(Errors().empty()) << bad;
    // Cleared after each case, so that an error from one cannot satisfy the check of the next.
    ClearLog();
  }
  EXPECT_TRUE(Heard(EEventKey::OnHelperInfoFromAnotherPlayer).empty());
  // A valid notice after the bad ones shows that receiving goes on. Fractions are cut towards
  // zero: 2.9 becomes 2 and -5.7 becomes -5. The name is passed on with its markup untouched.
  PushInvite(R"({"gametype":2.9,"gameId":-5.7,"teamIndex":3})");
  const auto raised = Heard(EEventKey::OnHelperInfoFromAnotherPlayer);
  // Exactly one event for one notice, although the start was announced twice.
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0], (std::vector<Value>{Value("inviter"), Value("<b>Bob</b>"), Value(2), Value(-5), Value(3)}));
}

// A prompt needs the player in the main city and a table row for the team game. The test supplies
// these one after the other, and the same invitation is dropped until both are there.
TEST_F(FriendTest, APromptInTheMainCityJoinsOnlyAfterYesWithTheTeamRooms) {
  Start();
  Login();
  // Not in the main city yet: dropped.
  Bus(EEventKey::OnHelperInfoFromAnotherPlayer, {Value("u"), Value("Bob"), Value(1), Value(4), Value(11)});
  EXPECT_EQ(Box()->Current(), nullptr);
  EnterGameRun();
  // No such team game: no prompt.
  Bus(EEventKey::OnHelperInfoFromAnotherPlayer, {Value("u"), Value("Bob"), Value(1), Value(4), Value(11)});
  EXPECT_EQ(Box()->Current(), nullptr);
  // Adds the row for type 1 and id 4, the pair named in the invitations; without it the box stays
  // empty even in the city.
  TeamGameRow(1, 4);
  Bus(EEventKey::OnHelperInfoFromAnotherPlayer, {Value("u"), Value("<b>Bob"), Value(1), Value(4), Value(12)});
  ASSERT_NE(Box()->Current(), nullptr);
  // A zero-width space is put after the bracket, so the text box does not take the sender's name
  // as a tag and shows it as written.
  EXPECT_EQ(BoxText(), "Invite|<\u200Bb>Bob invite you join his team, do you want to access?");
  EXPECT_TRUE(Heard(EEventKey::JoinTeam).empty());
  ASSERT_TRUE(Box()->Answer(true));
  // The team rooms open first; the join follows with the index held then.
  EXPECT_TRUE(Heard(EEventKey::JoinTeam).empty());
  // Opening the window takes some frames, so the join is awaited by pumping and not expected
  // straight after the answer.
  ASSERT_TRUE(PumpUntil([this] { return !Heard(EEventKey::JoinTeam).empty(); }));
  EXPECT_EQ(Heard(EEventKey::JoinTeam)[0], (std::vector<Value>{Value(12)}));
  ASSERT_TRUE(UIManager::Instance()->IsWinOpen("MultipleTeamUI"));

  // With the team rooms open the join is raised at once; No joins nothing.
  Bus(EEventKey::OnHelperInfoFromAnotherPlayer, {Value("u"), Value("Bob"), Value(1), Value(4), Value(13)});
  ASSERT_TRUE(Box()->Answer(false));
  Bus(EEventKey::OnHelperInfoFromAnotherPlayer, {Value("u"), Value("Bob"), Value(1), Value(4), Value(14)});
  ASSERT_TRUE(Box()->Answer(true));
  const auto joins = Heard(EEventKey::JoinTeam);
  // The joins are 12 and 14; 13 was declined and is missing. The one for 14 is there without any
  // pumping, because the window was already open.
  ASSERT_EQ(joins.size(), 2u);
  EXPECT_EQ(joins[1], (std::vector<Value>{Value(14)}));
}

}  // namespace
}  // namespace yarv::testing
