// The guild cache and the guild service on the logged-in client against the connector peer: the
// bus keys the panels raise, the requests that reach the peer, the replies pushed back through the
// real reply rows, what the cache then holds and which result keys and notices follow.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "fightview/FightPerformance.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "heroes/ClientRedDotData.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "session/ClientPlayerData.h"
#include "session/SystemConfig.h"
#include "social/guild/ClientGuildData.h"
#include "social/guild/GuildClient.h"
#include "social/guild/GuildService.h"
#include "tables/DungeonTables.h"
#include "tables/StoryTables.h"
#include "tests/session/DungeonFixture.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using S = S2CProtocol;
using C = C2SProtocol;

// The join flag is left unset, so join() reads false until a test sets it through the cache. Level
// and member count default to 1; the search test passes its own because its order depends on them.
pb::GuildListInfo GuildRow(const std::string& uuid, int32_t level = 1, int32_t curmem = 1) {
  pb::GuildListInfo g;
  g.set_uuid(uuid);
  g.set_level(level);
  g.set_curmem(curmem);
  return g;
}

// Every row gets the same level and member count, so rows on a page differ in their uuid alone and
// a test can tell them apart by it.
pb::GSS2CGetGuildLists Page(int32_t page, int32_t maxPage, const std::vector<std::string>& uuids) {
  pb::GSS2CGetGuildLists m;
  m.set_page(page);
  m.set_maxpage(maxPage);
  for (const auto& u : uuids) *m.add_guildlists() = GuildRow(u);
  return m;
}

// Works for any reply message with an integer result field. All other fields keep their protobuf
// defaults, so a test that needs a name, uuid or skill id sets it afterwards.
template <class M>
M WithResult(SysError result) {
  M m;
  m.set_result(static_cast<int32_t>(result));
  return m;
}

// Adds three things to the dungeon fixture: handlers that record the guild result keys, two hotfix
// bindings that count calls, and helpers that write table rows straight into the singletons. Tests
// that talk to the peer call StartGuild first; the one that edits the cache alone does not.
class GuildServiceTest : public testing::DungeonTest {
 protected:
  // Empty Lua tables for these settings. Tests that need level or description rows put them into
  // the cached tables with LevelRow and DescriptionRow.
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    return {{"luasettings_gwguildreward", "return {}"},
            {"luasettings_gwpersonreward", "return {}"},
            {"luasettings_levelinfo", "return {}"},
            {"luasettings_description", "return {}"},
            {"luasettings_clickSoundConfig", "return {}"}};
  }
  void SetUp() override {
    DungeonTest::SetUp();
    // A result key that is recorded by no handler would read as zero in Heard, so a test for a
    // further key has to add it to this list unless the base fixture records it already.
    for (EEventKey key :
         {EEventKey::OnGetGuildListResult, EEventKey::OnFindGuildListResult, EEventKey::OnCreateGuildResult,
          EEventKey::OnGetMyGuildInfoResult, EEventKey::OnGuildMemberExitResult, EEventKey::OnAgreeJoinGuildResult,
          EEventKey::OnLearnGuildSkillResult, EEventKey::OnDissolveGuildResult, EEventKey::OnKickOutGuildResult,
          EEventKey::OnGetGuildWarInfoResult, EEventKey::OnStartGuildWarResult, EEventKey::OnFinishGuildWarResult,
          EEventKey::OnGetGuildWarFightingLogsResult, EEventKey::OnReceiveGuildWarRewardResult,
          EEventKey::OnReceiveGuildDonationChestResult, EEventKey::OnSetupGuildDungeonType,
          EEventKey::OnClaimGuildDungeonProgressReward}) {
      // The arguments are copied into a vector of their own, so a test can still look at them
      // after the raise has returned.
      auto h = EventCenter::EventHandler::Lambda(
          [this, key](Values v) { heard.emplace_back(key, std::vector<Value>(v.begin(), v.end())); });
      EventCenter::Instance()->Register(key, h);
      // The handler is kept together with its key because UnRegister needs both.
      m_guildHeard.emplace_back(key, h);
    }
  }
  // The lambdas capture this, so they are taken off the bus while the fixture still exists and
  // before the base class tears its part down.
  void TearDown() override {
    if (EventCenter::Inited())
      for (auto& [key, h] : m_guildHeard) EventCenter::Instance()->UnRegister(key, h);
    DungeonTest::TearDown();
  }
  // Logged in with the player's record; the player's calls to the chat channel and the hero list
  // are counted instead of made.
  void StartGuild() {
    StartAndLoginWithPlayer(30);
    (void)Box();  // the notices are recorded from here on
    // Arguments 1 and 2 are joined as "name/uuid"; argument 0 is skipped. A created guild Forge
    // with uuid g-9 is recorded as "Forge/g-9".
    hotfix::Bind("ChatManager.chatJoinGuild", [this](Values args) {
      chatJoins.push_back(ToText(args[1]) + "/" + ToText(args[2]));
      return Value(true);
    });
    // A counter is enough here: the tests check whether a reply asks for the hero list, not what
    // the list holds.
    hotfix::Bind("ClientCardsData.getCards", [this](Values) {
      ++heroFetches;
      return Value(true);
    });
  }
  ClientGuildData& Cache() { return *ClientGuildData::Instance(); }
  Player& Me() { return *ClientPlayerData::Instance()->PlayerData(); }
  size_t Notices() { return Box()->Notices().size(); }
  // Adds the row for one level or replaces it. MaxNumbers is the member limit that the war
  // overview reads for a guild of that level.
  static void LevelRow(int32_t level, int32_t maxNumbers) {
    auto& rows = DataBase::levelinfo::Instance()->m_cachedDataTable;
    // The table pointer may still be null, so the first row creates the table. Dereferencing
    // yields a reference type, and decay_t strips that to get the plain table type for
    // make_shared.
    if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
    auto row = std::make_shared<DataBase::levelinfo_LocalDataTable>();
    row->Level = level;
    row->MaxNumbers = maxNumbers;
    (*rows)[level] = row;
  }
  static void DescriptionRow(int32_t id, const std::string& text) {
    auto& rows = DataBase::Description::Instance()->m_cachedDataTable;
    if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
    auto row = std::make_shared<DataBase::Description_LocalDataTable>();
    row->Desc = text;
    (*rows)[id] = row;
  }
  // Writes the parameter directly into its slot in the system parameters. The maximum star count
  // of the war overview scales with it.
  static void AttacksPerMember(int32_t n) {
    YarvGame::SystemConfig::Instance()->mSystemParas[static_cast<size_t>(YarvGame::SystemConfig::ESystemParsType::SPT_GuildWarAttackedNum)] = n;
  }

  std::vector<std::string> chatJoins;
  int heroFetches = 0;

 private:
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_guildHeard;
};

