/*
 * Checks the guild part of the client from the requests it sends to the records that scripts read.
 * Requests are compared byte by byte with expected messages, and replies are pushed under their
 * ids to see which event they raise and with what arguments. Two longer tests talk to a sample
 * peer that remembers the player's guild, so the order of their steps matters. The last tests
 * build the records straight from reply messages to fix their bit flags, sums and value ranges.
 * War reward flags also depend on the row counts of two tables, which RewardRows has to set first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/lua/LuaEnv.h"
#include "frame/XLuaGenConfig.h"
#include "modes/DungeonClient.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleGuild.h"
#include "social/guild/GuildClient.h"
#include "tables/RunnerTables.h"
#include "tests/session/DungeonFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

// Adds to the dungeon fixture the reward tables, a start on the guild peer and a short way to the
// guild events. Tests that need no peer data use StartAndLogin instead of StartGuildPeer.
class GuildClientTest : public testing::DungeonTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    // With the click-sound table, which the way of these replies reads (a missing one is logged).
    return {{"luasettings_gwguildreward", "return {}"},
            {"luasettings_gwpersonreward", "return {}"},
            {"luasettings_clickSoundConfig", "return {}"}};
  }
  // The two war reward tables with that many rows each.
  static void RewardRows(int guildRows, int personRows) {
    // A reference to the singleton's own pointer, so the assignment below replaces the table that
    // the records will read. The new map's type is taken from the old one, with decay_t removing
    // the reference that decltype(*guild) carries.
    auto& guild = DataBase::gwguildReward::Instance()->m_cachedDataTable;
    guild = std::make_shared<std::decay_t<decltype(*guild)>>();
    // Keys run from 1 to the row count and the rows stay blank, because the tests depend on how
    // many rows there are and not on what they hold. A count of 0 leaves an empty table, which
    // differs from a missing one.
    for (int i = 1; i <= guildRows; ++i) (*guild)[i] = std::make_shared<DataBase::gwguildReward_LocalDataTable>();
    auto& person = DataBase::gwpersonreward::Instance()->m_cachedDataTable;
    person = std::make_shared<std::decay_t<decltype(*person)>>();
    for (int i = 1; i <= personRows; ++i) (*person)[i] = std::make_shared<DataBase::gwpersonreward_LocalDataTable>();
  }
  // Logged in on a peer that serves the sample guilds.
  void StartGuildPeer() {
    peer::PeerOptions options;
    // Has to be set before Start, which takes the options; the login and the game run then happen
    // on a peer that already holds the guilds.
    options.sampleGuild = true;
    Start(options);
    Login();
    EnterGameRun();
  }
  // Returns a reference, so handlers are added to the client's own events and must be removed from
  // them again.
  GuildClientEvents& GE() { return GuildEvents(*C()); }
};

// Builds a message of type M, lets `fill` set its fields and returns it as the common base, so
// messages of different types fit in one table. M has to be named at the call, since it cannot be
// deduced from a lambda.
template <class M>
std::shared_ptr<google::protobuf::MessageLite> Msg(std::function<void(M&)> fill) {
  auto m = std::make_shared<M>();
  fill(*m);
  return m;
}

// A table of calls, each with the number and the exact body it must produce. Wrong ids, swapped
// arguments and extra fields all show up as a difference.
TEST_F(GuildClientTest, EachRequestSendsItsFieldsUnderItsId) {
  StartAndLogin();
  // The request is kept as a function so that nothing is sent while the table is built; the loop
  // sends the rows one at a time and looks at the result in between.
  struct Case {
    const char* name;
    std::function<bool(Client&)> send;
    int id;  // the protocol number the server knows
    std::shared_ptr<google::protobuf::MessageLite> body;
  };
  // A record with 3000000 damage over 9 rounds. The row for the lost fight expects these two
  // numbers in the damage and round fields. It must stay alive while the table is used, because
  // that row captures it by reference.
  const YarvGame::SendServerRecord lost{3000000, 9};
  // A row whose message sets no field expects a body equal to that of a blank message. So the
  // empty search key adds no bytes, and guildModifyAnnoucement drops the text it is given, while
  // setModifyAnnouncement sends its text under the same number 102.
  const std::vector<Case> cases = {
      {"getGuildList", [](Client& c) { return c.getGuildList(3); }, 92,
       Msg<pb::GSC2SGetGuildLists>([](auto& m) { m.set_page(3); })},
      {"findGuildList: an empty key still goes", [](Client& c) { return c.findGuildList(""); }, 93,
       Msg<pb::GSC2SFindGuildLists>([](auto&) {})},
      {"findGuildList", [](Client& c) { return c.findGuildList("Forge"); }, 93,
       Msg<pb::GSC2SFindGuildLists>([](auto& m) { m.set_keyname("Forge"); })},
      {"getGuildInfo", [](Client& c) { return c.getGuildInfo("guild-1"); }, 94,
       Msg<pb::GSC2SGetGuildInfo>([](auto& m) { m.set_uuid("guild-1"); })},
      {"createGuild", [](Client& c) { return c.createGuild(7, "Forge"); }, 95,
       Msg<pb::GSC2SCreateGuild>([](auto& m) { m.set_avatar(7); m.set_name("Forge"); })},
      {"joinGuild", [](Client& c) { return c.joinGuild("guild-2", 1); }, 96,
       Msg<pb::GSC2SJoinGuild>([](auto& m) { m.set_uuid("guild-2"); m.set_type(1); })},
      {"agreeJoinGuild", [](Client& c) { return c.agreeJoinGuild("p-9", -1); }, 97,
       Msg<pb::GSC2SAgreeJoinGuild>([](auto& m) { m.set_uuid("p-9"); m.set_type(-1); })},
      {"exitGuild: the id alone", [](Client& c) { return c.exitGuild(); }, 98, Msg<pb::GSC2SExitGuild>([](auto&) {})},
      {"kickOutGuild", [](Client& c) { return c.kickOutGuild("member-2"); }, 99,
       Msg<pb::GSC2SKickOutGuild>([](auto& m) { m.set_uuid("member-2"); })},
      {"dissolveGuild", [](Client& c) { return c.dissolveGuild(); }, 100, Msg<pb::GSC2SDissolveGuild>([](auto&) {})},
      {"getGuildJoinList", [](Client& c) { return c.getGuildJoinList(); }, 101,
       Msg<pb::GSC2SGetGuildJoinLists>([](auto&) {})},
      {"setModifyAnnouncement", [](Client& c) { return c.setModifyAnnouncement("Forge on"); }, 102,
       Msg<pb::GSC2SGuildModifyAnnouncement>([](auto& m) { m.set_content("Forge on"); })},
      {"guildModifyAnnoucement: without its text", [](Client& c) { return c.guildModifyAnnoucement("ignored"); }, 102,
       Msg<pb::GSC2SGuildModifyAnnouncement>([](auto&) {})},
      {"guildModifyOptions", [](Client& c) { return c.guildModifyOptions(20, 1); }, 103,
       Msg<pb::GSC2SGuildModifyOptions>([](auto& m) { m.set_limitlevel(20); m.set_verify(1); })},
      {"guildModifyAvatar", [](Client& c) { return c.guildModifyAvatar(1020304); }, 104,
       Msg<pb::GSC2SGuildModifyAvatar>([](auto& m) { m.set_avatar(1020304); })},
      {"getGuildDonationInfo", [](Client& c) { return c.getGuildDonationInfo(); }, 105,
       Msg<pb::GSC2SGetGuildDonationInfo>([](auto&) {})},
      {"guildDonation", [](Client& c) { return c.guildDonation(2); }, 106,
       Msg<pb::GSC2SGuildDonation>([](auto& m) { m.set_donationtype(2); })},
      {"recieveGuildDonationChest", [](Client& c) { return c.recieveGuildDonationChest(1); }, 107,
       Msg<pb::GSC2SReceiveGuildDonationChest>([](auto& m) { m.set_chestindex(1); })},
      {"getGuildWorkShopInfo", [](Client& c) { return c.getGuildWorkShopInfo(); }, 108,
       Msg<pb::GSC2SGetGuildWorkshopInfo>([](auto&) {})},
      {"guildWorkShopDonation", [](Client& c) { return c.guildWorkShopDonation(3); }, 109,
       Msg<pb::GSC2SGuildWorkshopDonation>([](auto& m) { m.set_donationtype(3); })},
      {"upgradeGuildWorkShop", [](Client& c) { return c.upgradeGuildWorkShop(); }, 110,
       Msg<pb::GSC2SUpgradeGuildWorkshop>([](auto&) {})},
      {"learnGuildSkill", [](Client& c) { return c.learnGuildSkill(2001); }, 111,
       Msg<pb::GSC2SLearnGuildSkill>([](auto& m) { m.set_skillid(2001); })},
      {"guildSetPosition", [](Client& c) { return c.guildSetPosition("member-3", 2); }, 112,
       Msg<pb::GSC2SGuildSetPosition>([](auto& m) { m.set_uuid("member-3"); m.set_position(2); })},
      {"guildTransfer", [](Client& c) { return c.guildTransfer("member-3"); }, 113,
       Msg<pb::GSC2SGuildTransfer>([](auto& m) { m.set_uuid("member-3"); })},
      {"getGuildWarInfo", [](Client& c) { return c.getGuildWarInfo(); }, 140, Msg<pb::GSC2SGetGuildWarInfo>([](auto&) {})},
      {"getGuildWarPlayerInfo", [](Client& c) { return c.getGuildWarPlayerInfo("rival-1"); }, 141,
       Msg<pb::GSC2SGetGuildWarPlayerInfo>([](auto& m) { m.set_playeruuid("rival-1"); })},
      {"guildWarSignUp", [](Client& c) { return c.guildWarSignUp(); }, 142, Msg<pb::GSC2SGuildWarSignUp>([](auto&) {})},
      {"startGuildWar: the cards in order", [](Client& c) { return c.startGuildWar("rival-1", 7001, {5, 0, 3}); }, 143,
       Msg<pb::GSC2SStartGuildWar>([](auto& m) {
         // The card list {5, 0, 3} is neither sorted nor free of zero, so sorting it or skipping
         // card 0 would change the bytes.
         m.set_playeruuid("rival-1");
         m.set_dungeon_id(7001);
         for (int32_t i : {5, 0, 3}) m.add_cards(i);
       })},
      {"startGuildWar: no cards", [](Client& c) { return c.startGuildWar("rival-1", 7001, {}); }, 143,
       Msg<pb::GSC2SStartGuildWar>([](auto& m) { m.set_playeruuid("rival-1"); m.set_dungeon_id(7001); })},
      {"finishGuildWar", [](Client& c) { return c.finishGuildWar("rival-1", 7001, 2, 6, 1); }, 144,
       Msg<pb::GSC2SFinishGuildWar>([](auto& m) {
         m.set_playeruuid("rival-1");
         m.set_dungeon_id(7001);
         m.set_battle_star(2);
         m.set_battle_round(6);
         m.set_battle_result(1);
       })},
      {"getGuildWarFightingLogs", [](Client& c) { return c.getGuildWarFightingLogs(); }, 145,
       Msg<pb::GSC2SGetGuildWarFightLogs>([](auto&) {})},
      {"getGuildWarRewardInfo", [](Client& c) { return c.getGuildWarRewardInfo(); }, 146,
       Msg<pb::GSC2SGetGuildWarRewardInfo>([](auto&) {})},
      {"receiveGuildWarReward", [](Client& c) { return c.receiveGuildWarReward(4, 1); }, 147,
       Msg<pb::GSC2SReceiveGuildWarReward>([](auto& m) { m.set_reward_index(4); m.set_type(1); })},
      {"getGuildDungeonInfo", [](Client& c) { return c.getGuildDungeonInfo(); }, 236,
       Msg<pb::GSC2SGetGuildDungeonInfo>([](auto&) {})},
      {"getGuildDungeonRanks", [](Client& c) { return c.getGuildDungeonRanks(); }, 237,
       Msg<pb::GSC2SGetGuildDungeonRanks>([](auto&) {})},
      {"getGuildDungeonTypeInfo", [](Client& c) { return c.getGuildDungeonTypeInfo(); }, 238,
       Msg<pb::GSC2SGetGuildDungeonTypeInfo>([](auto&) {})},
      {"startGuildDungeon: the cards in order", [](Client& c) { return c.startGuildDungeon({2, 5}); }, 239,
       Msg<pb::GSC2SStartGuildDungeon>([](auto& m) { m.add_cards(2); m.add_cards(5); })},
      {"startGuildDungeon: no cards", [](Client& c) { return c.startGuildDungeon({}); }, 239,
       Msg<pb::GSC2SStartGuildDungeon>([](auto&) {})},
      {"finishGuildDungeon: a lost fight keeps uuid, damage and rounds, never a raid",
       [&lost](Client& c) { return c.finishGuildDungeon(9001, false, 0, "g-7", &lost); }, 240,
       Msg<pb::GSC2SFinishGuildDungeon>([](auto& m) {
         // The star count and the raid flag are left unset here, so the bytes match only if the
         // client leaves them out as well.
         m.set_dungeon_id(9001);
         m.set_uuid("g-7");
         m.set_damage(3000000);
         m.set_round(9);
       })},
      {"claimGuildDungeonProgressReward", [](Client& c) { return c.claimGuildDungeonProgressReward(50); }, 241,
       Msg<pb::GSC2SClaimGuildDungeonProgressReward>([](auto& m) { m.set_progress(50); })},
      {"setupGuildDungeonType", [](Client& c) { return c.setupGuildDungeonType(2); }, 242,
       Msg<pb::GSC2SSetupGuildDungeonType>([](auto& m) { m.set_type(2); })},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The number in the table is written out and cast, not taken from the enum by name, so a
    // shifted enum value makes the row fail instead of moving along with it.
    const auto id = static_cast<C2SProtocol>(c.id);
    // Several rows share an id, such as 93, 102, 143 and 239. Waiting for the count to rise makes
    // sure that LastBody reads this row's request and not the one before it.
    const size_t before = CountOf(id);
    ASSERT_TRUE(c.send(*C()));
    ASSERT_TRUE(PumpUntil([&] { return CountOf(id) > before; }));
    // Comparing encoded bytes covers the whole message, including fields that the row does not
    // mention.
    EXPECT_EQ(LastBody(id), Bytes(*c.body));
  }
  EXPECT_TRUE(LastBody(C2SProtocol::C2S_ExitGuild).empty());  // the payload is the id bytes 98, 0 alone
  // Parsed once more to name the two fields that must be absent, which a mismatch of raw bytes
  // would not explain.
  const auto finish = LastRequest<pb::GSC2SFinishGuildDungeon>(C2SProtocol::C2S_FinishGuildDungeon);
  EXPECT_FALSE(finish.raid());
  EXPECT_FALSE(finish.has_battle_data());
}

// Damage and rounds come from the fight record, so without one the call answers false and sends
// nothing, even for a won fight with three stars.
TEST_F(GuildClientTest, GuildDungeonFinishWithoutRecordSendsNothing) {
  StartAndLogin();
  const size_t before = CountOf(C2SProtocol::C2S_FinishGuildDungeon);
  EXPECT_FALSE(C()->finishGuildDungeon(9001, true, 3, "g-7", nullptr));
  // A wrongly sent request would need time to reach the peer; without this wait the unchanged
  // count would prove little.
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_FinishGuildDungeon), before);
  bool named = false;
  // Looks for the dungeon id together with the reason, so an unrelated error in the log does not
  // satisfy the check.
  for (const auto& e : Errors()) named = named || e.find("guild dungeon 9001 has no fight record") != std::string::npos;
  EXPECT_TRUE(named);
}

// Covers a request without fields, one with a card list and the dungeon finish, which must all
// hand the failure back to the caller.
TEST_F(GuildClientTest, RequestThatCannotBeQueuedAnswersFalse) {
  Start();  // connected, no session yet: nothing can be enciphered
  EXPECT_FALSE(C()->exitGuild());
  EXPECT_FALSE(C()->startGuildWar("rival-1", 7001, {1}));
  // A record is supplied on purpose: the finish then gets past the check for a missing record and
  // fails at the sending, which has a log message of its own.
  const YarvGame::SendServerRecord record{1, 1};
  EXPECT_FALSE(C()->finishGuildDungeon(9001, true, 3, "g-7", &record));
  bool named = false;
  for (const auto& e : Errors()) named = named || e.find("finish of guild dungeon 9001 was not sent") != std::string::npos;
  EXPECT_TRUE(named);  // a lost fight report leaves a trace
}

// One reply row: the reply pushed under its id, and two subscribers that count the raises whose
// arguments pass `check`.
struct ReplyCase {
  // Shown by SCOPED_TRACE, so a failure inside a shared handler can be matched to its row.
  const char* name;
  S2CProtocol id;
  std::shared_ptr<google::protobuf::MessageLite> reply;
  // Adds the handlers to the client's event and returns the function that removes them. The int is
  // the raise counter, held by reference, so it has to outlive the subscription.
  std::function<std::function<void()>(Client&, int&)> subscribe;
};

// Builds one row from a getter for the event and a check of its arguments. Both are template
// parameters because events differ in their handler types; the std::function in ReplyCase hides
// that, so the rows can share a vector.
template <class Get, class Check>
ReplyCase Row(const char* name, S2CProtocol id, std::shared_ptr<google::protobuf::MessageLite> reply, Get get,
              Check check) {
  return {name, id, std::move(reply), [get, check](Client& client, int& raised) -> std::function<void()> {
            // Kept as a reference, since handlers added to a copy of the event would not be
            // called.
            auto& event = get(client);
            using Handler = typename std::remove_reference_t<decltype(event)>::Handler;
            // Takes whatever arguments the event passes, so one counter serves events with none,
            // one or several.
            auto counting = [&raised, check](auto&&... args) {
              // Counted before the check, because a failing ASSERT in the check returns from that
              // lambda only. The raise is still counted, and a wrong argument is not also reported
              // as a missing call.
              ++raised;
              check(args...);
            };
            // Two handlers of the same code, so an event that kept just its latest subscriber
            // would give a count of 1 instead of 2.
            Handler first = Handler::Lambda(counting);
            Handler second = Handler::Lambda(counting);
            event.Add(first);
            event.Add(second);
            // Holds copies of both handlers, because Remove needs the same ones that were added,
            // and a reference to the event, so it must be called while the client still exists.
            return [&event, first, second] {
              event.Remove(first);
              event.Remove(second);
            };
          }};
}

// Turns a pointer to a member of GuildClientEvents into the getter that Row expects. The return
// type auto& matters: plain auto would copy the event. Events that live elsewhere, on the client
// or among the dungeon events, are given to Row with a lambda of their own.
auto G(auto member) {
  return [member](Client& c) -> auto& { return GuildEvents(c).*member; };
}

// Pushes each reply twice, first with two subscribers and then with none. The simple result rows
// use different numbers, 3 to 12 and 15 among them, so a reply wired to another row's event would
// be noticed.
TEST_F(GuildClientTest, EachReplyRaisesItsEventOncePerSubscriber) {
  StartAndLogin();
  // Fixes the lengths of the flag lists in the war rewards row below: two guild flags and one
  // personal flag. It has to run before that reply is pushed, as the flags are made when the
  // record is built.
  RewardRows(2, 1);
  using E = SysError;
  const std::vector<ReplyCase> cases = {
      Row("guild list", S2CProtocol::S2C_GetGuildLists,
          Msg<pb::GSS2CGetGuildLists>([](auto& m) {
            m.set_page(2);
            m.set_maxpage(5);
            m.add_guildlists()->set_uuid("guild-1");
          }),
          G(&GuildClientEvents::OnGetGuildList),
          [](std::shared_ptr<Guild::GetGuildList> r) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->Page, 2);
            EXPECT_EQ(r->MaxPage, 5);
            ASSERT_EQ(r->ListInfo.size(), 1u);
            EXPECT_EQ(r->ListInfo[0].uuid(), "guild-1");
          }),
      Row("search", S2CProtocol::S2C_FindGuildLists,
          Msg<pb::GSS2CFindGuildLists>([](auto& m) { m.add_guildlists()->set_name("Forge"); }),
          G(&GuildClientEvents::OnFindGuildList),
          [](std::shared_ptr<Guild::FindGuildList> r) {
            ASSERT_TRUE(r && r->ListInfo.size() == 1);
            EXPECT_EQ(r->ListInfo[0].name(), "Forge");
          }),
      Row("guild info: refused, still a record", S2CProtocol::S2C_GetGuildInfo,
          Msg<pb::GSS2CGetGuildInfo>([](auto& m) {
            // A refusal does not suppress the record: listeners get result 21,
            // E_NoEnoughGuildLevel, and also an object with the name filled in.
            m.set_result(21);
            m.set_name("Forge");
          }),
          G(&GuildClientEvents::OnGetMyGuildInfo),
          [](E result, std::shared_ptr<Guild::GetMyGuildInfo> r) {
            EXPECT_EQ(result, E::E_NoEnoughGuildLevel);
            ASSERT_TRUE(r);
            EXPECT_EQ(r->Name, "Forge");
          }),
      Row("create", S2CProtocol::S2C_CreateGuild,
          Msg<pb::GSS2CCreateGuild>([](auto& m) {
            // No result is set here, and the unset field arrives as 0, which is E_Ok. The avatar
            // is part of the reply but not among the event's arguments.
            m.set_name("Forge");
            m.set_uuid("guild-new");
            m.set_avatar(9);
            m.set_cool_down(60);
          }),
          G(&GuildClientEvents::OnCreateGuild),
          [](E result, const std::string& name, const std::string& uuid, int32_t coolDown) {
            EXPECT_EQ(result, E::E_Ok);
            EXPECT_EQ(name, "Forge");
            EXPECT_EQ(uuid, "guild-new");
            EXPECT_EQ(coolDown, 60);
          }),
      Row("join", S2CProtocol::S2C_JoinGuild,
          Msg<pb::GSS2CJoinGuild>([](auto& m) {
            // 1 is the value of E_NoEnoughGold. The other fields are still passed on with the
            // refusal, so a listener can tell which guild was meant.
            m.set_result(1);
            m.set_uuid("guild-2");
            m.set_type(2);
            m.set_cool_down(30);
          }),
          G(&GuildClientEvents::OnJoinGuild),
          [](E result, const std::string& uuid, int32_t type, int32_t coolDown) {
            EXPECT_EQ(result, E::E_NoEnoughGold);
            EXPECT_EQ(uuid, "guild-2");
            EXPECT_EQ(type, 2);
            EXPECT_EQ(coolDown, 30);
          }),
      Row("agree join", S2CProtocol::S2C_AgreeJoinGuild,
          Msg<pb::GSS2CAgreeJoinGuild>([](auto& m) {
            m.set_uuid("p-9");
            m.set_type(1);
          }),
          G(&GuildClientEvents::OnAgreeJoinGuild),
          [](E result, const std::string& uuid) {
            EXPECT_EQ(result, E::E_Ok);
            EXPECT_EQ(uuid, "p-9");
          }),
      Row("exit", S2CProtocol::S2C_ExitGuild, Msg<pb::GSS2CExitGuild>([](auto& m) { m.set_result(3); }),
          G(&GuildClientEvents::OnGuildMemberExit), [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 3); }),
      Row("kick out", S2CProtocol::S2C_KickOutGuild, Msg<pb::GSS2CKickOutGuild>([](auto& m) { m.set_result(4); }),
          G(&GuildClientEvents::OnKickOutMember), [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 4); }),
      Row("dissolve", S2CProtocol::S2C_DissolveGuild, Msg<pb::GSS2CDissolveGuild>([](auto& m) { m.set_result(5); }),
          G(&GuildClientEvents::OnDissolveGuild), [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 5); }),
      Row("applicants", S2CProtocol::S2C_GetGuildJoinLists,
          Msg<pb::GSS2CGetGuildJoinLists>([](auto& m) {
            // Two entries with different ids, of which the second is checked, so a list that was
            // cut short or reversed would fail.
            m.add_lists()->set_uuid("a-1");
            m.add_lists()->set_uuid("a-2");
          }),
          G(&GuildClientEvents::OnGetGuildJoinList),
          [](const std::vector<pb::GuildJoinMemberInfo>& list) {
            ASSERT_EQ(list.size(), 2u);
            EXPECT_EQ(list[1].uuid(), "a-2");
          }),
      Row("announcement", S2CProtocol::S2C_GuildModifyAnnouncement,
          Msg<pb::GSS2CGuildModifyAnnouncement>([](auto& m) { m.set_result(6); }),
          G(&GuildClientEvents::OnModifyGuildAnnouncement), [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 6); }),
      Row("options", S2CProtocol::S2C_GuildModifyOptions,
          Msg<pb::GSS2CGuildModifyOptions>([](auto& m) { m.set_result(7); }), G(&GuildClientEvents::OnGuildModifyOption),
          [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 7); }),
      Row("avatar", S2CProtocol::S2C_GuildModifyAvatar,
          Msg<pb::GSS2CGuildModifyAvatar>([](auto& m) { m.set_result(8); }), G(&GuildClientEvents::OnGuildModifyAvatar),
          [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 8); }),
      Row("join notice", S2CProtocol::S2C_NotifyJoinGuild,
          Msg<pb::GSS2CNotifyJoinGuild>([](auto& m) {
            m.set_name("Forge");
            m.set_uuid("guild-1");
          }),
          [](Client& c) -> auto& { return c.OnNotifyJoinGuild; },
          [](std::string name, std::string uuid) {
            // This event hands over two strings in the order name, then uuid. Different values
            // make a swap visible.
            EXPECT_EQ(name, "Forge");
            EXPECT_EQ(uuid, "guild-1");
          }),
      Row("exit notice", S2CProtocol::S2C_NotifyExitGuild, Msg<pb::GSS2CNotifyExitGuild>([](auto&) {}),
          [](Client& c) -> auto& { return c.OnNotifyExitGuild; }, [] {}),
      Row("donation info", S2CProtocol::S2C_GetGuildDonationInfo,
          Msg<pb::GSS2CGetGuildDonationInfo>([](auto& m) {
            m.set_todaycontribution(40);
            m.set_donationtype(2);
            // 6 is binary 110. The flags are read from the lowest bit up, which gives false, true,
            // true for the three chests.
            m.set_cheststate(6);
          }),
          G(&GuildClientEvents::OnGetGuildDonationInfo),
          [](std::shared_ptr<Guild::GuildDonationRewardInfo> r) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->TodayDonation, 40);
            EXPECT_EQ(r->DonationType, 2);
            EXPECT_EQ(r->IsReceive, (std::vector<bool>{false, true, true}));
          }),
      Row("donation", S2CProtocol::S2C_GuildDonation,
          Msg<pb::GSS2CGuildDonation>([](auto& m) {
            m.set_donationtype(3);
            m.set_todaycontribution(70);
          }),
          G(&GuildClientEvents::OnGuildDonation),
          [](E result, int32_t type, int32_t today) {
            EXPECT_EQ(result, E::E_Ok);
            EXPECT_EQ(type, 3);
            EXPECT_EQ(today, 70);
          }),
      Row("donation chest: resutl 0 is E_Ok", S2CProtocol::S2C_ReceiveGuildDonationChest,
          Msg<pb::GSS2CReceiveGuildDonationChest>([](auto& m) {
            m.set_resutl(0);
            m.set_chestindex(2);
          }),
          G(&GuildClientEvents::OnRecieveGuildDonationChest),
          [](E result, int32_t index) {
            // The result field of this message is spelled `resutl`, so it needs reading by that
            // name; a handler that reads a field called `result` does not fit this message.
            EXPECT_EQ(result, E::E_Ok);
            EXPECT_EQ(index, 2);
          }),
      Row("workshop", S2CProtocol::S2C_GetGuildWorkshopInfo,
          Msg<pb::GSS2CGetGuildWorkshopInfo>([](auto& m) {
            m.set_workshoplevel(2);
            m.set_workshopexp(40);
            // The ids are expected in the order in which they were added.
            m.add_skillid(1001);
            m.add_skillid(2001);
          }),
          G(&GuildClientEvents::OnGetGuildWorkShopInfo),
          [](std::shared_ptr<Guild::GuildWorkShopInfo> r) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->Level, 2);
            EXPECT_EQ(r->Exp, 40);
            EXPECT_EQ(r->SkillsID, (std::vector<int32_t>{1001, 2001}));
          }),
      Row("workshop donation", S2CProtocol::S2C_GuildWorkshopDonation,
          Msg<pb::GSS2CGuildWorkshopDonation>([](auto& m) {
            // 2 is the value of E_NoEnoughGems; the donation type is delivered along with the
            // refusal.
            m.set_result(2);
            m.set_donationtype(1);
          }),
          G(&GuildClientEvents::OnGuildWorkshopDonation),
          [](E result, int32_t type) {
            EXPECT_EQ(result, E::E_NoEnoughGems);
            EXPECT_EQ(type, 1);
          }),
      Row("workshop upgrade: resutl", S2CProtocol::S2C_UpgradeGuildWorkshop,
          Msg<pb::GSS2CUpgradeGuildWorkshop>([](auto& m) { m.set_resutl(9); }), G(&GuildClientEvents::OnUpgradeGuildWorkShop),
          [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 9); }),
      Row("skill", S2CProtocol::S2C_LearnGuildSkill,
          Msg<pb::GSS2CLearnGuildSkill>([](auto& m) { m.set_skillid(2002); }), G(&GuildClientEvents::OnLearnGuildSkill),
          [](E result, int32_t group) {
            EXPECT_EQ(result, E::E_Ok);
            EXPECT_EQ(group, 2002);
          }),
      Row("position", S2CProtocol::S2C_GuildSetPosition, Msg<pb::GSS2CGuildSetPosition>([](auto& m) { m.set_result(10); }),
          G(&GuildClientEvents::OnGuildSetPosition), [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 10); }),
      Row("transfer", S2CProtocol::S2C_GuildTransfer, Msg<pb::GSS2CGuildTransfer>([](auto& m) { m.set_result(11); }),
          G(&GuildClientEvents::OnGuildTransfer), [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 11); }),
      Row("war overview", S2CProtocol::S2C_GetGuildWarInfo,
          Msg<pb::GSS2CGetGuildWarInfo>([](auto& m) {
            m.set_my_star(4);
            m.mutable_my_guild()->set_guildname("Forge");
            m.add_kill_list("rival-1");
          }),
          G(&GuildClientEvents::OnGetGuildWarInfo),
          [](std::shared_ptr<Guild::GetGuildWarInfo> r) {
            ASSERT_TRUE(r && r->MyWarInfo);
            EXPECT_EQ(r->MyWarInfo->guildname(), "Forge");
            // The reply has no enemy guild, and the record shows that as a null pointer and not as
            // a blank object. Code that reads HostilityWarInfo must check it first.
            EXPECT_FALSE(r->HostilityWarInfo);
            EXPECT_EQ(r->MyTotalStar, 4);
            EXPECT_EQ(r->KillList, (std::vector<std::string>{"rival-1"}));
          }),
      Row("war player", S2CProtocol::S2C_GetGuildWarPlayerInfo,
          Msg<pb::GSS2CGetGuildWarPlayerInfo>([](auto& m) {
            m.set_playeruuid("rival-1");
            m.set_result(1);
            // The reply carries no total; the record adds up the battle points of the cards, here
            // a single card with 5.
            m.add_card_infos()->set_battle_point(5);
          }),
          G(&GuildClientEvents::OnGetGuildWarPlayerInfo),
          [](std::shared_ptr<Guild::GetGuildWarPlayerInfo> r) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->PlayerUuid, "rival-1");
            EXPECT_EQ(r->Result, E::E_NoEnoughGold);
            EXPECT_EQ(r->PlayerPower, 5);
          }),
      Row("sign up", S2CProtocol::S2C_GuildWarSignUp, Msg<pb::GSS2CGuildWarSignUp>([](auto& m) { m.set_result(12); }),
          G(&GuildClientEvents::OnGuildWarSignUp), [](E result) { EXPECT_EQ(static_cast<int32_t>(result), 12); }),
      Row("war start", S2CProtocol::S2C_StartGuildWar,
          Msg<pb::GSS2CStartGuildWar>([](auto& m) {
            m.set_playeruuid("rival-1");
            m.set_dungeon_id(7001);
            m.set_result(13);
            m.add_offensive_side()->set_pos(2);
            // One card on one side and two on the other, with different positions, so mixing up
            // the two sides changes both the sizes and the values.
            m.add_defensive_side()->set_pos(0);
            m.add_defensive_side()->set_pos(4);
          }),
          G(&GuildClientEvents::OnStartGuildWar),
          [](std::shared_ptr<Guild::StartGuildWar> r) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->PlayerUuid, "rival-1");
            EXPECT_EQ(r->DungeonId, 7001);
            EXPECT_EQ(static_cast<int32_t>(r->Result), 13);
            ASSERT_EQ(r->OffensiveSide.size(), 1u);
            EXPECT_EQ(r->OffensiveSide[0].pos(), 2);
            ASSERT_EQ(r->DefensiveSide.size(), 2u);
            EXPECT_EQ(r->DefensiveSide[1].pos(), 4);
          }),
      Row("war finish", S2CProtocol::S2C_FinishGuildWar,
          Msg<pb::GSS2CFinishGuildWar>([](auto& m) {
            m.set_battle_result(1);
            m.set_battle_star(3);
            m.set_dungeon_id(7001);
            m.add_rewards()->set_value(300);
          }),
          G(&GuildClientEvents::OnFinishGuildWar),
          [](std::shared_ptr<Guild::FinishGuildWar> r) {
            ASSERT_TRUE(r && r->Rewards.size() == 1);
            EXPECT_EQ(r->BattleResult, 1);
            EXPECT_EQ(r->BattleStar, 3);
            EXPECT_EQ(r->Rewards[0].value(), 300);
          }),
      Row("fight logs", S2CProtocol::S2C_GetGuildWarFightingLogs,
          Msg<pb::GSS2CGetGuildWarFightLogs>([](auto& m) { m.add_logs()->set_offensive_name("Hero"); }),
          G(&GuildClientEvents::OnGetGuildWarFightingLogs),
          [](const std::vector<pb::GuildWarFightLog>& logs) {
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_EQ(logs[0].offensive_name(), "Hero");
          }),
      Row("war rewards: one flag per table row", S2CProtocol::S2C_GetGuildWarRewardInfo,
          Msg<pb::GSS2CGetGuildWarRewardInfo>([](auto& m) {
            m.set_guild_star(10);
            // State 2 is binary 10 and there are two guild rows, giving false, true. State 1 with
            // one personal row gives true. Bits beyond the row count add no flags.
            m.set_guild_reward_state(2);
            m.set_guild_person_stat(1);
          }),
          G(&GuildClientEvents::OnGetGuildWarRewardInfo),
          [](std::shared_ptr<Guild::GetGuildWarRewardInfo> r) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->GuildStar, 10);
            EXPECT_EQ(r->IsReceiveGuildReward, (std::vector<bool>{false, true}));
            EXPECT_EQ(r->IsReceivePersonReward, (std::vector<bool>{true}));
          }),
      Row("war reward claimed", S2CProtocol::S2C_ReceiveGuildWarReward,
          Msg<pb::GSS2CReceiveGuildWarReward>([](auto& m) {
            m.set_type(1);
            m.set_reward_index(4);
            m.set_result(14);
          }),
          G(&GuildClientEvents::OnReceiveGuildWarReward),
          [](std::shared_ptr<Guild::ReceiveGuildWarReward> r) {
            ASSERT_TRUE(r);
            EXPECT_EQ(r->Type, 1);
            EXPECT_EQ(r->RewardIndex, 4);
            EXPECT_EQ(static_cast<int32_t>(r->Result), 14);
          }),
      Row("dungeon overview: 64-bit hit points", S2CProtocol::S2C_GetGuildDungeonInfo,
          Msg<pb::GSS2CGetGuildDungeonInfo>([](auto& m) {
            m.set_total_hp(peer::SampleGuild::kDungeonTotalHp);
            // 2147483648 is one more than the largest signed 32-bit number, so it would turn
            // negative if the damage passed through an int32_t.
            m.set_self_total_damage(2147483648);
          }),
          [](Client& c) -> auto& { return c.OnGetGuildDungeonInfo; },
          [](const pb::GSS2CGetGuildDungeonInfo& info) {
            // These dungeon events pass the reply message itself, not a record built from it, so
            // the check reads the message's own fields.
            EXPECT_EQ(info.total_hp(), peer::SampleGuild::kDungeonTotalHp);
            EXPECT_EQ(info.self_total_damage(), 2147483648);
          }),
      Row("dungeon ranks", S2CProtocol::S2C_GetGuildDungeonRanks,
          Msg<pb::GSS2CGetGuildDungeonRanks>([](auto& m) { m.set_self_rank(3); }),
          [](Client& c) -> auto& { return c.OnGetGuildDungeonRanks; },
          [](const pb::GSS2CGetGuildDungeonRanks& info) { EXPECT_EQ(info.self_rank(), 3); }),
      Row("dungeon types", S2CProtocol::S2C_GetGuildDungeonTypeInfo,
          Msg<pb::GSS2CGetGuildDungeonTypeInfo>([](auto& m) { m.set_next_id(2); }),
          [](Client& c) -> auto& { return c.OnGetGuildDungeonTypeInfo; },
          [](const pb::GSS2CGetGuildDungeonTypeInfo& info) { EXPECT_EQ(info.next_id(), 2); }),
      Row("dungeon start", S2CProtocol::S2C_StartGuildDungeon,
          Msg<pb::GSS2CStartGuildDungeon>([](auto& m) { m.set_uuid("g-7"); }),
          [](Client& c) -> auto& { return DungeonEvents(c).OnStartGuildDungeon; },
          [](const pb::GSS2CStartGuildDungeon& info) { EXPECT_EQ(info.uuid(), "g-7"); }),
      Row("dungeon finish", S2CProtocol::S2C_FinishGuildDungeon,
          Msg<pb::GSS2CFinishGuildDungeon>([](auto& m) { m.set_ok(1); }),
          [](Client& c) -> auto& { return DungeonEvents(c).OnFinishGuildDungeon; },
          [](const pb::GSS2CFinishGuildDungeon& info) { EXPECT_EQ(info.ok(), 1); }),
      Row("progress reward", S2CProtocol::S2C_ClaimGuildDungeonProgressReward,
          Msg<pb::GSS2CClaimGuildDungeonProgressReward>([](auto& m) { m.add_rewards()->set_value(500); }),
          [](Client& c) -> auto& { return c.OnClaimGuildDungeonProgressReward; },
          [](const pb::GSS2CClaimGuildDungeonProgressReward& info) {
            ASSERT_EQ(info.rewards_size(), 1);
            EXPECT_EQ(info.rewards(0).value(), 500);
          }),
      Row("dungeon type chosen", S2CProtocol::S2C_SetupGuildDungeonType,
          Msg<pb::GSS2CSetupGuildDungeonType>([](auto& m) { m.set_result(15); }),
          [](Client& c) -> auto& { return c.OnSetupGuildDungeonType; },
          [](const pb::GSS2CSetupGuildDungeonType& info) { EXPECT_EQ(info.result(), 15); }),
  };
  // The ranges hold 24, 8 and 7 ids, which add up to 39. A reply added to the protocol needs its
  // own row and a new number here.
  EXPECT_EQ(cases.size(), 39u);  // 107 to 130, 157 to 164, 256 to 262
  // Drops what start and login logged, so the empty log expected at the end speaks for the pushed
  // replies alone.
  ClearLog();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int raised = 0;
    auto unsubscribe = c.subscribe(*C(), raised);
    // The reply has been dispatched when Push returns, which is why the counter can be read
    // straight away.
    Push(c.id, *c.reply);
    EXPECT_EQ(raised, 2);  // once for each of the two subscribers
    // Must run inside the loop body, because the handlers refer to `raised`, which is a new
    // variable for each row.
    unsubscribe();
    Push(c.id, *c.reply);  // nobody listens now: nothing is raised
    EXPECT_EQ(raised, 2);
  }
  // Compared with an empty list instead of calling empty(), so a failure prints the entries. It
  // also covers the second pushes: a reply without listeners is not an error.
  EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// A lost table costs its own flags and nothing else. The stars and the personal flags are still
// filled in, and the log names the missing table.
TEST_F(GuildClientTest, WarRewardsOfAGoneTableListNoneOfItsRows) {
  RewardRows(2, 3);
  DataBase::gwguildReward::DestroySingleton(true);
  ClearLog();
  // The arguments are guild star, guild state, personal star and personal state. Personal state 1
  // over three rows gives true, false, false. Guild state 2 would set the second flag if the table
  // still had rows.
  const Guild::GetGuildWarRewardInfo rewards(10, 2, 4, 1);
  EXPECT_EQ(rewards.GuildStar, 10);
  EXPECT_EQ(rewards.PersonStar, 4);
  EXPECT_TRUE(rewards.IsReceiveGuildReward.empty());
  EXPECT_EQ(rewards.IsReceivePersonReward, (std::vector<bool>{true, false, false}));
  bool named = false;
  for (const auto& e : Errors()) named = named || e.find("the reward table gwguildReward is not available") != std::string::npos;
  EXPECT_TRUE(named);
}

// A body that cannot be parsed has to stop before the event, so listeners do not receive a
// half-filled record.
TEST_F(GuildClientTest, MalformedReplyIsLoggedAndRaisesNothing) {
  StartAndLogin();
  int raised = 0;
  auto h = GuildClientEvents::PGetMyGuildInfo::Lambda([&](SysError, std::shared_ptr<Guild::GetMyGuildInfo>) { ++raised; });
  GE().OnGetMyGuildInfo.Add(h);
  PushRaw(S2CProtocol::S2C_GetGuildInfo, {0x12, 0x7f});  // a text field longer than the body
  // Removed before the checks because the handler holds a reference to the local counter.
  GE().OnGetMyGuildInfo.Remove(h);
  EXPECT_EQ(raised, 0);
  // The kind of message is left open; it is enough that the failed parse does not pass silently.
  EXPECT_FALSE(Errors().empty());
}

// Sends the requests one after another to the same peer and waits each time for the reply named
// beside the call. Afterwards it checks what the replies carried.
TEST_F(GuildClientTest, EveryGuildRequestIsAnsweredBySamplePeer) {
  StartGuildPeer();
  // Four guild rows and three personal rows decide how many flags the war reward record holds at
  // the end of the test.
  RewardRows(4, 3);
  struct Case {
    std::function<bool(Client&)> send;
    // The reply that proves the answer arrived. For the first join and for the exit it is the
    // notice, which comes after the plain reply and is sent only when the player's guild really
    // changes.
    S2CProtocol reply;
  };
  // The order is part of the test. The join of guild-1 comes before getGuildInfo, so the player is
  // among the members counted below. The join of guild-2 is made from inside a guild and is still
  // answered, and the exit runs while there is a guild to leave. A row moved across these steps
  // may wait for a notice that does not come.
  const std::vector<Case> cases = {
      {[](Client& c) { return c.getGuildList(1); }, S2CProtocol::S2C_GetGuildLists},
      {[](Client& c) { return c.findGuildList(""); }, S2CProtocol::S2C_FindGuildLists},
      {[](Client& c) { return c.joinGuild("guild-1", 0); }, S2CProtocol::S2C_NotifyJoinGuild},
      {[](Client& c) { return c.getGuildInfo("guild-1"); }, S2CProtocol::S2C_GetGuildInfo},
      {[](Client& c) { return c.createGuild(1, "Forge"); }, S2CProtocol::S2C_CreateGuild},
      {[](Client& c) { return c.joinGuild("guild-2", 0); }, S2CProtocol::S2C_JoinGuild},
      {[](Client& c) { return c.agreeJoinGuild("applicant-1", 1); }, S2CProtocol::S2C_AgreeJoinGuild},
      {[](Client& c) { return c.exitGuild(); }, S2CProtocol::S2C_NotifyExitGuild},
      {[](Client& c) { return c.kickOutGuild("member-2"); }, S2CProtocol::S2C_KickOutGuild},
      {[](Client& c) { return c.dissolveGuild(); }, S2CProtocol::S2C_DissolveGuild},
      {[](Client& c) { return c.getGuildJoinList(); }, S2CProtocol::S2C_GetGuildJoinLists},
      {[](Client& c) { return c.setModifyAnnouncement("Forge on"); }, S2CProtocol::S2C_GuildModifyAnnouncement},
      {[](Client& c) { return c.guildModifyOptions(10, 0); }, S2CProtocol::S2C_GuildModifyOptions},
      {[](Client& c) { return c.guildModifyAvatar(2); }, S2CProtocol::S2C_GuildModifyAvatar},
      {[](Client& c) { return c.getGuildDonationInfo(); }, S2CProtocol::S2C_GetGuildDonationInfo},
      {[](Client& c) { return c.guildDonation(1); }, S2CProtocol::S2C_GuildDonation},
      {[](Client& c) { return c.recieveGuildDonationChest(1); }, S2CProtocol::S2C_ReceiveGuildDonationChest},
      {[](Client& c) { return c.getGuildWorkShopInfo(); }, S2CProtocol::S2C_GetGuildWorkshopInfo},
      {[](Client& c) { return c.guildWorkShopDonation(1); }, S2CProtocol::S2C_GuildWorkshopDonation},
      {[](Client& c) { return c.upgradeGuildWorkShop(); }, S2CProtocol::S2C_UpgradeGuildWorkshop},
      {[](Client& c) { return c.learnGuildSkill(1002); }, S2CProtocol::S2C_LearnGuildSkill},
      {[](Client& c) { return c.guildSetPosition("member-3", 2); }, S2CProtocol::S2C_GuildSetPosition},
      {[](Client& c) { return c.guildTransfer("member-3"); }, S2CProtocol::S2C_GuildTransfer},
      {[](Client& c) { return c.getGuildWarInfo(); }, S2CProtocol::S2C_GetGuildWarInfo},
      {[](Client& c) { return c.getGuildWarPlayerInfo("rival-1"); }, S2CProtocol::S2C_GetGuildWarPlayerInfo},
      {[](Client& c) { return c.guildWarSignUp(); }, S2CProtocol::S2C_GuildWarSignUp},
      {[](Client& c) { return c.startGuildWar("rival-1", 7001, {4, 1}); }, S2CProtocol::S2C_StartGuildWar},
      {[](Client& c) { return c.finishGuildWar("rival-1", 7001, 3, 5, 1); }, S2CProtocol::S2C_FinishGuildWar},
      {[](Client& c) { return c.getGuildWarFightingLogs(); }, S2CProtocol::S2C_GetGuildWarFightingLogs},
      {[](Client& c) { return c.getGuildWarRewardInfo(); }, S2CProtocol::S2C_GetGuildWarRewardInfo},
      {[](Client& c) { return c.receiveGuildWarReward(0, 1); }, S2CProtocol::S2C_ReceiveGuildWarReward},
      {[](Client& c) { return c.getGuildDungeonInfo(); }, S2CProtocol::S2C_GetGuildDungeonInfo},
      {[](Client& c) { return c.getGuildDungeonRanks(); }, S2CProtocol::S2C_GetGuildDungeonRanks},
      {[](Client& c) { return c.getGuildDungeonTypeInfo(); }, S2CProtocol::S2C_GetGuildDungeonTypeInfo},
      {[](Client& c) { return c.claimGuildDungeonProgressReward(50); }, S2CProtocol::S2C_ClaimGuildDungeonProgressReward},
      {[](Client& c) { return c.setupGuildDungeonType(2); }, S2CProtocol::S2C_SetupGuildDungeonType},
  };
  // What the sample guild's answers carry, as the records and events give them.
  std::shared_ptr<Guild::GetMyGuildInfo> info;
  // Keeps the results of all chest replies, since the test is about the difference between the
  // first and the second one.
  std::vector<SysError> chests;
  std::shared_ptr<Guild::GetGuildWarPlayerInfo> player;
  std::shared_ptr<Guild::StartGuildWar> start;
  std::shared_ptr<Guild::GetGuildWarRewardInfo> rewards;
  int64_t totalHp = 0;
  // The handlers are kept in named variables because the same ones are needed again for Remove.
  // They write to the locals above, so they must be gone before the test returns.
  auto onInfo = GuildClientEvents::PGetMyGuildInfo::Lambda([&](SysError, std::shared_ptr<Guild::GetMyGuildInfo> r) { info = r; });
  auto onChest = GuildClientEvents::PRecieveGuildDonationChest::Lambda([&](SysError r, int32_t) { chests.push_back(r); });
  auto onPlayer = GuildClientEvents::PGetGuildWarPlayerInfo::Lambda([&](std::shared_ptr<Guild::GetGuildWarPlayerInfo> r) { player = r; });
  auto onStart = GuildClientEvents::PStartGuildWar::Lambda([&](std::shared_ptr<Guild::StartGuildWar> r) { start = r; });
  auto onRewards = GuildClientEvents::PGetGuildWarRewardInfo::Lambda([&](std::shared_ptr<Guild::GetGuildWarRewardInfo> r) { rewards = r; });
  auto onDungeon = engine::Delegate<const pb::GSS2CGetGuildDungeonInfo&>::Lambda(
      [&](const pb::GSS2CGetGuildDungeonInfo& r) { totalHp = r.total_hp(); });
  GE().OnGetMyGuildInfo.Add(onInfo);
  GE().OnRecieveGuildDonationChest.Add(onChest);
  GE().OnGetGuildWarPlayerInfo.Add(onPlayer);
  GE().OnStartGuildWar.Add(onStart);
  GE().OnGetGuildWarRewardInfo.Add(onRewards);
  C()->OnGetGuildDungeonInfo.Add(onDungeon);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.reply));
    // A reply id has no entry until its first dispatch, so the count is looked up with a fallback
    // of 0; calling at() directly would throw.
    const uint64_t before = C()->DispatchedReplies().count(static_cast<int32_t>(c.reply))
                                ? C()->DispatchedReplies().at(static_cast<int32_t>(c.reply))
                                : 0;
    ASSERT_TRUE(c.send(*C()));
    ASSERT_TRUE(PumpUntil([&] {
      const auto& counts = C()->DispatchedReplies();
      auto it = counts.find(static_cast<int32_t>(c.reply));
      // Asks for more than before and not just for one. The JoinGuild reply, for example, was
      // already dispatched for guild-1 when the join of guild-2 is sent, so a mere presence check
      // would end too early.
      return it != counts.end() && it->second > before;
    }));
  }
  ASSERT_TRUE(C()->recieveGuildDonationChest(1));  // the same chest again
  // The loop claimed this chest once, so the second entry belongs to the repeated claim. Both
  // claims share one reply id, and the list tells them apart.
  ASSERT_TRUE(PumpUntil([&] { return chests.size() == 2; }));
  GE().OnGetMyGuildInfo.Remove(onInfo);
  GE().OnRecieveGuildDonationChest.Remove(onChest);
  GE().OnGetGuildWarPlayerInfo.Remove(onPlayer);
  GE().OnStartGuildWar.Remove(onStart);
  GE().OnGetGuildWarRewardInfo.Remove(onRewards);
  C()->OnGetGuildDungeonInfo.Remove(onDungeon);

  ASSERT_TRUE(info);
  // The guild has two members besides the player, who joined earlier in the table. One of the
  // three has an offtime set, which leaves two online.
  EXPECT_EQ(info->Members.size(), 3u);
  EXPECT_EQ(info->OnlineMem, 2);
  EXPECT_EQ(chests, (std::vector<SysError>{SysError::E_Ok, SysError::E_NoEnoughGold}));  // once, then refused
  ASSERT_TRUE(player);
  EXPECT_EQ(player->PlayerPower, 2000);
  EXPECT_EQ(player->CanAttackNum, 2);
  ASSERT_TRUE(start);
  ASSERT_EQ(start->OffensiveSide.size(), 2u);
  // The war was started with cards {4, 1}. The second offensive entry is card-1, so the peer's
  // answer keeps the order in which the cards were sent.
  EXPECT_EQ(start->OffensiveSide[1].info().uuid(), "card-1");
  EXPECT_EQ(start->DefensiveSide.size(), 1u);
  ASSERT_TRUE(rewards);
  // Four flags for four guild rows and three for three personal rows: the peer sends the bits, but
  // the lengths come from the local tables.
  EXPECT_EQ(rewards->IsReceiveGuildReward, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(rewards->IsReceivePersonReward, (std::vector<bool>{true, false, false}));
  EXPECT_TRUE(rewards->getChestState(0));  // the chest state now holds the personal state
  EXPECT_EQ(totalHp, peer::SampleGuild::kDungeonTotalHp);
}

// The sample server keeps the player's guild: one at a time, joined or created, left or
// dissolved, and the guild's information lists the player only while the player is in it.
TEST_F(GuildClientTest, SamplePeerKeepsThePlayerInOneGuildAtATime) {
  // The steps share one session, so each starts in the state that the one before it left behind.
  StartGuildPeer();
  // All result-bearing events write to this one list. A step sends one request, so the last entry
  // is its result, whichever event brought it.
  std::vector<SysError> results;
  int joins = 0;
  int exits = 0;
  size_t members = 0;
  auto onJoin = GuildClientEvents::PJoinGuild::Lambda(
      [&](SysError r, const std::string&, int32_t, int32_t) { results.push_back(r); });
  auto onCreate = GuildClientEvents::PCreateGuild::Lambda(
      [&](SysError r, const std::string&, const std::string&, int32_t) { results.push_back(r); });
  auto onExit = GuildClientEvents::PGuildMemberExit::Lambda([&](SysError r) { results.push_back(r); });
  auto onDissolve = GuildClientEvents::PDissolveGuild::Lambda([&](SysError r) { results.push_back(r); });
  auto onInfo = GuildClientEvents::PGetMyGuildInfo::Lambda([&](SysError r, std::shared_ptr<Guild::GetMyGuildInfo> info) {
    results.push_back(r);
    // A reply without a record counts as no members, so a leftover value from an earlier step
    // cannot pass for a new one.
    members = info ? info->Members.size() : 0;
  });
  // Joining and creating both raise this notice, just as leaving and dissolving both raise the
  // other one. That is why the created guild moves the join count to 2.
  auto onJoined = engine::Delegate<std::string, std::string>::Lambda([&](std::string, std::string) { ++joins; });
  auto onLeft = engine::Delegate<>::Lambda([&] { ++exits; });
  GE().OnJoinGuild.Add(onJoin);
  GE().OnCreateGuild.Add(onCreate);
  GE().OnGuildMemberExit.Add(onExit);
  GE().OnDissolveGuild.Add(onDissolve);
  GE().OnGetMyGuildInfo.Add(onInfo);
  C()->OnNotifyJoinGuild.Add(onJoined);
  C()->OnNotifyExitGuild.Add(onLeft);
  struct Step {
    const char* name;
    std::function<bool(Client&)> send;
    SysError result;
    // Running totals, not changes per step. A refused request repeats the numbers of the row
    // before it, which shows that no notice was sent.
    int joins;  // join notices so far
    int exits;  // exit notices so far
    // Changes only when a step asks for guild information. The row for the join therefore still
    // expects 2, and the next row, which asks again, expects 3.
    size_t members;  // of the last guild information
  };
  // The refusals depend on the state: E_NoGuild for leaving or dissolving outside a guild,
  // E_HasGuild for joining or creating inside one. An unknown guild is answered with
  // E_NoEnoughGold. After leaving, a creation works again, so the membership was really given up.
  const std::vector<Step> steps = {
      {"outside a guild, the guild lists two members", [](Client& c) { return c.getGuildInfo("guild-1"); },
       SysError::E_Ok, 0, 0, 2},
      {"leaving without a guild", [](Client& c) { return c.exitGuild(); }, SysError::E_NoGuild, 0, 0, 2},
      {"dissolving without a guild", [](Client& c) { return c.dissolveGuild(); }, SysError::E_NoGuild, 0, 0, 2},
      {"an unknown guild", [](Client& c) { return c.joinGuild("guild-9", 0); }, SysError::E_NoEnoughGold, 0, 0, 2},
      {"the join", [](Client& c) { return c.joinGuild("guild-1", 0); }, SysError::E_Ok, 1, 0, 2},
      {"the player is listed", [](Client& c) { return c.getGuildInfo("guild-1"); }, SysError::E_Ok, 1, 0, 3},
      {"not in the other guild", [](Client& c) { return c.getGuildInfo("guild-2"); }, SysError::E_Ok, 1, 0, 2},
      {"a second join", [](Client& c) { return c.joinGuild("guild-2", 0); }, SysError::E_HasGuild, 1, 0, 2},
      {"a creation while in a guild", [](Client& c) { return c.createGuild(1, "Forge"); }, SysError::E_HasGuild, 1, 0, 2},
      {"leaving", [](Client& c) { return c.exitGuild(); }, SysError::E_Ok, 1, 1, 2},
      {"no longer listed", [](Client& c) { return c.getGuildInfo("guild-1"); }, SysError::E_Ok, 1, 1, 2},
      {"a creation outside a guild", [](Client& c) { return c.createGuild(1, "Forge"); }, SysError::E_Ok, 2, 1, 2},
      {"dissolving the created guild", [](Client& c) { return c.dissolveGuild(); }, SysError::E_Ok, 2, 2, 2},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    const size_t before = results.size();
    ASSERT_TRUE(s.send(*C()));
    // Waits for a new entry because neighbouring steps often expect the same result, and an old
    // one would otherwise be accepted.
    ASSERT_TRUE(PumpUntil([&] { return results.size() > before; }));
    Settle();  // a notice comes right after its reply
    EXPECT_EQ(results.back(), s.result);
    EXPECT_EQ(joins, s.joins);
    EXPECT_EQ(exits, s.exits);
    EXPECT_EQ(members, s.members);
  }
  // The handlers refer to locals of this test, while the client lives on in the fixture until its
  // teardown.
  GE().OnJoinGuild.Remove(onJoin);
  GE().OnCreateGuild.Remove(onCreate);
  GE().OnGuildMemberExit.Remove(onExit);
  GE().OnDissolveGuild.Remove(onDissolve);
  GE().OnGetMyGuildInfo.Remove(onInfo);
  C()->OnNotifyJoinGuild.Remove(onJoined);
  C()->OnNotifyExitGuild.Remove(onLeft);
}

// --- the records ---

pb::GSS2CGetGuildInfo GuildWithMembers(std::vector<uint32_t> offtimes) {
  pb::GSS2CGetGuildInfo reply;
  // One member is added for each time in the list, in that order; an empty list gives a reply
  // without members.
  for (uint32_t t : offtimes) reply.add_members()->set_offtime(t);
  return reply;
}

// A member counts as online when the offtime is 0. Of {0, 1500, 0} two are online, and the member
// in the middle stays in the list with its time.
TEST(GuildRecords, OnlineCountIsMembersWithoutOfftime) {
  const Guild::GetMyGuildInfo none(GuildWithMembers({}));
  EXPECT_TRUE(none.Members.empty());
  EXPECT_EQ(none.OnlineMem, 0);
  // Without members there is no entry for the player either, so MyInfo is null and has to be
  // tested before use.
  EXPECT_FALSE(none.MyInfo);
  const Guild::GetMyGuildInfo three(GuildWithMembers({0, 1500, 0}));
  EXPECT_EQ(three.OnlineMem, 2);
  ASSERT_EQ(three.Members.size(), 3u);
  EXPECT_EQ(three.Members[1]->offtime(), 1500u);
  // Taken as a signed 32-bit number this value is -1, so a test such as "not above zero" on a
  // signed copy would wrongly count the member as online.
  const Guild::GetMyGuildInfo late(GuildWithMembers({0xffffffffu}));  // an unsigned time far out is offline
  EXPECT_EQ(late.OnlineMem, 0);
}

// The state holds one bit per chest, starting from the lowest, and IsReceive lists the first
// three. getChestState can ask for any index.
TEST(GuildRecords, ChestFlagsReadBitsModulo32) {
  struct Case {
    uint32_t state;
    std::vector<bool> flags;
  };
  // 5 is binary 101, so the first and third chests are set. 8 is binary 1000, whose only bit
  // belongs to a fourth chest and leaves the three flags false.
  for (const Case& c : {Case{5, {true, false, true}}, Case{8, {false, false, false}}, Case{0xffffffffu, {true, true, true}}}) {
    SCOPED_TRACE(c.state);
    const Guild::GuildDonationRewardInfo chests(12, 1, c.state);
    EXPECT_EQ(chests.IsReceive, c.flags);
    EXPECT_EQ(chests.TodayDonation, 12);
    EXPECT_EQ(chests.DonationType, 1);
    // Index 32 wraps round to 0. In plain C++ a 32-bit shift by 32 is undefined, so the index has
    // to be reduced before the shift.
    EXPECT_EQ(chests.getChestState(32), chests.getChestState(0));
  }
  // Only the top bit is set. Index -1 reduces to 31 and finds it, while the three listed flags
  // stay false.
  const Guild::GuildDonationRewardInfo high(0, 0, 0x80000000u);
  EXPECT_TRUE(high.getChestState(31));
  EXPECT_TRUE(high.getChestState(-1));  // the shift count is taken modulo 32, as for any index
  EXPECT_EQ(high.IsReceive, (std::vector<bool>{false, false, false}));
}

TEST(GuildRecords, ListWithoutEntriesIsEmptyNotMissing) {
  // The braces matter: with round brackets this line would declare a function named `page` instead
  // of building a record.
  const Guild::GetGuildList page{pb::GSS2CGetGuildLists()};
  EXPECT_TRUE(page.ListInfo.empty());
  EXPECT_EQ(page.Page, 0);
  EXPECT_EQ(page.MaxPage, 0);
  EXPECT_TRUE(Guild::FindGuildList(pb::GSS2CFindGuildLists()).ListInfo.empty());
}

TEST(GuildRecords, WarPlayerPowerIsA32BitSum) {
  pb::GSS2CGetGuildWarPlayerInfo reply;
  // The power is the sum of the battle points, 1200 + 800 + 0 = 2000.
  for (int32_t p : {1200, 800, 0}) reply.add_card_infos()->set_battle_point(p);
  // CanAttackNum follows the number of battle entries, not their contents, so two blank ones give
  // 2.
  reply.add_battle_datas();
  reply.add_battle_datas();
  const Guild::GetGuildWarPlayerInfo player(reply);
  EXPECT_EQ(player.PlayerPower, 2000);
  EXPECT_EQ(player.CanAttackNum, 2);
  EXPECT_EQ(Guild::GetGuildWarPlayerInfo(pb::GSS2CGetGuildWarPlayerInfo()).PlayerPower, 0);
  pb::GSS2CGetGuildWarPlayerInfo big;
  // The largest int32_t plus 1 is expected to come out as the smallest. A 64-bit sum or one that
  // stops at the maximum would fail here, and so the total can be negative for extreme points.
  big.add_card_infos()->set_battle_point(std::numeric_limits<int32_t>::max());
  big.add_card_infos()->set_battle_point(1);
  EXPECT_EQ(Guild::GetGuildWarPlayerInfo(big).PlayerPower, std::numeric_limits<int32_t>::min());  // wraps
}

TEST_F(GuildClientTest, WarRewardFlagsFollowTableRowCounts) {
  RewardRows(4, 3);
  // Guild state 10 is binary 1010, which over four rows reads false, true, false, true. Personal
  // state 1 over three rows reads true, false, false.
  const Guild::GetGuildWarRewardInfo rewards(7, 10, 2, 1);
  EXPECT_EQ(rewards.GuildStar, 7);
  EXPECT_EQ(rewards.PersonStar, 2);
  EXPECT_EQ(rewards.IsReceiveGuildReward, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(rewards.IsReceivePersonReward, (std::vector<bool>{true, false, false}));
  // Bit 0 is clear in the guild state 10 and set in the personal state 1, so a true answer shows
  // that getChestState uses the personal state once the record is built.
  EXPECT_TRUE(rewards.getChestState(0));
  RewardRows(0, 0);
  // All bits are set in both states, yet there are no rows, so both lists stay empty. The row
  // count alone sets the length.
  const Guild::GetGuildWarRewardInfo none(7, 0xffffffffu, 2, 0xffffffffu);
  EXPECT_TRUE(none.IsReceiveGuildReward.empty());
  EXPECT_TRUE(none.IsReceivePersonReward.empty());
  RewardRows(33, 0);  // row 32 repeats row 0
  // State 1 sets bit 0 only. The flag at index 32 shifts by 32, which wraps to 0, so it repeats
  // the first flag.
  const Guild::GetGuildWarRewardInfo many(0, 1, 0, 0);
  ASSERT_EQ(many.IsReceiveGuildReward.size(), 33u);
  EXPECT_TRUE(many.IsReceiveGuildReward[32]);
}

TEST(GuildRecords, FreshWarOverviewHasNoStarSummaries) {
  const Guild::GetGuildWarInfo war{pb::GSS2CGetGuildWarInfo()};
  // The star summaries are not created with the record, so both pointers are null until someone
  // assigns them, as the script test at the end does for the player's own side.
  EXPECT_FALSE(war.MyGuildStarInfo);
  EXPECT_FALSE(war.EnemyGuildStarInfo);
  EXPECT_FALSE(war.IsHaveMy);
  EXPECT_FALSE(war.MyWarInfo);
  EXPECT_FALSE(war.HostilityWarInfo);
  // A summary made on its own starts with its four numbers at zero; they are checked together by
  // their sum.
  const Guild::GetGuildWarInfo::GuildStar star;
  EXPECT_EQ(star.CurStar + star.MaxStar + star.CurPeopleNum + star.MaxPeopleNum, 0);
}

// Each number breaks in its own way if cut to 32 bits: 2147483648 turns negative as a signed
// value, 4294967297 becomes 1, and 5000000000 becomes 705032704.
TEST(GuildRecords, DungeonValuesAbove32BitsStayExact) {
  pb::GSS2CGetGuildDungeonInfo reply;
  reply.set_total_hp(5000000000);
  reply.set_current_hp(2147483648);
  reply.set_self_total_damage(4294967297);
  pb::GSS2CGetGuildDungeonInfo parsed;  // over the wire and back
  // Writing and parsing the message covers the field types on the wire as well, not just the copy
  // into the record.
  ASSERT_TRUE(parsed.ParseFromString(reply.SerializeAsString()));
  const Guild::GetGuildDungeonInfo info(parsed);
  EXPECT_EQ(info.TotalHP, 5000000000);
  EXPECT_EQ(info.CurrentHP, 2147483648);
  EXPECT_EQ(info.SelfTotalDamage, 4294967297);
}

// Uses a Lua state of its own with the game's types exposed, so no globals are left behind for
// other tests.
TEST_F(GuildClientTest, ScriptsReadAndSetTheRecordsByTheirNames) {
  engine::lua::Env env;
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("chests"), std::make_shared<Guild::GuildDonationRewardInfo>(12, 1, 5));
  auto war = std::make_shared<Guild::GetGuildWarInfo>(pb::GSS2CGetGuildWarInfo());
  // Assigned before the script runs, because the pointer starts as null and the script sets a
  // field through it. The enemy's summary is left null to show that a script sees it as nil.
  war->MyGuildStarInfo = std::make_shared<Guild::GetGuildWarInfo::GuildStar>();
  env.Global().Set(std::string("war"), war);
  // Chest state 5 gives the flags true, false, true. The script reads true at [1] and false at
  // [2], so the list counts from 1 in Lua, while getChestState keeps its zero-based index and
  // turns 32 into 0.
  const auto got = env.DoString<Value>(R"(
      war.IsHaveMy = true
      war.MyGuildStarInfo.MaxStar = 18
      return chests.IsReceive[1], chests.IsReceive[2], chests:getChestState(32), chests.TodayDonation,
             war.EnemyGuildStarInfo == nil
  )", "guild");
  // Stops the test when the script returned fewer values, since the lines below index the list
  // directly.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0].Get<bool>(), true);
  EXPECT_EQ(got[1].Get<bool>(), false);
  EXPECT_EQ(got[2].Get<bool>(), true);
  EXPECT_EQ(got[3].AsNumber().value_or(-1), 12);
  EXPECT_EQ(got[4].Get<bool>(), true);
  // Lua works on the shared object and not on a copy, so both assignments made in the script are
  // visible through the C++ pointer.
  EXPECT_TRUE(war->IsHaveMy);
  EXPECT_EQ(war->MyGuildStarInfo->MaxStar, 18);
}

}  // namespace
}  // namespace yarv
