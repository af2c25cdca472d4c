// The mail cache and service and the ranking cache on the logged-in client against the
// connector peer: the list reply stored merged and in display order, the texts on the server
// clock, the request keys on the wire, the delete and reward answers, the boards per kind with
// the survival and giant hand-overs, and what a stopped network leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"
#include "peers/SampleSocial.h"
#include "net/SysError.h"
#include "session/ServerTimeManager.h"
#include "social/ClientMailData.h"
#include "social/ClientRankingData.h"
#include "social/SocialClient.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "tests/session/ProfileFixture.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

namespace pb = gorun::protobuf;
using State = Mail::MailStateType;
using Kind = EnumCenter::RankType;

// Builds a mail as it comes over the wire. Status 0 is unread, 1 read and 2 received, and
// valid_time is a point in time one day (86400 seconds) after the creation, not a duration. Each
// reward is a pair of type and value.
pb::MailInfo MailRecord(const std::string& uuid, int32_t status, int32_t created,
                        std::vector<std::pair<int32_t, int32_t>> rewards = {}) {
  pb::MailInfo m;
  m.set_uuid(uuid);
  m.set_status(status);
  m.set_create_time(created);
  m.set_valid_time(created + 86400);
  for (auto [type, value] : rewards) {
    auto* r = m.add_rewards();
    r->set_type(type);
    r->set_value(value);
  }
  return m;
}

// Lists the uuids in the order of the cache. A missing list gives the same result as an empty one,
// so tests that care about the difference check the pointer themselves.
std::vector<std::string> Uuids(const ClientMailData& cache) {
  std::vector<std::string> out;
  if (cache.MailList)
    for (const auto& m : *cache.MailList) out.push_back(m->UUID());
  return out;
}

// Listens to the three mail events and the board announcement and keeps them in order of arrival
// in raised. Tests push replies from the peer and then compare the recorded events with the state
// of the caches.
class MailCacheTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    for (EEventKey key : {EEventKey::OnGetMailList, EEventKey::OnRemoveMail, EEventKey::OnGetRewardByMail,
                          EEventKey::OnGetRankDataResult}) {
      // The values are copied into a vector of their own, so they can be read long after the
      // notification is over. The handler itself is kept as well, because UnRegister needs it
      // again.
      auto h = EventCenter::EventHandler::Lambda(
          [this, key](Values v) { raised.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      m_handlers.emplace_back(key, h);
    }
  }
  void TearDown() override {
    // The handlers refer to this fixture and must be gone before it is. If the event centre is not
    // up, there is nothing to take them off.
    if (EventCenter::Inited())
      for (auto& [key, h] : m_handlers) EventCenter::Instance()->UnRegister(key, h);
    ProfileTest::TearDown();
  }
  // Logged in on a peer that also serves the sample mailbox and the boards.
  void StartMail() {
    // The handlers listen from SetUp on, so boards that arrive while the client enters the game
    // can be recorded too. Tests that compare the announcements exactly clear raised first.
    peer::PeerOptions options;
    options.sampleTasks = true;
    options.sampleSocial = true;
    Start(options);
    Login();
    EnterGameRun();
  }
  std::vector<std::vector<Value>> Raised(EEventKey key) const {
    std::vector<std::vector<Value>> out;
    for (const auto& [k, v] : raised)
      if (k == key) out.push_back(v);
    return out;
  }
  // The boards announced, in order.
  std::vector<Kind> Announced() const {
    std::vector<Kind> out;
    // An announcement whose first value is not a rank type shows up as RT_TYPE_NUM, so it spoils
    // the comparison instead of being dropped.
    for (const auto& v : Raised(EEventKey::OnGetRankDataResult)) out.push_back(v.at(0).Get<Kind>().value_or(Kind::RT_TYPE_NUM));
    return out;
  }
  // Sends a board with a single row, either directly in the reply or, when grouped, inside one
  // server group. The kind is given as the number on the wire, so that values of the enum are
  // checked against it too.
  void PushBoard(int32_t kind, int32_t page, bool grouped = false) {
    pb::GSS2CGetRankData board;
    board.set_type(kind);
    board.set_page(page);
    board.set_num(10);
    if (grouped) {
      auto* group = board.add_rankgroupinfos();
      group->add_groupinfos(1);
      group->add_rankinfos()->set_name("Top");
    } else {
      board.add_rankinfos()->set_name("Top");
    }
    Push(static_cast<uint16_t>(S2CProtocol::S2C_GetRankData), board);
  }

  std::vector<std::pair<EEventKey, std::vector<Value>>> raised;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};