// ---- The cache --------------------------------------------------------------------------------

TEST_F(GuildServiceTest, PagesAreStoredOnceInArrivalOrderAndAnsweredFromTheCache) {
  // Page 2 repeats "b" from page 1, and its maximum of 7 differs from the 5 of page 1. The first
  // tests the lookup by uuid, the second shows which maximum is kept.
  StartGuild();
  Bus(EEventKey::GetGuildListInfo, {Value(1)});
  Push(S::S2C_GetGuildLists, Page(1, 5, {"a", "b"}));
  Bus(EEventKey::GetGuildListInfo, {Value("2")});  // a number as text reads the same
  Push(S::S2C_GetGuildLists, Page(2, 7, {"b", "c"}));
  Settle();
  EXPECT_EQ(CountOf(C::C2S_GetGuildLists), 2u);
  EXPECT_TRUE(Cache().HavePageGuildListData(2));
  EXPECT_FALSE(Cache().HavePageGuildListData(3));
  EXPECT_EQ(Cache().GetCurGuildListPageNum(), 2);
  EXPECT_EQ(Cache().GetGuildListMaxPageNum(), 5) << "the first page's maximum";

  // Page 1 again: answered at once, nothing sent.
  const int before = Heard(EEventKey::OnGetGuildListResult);
  // The count is compared before Settle runs, which shows that the key is raised during the bus
  // call itself. The request count is checked again after Settle, so a request sent late would
  // show too.
  Bus(EEventKey::GetGuildListInfo, {Value(1)});
  EXPECT_EQ(Heard(EEventKey::OnGetGuildListResult), before + 1);
  EXPECT_EQ(HeardArgs(EEventKey::OnGetGuildListResult)[0].Get<int32_t>(), 1);
  Settle();
  EXPECT_EQ(CountOf(C::C2S_GetGuildLists), 2u);

  // A reply for a page already stored keeps the first record and still raises its key.
  const auto first = Cache().GetGuildListPageList(1);
  // Page 3 is requested so that a handling is waiting, but the reply names page 1. Without a
  // request the reply would reach nothing and the check would prove nothing.
  Bus(EEventKey::GetGuildListInfo, {Value(3)});
  Push(S::S2C_GetGuildLists, Page(1, 9, {"z"}));
  // Compares the stored record itself, not its content: the object from the first reply is still
  // in place and "z" was dropped.
  EXPECT_EQ(Cache().GetGuildListPageList(1), first);
  EXPECT_EQ(HeardArgs(EEventKey::OnGetGuildListResult)[0].Get<int32_t>(), 1);
  EXPECT_EQ(Cache().GetGuildListMaxPageNum(), 5);

  // A uuid on pages 1 and 2: the first one only.
  EXPECT_TRUE(Cache().SetJoinGuildState("b", true));
  // "b" sits at index 1 on page 1 and at index 0 on page 2. The flag changes on the earlier page
  // and the later copy stays as it was.
  EXPECT_TRUE(Cache().GetGuildListPageList(1)->ListInfo[1].join());
  EXPECT_FALSE(Cache().GetGuildListPageList(2)->ListInfo[0].join());
  EXPECT_FALSE(Cache().SetJoinGuildState("nobody", true));
  ASSERT_NE(Cache().GetGuildListPageData("c"), nullptr);
  EXPECT_EQ(Cache().GetGuildListPageData("c")->uuid(), "c");

  // Clearing takes the page numbers back to 0 as well as the rows, so lookups by page and by uuid
  // both give null afterwards.
  Cache().ClearGuildListData();
  EXPECT_EQ(Cache().GetCurGuildListPageNum(), 0);
  EXPECT_EQ(Cache().GetGuildListMaxPageNum(), 0);
  EXPECT_EQ(Cache().GetGuildListPageList(1), nullptr);
  EXPECT_EQ(Cache().GetGuildListPageData("a"), nullptr);
}

