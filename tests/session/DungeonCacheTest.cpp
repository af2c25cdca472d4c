/*
 * Drives the client's dungeon cache through server replies and direct calls, then checks what it
 * stored, which events it raised and which requests it sent. A list reply is filed by dungeon
 * type, while a group reply starts a refresh that is over once the star answers for its new or
 * changed groups are in. Many checks compare pointers as well as contents, because callers hold on
 * to the cache's lists and must see the same object after an update. Table rows for activities and
 * dungeons are set before the code that reads them, and Settle runs before requests are counted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Global.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "session/ServerTimeManager.h"
#include "tests/session/DungeonFixture.h"
#include "ui/UIComponents.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using DungeonCacheTest = testing::DungeonTest;

// The order is kept, so the tests can see the sorting. A null list gives the same empty result as
// an empty one, which is why null is checked apart where it matters.
std::vector<int32_t> Ids(const std::shared_ptr<ClientDungeonData::MetaDataList>& list) {
  std::vector<int32_t> out;
  if (list)
    for (const auto& d : *list) out.push_back(d->ID);
  return out;
}

pb::GSS2CGetDungeons DungeonList(int32_t group, Dungeon::Type type, std::vector<int32_t> ids) {
  pb::GSS2CGetDungeons reply;
  reply.set_group_id(group);
  reply.set_dungeon_type(static_cast<int32_t>(type));
  for (int32_t id : ids) {
    auto* info = reply.add_infos();
    info->set_id(id);
    info->set_type(static_cast<int32_t>(type));
    // The remainder by 8 keeps the star value within three bits, so each id has a known star mask:
    // 101 gives 5.
    info->set_star(id % 8);
  }
  return reply;
}

pb::GSS2CGetDungeonGroups GroupList(std::vector<std::array<int32_t, 3>> groups) {  // id, open, count
  pb::GSS2CGetDungeonGroups reply;
  for (const auto& g : groups) {
    auto* info = reply.add_infos();
    info->set_group_id(g[0]);
    info->set_open_num(g[1]);
    info->set_dungeon_num(g[2]);
  }
  return reply;
}

TEST_F(DungeonCacheTest, DungeonListRepliesAreStoredByType) {
  StartAndLogin();
  auto* cache = Dungeons();
  // Gives type 0, group 1 a reward record before the reply comes in, so that there is a star total
  // to read afterwards.
  pb::DungeonStarRewardInfo stars;
  stars.set_dungeon_type(0);
  stars.set_group_id(1);
  cache->SetDungeonRewardsInfo({stars});

  Push(S2CProtocol::S2C_GetDungeons, DungeonList(1, Dungeon::Type::T_Normal, {103, 101, 102}));
  // The reply has the ids as 103, 101, 102; the cache sorts them by id.
  EXPECT_EQ(Ids(cache->CurDungeons), (std::vector<int32_t>{101, 102, 103}));
  ASSERT_TRUE(cache->AllDungeons);
  EXPECT_EQ(cache->CurDungeons, cache->AllDungeons->at(1));  // one list object
  // Stars 5, 6, 7 (id mod 8): 2 + 2 + 3 bits.
  EXPECT_EQ(cache->GetChapterRewardInfoByTypeAndID(0, 1)->cur_star, 7);
  EXPECT_EQ(ToText(Value::Boxed(0)), ToText(Value::Boxed(0)));

  const auto normal = cache->CurDungeons;
  // An endless list leaves the current list and the per-group map alone. It sets the activity type
  // and raises the event with the group and the type's number, 2.
  Push(S2CProtocol::S2C_GetDungeons, DungeonList(5, Dungeon::Type::T_Endless, {9001}));
  EXPECT_EQ(cache->CurDungeons, normal);
  EXPECT_FALSE(cache->AllDungeons->count(5));
  EXPECT_EQ(cache->ActivityDungeonType, Dungeon::Type::T_Endless);
  const auto args = HeardArgs(EEventKey::OnDungeonsByIDGot);
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[0].Get<int32_t>(), 5);
  EXPECT_EQ(args[1].Get<int32_t>(), 2);

  // A story list, unlike the endless one, becomes the current list and is entered in the map under
  // its group.
  Push(S2CProtocol::S2C_GetDungeons, DungeonList(11, Dungeon::Type::T_Story, {1102, 1101}));
  EXPECT_EQ(Ids(cache->CurDungeons), (std::vector<int32_t>{1101, 1102}));
  EXPECT_EQ(cache->AllDungeons->at(11), cache->CurDungeons);
  EXPECT_EQ(Heard(EEventKey::OnDungeonsByIDGot), 3);
}

TEST_F(DungeonCacheTest, ActivityRowsAreRebuiltByEachActivityReply) {
  // The second argument lists the activity's dungeon ids, parted by semicolons. The rows are in
  // place before the login, so the replies find them.
  ActivityRow(1, "11;12", "1");
  ActivityRow(2, "13;x", "1");
  StartAndLogin();
  auto* cache = Dungeons();
  Push(S2CProtocol::S2C_GetDungeons, DungeonList(0, Dungeon::Type::T_Activity, {12, 11}));
  ASSERT_TRUE(cache->ActivityDungeonDic);
  EXPECT_EQ(Ids(cache->GetActivityDungeonList(1)), (std::vector<int32_t>{11, 12}));
  // Activity 2 has a list although the reply holds none of its dungeons: it is empty, not null,
  // and can be read without a check.
  EXPECT_TRUE(cache->GetActivityDungeonList(2)->empty());
  bool named = false;  // the entry that is no integer is logged and skipped
  for (const auto& e : Errors()) named = named || e.find("\"x\"") != std::string::npos;
  EXPECT_TRUE(named);

  // The second reply has 13 alone. Activity 1 loses 11 and 12, since the lists are built anew and
  // not merged with the old ones.
  Push(S2CProtocol::S2C_GetDungeons, DungeonList(0, Dungeon::Type::T_Activity, {13}));
  EXPECT_TRUE(cache->GetActivityDungeonList(1)->empty());
  EXPECT_EQ(Ids(cache->GetActivityDungeonList(2)), std::vector<int32_t>{13});
  EXPECT_EQ(Heard(EEventKey::OnDungeonsByIDGot), 2);
}

TEST_F(DungeonCacheTest, GroupRefreshLoadsChangedGroupsAndJoinsTheClientOnce) {
  StartAndLogin();
  auto* cache = Dungeons();
  // The login's refresh asked for the normal groups.
  EXPECT_EQ(LastRequest<pb::GSC2SGetDungeonGroups>(C2SProtocol::C2S_GetDungeonGroups).dungeon_type(), 0);
  EXPECT_TRUE(cache->IsAllDataUpdated());
  cache->UpdateAllInfo();
  cache->UpdateAllInfo();
  EXPECT_EQ(Events().OnGetDungeonGroups.Count(), 2u);  // the live path and one refresh handler

  // With no groups there is no star answer to wait for, so the end of the refresh is announced at
  // once.
  Push(S2CProtocol::S2C_GetDungeonGroups, GroupList({}));
  EXPECT_EQ(Heard(EEventKey::OnAllDougeonsDataGot), 1);  // nothing to load
  // Three groups the cache has not seen: the group event comes with the reply, but the event for
  // all data has to wait for their star answers.
  Push(S2CProtocol::S2C_GetDungeonGroups, GroupList({{11, 1, 4}, {12, 3, 4}, {13, 0, 4}}));
  EXPECT_EQ(Heard(EEventKey::OnAllDougeonsDataGot), 1);
  EXPECT_EQ(Heard(EEventKey::OnAllDungeonGroupsGot), 2);
  ASSERT_EQ(cache->GetAllDungeonGroups()->size(), 3u);
  EXPECT_TRUE(cache->IsAllDataUpdated());  // refreshing: true while groups load

  // Three answers come in, but they cover just groups 11 and 12. The refresh ends with the answer
  // for group 13.
  cache->OnGetDungeonStarRewardInfo(static_cast<int32_t>(Dungeon::Type::T_Normal), 11, 0, 9, {});
  cache->OnGetDungeonStarRewardInfo(static_cast<int32_t>(Dungeon::Type::T_Elite), 11, 0, 9, {});
  cache->OnGetDungeonStarRewardInfo(static_cast<int32_t>(Dungeon::Type::T_Elite), 12, 0, 9, {});
  EXPECT_EQ(Heard(EEventKey::OnAllDougeonsDataGot), 1);
  cache->OnGetDungeonStarRewardInfo(static_cast<int32_t>(Dungeon::Type::T_Elite), 13, 2, 9, {});
  EXPECT_EQ(Heard(EEventKey::OnAllDougeonsDataGot), 2);
  EXPECT_EQ(cache->GetStarReward(static_cast<int32_t>(Dungeon::Type::T_Elite), 13)->mCurStar, 2);
  // The type is part of the key: group 13 has stars as elite and nothing as story.
  EXPECT_EQ(cache->GetStarReward(static_cast<int32_t>(Dungeon::Type::T_Story), 13), nullptr);

  // Group 12 opened a dungeon; group 14 is new; group 11 is unchanged.
  const auto stored12 = cache->GetAllDungeonGroups()->at(1);
  // Two groups are awaited this time: 12, whose open count went from 3 to 4, and 14. Groups 11 and
  // 13 are as before, so the answers for 12 and 14 are enough.
  Push(S2CProtocol::S2C_GetDungeonGroups, GroupList({{11, 1, 4}, {12, 4, 4}, {13, 0, 4}, {14, 0, 2}}));
  EXPECT_EQ(Heard(EEventKey::OnAllDougeonsDataGot), 2);
  EXPECT_EQ(cache->GetAllDungeonGroups()->at(1), stored12);
  EXPECT_EQ(stored12->OpenNum, 3);  // the stored group keeps its values
  // Group 14 is added behind the three stored ones, and group 12 keeps its place and its object.
  ASSERT_EQ(cache->GetAllDungeonGroups()->size(), 4u);
  cache->OnGetDungeonStarRewardInfo(static_cast<int32_t>(Dungeon::Type::T_Elite), 12, 0, 9, {});
  EXPECT_EQ(Heard(EEventKey::OnAllDougeonsDataGot), 2);
  cache->OnGetDungeonStarRewardInfo(static_cast<int32_t>(Dungeon::Type::T_Elite), 14, 0, 9, {});
  EXPECT_EQ(Heard(EEventKey::OnAllDougeonsDataGot), 3);
}

TEST_F(DungeonCacheTest, PerGroupStoreAnswersItsQueriesAndFinishRefreshesOnTheLastDungeon) {
  StartAndLogin();
  auto* cache = Dungeons();
  // One group with three normal dungeons and an elite one, so the queries by type have something
  // to leave out. The arguments after the id are the stars, the passed mark, the challenges left
  // and the type.
  auto group = std::make_shared<ClientDungeonData::MetaDataList>(ClientDungeonData::MetaDataList{
      Meta(101, 4), Meta(102, 0), Meta(103, 0, true), Meta(201, 0, false, 0, Dungeon::Type::T_Elite)});
  (*group)[1]->CanChallenge = true;
  cache->OnGetDungeonsByGroupID(1, group);
  EXPECT_TRUE(cache->GetDungeonState(101));   // starred
  EXPECT_FALSE(cache->GetDungeonState(102));  // neither
  EXPECT_TRUE(cache->GetDungeonState(103));   // passed
  EXPECT_FALSE(cache->GetDungeonState(999));
  // Of type 0, dungeon 102 has just been marked as open to challenge. Type 1 has no such dungeon,
  // so the answer is false.
  EXPECT_TRUE(cache->hasAttackDungeons(0));
  EXPECT_FALSE(cache->hasAttackDungeons(1));
  // Asking with a type leaves out 201, which is elite. An unknown group gives null, and asking by
  // group alone returns the very list that was stored.
  EXPECT_EQ(Ids(cache->GetDungeons(0, 1)), (std::vector<int32_t>{101, 102, 103}));
  EXPECT_EQ(cache->GetDungeons(0, 2), nullptr);
  EXPECT_EQ(cache->GetDungeons(1), group);

  const size_t asked = CountOf(C2SProtocol::C2S_GetDungeonGroups);
  // Neither a loss in the last dungeon nor a win in an earlier one may ask for the groups again.
  cache->FinishDungeon(103, false, 3);
  cache->FinishDungeon(102, true, 3);  // not the last: marks the group only
  // Requests are counted after this wait, so one that is still on its way cannot be missed.
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetDungeonGroups), asked);
  // The win in 103 sends exactly one new request. It counts as the last dungeon although the elite
  // 201 stands behind it in the list.
  cache->FinishDungeon(103, true, 3);
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetDungeonGroups), asked + 1);
  // After a logout the group's list is gone: a won dungeon of it refreshes nothing.
  cache->ClearDataOnLogout();
  cache->FinishDungeon(103, true, 3);
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetDungeonGroups), asked + 1);
}

TEST_F(DungeonCacheTest, TeamsStarsAndSweepIds) {
  StartAndLogin();
  Push(S2CProtocol::S2C_GetCards, CardPage({CardRecord(1, 10001), CardRecord(2, 10002), CardRecord(3, 10003)}));
  Push(S2CProtocol::S2C_GetCards, CardPage({}));
  auto* cache = Dungeons();
  const auto list = cache->TeamCards();
  // These cards share just their index with the real ones. The team must end up with the card
  // cache's own objects for 1 and 3, and the null entry is dropped, which leaves two.
  auto stale = std::make_shared<Card>();
  stale->Index = 1;
  auto other = std::make_shared<Card>();
  other->Index = 3;
  cache->SetTeamCards({stale, nullptr, other});
  EXPECT_EQ(cache->TeamCards(), list);  // the same list object
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0], Cards()->GetCardByIndex(1));
  EXPECT_EQ((*list)[1], Cards()->GetCardByIndex(3));
  cache->SetTeamCards({Cards()->GetCardByIndex(1), Cards()->GetCardByIndex(2), Cards()->GetCardByIndex(3)});
  // Swaps by place in the list, counted from 0: cards 1, 2, 3 become 3, 2, 1.
  cache->ExchangeTeamCard(0, 2);
  EXPECT_EQ((*list)[0]->Index, 3);
  EXPECT_EQ((*list)[2]->Index, 1);
  cache->ExchangeTeamCard(0, 3);  // outside: logged, unchanged
  EXPECT_EQ((*list)[0]->Index, 3);

  // Just the low three bits count as stars: 5 is 101 in binary and gives 2, 8 has none of them set
  // and gives 0, and 15 gives 3, not 4.
  for (auto [mask, n] : {std::pair{7, 3}, {8, 0}, {5, 2}, {0, 0}, {15, 3}}) EXPECT_EQ(ClientDungeonData::GetStarNumByBit(mask), n) << mask;
  // The last passed dungeon decides, even behind a gap: 13 is not passed, yet 14 is the answer.
  // With none passed the result is 0.
  EXPECT_EQ(ClientDungeonData::GetLastCanSweepId({Meta(11, 0, true), Meta(12, 0, true), Meta(13), Meta(14, 0, true)}), 14);
  EXPECT_EQ(ClientDungeonData::GetLastCanSweepId({Meta(11)}), 0);

  cache->GorunTeamPos = std::make_shared<ClientDungeonData::PosList>(
      ClientDungeonData::PosList{{4, 20}, {1, 21}, {2, 20}});
  // 20 stands at positions 4 and 2, and the lower one is returned. A value that is not in the list
  // gives -1.
  EXPECT_EQ(cache->GetGorunTeamPos(20), 2);
  EXPECT_EQ(cache->GetGorunTeamPos(99), -1);
  EXPECT_EQ(cache->SortedGorunTeamPos()->front().pos, 1);
}

TEST_F(DungeonCacheTest, ActivityDotFollowsTheServerWeekday) {
  StartAndLoginWithPlayer(10);
  auto* cache = Dungeons();
  auto* clock = ServerTimeManager::Instance();
  // With both offsets at 0 the server's time equals the wall clock that the test puts in below.
  clock->mOffsetServerTime = 0;
  clock->mServerOffsetUTCTime = 0;
  constexpr double kMonday = 1704067200;  // 2024-01-01 00:00 UTC
  struct Case {
    const char* openTime;
    int day;  // 0 Monday .. 6 Sunday
    bool on;
  };
  // Sunday may be written as 7 or as 0. A text without a number, or an empty one, opens on no day.
  const Case cases[] = {{"1;3;5", 0, true},  {"1;3;5", 1, false}, {"1;3;5", 2, true},       {"1;3;5", 4, true},
                        {"7", 6, true},      {"0", 6, true},      {"0", 0, false},          {"1;2;3;4;5;6;7", 3, true},
                        {"5", 4, true},      {"x", 0, false},     {"", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.openTime) + " day " + std::to_string(c.day));
    // The row and its one dungeon are set up afresh for each case, with a level that is met and
    // one challenge left, so the weekday alone decides.
    ActivityRow(7, "71", c.openTime);
    cache->ActivityDungeonDic = std::make_shared<std::map<int32_t, std::shared_ptr<ClientDungeonData::MetaDataList>>>();
    (*cache->ActivityDungeonDic)[7] = std::make_shared<ClientDungeonData::MetaDataList>(
        ClientDungeonData::MetaDataList{Meta(71, 0, false, 1)});
    // An hour past midnight puts the time inside the day. Day 2, for example, is Wednesday 3
    // January, which "1;3;5" includes.
    const double now = kMonday + c.day * 86400.0 + 3600;
    E().Wall().utcNow = [now] { return now; };
    EXPECT_EQ(cache->CheckActivityDungeonRedDot(), c.on);
  }
  // Open today but locked by level, or without challenges left: off.
  E().Wall().utcNow = [] { return kMonday; };
  // The last argument is the level needed. 11 is above the player's 10 and keeps the dot off; 10
  // is met exactly and lets it on.
  ActivityRow(7, "71", "1", 11);
  EXPECT_FALSE(cache->CheckActivityDungeonRedDot());
  ActivityRow(7, "71", "1", 10);
  EXPECT_TRUE(cache->CheckActivityDungeonRedDot());
  (*cache->ActivityDungeonDic)[7]->front()->CurChallengeNum = 0;
  EXPECT_FALSE(cache->CheckActivityDungeonRedDot());
  // Takes the fixed clock away again, so later code does not run on the test's time.
  E().Wall().utcNow = nullptr;
}

TEST_F(DungeonCacheTest, ActivityWinCountsDownEveryDungeonAndUnlocksTheNext) {
  // The player will be level 10, so 12 can be unlocked by a win and 13 cannot.
  DungeonRow(12).LevelLimitation = 5;
  DungeonRow(13).LevelLimitation = 50;
  StartAndLoginWithPlayer(10);
  auto* cache = Dungeons();
  cache->ActivityDungeonDic = std::make_shared<std::map<int32_t, std::shared_ptr<ClientDungeonData::MetaDataList>>>();
  auto list = std::make_shared<ClientDungeonData::MetaDataList>(
      ClientDungeonData::MetaDataList{Meta(11, 0, false, 2), Meta(12, 0, false, 0), Meta(13, 0, false, 1)});
  (*cache->ActivityDungeonDic)[3] = list;
  cache->RefreshActivityDungeonWinData(3, 11, false);  // a loss changes nothing
  EXPECT_EQ((*list)[0]->CurChallengeNum, 2);
  // One win takes a challenge from each dungeon of the activity, not just from the one that was
  // won: 2 becomes 1, 1 becomes 0, and the 0 of dungeon 12 does not fall below 0.
  cache->RefreshActivityDungeonWinData(3, 11, true);
  EXPECT_EQ((*list)[0]->CurChallengeNum, 1);
  EXPECT_EQ((*list)[1]->CurChallengeNum, 0);
  EXPECT_EQ((*list)[2]->CurChallengeNum, 0);
  EXPECT_TRUE((*list)[0]->IsPassed && (*list)[0]->FirstReward);
  EXPECT_TRUE((*list)[1]->CanChallenge);  // level 10 reaches 5
  cache->RefreshActivityDungeonWinData(3, 12, true);
  EXPECT_FALSE((*list)[2]->CanChallenge);  // 50 is beyond
  cache->RefreshActivityDungeonWinData(3, 13, true);  // the last: passed, unlocks nothing
  EXPECT_TRUE((*list)[2]->IsPassed);
  // An activity without an entry must be passed over quietly, so running to the end is the check
  // here.
  cache->RefreshActivityDungeonWinData(9, 13, true);  // no such activity
}

TEST_F(DungeonCacheTest, ChallengeCountsReachUIComponentsAndLogoutKeepsOnlyTheAccountsData) {
  StartAndLogin();
  pb::GSS2CGetDungeonChallengeNum counts;
  auto* info = counts.add_info();
  info->set_dungeon_id(3001);
  info->set_cur_challenge_num(2);
  info->set_max_challenge_num(5);
  Push(S2CProtocol::S2C_GetDungeonChallengeNum, counts);
  EXPECT_EQ(Heard(EEventKey::OnPropDungeonInfoGot), 1);
  // The UI helper reads the counts that the reply stored, by dungeon id. An id the server did not
  // send gives null.
  const auto got = UIComponents::GetDungeonInfo(3001);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->cur_challenge_num(), 2);
  EXPECT_EQ(UIComponents::GetDungeonInfo(3002), nullptr);

  auto* cache = Dungeons();
  Push(S2CProtocol::S2C_GetCards, CardPage({CardRecord(1, 10001)}));
  Push(S2CProtocol::S2C_GetCards, CardPage({}));
  cache->SetTeamCards({Cards()->GetCardByIndex(1)});
  cache->CurDetail = std::make_shared<Dungeon::Detail>();
  Push(S2CProtocol::S2C_GetDungeons, DungeonList(1, Dungeon::Type::T_Normal, {101}));
  // The logout empties the dungeon list but keeps the team and the detail, because the same
  // account may come back. They go when the account is seen to have changed.
  cache->ClearDataOnLogout();
  EXPECT_TRUE(cache->CurDungeons->empty());
  EXPECT_EQ(cache->TeamCards()->size(), 1u);
  EXPECT_NE(cache->CurDetail, nullptr);

  // The same account logs in again: kept. Another account: cleared.
  auto* manager = ClientDataManager::Instance();
  Global::account = "first";
  // The first call makes "first" the known account. The team and the detail are set after it, so
  // the second call meets the same account and has to leave them.
  manager->UpdateAll();
  cache->SetTeamCards({Cards()->GetCardByIndex(1)});
  cache->CurDetail = std::make_shared<Dungeon::Detail>();
  manager->UpdateAll();
  EXPECT_EQ(cache->TeamCards()->size(), 1u);
  EXPECT_NE(cache->CurDetail, nullptr);
  Global::account = "second";
  manager->UpdateAll();
  EXPECT_TRUE(cache->TeamCards()->empty());
  EXPECT_EQ(cache->CurDetail, nullptr);
  EXPECT_TRUE(cache->CurPropDungeonChallengeNumInfo.empty());
}

}  // namespace
}  // namespace yarv