TEST_F(MailCacheTest, AListReplyIsStoredMergedInDisplayOrderCountedAndAnnounced) {
  StartMail();
  // The mails arrive in an order that differs from the display order. State counts before time:
  // the unread ones come first, the newer (200) ahead of the older (50), then the read one, and
  // the received one is last although its time, 300, is the latest.
  pb::GSS2CGetMailList reply;
  *reply.add_mails() = MailRecord("read", 1, 100);
  *reply.add_mails() = MailRecord("old-unread", 0, 50, {{3, 10}, {7, 1}, {3, 5}});
  *reply.add_mails() = MailRecord("new-unread", 0, 200);
  *reply.add_mails() = MailRecord("taken", 2, 300, {{1, 1}});
  // Bytes beyond ASCII must reach the model unchanged.
  reply.mutable_mails(0)->set_title("H\xC3\xA9llo");
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetMailList), reply);

  auto* cache = ClientMailData::Instance();
  EXPECT_EQ(Uuids(*cache), (std::vector<std::string>{"new-unread", "old-unread", "read", "taken"}));
  EXPECT_EQ(cache->UnreadNum, 2) << "status 0 with and without rewards";
  // Rewards of the same type are added up: 10 and 5 of type 3 become one entry of 15, followed by
  // the single one of type 7.
  const auto& merged = (*cache->MailList)[1]->Rewards();
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(std::make_pair(merged[0].Type, merged[0].Value), std::make_pair(3, 15));
  EXPECT_EQ(std::make_pair(merged[1].Type, merged[1].Value), std::make_pair(7, 1));
  // In display order: the two unread mails cannot be removed, while the read one without rewards
  // and the received one can.
  const std::vector<bool> removable{false, false, true, true};
  for (size_t i = 0; i < removable.size(); ++i) EXPECT_EQ((*cache->MailList)[i]->IsRemoveMail(), removable[i]) << i;
  EXPECT_EQ((*cache->MailList)[2]->Title(), "H\xC3\xA9llo");
  EXPECT_EQ((*cache->MailList)[0]->Title(), "") << "an absent title reads empty";
  ASSERT_EQ(Raised(EEventKey::OnGetMailList).size(), 1u);
  // The event carries no values; a listener reads the list from the cache, which has to be filled
  // by then.
  EXPECT_TRUE(Raised(EEventKey::OnGetMailList)[0].empty());

  // An empty reply replaces the old list with an empty one rather than a null pointer, counts the
  // unread mails anew and is announced like any other.
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetMailList), pb::GSS2CGetMailList());
  ASSERT_TRUE(cache->MailList);
  EXPECT_TRUE(cache->MailList->empty());
  EXPECT_EQ(cache->UnreadNum, 0);
  EXPECT_EQ(Raised(EEventKey::OnGetMailList).size(), 2u);
}