// Runs without a login, on the cache alone. Indices come from outside the cache, so each setter
// has to cope with a missing list, a negative index and an index equal to the size.
TEST_F(GuildServiceTest, EditsOutsideTheListsChangeNothing) {
  auto& cache = Cache();
  // Nothing stored yet: every query answers empty and every edit is harmless.
  EXPECT_FALSE(cache.HavePageGuildListData(1));
  EXPECT_EQ(cache.GetCurGuildListPageNum(), 0);
  cache.SetGetGuildListInfo(0, true);
  cache.RemoveAtMyGuildInfoMember("x");
  cache.RemoveAtGuildApplyForJoinMembers(0);
  cache.SetGuildWarRewardInfo(0, 1, true);

  cache.GuildWarRewardInfo = std::make_shared<Guild::GetGuildWarRewardInfo>();
  // The two lists have different lengths, two and three, so a write to the wrong list or position
  // shows up in the comparisons below.
  cache.GuildWarRewardInfo->IsReceiveGuildReward = {false, false};
  cache.GuildWarRewardInfo->IsReceivePersonReward = {false, false, false};
  // The first argument is the index and the second picks the list: 1 sets entry 0 of the guild
  // rewards, while 2 changes neither list. Indices 5 and -1 lie outside both lists and are
  // ignored.
  cache.SetGuildWarRewardInfo(0, 1, true);
  cache.SetGuildWarRewardInfo(0, 2, true);
  cache.SetGuildWarRewardInfo(5, 0, true);
  cache.SetGuildWarRewardInfo(-1, 0, true);
  EXPECT_EQ(cache.GuildWarRewardInfo->IsReceiveGuildReward, (std::vector<bool>{true, false}));
  EXPECT_EQ(cache.GuildWarRewardInfo->IsReceivePersonReward, (std::vector<bool>{false, false, false}));

  cache.GuildApplyForJoinMembers = std::make_shared<ClientGuildData::JoinMembers>(2);
  cache.RemoveAtGuildApplyForJoinMembers(-1);
  // Index 2 equals the size, one past the last entry, and removes nothing. Index 1 is the last
  // valid one and leaves one applicant.
  cache.RemoveAtGuildApplyForJoinMembers(2);
  EXPECT_EQ(cache.GuildApplyForJoinMembers->size(), 2u);
  cache.RemoveAtGuildApplyForJoinMembers(1);
  EXPECT_EQ(cache.GuildApplyForJoinMembers->size(), 1u);

  cache.FindGuildListInfo = std::make_shared<Guild::FindGuildList>();
  cache.FindGuildListInfo->ListInfo = {GuildRow("a")};
  cache.SetFindGuildListInfo(1, true);
  cache.SetFindGuildListInfo(-1, true);
  EXPECT_FALSE(cache.FindGuildListInfo->ListInfo[0].join());
  cache.SetFindGuildListInfo(0, true);
  EXPECT_TRUE(cache.FindGuildListInfo->ListInfo[0].join());
}

// The applicant goes from the list for a failed reply as well as for a good one; the result
// decides just whether an error notice appears. The red dot follows the list: it stays on with one
// applicant left and goes off with none.
TEST_F(GuildServiceTest, AgreeJoinReplyRemovesTheApplicantAndClearsTheDotWhenNoneIsLeft) {
  StartGuild();
  auto& cache = Cache();
  pb::GuildJoinMemberInfo a, b;
  a.set_uuid("a");
  b.set_uuid("b");
  cache.GuildApplyForJoinMembers = std::make_shared<ClientGuildData::JoinMembers>(ClientGuildData::JoinMembers{a, b});
  auto* dots = ClientRedDotData::Instance();
  // The dot is switched on by hand, since the applicants were written straight into the cache.
  // Otherwise its going off could not be seen.
  dots->onNewNotifyRedDot(RedDotType::WCDT_Guild, true);
  const size_t notices = Notices();

  Bus(EEventKey::AgreeJoinGuild, {Value("a"), Value(1)});
  Settle();
  EXPECT_EQ(CountOf(C::C2S_AgreeJoinGuild), 1u);
  pb::GSS2CAgreeJoinGuild reply;
  reply.set_uuid("a");
  Push(S::S2C_AgreeJoinGuild, reply);
  EXPECT_EQ(Heard(EEventKey::OnAgreeJoinGuildResult), 1);
  ASSERT_EQ(cache.GuildApplyForJoinMembers->size(), 1u);
  EXPECT_TRUE(dots->GetRedDotState(RedDotType::WCDT_Guild)) << "an applicant is left";

  // No second request is raised before this reply, and it is handled all the same. The cache
  // listens for this row from StartNetWork until StopNetwork, unlike the service requests, which
  // get one handling each.
  reply.set_uuid("b");
  reply.set_result(static_cast<int32_t>(SysError::E_GuildSkillMax));
  Push(S::S2C_AgreeJoinGuild, reply);
  EXPECT_EQ(Heard(EEventKey::OnAgreeJoinGuildResult), 2);
  EXPECT_TRUE(cache.GuildApplyForJoinMembers->empty());
  EXPECT_FALSE(dots->GetRedDotState(RedDotType::WCDT_Guild));
  EXPECT_EQ(Notices(), notices + 1) << "only the failed reply shows its error";

  // Start, stop, start: one subscription; stop: none.
  cache.StopNetwork();
  // Stopping twice in a row must do no harm, and starting again must not pile up subscriptions.
  // With two of them the count below would go from 2 to 4 instead of 3.
  cache.StartNetWork();
  cache.StopNetwork();
  cache.StopNetwork();
  cache.StartNetWork();
  Push(S::S2C_AgreeJoinGuild, reply);
  EXPECT_EQ(Heard(EEventKey::OnAgreeJoinGuildResult), 3);
  cache.StopNetwork();
  Push(S::S2C_AgreeJoinGuild, reply);
  EXPECT_EQ(Heard(EEventKey::OnAgreeJoinGuildResult), 3);
}

