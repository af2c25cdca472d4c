/*
 * Checks the session's client caches from two sides: the static tables that fix the order in which
 * caches start, refresh and tick, and the player cache's reaction to messages pushed by a scripted
 * peer. A typical test starts the network, logs in, enters the game run, then pushes messages and
 * reads back the cached record, the raised events and the stored preferences. Login alone leaves
 * the player cache without a record, so tests that need one push it first. The cache tables and
 * the chat slots are shared state, which the tests that replace them save beforehand and put back
 * at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/TotalTimeManager.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/session.pb.h"
#include "profile/GuideManager.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "session/SessionSlots.h"
#include "tests/session/SessionFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

// Caches that write what is asked of them into one shared record.
class RecordingCache : public ClientDataBase {
 public:
  // The log is borrowed and must outlive the cache. Two caches given the same log write into one
  // sequence, so the order between them can be compared and not just the calls of each.
  RecordingCache(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) {}
  void StartNetwork() override { m_log->push_back("start " + m_name); }
  void StopNetwork() override { m_log->push_back("stop " + m_name); }
  void UpdateAllInfo() override { m_log->push_back("update " + m_name); }
  void FixedUpdate() override { m_log->push_back("tick " + m_name); }

 private:
  std::string m_name;
  std::vector<std::string>* m_log;
};

// Compares whole name vectors, so a moved, added or dropped entry fails just as a renamed one
// does. The three tables are independent: the refresh order is no prefix of the start order, and
// the tick table begins with the bag.
TEST(ClientDataManagerTableTest, TheStartOrderOfTheCaches) {
  std::vector<std::string> names;
  for (const auto& e : ClientDataManager::CacheTables().start) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "ClientPlayerData", "ClientCardsData", "ClientBagData", "ClientHomelandData", "ClientFriendData",
                       "YarvGame.SystemConfig", "ClientMailData", "ClientRedDotData", "ClientTeamDungeonData",
                       "ClientVipSystemData", "ClientTaskData", "ClientActivityData", "ClientChatData",
                       "ClientGuildData", "ClientShopData", "ClientRankingData", "ClientDungeonData", "TeamLocalData"}));
  // Index 12, counted from zero, is ClientChatData in the list above. A change to the start order
  // must move this index with it.
  EXPECT_TRUE(ClientDataManager::CacheTables().start[12].clearInsteadOfStart);
  names.clear();
  for (const auto& e : ClientDataManager::CacheTables().updateAll) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ClientPlayerData", "ClientBagData", "ClientDungeonData",
                                             "ClientHomelandData", "ClientTaskData", "ClientFriendData"}));
  names.clear();
  for (const auto& e : ClientDataManager::CacheTables().tick) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ClientBagData", "ClientCardsData", "ClientDungeonData"}));
}

class PlayerCacheTest : public testing::SessionTest {
 protected:
  // Stops short of a player record: until a test pushes message 32, PlayerData() is null and
  // PlayerUUID() gives its placeholder.
  void StartAndLogin() {
    Start();
    Login();
    EnterGameRun();
  }
  // Builds a successful reply (result 0). The self flag decides whether the cache keeps the
  // record, and the uuid also forms the key of the stored play time, here player-1_totaltime.
  static pb::GSS2CGetPlayer Record(bool self, const std::string& uuid = "player-1") {
    pb::GSS2CGetPlayer reply;
    reply.set_result(0);
    reply.mutable_info()->set_uuid(uuid);
    reply.mutable_info()->set_name("Hero");
    reply.mutable_info()->set_level(12);
    reply.mutable_info()->set_vip_level(3);
    reply.mutable_info()->set_self(self);
    reply.mutable_info()->set_guide_data("1,5,9");
    return reply;
  }
  // Pushes a message and waits until the pump has dispatched it (a day change after it).
  void Push(uint16_t id, const google::protobuf::MessageLite& message) {
    int marks = 0;
    C()->OnDayChanged.Add(engine::Delegate<>::Lambda([&] { ++marks; }));
    peer->sendProxy(id, message);
    // The two bytes are message id 14, low byte first, with no body. It travels behind the message
    // under test on the same ordered stream, so once the day change is seen the earlier message
    // has been dispatched too.
    peer->sendProxyData({14, 0});
    ASSERT_TRUE(PumpUntil([&] { return marks > 0; }));
  }
  std::vector<std::string> PlatformReports() {
    std::vector<std::string> out;
    // Calls without arguments are skipped because the first argument, the JSON text, is what gets
    // compared.
    for (const auto& c : E().Dev().java.Calls())
      if (c.method == "infoUpdate" && !c.args.empty()) out.push_back(c.args[0]);
    return out;
  }
  ClientPlayerData* Cache() { return ClientPlayerData::Instance(); }
};

TEST_F(PlayerCacheTest, StartStopAndRefreshWalkTheTablesInOrder) {
  auto& tables = ClientDataManager::CacheTables();
  // A copy, while `tables` is a reference to the live tables. The assignment on the test's last
  // line puts the real entries back for later tests.
  const auto saved = tables;
  std::vector<std::string> log;
  RecordingCache a("a", &log), b("b", &log);
  // The first function of an entry finds the cache, the second is an action to run in its place.
  // These entries leave the action empty, while the chat entry below does the reverse.
  auto entry = [](const char* name, ClientDataBase* c) {
    return ClientDataManager::CacheEntry{name, [c] { return c; }, nullptr};
  };
  // Covers three kinds of entry: a normal cache, one that has just a clearing action, and one
  // whose lookup gives null. The null one must be logged and passed over without ending the walk.
  tables.start = {entry("a", &a), {"chat", nullptr, [&] { log.push_back("clear chat"); }}, entry("b", &b),
                  {"missing", [] { return static_cast<ClientDataBase*>(nullptr); }, nullptr}};
  tables.updateAll = {entry("b", &b), entry("a", &a)};
  tables.tick = {entry("b", &b)};
  ClientDataManager* manager = ClientDataManager::Instance();

  Frame(0.02f);
  EXPECT_TRUE(log.empty());  // no ticks without a network
  manager->StartNetwork();
  Frame(0.02f);
  manager->UpdateAll();
  manager->StopNetwork();
  Frame(0.02f);
  // One frame runs before the start, one while running and one after the stop, yet a single tick
  // is logged. Refresh runs b before a, following its own table. Stop walks the start entries in
  // the same direction, and the chat entry adds nothing there.
  EXPECT_EQ(log, (std::vector<std::string>{"start a", "clear chat", "start b", "tick b", "update b", "update a",
                                           "stop a", "stop b"}));
  EXPECT_TRUE(ErrorContains("missing is not available"));
  tables = saved;
}

TEST_F(PlayerCacheTest, OwnRecordIsStoredAndReportedOncePerRun) {
  StartAndLogin();
  EXPECT_EQ(Cache()->PlayerUUID(), "UncreatedRole");
  EXPECT_EQ(Cache()->PlayerData(), nullptr);

  // Another player's record changes nothing and raises nothing.
  Push(32, Record(false, "someone-else"));
  // The self flag is false here, so neither the record nor the placeholder uuid is touched by the
  // foreign reply.
  EXPECT_EQ(Cache()->PlayerData(), nullptr);
  EXPECT_EQ(Count(EEventKey::OnPlayerDataGot), 0);

  int finished = 0;
  Cache()->OnDataUpdatedFinish.Add(engine::Delegate<>::Lambda([&] { ++finished; }));
  Push(32, Record(true));
  ASSERT_NE(Cache()->PlayerData(), nullptr);
  EXPECT_EQ(Cache()->PlayerUUID(), "player-1");
  EXPECT_EQ(Cache()->PlayerData()->Level, 12);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Count(EEventKey::OnPlayerDataGot), 1);
  // The guide text "1,5,9" of the record reaches the guide manager split at its commas.
  EXPECT_EQ(GuideManager::Instance()->ReceivedData(), (std::vector<std::string>{"1", "5", "9"}));
  ASSERT_EQ(PlatformReports().size(), 1u);
  // The whole JSON text is compared, so key order counts as well, and the numbers must arrive as
  // quoted strings. The account is present but empty.
  EXPECT_EQ(PlatformReports()[0], R"({"Type":"PlayerLogin","ServerName":"Seven","ServerID":"7","Account":"",)"
                                  R"("UUID":"player-1","Name":"Hero","Level":"12","VipLevel":"3"})");
  // The player's uuid must not leak into the error log while the record is stored and reported.
  for (const auto& e : Errors()) EXPECT_EQ(e.find("player-1"), std::string::npos) << e;

  // Logout and a second login of the same run: a new record, no second report.
  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  EXPECT_EQ(MainState(), "YarvLoginState");
  EXPECT_EQ(Cache()->PlayerUUID(), "UncreatedRole");
  StartAndLogin();
  Push(32, Record(true));
  // The event count has risen to 2 while the platform calls stay at 1: the report is tied to the
  // run, not to the login or the record.
  EXPECT_EQ(Count(EEventKey::OnPlayerDataGot), 2);
  EXPECT_EQ(PlatformReports().size(), 1u);
}

TEST_F(PlayerCacheTest, LogoutStoresThePlayTimeSinceTheLastPeriodicStore) {
  StartAndLogin();
  // Must be set before the record is pushed, because the stored count is read when the player
  // object is built from the message.
  E().Prefs().SetString("player-1_totaltime", "100");
  Push(32, Record(true));
  for (int i = 0; i < 7; ++i) Frame(1.0f);
  // 100 stored seconds plus seven frames of 1 s give 107. The next multiple of 30 is 120, so the
  // periodic store has not run and the preference still says 100.
  EXPECT_EQ(Cache()->PlayerData()->m_totalTime, 107);
  EXPECT_EQ(E().Prefs().GetString("player-1_totaltime"), "100");  // not yet a multiple of 30

  EventCenter::Instance()->SendNotify(EEventKey::OnLogout);
  EXPECT_EQ(E().Prefs().GetString("player-1_totaltime"), "107");
  // The counter must let go of the player at logout, otherwise the extra second below would be
  // added to a record that is no longer in use.
  EXPECT_EQ(TotalTimeManager::Instance()->Player(), nullptr);
  Frame(1.0f);  // nothing counts between logout and the next record
  StartAndLogin();
  Push(32, Record(true));
  EXPECT_EQ(Cache()->PlayerData()->m_totalTime, 107);
}

TEST_F(PlayerCacheTest, KicksLogOutAfterADelay) {
  // Reason 5 logs out without a box, reason 1 has its own text and reason 0 shows the general one.
  struct Case {
    uint32_t reason;
    const char* box;
  } cases[] = {{5, "(none)"}, {1, "Notice|Desid_494"},
               {0, "Notice|You have been kicked off by the system. Please contact our customer support to learn more."}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    StartAndLogin();
    // Taken anew in each round, since the count of logout events keeps growing across the cases.
    const int before = Count(EEventKey::OnLogout);
    pb::GSS2CKick kick;
    kick.set_reason(c.reason);
    Push(26, kick);
    EXPECT_EQ(BoxText(), c.box);
    // The logout is still pending after 0.5 s and done after 0.65 s, which brackets the delay
    // without fixing its exact value.
    Frame(0.5f);
    EXPECT_EQ(Count(EEventKey::OnLogout), before);
    Frame(0.15f);
    EXPECT_EQ(Count(EEventKey::OnLogout), before + 1);
    EXPECT_EQ(MainState(), "YarvLoginState");
    // Answers boxes until none is left, so that the next round's BoxText() can't read a notice
    // from this one. For reason 5 the loop ends at once.
    while (Box()->Answer(true)) {
    }
  }
}

TEST_F(PlayerCacheTest, TwoKicksGiveTwoLogouts) {
  StartAndLogin();
  pb::GSS2CKick kick;
  kick.set_reason(5);
  // Sent without waiting. The marker inside Push follows both kicks, so both delays are already
  // running when the 0.7 s frame ends them together.
  peer->sendProxy(26, kick);
  Push(26, kick);
  Frame(0.7f);
  EXPECT_EQ(Count(EEventKey::OnLogout), 2);
}

TEST_F(PlayerCacheTest, GuildChangesUpdateTheRecordAndTellTheChatServer) {
  std::vector<std::pair<std::string, std::string>> joins;
  int exits = 0;
  auto& slots = SessionSlots::Get();
  const auto savedJoin = slots.ChatJoinGuild;
  const auto savedExit = slots.ChatExitGuild;
  slots.ChatJoinGuild = [&](const std::string& name, const std::string& id) { joins.emplace_back(name, id); };
  slots.ChatExitGuild = [&] { ++exits; };
  StartAndLogin();
  pb::GSS2CNotifyJoinGuild join;
  join.set_name("Wolves");
  join.set_uuid("guild-9");
  // The join needs a record to write the guild into. Without one the chat server isn't told
  // either.
  Push(120, join);  // no record yet: ignored
  EXPECT_TRUE(joins.empty());

  auto record = Record(true);
  record.mutable_info()->add_guildskillid(3);
  Push(32, record);
  Push(34, pb::GSS2CGetCards());  // ends the login's hero load: a new load may start
  // Baseline of hero requests (message 17) so far, login included. The join must add exactly one,
  // which shows that gaining a guild reloads the heroes.
  const size_t heroRequests = [&] {
    size_t n = 0;
    for (const auto& r : peer->received()) n += r.proxyId == 17;
    return n;
  }();
  Push(120, join);
  EXPECT_EQ(Cache()->PlayerData()->GuildName, "Wolves");
  EXPECT_EQ(Cache()->PlayerData()->GuildUUID, "guild-9");
  ASSERT_EQ(joins.size(), 1u);
  EXPECT_EQ(joins[0], std::make_pair(std::string("Wolves"), std::string("guild-9")));  // name, then id
  EXPECT_EQ(Count(EEventKey::OnJoinGuildSuccess), 1);
  ASSERT_TRUE(peer->waitFor([&](const std::vector<peer::Received>& got) {
    size_t n = 0;
    for (const auto& r : got) n += r.proxyId == 17;
    return n == heroRequests + 1;
  }));

  Push(121, pb::GSS2CNotifyExitGuild());
  EXPECT_EQ(Cache()->PlayerData()->GuildName, "");
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(Count(EEventKey::OnGuildMemberExitResult), 1);
  slots.ChatJoinGuild = savedJoin;
  slots.ChatExitGuild = savedExit;
}

TEST_F(PlayerCacheTest, TimedStatesFollowTheWallClock) {
  double now = 1'700'000'000;
  // Replaces the wall clock with a local variable, so bonuses can expire by changing `now` instead
  // of running frames.
  E().Wall().utcNow = [&] { return now; };
  StartAndLogin();
  Push(32, Record(true));
  auto player = Cache()->PlayerData();
  EXPECT_FALSE(player->IsHaveMultiexp());
  pb::MultiExpInfo multi;
  multi.set_basispoint(15000);
  multi.set_timeleft(60);
  Push(254, multi);
  pb::QTEPerfectInfo qte;
  qte.set_timeleft(30);
  Push(263, qte);
  EXPECT_EQ(player->ExpAddBufPoint, 15000);
  EXPECT_TRUE(player->IsHaveMultiexp());
  EXPECT_TRUE(player->IsHavePerfectInfo());
  // After 45 s the 60 s bonus has 15 s left, while the 30 s one ended 15 s ago. Another 20 s makes
  // 65 and ends the first as well.
  now += 45;
  EXPECT_TRUE(player->IsHaveMultiexp());
  EXPECT_FALSE(player->IsHavePerfectInfo());
  now += 20;
  EXPECT_FALSE(player->IsHaveMultiexp());

  pb::GSS2CSystemOnOffInfo switches;
  auto* s = switches.add_sysinfos();
  s->set_id(4);
  s->set_value(1);
  Push(25, switches);
  ASSERT_EQ(Cache()->SystemOnOffInfos().size(), 1u);
  EXPECT_EQ(Cache()->SystemOnOffInfos()[0].id(), 4);
}

}  // namespace
}  // namespace yarv