TEST_F(MailCacheTest, EachRequestKeySendsItsMessageAndAKeyWithoutUuidSendsNothing) {
  StartMail();
  struct Case {
    EEventKey key;
    C2SProtocol id;
  };
  for (const Case& c : {Case{EEventKey::ReadMail, C2SProtocol::C2S_ReadMail},
                        Case{EEventKey::RequireGetRewardByMail, C2SProtocol::C2S_GetRewardByMail},
                        Case{EEventKey::RequireRemoveMail, C2SProtocol::C2S_RemoveMail}}) {
    // Each key is sent twice, with a uuid and without. Exactly one request for each, as checked
    // below, shows that the second one was held back.
    EventCenter::Instance()->SendNotify(c.key, {Value("mail-3")});
    EventCenter::Instance()->SendNotify(c.key, {});
  }
  EventCenter::Instance()->SendNotify(EEventKey::RequireMailList);
  ASSERT_TRUE(C()->sendMail("B\xC3\xB6rk", "Hi <b>", "\xE4\xBD\xA0\xE5\xA5\xBD"));
  Marker();
  // Returns the only body of a request and reports when there is not exactly one. With none it
  // gives an empty body, so nothing is read past the end.
  const auto one = [&](C2SProtocol id) {
    const auto bodies = Requests(static_cast<uint16_t>(id));
    EXPECT_EQ(bodies.size(), 1u) << static_cast<int>(id);
    return bodies.empty() ? std::vector<uint8_t>() : bodies[0];
  };
  EXPECT_EQ(peer::ParseBody<pb::GSC2SReadMail>(one(C2SProtocol::C2S_ReadMail)).mail_uuid(), "mail-3");
  EXPECT_EQ(peer::ParseBody<pb::GSC2SGetRewardByMail>(one(C2SProtocol::C2S_GetRewardByMail)).mail_uuid(), "mail-3");
  EXPECT_EQ(peer::ParseBody<pb::GSC2SRemoveMail>(one(C2SProtocol::C2S_RemoveMail)).mail_uuid(), "mail-3");
  // The message has no fields, so its body is empty. That it was sent at all is checked by the
  // count in the helper, which also shows that logging in does not ask for the list.
  EXPECT_TRUE(one(C2SProtocol::C2S_GetMailList).empty());
  const auto sent = peer::ParseBody<pb::GSC2SSendMail>(one(C2SProtocol::C2S_SendMail));
  EXPECT_EQ(sent.to_name(), "B\xC3\xB6rk");
  EXPECT_EQ(sent.title(), "Hi <b>");
  EXPECT_EQ(sent.content(), "\xE4\xBD\xA0\xE5\xA5\xBD");
}

TEST_F(MailCacheTest, DeleteAndRewardAnswersRaiseOnSuccessAndToastFailures) {
  StartMail();
  pb::GSS2CGetMailList list;
  *list.add_mails() = MailRecord("a", 1, 10);
  *list.add_mails() = MailRecord("b", 1, 5);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetMailList), list);
  auto* cache = ClientMailData::Instance();
  // Notices from the login may already be there, so later checks count from this number.
  const size_t toasts = Box()->Notices().size();

  pb::GSS2CRemoveMail removed;
  removed.set_mail_uuid("a");
  Push(static_cast<uint16_t>(S2CProtocol::S2C_RemoveMail), removed);
  ASSERT_EQ(Raised(EEventKey::OnRemoveMail).size(), 1u);
  // A reply without a result code counts as success.
  EXPECT_EQ(Raised(EEventKey::OnRemoveMail)[0].at(0).Get<SysError>(), SysError::E_Ok);
  EXPECT_EQ(Uuids(*cache), (std::vector<std::string>{"a", "b"})) << "the panel removes it";
  // The service leaves the list alone after a delete, and whoever handles the event makes this
  // call.
  cache->SetMailRemove("a");
  EXPECT_EQ(Uuids(*cache), (std::vector<std::string>{"b"}));

  // The same reply with an error code: no event this time, just one notice.
  removed.set_result(5);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_RemoveMail), removed);
  EXPECT_EQ(Raised(EEventKey::OnRemoveMail).size(), 1u) << "a refused delete raises nothing";
  EXPECT_EQ(Box()->Notices().size(), toasts + 1);

  size_t toastsAtRaise = 0;
  // Notes how many notices exist at the moment of the event. One is there from the refused delete,
  // so a count of one here and two afterwards proves that the event comes before its own notice.
  auto seen = EventCenter::EventHandler::Lambda([&](Values) { toastsAtRaise = Box()->Notices().size(); });
  EventCenter::Instance()->Register(EEventKey::OnGetRewardByMail, seen);
  pb::GSS2CGetRewardByMail reward;
  reward.set_result(6);
  reward.set_mail_uuid("b");
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetRewardByMail), reward);
  // The handler refers to a local variable and has to go before the test ends.
  EventCenter::Instance()->UnRegister(EEventKey::OnGetRewardByMail, seen);
  ASSERT_EQ(Raised(EEventKey::OnGetRewardByMail).size(), 1u);
  // Unlike a refused delete, a refused reward does raise its event, with the error code as the
  // value, so a listener must check the code before it treats the reward as received.
  EXPECT_EQ(Raised(EEventKey::OnGetRewardByMail)[0].at(0).Get<SysError>(), static_cast<SysError>(6));
  EXPECT_EQ(toastsAtRaise, toasts + 1) << "raised before its notice";
  EXPECT_EQ(Box()->Notices().size(), toasts + 2);
  EXPECT_EQ(Uuids(*cache), (std::vector<std::string>{"b"}));
}