// ---- The guild --------------------------------------------------------------------------------

TEST_F(GuildServiceTest, SearchHitsAreSortedAndAnEmptySearchKeepsThem) {
  StartGuild();
  pb::GSS2CFindGuildLists hits;
  *hits.add_guildlists() = GuildRow("g1", 3, 10);
  *hits.add_guildlists() = GuildRow("g2", 5, 2);
  *hits.add_guildlists() = GuildRow("g3", 5, 9);
  Bus(EEventKey::FindGuildListInfo, {Value("Forge")});
  Push(S::S2C_FindGuildLists, hits);
  Settle();
  EXPECT_EQ(LastRequest<pb::GSC2SFindGuildLists>(C::C2S_FindGuildLists).keyname(), "Forge");
  EXPECT_EQ(HeardArgs(EEventKey::OnFindGuildListResult)[0].Get<bool>(), true);
  const auto stored = Cache().FindGuildListInfo;
  ASSERT_NE(stored, nullptr);
  std::vector<std::string> order;
  for (const auto& g : stored->ListInfo) order.push_back(g.uuid());
  // Higher level first, then more members. g3 and g2 share level 5 and are split by 9 against 2
  // members; g1 has the most members, 10, but its level 3 puts it last.
  EXPECT_EQ(order, (std::vector<std::string>{"g3", "g2", "g1"}));

  // A reply without hits raises the key with false and leaves the earlier result in the cache, so
  // a listener has to look at the flag and not at the stored list.
  Bus(EEventKey::FindGuildListInfo, {Value("none")});
  Push(S::S2C_FindGuildLists, pb::GSS2CFindGuildLists());
  EXPECT_EQ(HeardArgs(EEventKey::OnFindGuildListResult)[0].Get<bool>(), false);
  EXPECT_EQ(Cache().FindGuildListInfo, stored);
}

// Members are ordered by position, lowest first, and then by offtime, lowest first. The player has
// position 1 and comes first despite the offtime of 100; the other three share position 4 and
// follow as 0, 50 and 0x90000000.
TEST_F(GuildServiceTest, MyGuildMembersAreSortedAndMyInfoIsTheSameEntry) {
  StartGuild();
  pb::GSS2CGetGuildInfo info;
  info.set_result(static_cast<int32_t>(SysError::E_GuildSkillMax));  // stored all the same
  auto add = [&](const std::string& uuid, int32_t position, uint32_t offtime) {
    auto* m = info.add_members();
    m->set_uuid(uuid);
    m->set_position(position);
    m->set_offtime(offtime);
  };
  add("m1", 4, 0);
  add(Me().UUID, 1, 100);
  add("m3", 4, 50);
  // Read as a signed 32-bit number this would be -1879048192 and would sort ahead of m1, so the
  // comparison has to stay unsigned.
  add("m4", 4, 0x90000000u);  // far in the unsigned range: after 50, not before 0
  const size_t notices = Notices();
  Bus(EEventKey::GetMyGuildInfo, {Value("guild-1")});
  Push(S::S2C_GetGuildInfo, info);
  const auto mine = Cache().MyGuildInfo;
  ASSERT_NE(mine, nullptr);
  std::vector<std::string> order;
  for (const auto& m : mine->Members) order.push_back(m->uuid());
  EXPECT_EQ(order, (std::vector<std::string>{Me().UUID, "m1", "m3", "m4"}));
  // MyInfo shares the object in the sorted list, so a change made through one is seen through the
  // other.
  EXPECT_EQ(mine->MyInfo, mine->Members[0]) << "the same member object";
  EXPECT_EQ(Heard(EEventKey::OnGetMyGuildInfoResult), 1);
  EXPECT_EQ(Notices(), notices + 1);

  // Without the player among the members MyInfo stays empty.
  pb::GSS2CGetGuildInfo other;
  other.add_members()->set_uuid("stranger");
  Bus(EEventKey::GetMyGuildInfo, {Value("guild-2")});
  Push(S::S2C_GetGuildInfo, other);
  EXPECT_EQ(Cache().MyGuildInfo->MyInfo, nullptr);
}

TEST_F(GuildServiceTest, CreationPacksTheEmblemAndJoinsTheChatOnlyOnSuccess) {
  StartGuild();
  // The emblem parts are accepted as numbers or as numeric text, which is why one of them is
  // passed as "3".
  Bus(EEventKey::CreateGuild, {Value("Forge"), Value(1), Value(2), Value("3"), Value(4)});
  Settle();
  const auto sent = LastRequest<pb::GSC2SCreateGuild>(C::C2S_CreateGuild);
  // Each part takes two decimal digits: 1, 2, 3 and 4 pack to 1 + 200 + 30000 + 4000000 = 4030201.
  // A part of 100 or more would run into the digits of the next one.
  EXPECT_EQ(sent.avatar(), 1 + 100 * 2 + 10000 * 3 + 1000000 * 4);
  EXPECT_EQ(sent.name(), "Forge");

  auto reply = WithResult<pb::GSS2CCreateGuild>(SysError::E_GuildSkillMax);
  reply.set_name("Forge");
  reply.set_uuid("g-9");
  reply.set_cool_down(60);
  Push(S::S2C_CreateGuild, reply);
  // Even a refused creation raises the key with all four values: name, uuid, result and cool-down.
  // Listeners must check the result before they treat the uuid as a guild.
  const auto args = HeardArgs(EEventKey::OnCreateGuildResult);
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(ToText(args[0]), "Forge");
  EXPECT_EQ(ToText(args[1]), "g-9");
  EXPECT_EQ(args[2].Get<SysError>(), SysError::E_GuildSkillMax);
  EXPECT_EQ(args[3].Get<int32_t>(), 60);
  EXPECT_TRUE(chatJoins.empty());

  // The first reply used up the handling of the first request, so the request is raised again
  // before the successful reply.
  Bus(EEventKey::CreateGuild, {Value("Forge"), Value(1), Value(2), Value(3), Value(4)});
  reply.set_result(0);
  Push(S::S2C_CreateGuild, reply);
  EXPECT_EQ(chatJoins, (std::vector<std::string>{"Forge/g-9"}));
}

TEST_F(GuildServiceTest, LearnedSkillReplacesItsGroupOrJoinsTheEnd) {
  StartGuild();
  Me().GuildskillID = {1002, 2001};
  struct Case {
    int32_t skill;
    SysError result;
    std::vector<int32_t> after;
  };
  // The cases build on each other, since the skill list carries over. 2003 takes the place of 2001
  // in the same position, 3001 finds no entry of its group and is appended, and the refused 3009
  // leaves 3001 alone.
  const std::vector<Case> cases = {
      {2003, SysError::E_Ok, {1002, 2003}},
      {3001, SysError::E_Ok, {1002, 2003, 3001}},
      {3009, SysError::E_GuildSkillMax, {1002, 2003, 3001}},
  };
  // Running total of expected hero list fetches: one more for each learned skill, none for the
  // refused one, so it ends at 2.
  int fetches = 0;
  for (const auto& c : cases) {
    Bus(EEventKey::LearnGuildSkill, {Value(c.skill)});
    auto reply = WithResult<pb::GSS2CLearnGuildSkill>(c.result);
    reply.set_skillid(c.skill);
    Push(S::S2C_LearnGuildSkill, reply);
    EXPECT_EQ(Me().GuildskillID, c.after) << c.skill;
    const auto args = HeardArgs(EEventKey::OnLearnGuildSkillResult);
    EXPECT_EQ(ToText(args[0]), c.result == SysError::E_Ok ? "E_Ok" : "E_GuildSkillMax");
    EXPECT_EQ(args[1].Get<int32_t>(), c.skill);
    if (c.result == SysError::E_Ok) ++fetches;
    EXPECT_EQ(heroFetches, fetches);
  }
}

TEST_F(GuildServiceTest, LeavingAndDissolvingClearTheGuildOnlyOnSuccess) {
  StartGuild();
  Me().SetGuildUUID("guild-1");
  Me().SetGuildName("Forge");
  // The player needs at least one guild skill here, because leaving asks for the hero list just
  // when there are skills. The dissolve step further down clears them to show the other branch.
  Me().GuildskillID = {1002};
  const size_t notices = Notices();
  Bus(EEventKey::GuildMemberExit);
  // A refused exit still raises its result key and shows one notice, but uuid, name and hero list
  // stay untouched.
  Push(S::S2C_ExitGuild, WithResult<pb::GSS2CExitGuild>(SysError::E_GuildSkillMax));
  EXPECT_EQ(Me().GuildUUID, "guild-1");
  EXPECT_EQ(Me().GuildName, "Forge");
  EXPECT_EQ(Heard(EEventKey::OnGuildMemberExitResult), 1);
  EXPECT_EQ(Notices(), notices + 1);
  EXPECT_EQ(heroFetches, 0);

  Bus(EEventKey::GuildMemberExit);
  Push(S::S2C_ExitGuild, WithResult<pb::GSS2CExitGuild>(SysError::E_Ok));
  EXPECT_EQ(Me().GuildUUID, "");
  EXPECT_EQ(Me().GuildName, "");
  EXPECT_EQ(Me().GuildskillID, (std::vector<int32_t>{1002})) << "the skills stay";
  EXPECT_EQ(heroFetches, 1);

  // Dissolving without guild skills asks for no hero list.
  Me().SetGuildUUID("guild-2");
  Me().GuildskillID.clear();
  Bus(EEventKey::DissolveGuild);
  Push(S::S2C_DissolveGuild, WithResult<pb::GSS2CDissolveGuild>(SysError::E_Ok));
  EXPECT_EQ(Me().GuildUUID, "");
  EXPECT_EQ(HeardArgs(EEventKey::OnDissolveGuildResult)[0].Get<SysError>(), SysError::E_Ok);
  EXPECT_EQ(heroFetches, 1);
}