TEST_F(MailCacheTest, RepliesAfterStopNetworkReachNeitherCache) {
  StartMail();
  // Puts a board into the ranking cache, so there is something for StopNetwork to drop.
  PushBoard(1, 1);
  auto* mail = ClientMailData::Instance();
  auto* ranks = ClientRankingData::Instance();
  // Holding the pointer shows later that the list is still the same object. The mail cache keeps
  // its list when the network stops, whereas the ranking cache gives up its boards.
  const auto before = mail->MailList;
  mail->StopNetwork();
  ranks->StopNetwork();
  // The loop goes up to and including RT_TYPE_NUM, which is the end mark and no board; asking for
  // it must give nothing as well.
  for (int32_t kind = 0; kind <= static_cast<int32_t>(Kind::RT_TYPE_NUM); ++kind)
    EXPECT_FALSE(ranks->GetRankDataByType(static_cast<Kind>(kind))) << kind;
  pb::GSS2CGetMailList list;
  *list.add_mails() = MailRecord("late", 0, 1);
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetMailList), list);
  PushBoard(2, 1);
  EXPECT_TRUE(Raised(EEventKey::OnGetMailList).empty());
  EXPECT_EQ(mail->MailList, before);
  EXPECT_FALSE(ranks->GetRankDataByType(Kind::RT_BattlePoint));
  EventCenter::Instance()->SendNotify(EEventKey::GetRankData, {Value(1), Value(1), Value(1)});
  const size_t asked = Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetRankData)).size();
  Marker();
  EXPECT_EQ(Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetRankData)).size(), asked) << "the request key is gone";
}

TEST_F(MailCacheTest, ABoardRequestGoesOutAndItsAnswerIsStoredHandedOverAndAnnounced) {
  StartMail();
  auto* ranks = ClientRankingData::Instance();
  // Boards may have been asked for while entering the game, so only the difference to this count
  // matters.
  const size_t asked = Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetRankData)).size();
  raised.clear();
  // Of these three notifications only the last one sends a request. The first has text that is no
  // number and the second has two values instead of three, while "16" and "1" are accepted because
  // they can be read as integers.
  EventCenter::Instance()->SendNotify(EEventKey::GetRankData, {Value("x"), Value(1), Value(1)});
  EventCenter::Instance()->SendNotify(EEventKey::GetRankData, {Value(16), Value(1)});
  EventCenter::Instance()->SendNotify(EEventKey::GetRankData, {Value("16"), Value("1"), Value(1)});
  // The answer comes from the peer itself here, which serves the sample boards, and not from a
  // pushed reply.
  ASSERT_TRUE(PumpUntil([&] { return !Announced().empty(); }));
  const auto bodies = Requests(static_cast<uint16_t>(C2SProtocol::C2S_GetRankData));
  ASSERT_EQ(bodies.size(), asked + 1) << "values that are no integers send nothing";
  const auto req = peer::ParseBody<pb::GSC2SGetRankData>(bodies.back());
  EXPECT_EQ(std::make_tuple(req.type(), req.num(), req.page()), std::make_tuple(16, 1, 1));
  for (Kind k : Announced()) EXPECT_EQ(k, Kind::RT_SurvivalScore_ServerGroup);
  ASSERT_TRUE(ranks->GetRankDataByType(Kind::RT_SurvivalScore_ServerGroup));
  // The survival cache gets its own copy of the scores along with the board kept by the ranking
  // cache.
  EXPECT_EQ(ClientSurvivalTrainingData::Instance()->SurvivalScore_ServerGroup.size(), 1u);
}