// Each request adds one handling and each reply uses up one, even when the requests are identical.
// Two kicks of m1 therefore need two replies, and a third reply finds no handling left.
TEST_F(GuildServiceTest, EachRequestGetsOneHandlingPerReply) {
  StartGuild();
  Bus(EEventKey::KickOutGuild, {Value("m1")});
  Bus(EEventKey::KickOutGuild, {Value("m1")});
  Settle();
  EXPECT_EQ(CountOf(C::C2S_KickOutGuild), 2u);
  Push(S::S2C_KickOutGuild, pb::GSS2CKickOutGuild());
  // One and not two: the first reply must not run both waiting handlings.
  EXPECT_EQ(Heard(EEventKey::OnKickOutGuildResult), 1);
  Push(S::S2C_KickOutGuild, pb::GSS2CKickOutGuild());
  EXPECT_EQ(Heard(EEventKey::OnKickOutGuildResult), 2);
  Push(S::S2C_KickOutGuild, pb::GSS2CKickOutGuild());
  EXPECT_EQ(Heard(EEventKey::OnKickOutGuildResult), 2) << "an unasked reply reaches nothing";
}

TEST_F(GuildServiceTest, ShortOrNonNumericArgumentsSendNothing) {
  StartGuild();
  // Each call breaks the argument rule in its own way: creation lacks the fourth emblem part, the
  // position is a word and not a number, and the finish report has two of its five arguments.
  Bus(EEventKey::CreateGuild, {Value("Forge"), Value(1), Value(2), Value(3)});
  Bus(EEventKey::GuildSetPosition, {Value("m1"), Value("two")});
  Bus(EEventKey::FinishGuildWar, {Value("rival"), Value(7001)});
  Settle();
  EXPECT_EQ(CountOf(C::C2S_CreateGuild), 0u);
  EXPECT_EQ(CountOf(C::C2S_GuildSetPosition), 0u);
  EXPECT_EQ(CountOf(C::C2S_FinishGuildWar), 0u);
  int logged = 0;
  // The comparison adds 0 or 1 per message, so this counts log messages and expects one for each
  // refused call.
  for (const auto& e : Errors()) logged += e.find("is missing or not an integer") != std::string::npos;
  EXPECT_EQ(logged, 3);
}

// ---- The guild war ----------------------------------------------------------------------------

TEST_F(GuildServiceTest, WarOverviewGetsStarSummariesOnlyWhenSignedUp) {
  StartGuild();
  // Each maximum below is 18 times the attacks per member times the member limit of the other
  // guild. For the player's guild that is 18 * 3 * 25 = 1350, for the opposing guild 18 * 3 * 30 =
  // 1620.
  AttacksPerMember(3);
  LevelRow(4, 30);  // the player's guild
  LevelRow(2, 25);  // the opposing guild
  pb::GSS2CGetGuildWarInfo war;
  auto* mine = war.mutable_my_guild();
  mine->set_level(4);
  mine->set_star(11);
  mine->add_meminfos()->set_playeruuid("x");
  // The player is in the list from the start, yet IsHaveMy stays false in the first reply:
  // membership is looked at just when sign_up is set.
  mine->add_meminfos()->set_playeruuid(Me().UUID);
  auto* enemy = war.mutable_hostility_guild();
  enemy->set_level(2);
  enemy->set_star(7);
  enemy->add_meminfos();

  Bus(EEventKey::GetGuildWarInfo);
  Push(S::S2C_GetGuildWarInfo, war);
  ASSERT_NE(Cache().GuildWarData, nullptr);
  EXPECT_EQ(Cache().GuildWarData->MyGuildStarInfo, nullptr) << "not signed up";
  EXPECT_FALSE(Cache().GuildWarData->IsHaveMy);

  war.set_sign_up(true);
  Bus(EEventKey::GetGuildWarInfo);
  Push(S::S2C_GetGuildWarInfo, war);
  const auto info = Cache().GuildWarData;
  ASSERT_NE(info->MyGuildStarInfo, nullptr);
  ASSERT_NE(info->EnemyGuildStarInfo, nullptr);
  const auto& my = *info->MyGuildStarInfo;
  const auto& other = *info->EnemyGuildStarInfo;
  // The current head count is the number of meminfos entries, 2 and 1, while the maximum comes
  // from the level row, 30 and 25.
  EXPECT_EQ(std::vector<int32_t>({my.CurStar, my.MaxStar, my.CurPeopleNum, my.MaxPeopleNum}),
            std::vector<int32_t>({11, 1350, 2, 30}));
  EXPECT_EQ(std::vector<int32_t>({other.CurStar, other.MaxStar, other.CurPeopleNum, other.MaxPeopleNum}),
            std::vector<int32_t>({7, 1620, 1, 25}));
  EXPECT_TRUE(info->IsHaveMy);

  // A level without its row: no summaries (logged), IsHaveMy still computed.
  war.mutable_hostility_guild()->set_level(9);
  Bus(EEventKey::GetGuildWarInfo);
  Push(S::S2C_GetGuildWarInfo, war);
  // One missing row drops the player's own summary too, although level 4 has its row, because each
  // side's maximum needs the other side's limit. Readers must expect null here even when signed
  // up.
  EXPECT_EQ(Cache().GuildWarData->MyGuildStarInfo, nullptr);
  EXPECT_TRUE(Cache().GuildWarData->IsHaveMy);
  bool logged = false;
  for (const auto& e : Errors()) logged = logged || e.find("guild level 9") != std::string::npos;
  EXPECT_TRUE(logged);

  AttacksPerMember(2);
  YarvGame::GuildService service;
  // With 2 attacks and 20 members the result is 18 * 2 * 20 = 720. The first argument makes no
  // difference: 7 and 1 give the same number.
  EXPECT_EQ(service.GetGuildMaxStarNum(7, 20), 720);
  EXPECT_EQ(service.GetGuildMaxStarNum(1, 20), 720);
}

TEST_F(GuildServiceTest, AttackWithoutDefendersIsFinishedAtOnceAndAnErrorStartsNothing) {
  StartGuild();
  // The row serves the immediate finish in the second half of this test; the attack with defenders
  // does without one.
  DungeonRow(7001).StarInfoConditions = "a;b";
  // A marker value: still finding 5 after the refused start proves that the dungeon was not
  // switched.
  Global::curDungeonID = 5;
  pb::GSS2CStartGuildWar refused;
  refused.set_playeruuid("rival");
  refused.set_dungeon_id(7001);
  refused.set_result(static_cast<int32_t>(SysError::E_GuildSkillMax));
  const size_t notices = Notices();
  Bus(EEventKey::StartGuildWar, {Value("rival"), Value(7001)});
  Push(S::S2C_StartGuildWar, refused);
  EXPECT_EQ(Heard(EEventKey::OnStartGuildWarResult), 1);
  EXPECT_EQ(Notices(), notices + 1);
  EXPECT_EQ(Global::curDungeonID, 5);
  EXPECT_EQ(Heard(EEventKey::FsmChangeGameRunState), 0);
  ASSERT_NE(Cache().StartGuildWarData, nullptr);
  // The refused reply is stored as well, so StartGuildWarData being set does not mean that an
  // attack has begun.
  EXPECT_EQ(Cache().StartGuildWarData->Result, SysError::E_GuildSkillMax);
  Settle();
  EXPECT_EQ(CountOf(C::C2S_FinishGuildWar), 0u);

  // Copies uuid and dungeon from the refused reply and changes just the result. The list of
  // defenders is still empty, and that is what makes the client report the end by itself.
  pb::GSS2CStartGuildWar open = refused;
  open.set_result(0);
  Bus(EEventKey::StartGuildWar, {Value("rival"), Value(7001)});
  Push(S::S2C_StartGuildWar, open);
  EXPECT_EQ(Global::curDungeonID, 7001);
  EXPECT_EQ(Heard(EEventKey::FsmChangeGameRunState), 0) << "no fight without defenders";
  Settle();
  ASSERT_EQ(CountOf(C::C2S_FinishGuildWar), 1u);
  const auto finish = LastRequest<pb::GSC2SFinishGuildWar>(C::C2S_FinishGuildWar);
  EXPECT_EQ(finish.playeruuid(), "rival");
  EXPECT_EQ(finish.dungeon_id(), 7001);
  EXPECT_EQ(std::vector<int32_t>({finish.battle_star(), finish.battle_round(), finish.battle_result()}),
            std::vector<int32_t>({3, 1, 1}));
  // The dungeon id is global and outlives the test, so it is put back to -1 for the tests that
  // follow.
  Global::curDungeonID = -1;
}

TEST_F(GuildServiceTest, AttackWithDefendersAsksForTheGuildMode) {
  StartGuild();
  pb::GSS2CStartGuildWar open;
  open.set_playeruuid("rival");
  open.set_dungeon_id(7001);
  // One defender with default fields is enough: the choice between a fight and an immediate finish
  // depends on whether the list is empty.
  open.add_defensive_side();
  Bus(EEventKey::StartGuildWar, {Value("rival"), Value(7001)});
  Push(S::S2C_StartGuildWar, open);
  ASSERT_EQ(Heard(EEventKey::FsmChangeGameRunState), 1);
  EXPECT_EQ(HeardArgs(EEventKey::FsmChangeGameRunState)[0].Get<EYarvGameStateType>(),
            EYarvGameStateType::YarvGuildGameState);
  Settle();
  EXPECT_EQ(CountOf(C::C2S_FinishGuildWar), 0u) << "the fight reports its own end";
  Global::curDungeonID = -1;
}

TEST_F(GuildServiceTest, FinishHandsTheResultToTheFightPresentation) {
  StartGuild();
  // The last argument is the battle result; the request carries 0 in place of -1.
  Bus(EEventKey::FinishGuildWar, {Value("rival"), Value(7001), Value(2), Value(4), Value(-1)});
  Settle();
  EXPECT_EQ(LastRequest<pb::GSC2SFinishGuildWar>(C::C2S_FinishGuildWar).battle_result(), 0) << "-1 is sent as 0";

  pb::GSS2CFinishGuildWar reply;
  reply.set_battle_result(2);
  auto* reward = reply.add_rewards();
  reward->set_type(1);
  reward->set_value(500);
  Push(S::S2C_FinishGuildWar, reply);
  EXPECT_EQ(Heard(EEventKey::OnFinishGuildWarResult), 1);
  const auto args = HeardArgs(EEventKey::BattleOverData);
  ASSERT_EQ(args.size(), 5u);
  EXPECT_EQ(args[0].Get<FightPerformance::FightPerformanceType>(), FightPerformance::FightPerformanceType::FPT_GuildBattle);
  EXPECT_TRUE(args[1].IsNone());
  EXPECT_EQ(ToText(args[2]), "Guild");
  // The reply's battle result of 2 reaches the presentation as false, while the cache keeps the
  // raw 2.
  EXPECT_EQ(args[3].Get<bool>(), false);
  const auto rewards = args[4].Get<std::vector<Reward>>();
  ASSERT_TRUE(rewards);
  EXPECT_EQ(rewards->size(), 1u);
  ASSERT_NE(Cache().FinishGuildWarData, nullptr);
  EXPECT_EQ(Cache().FinishGuildWarData->BattleResult, 2);
}