TEST_F(MailCacheTest, EachKindKeepsItsLastBoardAndTheSurvivalCacheHasItBeforeTheAnnouncement) {
  StartMail();
  auto* ranks = ClientRankingData::Instance();
  // Two pages of the same kind: the second replaces the first and is not joined to it, so only
  // page 2 can be read afterwards.
  PushBoard(1, 1);
  PushBoard(1, 2);
  ASSERT_TRUE(ranks->GetRankDataByType(Kind::RT_Level));
  EXPECT_EQ(ranks->GetRankDataByType(Kind::RT_Level)->page(), 2);

  bool storedAndHanded = false;
  // Looks at both caches from inside the announcement, where a listener would read them. If the
  // event came before the board was stored or handed over, the flag would stay false. An event
  // without values or of another kind is passed over.
  auto check = EventCenter::EventHandler::Lambda([&](Values v) {
    if (v.empty() || v[0].Get<Kind>() != Kind::RT_SurvivalScore_ServerGroupPrevious) return;
    storedAndHanded = ranks->GetRankDataByType(Kind::RT_SurvivalScore_ServerGroupPrevious) != nullptr &&
                      ClientSurvivalTrainingData::Instance()->SurvivalScore_ServerGroupPrevious.size() == 1;
  });
  EventCenter::Instance()->Register(EEventKey::OnGetRankDataResult, check);
  // Kind 17 comes with its row inside a group, and the survival cache must still end up with one
  // entry.
  PushBoard(17, 1, true);
  EventCenter::Instance()->UnRegister(EEventKey::OnGetRankDataResult, check);
  EXPECT_TRUE(storedAndHanded);
  // Other boards may have been announced while entering the game, so just the two kinds pushed
  // here are compared. Both pages of the level board are announced, though only the second is
  // kept.
  std::vector<Kind> mine;
  for (Kind k : Announced())
    if (k == Kind::RT_Level || k == Kind::RT_SurvivalScore_ServerGroupPrevious) mine.push_back(k);
  EXPECT_EQ(mine, (std::vector<Kind>{Kind::RT_Level, Kind::RT_Level, Kind::RT_SurvivalScore_ServerGroupPrevious}));
}

TEST_F(MailCacheTest, TheGiantRankingIsKeptInTheGiantCacheAndAnnouncedAsNine) {
  StartMail();
  raised.clear();
  pb::GSS2CGetBrennorGorunRank rank;
  rank.add_ranks()->set_rank(1);
  rank.add_ranks()->set_rank(2);
  // The giant ranking arrives in a message of its own but is announced like a board.
  Push(static_cast<uint16_t>(S2CProtocol::S2C_GetBrennorGorunRank), rank);
  EXPECT_EQ(Announced(), std::vector<Kind>{Kind::RT_BrennorGorun});
  // The ranking cache has no board for this kind, so a listener has to take the rows from the
  // giant cache, checked next.
  EXPECT_FALSE(ClientRankingData::Instance()->GetRankDataByType(Kind::RT_BrennorGorun));
  const auto kept = ClientSuperGiantChallengeData::Instance()->GetGiantRank;
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->Ranks.size(), 2u);
}

// The mail model and the cache's own operations, without a network.
class MailModelTest : public ClientTest {
 protected:
  // Stops the wall clock at the given second, so the texts do not change while a test runs.
  void SetNow(int64_t seconds) {
    E().Wall().utcNow = [seconds] { return static_cast<double>(seconds); };
  }
};