TEST_F(GuildServiceTest, FightLogsAreNewestFirstAndRewardClaimsRaiseOnlyOnSuccess) {
  StartGuild();
  pb::GSS2CGetGuildWarFightLogs logs;
  // The times arrive in neither rising nor falling order, so a list that was left unsorted or
  // merely reversed would fail the check.
  for (int32_t t : {100, 300, 200}) logs.add_logs()->set_battle_time(t);
  Bus(EEventKey::GetGuildWarFightingLogs);
  Push(S::S2C_GetGuildWarFightingLogs, logs);
  ASSERT_NE(Cache().GuildFightLogs, nullptr);
  std::vector<int32_t> times;
  for (const auto& l : *Cache().GuildFightLogs) times.push_back(l.battle_time());
  EXPECT_EQ(times, (std::vector<int32_t>{300, 200, 100}));

  const size_t notices = Notices();
  Bus(EEventKey::ReceiveGuildWarReward, {Value(0), Value(1)});
  Push(S::S2C_ReceiveGuildWarReward, WithResult<pb::GSS2CReceiveGuildWarReward>(SysError::E_Ok));
  EXPECT_EQ(Heard(EEventKey::OnReceiveGuildWarRewardResult), 1);
  // The donation chest has a result key of its own, and a war reward claim must not raise it.
  EXPECT_EQ(Heard(EEventKey::OnReceiveGuildDonationChestResult), 0);
  Bus(EEventKey::ReceiveGuildWarReward, {Value(1), Value(1)});
  Push(S::S2C_ReceiveGuildWarReward, WithResult<pb::GSS2CReceiveGuildWarReward>(SysError::E_GuildSkillMax));
  // Still 1: a refused claim shows its error and raises no key, unlike most replies in these
  // tests, which raise theirs whatever the result. A panel waiting for this key hears nothing
  // after a failure.
  EXPECT_EQ(Heard(EEventKey::OnReceiveGuildWarRewardResult), 1);
  EXPECT_EQ(Notices(), notices + 1);
  ASSERT_NE(Cache().ReceiveGuildWarRewardData, nullptr);
  EXPECT_EQ(Cache().ReceiveGuildWarRewardData->Result, SysError::E_GuildSkillMax) << "the failed reply is stored";
}

// ---- The guild dungeon ------------------------------------------------------------------------

TEST_F(GuildServiceTest, DifficultyChoiceAlwaysShowsItsNoticeAfterTheError) {
  StartGuild();
  // Supplies the text behind the notice id, so the test can recognise the notice by its wording.
  DescriptionRow(YarvGame::GuildService::kSetupTypeNotice, "Difficulty set");
  Bus(EEventKey::SetupGuildDungeonType, {Value(2)});
  Push(S::S2C_SetupGuildDungeonType, WithResult<pb::GSS2CSetupGuildDungeonType>(SysError::E_Ok));
  EXPECT_EQ(Heard(EEventKey::OnSetupGuildDungeonType), 1);
  ASSERT_FALSE(Box()->Notices().empty());
  EXPECT_EQ(Box()->Notices().back(), "Difficulty set");

  const size_t notices = Notices();
  Bus(EEventKey::SetupGuildDungeonType, {Value(3)});
  Push(S::S2C_SetupGuildDungeonType, WithResult<pb::GSS2CSetupGuildDungeonType>(SysError::E_GuildSkillMax));
  EXPECT_EQ(Heard(EEventKey::OnSetupGuildDungeonType), 2);
  // Two more notices: the error comes first and the difficulty text last, which is why back()
  // still finds that text after a failure.
  ASSERT_EQ(Notices(), notices + 2);
  EXPECT_EQ(Box()->Notices().back(), "Difficulty set");
  bool logged = false;
  for (const auto& e : Errors()) logged = logged || e.find("SetupGuildDungeonType") != std::string::npos;
  EXPECT_TRUE(logged);

  pb::GSS2CGetGuildDungeonTypeInfo types;
  types.set_next_id(4);
  types.add_types()->set_id(4);
  // This reply raises no key that the test checks; the result is read from the cache, with the
  // next id and the list of types taken over from the message.
  Bus(EEventKey::GetGuildDungeonTypeInfo);
  Push(S::S2C_GetGuildDungeonTypeInfo, types);
  ASSERT_NE(Cache().GuildDungeonTypeData, nullptr);
  EXPECT_EQ(Cache().GuildDungeonTypeData->NextID, 4);
  EXPECT_EQ(Cache().GuildDungeonTypeData->Types.size(), 1u);
}

}  // namespace
}  // namespace yarv