TEST_F(MailModelTest, DatesAndExpiryTextsReadTheServerClock) {
  constexpr int64_t now = 1528070400;  // 2018-06-04 00:00:00
  SetNow(now);
  // With no offset the server clock equals the wall clock; the end of the test sets an offset.
  ServerTimeManager::Instance()->mOffsetServerTime = 0;
  // One hour after midnight is still the same day, and month and day are written without leading
  // zeros.
  EXPECT_EQ(ClientMailData::GetMailCreateTime(static_cast<uint32_t>(now + 3600)), "2018-6-4");
  struct Case {
    int64_t ahead;
    std::string text;
  };
  // Only the largest unit that fits is shown, rounded down: 90 minutes read as 1 hours, and a day
  // and 23 hours as 1 days. The unit stays in the plural even for one. A mail expires at its very
  // second, so 0 already reads as over time.
  for (const Case& c : {Case{90 * 60, "Expire in 1 hours"}, Case{59, "Expire in 59 seconds"}, Case{-1, "over time"},
                        Case{0, "over time"}, Case{86400 + 23 * 3600, "Expire in 1 days"},
                        Case{5 * 60 + 30, "Expire in 5 minutes"}, Case{-2 * 86400, "over time"}})
    EXPECT_EQ(ClientMailData::GetMailDeleteTime(static_cast<uint32_t>(now + c.ahead)), c.text) << c.ahead;
  ServerTimeManager::Instance()->mOffsetServerTime = 120;  // the server runs two minutes ahead
  // The offset is added to the wall clock: 150 seconds ahead of it is 30 seconds ahead of a server
  // that runs 120 seconds early.
  EXPECT_EQ(ClientMailData::GetMailDeleteTime(static_cast<uint32_t>(now + 150)), "Expire in 30 seconds");
}

TEST_F(MailModelTest, RemovabilityFollowsTheStateAndTheRewards) {
  auto* cache = ClientMailData::Instance();
  // The list is filled directly and so stays in this order, without the sorting a reply goes
  // through. Two mails share the uuid "plain" to show that an operation by uuid reaches both, at
  // index 0 and 2.
  cache->MailList = std::make_shared<ClientMailData::MailListType>();
  for (const auto& record : {MailRecord("plain", 0, 3), MailRecord("gift", 1, 2, {{1, 5}}), MailRecord("plain", 0, 1),
                             MailRecord("other", 2, 0, {{2, 1}})})
    cache->MailList->push_back(std::make_shared<Mail>(record));
  // Reads the mail anew at each call, so the checks see every change of state made in between.
  const auto removable = [&](size_t i) { return (*cache->MailList)[i]->IsRemoveMail(); };
  EXPECT_FALSE(removable(0)) << "unread without rewards";
  EXPECT_FALSE(removable(1)) << "read with rewards";
  EXPECT_TRUE(removable(3)) << "received";
  cache->SetMailState("plain", State::HaveRead);
  EXPECT_TRUE(removable(0));
  EXPECT_TRUE(removable(2)) << "every mail of the uuid";
  // Collects the mails that are read but still hold rewards. The plain ones have none, and the
  // rewards of the last one were received already.
  cache->SaveAllReceiveRewards();
  ASSERT_TRUE(cache->RecieveAllRewards);
  ASSERT_EQ(cache->RecieveAllRewards->size(), 1u) << "only the read gift waits";
  // Once its rewards are received the gift may be removed, and the collection built next no longer
  // contains it. That collection starts from scratch, or the gift would still be in it.
  cache->SetMailState("gift", State::Receive);
  EXPECT_TRUE(removable(1));
  cache->SaveAllReceiveRewards();
  ASSERT_TRUE(cache->RecieveAllRewards) << "empty, not missing";
  EXPECT_TRUE(cache->RecieveAllRewards->empty());
  // Removes both mails with this uuid and keeps the order of the rest.
  cache->SetMailRemove("plain");
  std::vector<std::string> left;
  for (const auto& m : *cache->MailList) left.push_back(m->UUID());
  EXPECT_EQ(left, (std::vector<std::string>{"gift", "other"}));
  EXPECT_EQ((*cache->MailList)[0]->ToString(), "[2][:][1]");
}

}  // namespace
}  // namespace yarv::testing
