/*
 * Checks how the chapter service turns bus events into server requests and server replies back
 * into bus events. A test sets up dungeon rows, logs in with a two-card team, raises an event with
 * Bus, lets the request go out with Settle, and then pushes a reply by hand. Replies are matched
 * to waiting requests, and a finish also depends on the battle uuid, so the order of request,
 * Settle and Push matters. The outcome is read from the requests sent, the events heard, the
 * notices shown and the shared dungeon and guild data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fight/FormationUIData.h"
#include "fight/ModeFightRecords.h"
#include "frame/XLuaManager.h"
#include "modes/ChapterService.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "session/ClientPlayerData.h"
#include "session/ServiceManager.h"
#include "social/guild/ClientGuildData.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/UIManager.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;

// A script with this entry makes the formation step open the panel first; a script without it goes
// straight to the start request.
constexpr const char* kFightArea = "DAFightArea(1,1,0,91,1,92)";

// Adds a scripted formation panel to the dungeon fixture, so that a test can read back what the
// service passed to the panel without the real one.
class ChapterServiceTest : public testing::DungeonTest {
 protected:
  // A formation panel that notes each opening: argument count, callback key, team type, locked,
  // tag, offered cards, monsters.
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    // Each opening appends one line to a Lua global, in the order of the format string. For
    // example "2 780 0 false GuildDungeon 2" means two arguments, callback key 780, team type 0,
    // an unlocked team, the tag GuildDungeon and two offered cards. A missing tag is written as
    // nil.
    return {{"ui_FormationUI", R"(
      local t = {}
      function t.OpenWindow(args)
        local d = args[1]
        _G.formations = _G.formations or {}
        table.insert(_G.formations, string.format("%d %d %d %s %s %d", #args, d.callbackKey, d.teamType,
          tostring(d.LockTeam), tostring(args[2]), d.sourceCount))
      end
      function t.CloseWindow() end
      return t)"}};
  }
  std::vector<engine::PackedBundle> ExtraBundles() override { return {testing::PanelBundle("FormationUI")}; }

  std::vector<std::string> Formations() {
    // The global does not exist until the panel has opened once, so its absence reads as an empty
    // list.
    return XLuaManager::Instance()->GlobalTable().TryGet<std::vector<std::string>>("formations").value_or(
        std::vector<std::string>{});
  }
  void LoginWithTeam() {
    StartAndLogin();
    Push(S2CProtocol::S2C_GetCards, CardPage({CardRecord(1, 1001, 4), CardRecord(2, 1003, 7)}));
    // The empty page ends the card list, as with the bag, before the cards are looked up by index.
    Push(S2CProtocol::S2C_GetCards, CardPage({}));
    Dungeons()->SetTeamCards({Cards()->GetCardByIndex(1), Cards()->GetCardByIndex(2)});
    // Gives the first card an experience of its own, so that the values reported by a finish, {40,
    // 0}, show which card they belong to.
    Cards()->GetCardByIndex(1)->Experience = 40;
  }
  static std::vector<int32_t> Ints(const Value& v) {
    // A value that is not an integer list becomes {-999}, which fails the comparison instead of
    // passing as an empty list.
    return v.Get<std::vector<int32_t>>().value_or(std::vector<int32_t>{-999});
  }
};

TEST_F(ChapterServiceTest, FormationStepChoosesCallbackPanelAndFixedTeam) {
  DungeonRow(9001).ActionScripts = kFightArea;
  DungeonRow(9002).ActionScripts = "DAStoryLineTrigger";
  auto& fixed = DungeonRow(9003);
  fixed.ActionScripts = kFightArea;
  fixed.IsCustom = 1;
  // The middle entry does not parse and is skipped without leaving a gap: 1001 gets place 0 and
  // 1003 place 1.
  fixed.HeroesID = "1001;x;1003";
  auto& starred = DungeonRow(9004);
  // Only the script for a cleared dungeon is set on this row, so the result depends on whether the
  // current detail has a star.
  starred.BeforeClearanceScripts = kFightArea;
  LoginWithTeam();
  struct Case {
    const char* name;
    std::vector<Value> values;
    std::string panel;  // the noted opening; empty: none, the start is asked at once
  };
  // The first value is the dungeon id, as a number or as text. A tag counts only when exactly two
  // values are given, and the GuildDungeon tag alone switches the callback key from 186 to 780. A
  // fixed team opens the panel locked, with team type 5 and no offered cards.
  const std::vector<Case> cases = {
      {"story", {Value(9001)}, "1 186 0 false nil 2"},
      {"guild tag", {Value(9001), Value("GuildDungeon")}, "2 780 0 false GuildDungeon 2"},
      {"story tag", {Value("9001"), Value("story")}, "2 186 0 false story 2"},
      {"three values ignore the tag", {Value(9001), Value("GuildDungeon"), Value(1)}, "1 186 0 false nil 2"},
      {"no fight area, even for a guild", {Value(9002), Value("GuildDungeon")}, ""},
      {"fixed team", {Value(9003)}, "1 186 5 true nil 0"},
      {"cleared script only without a starred detail", {Value(9004)}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both counts are taken before the event because the openings and the starts add up over all
    // cases.
    const size_t opened = Formations().size();
    const int starts = Heard(EEventKey::RequireStartDungeon);
    Bus(EEventKey::RequireFroamation, c.values);
    if (c.panel.empty()) {
      EXPECT_EQ(Heard(EEventKey::RequireStartDungeon), starts + 1);
      EXPECT_EQ(HeardArgs(EEventKey::RequireStartDungeon).at(0).Get<int32_t>(), c.values[0].Get<int32_t>());
      continue;
    }
    ASSERT_TRUE(PumpUntil([&] { return Formations().size() > opened; }));
    EXPECT_EQ(Formations().back(), c.panel);
    // While the panel is open no start may go out; that waits for the panel's confirmation.
    EXPECT_EQ(Heard(EEventKey::RequireStartDungeon), starts);
    UIManager::Instance()->Close("FormationUI");
  }
  // The fixed team: the entries that parse, numbered from 0.
  const auto& locked = *FormationUIData::LockTeamCards();
  ASSERT_EQ(locked.size(), 2u);
  EXPECT_EQ(locked[0]->ID, 1001);
  EXPECT_EQ(locked[1]->Index, 1);
  ASSERT_EQ(FormationUIData::PosTeamInfo()->size(), 2u);
  EXPECT_EQ((*FormationUIData::PosTeamInfo())[1].pos, 1);
  // A starred detail switches to the cleared script.
  Dungeons()->CurDetail = std::make_shared<Dungeon::Detail>();
  Dungeons()->CurDetail->Star = 2;
  const size_t opened = Formations().size();
  Bus(EEventKey::RequireFroamation, {Value(9004)});
  ASSERT_TRUE(PumpUntil([&] { return Formations().size() > opened; }));
}

TEST_F(ChapterServiceTest, StartRepliesAnswerOneRequestEachAndTheFinishReportsItsOwnSnapshot) {
  DungeonRow(9001).StarInfoConditions = "FinishDungeon;NoDeath";
  DungeonRow(9001).LastPass = 1;
  LoginWithTeam();
  Bus(EEventKey::RequireStartDungeon, {Value(9001)});
  Bus(EEventKey::RequireStartDungeon, {Value(9001)});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_StartDungeon), 2u);
  const auto start = LastRequest<pb::GSC2SStartDungeon>(C2SProtocol::C2S_StartDungeon);
  // The request names the cards by their index, 1 and 2, not by their ids 1001 and 1003.
  EXPECT_EQ(std::vector<int32_t>(start.cards().begin(), start.cards().end()), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(Global::curDungeonID, 9001);
  // Each sent request waits for one reply of its own. The refusal uses up the first wait and the
  // accepted reply the second, so a third reply finds none and is ignored.
  EXPECT_EQ(Events().StartDungeonWait.pending(), 2u);
  pb::GSS2CStartDungeon refused;
  refused.set_result(6);
  refused.set_uuid("u-1");
  Push(S2CProtocol::S2C_StartDungeon, refused);
  EXPECT_EQ(Heard(EEventKey::OnStartDungeon), 0);
  EXPECT_EQ(Box()->Notices().size(), 1u);
  pb::GSS2CStartDungeon ok;
  ok.set_uuid("u-2");
  Push(S2CProtocol::S2C_StartDungeon, ok);
  Push(S2CProtocol::S2C_StartDungeon, ok);  // no request left: nothing
  EXPECT_EQ(Heard(EEventKey::OnStartDungeon), 1);
  EXPECT_EQ(Heard(EEventKey::FsmChangeGameRunState), 1);
  EXPECT_EQ(Events().StartDungeonWait.pending(), 0u);

  // The chapter's last group opens its next dungeon only on an accepted first finish.
  auto* cache = Dungeons();
  // The current type has to match key 0 of the group map below, because the finish looks up the
  // group whose count it raises by that type.
  cache->CurAttackDungeonType = 0;
  auto group = std::make_shared<Dungeon::DungeonGroup>();
  group->OpenNum = 2;
  cache->AllDungeonGroups = std::make_shared<std::map<int32_t, std::shared_ptr<ClientDungeonData::Groups>>>();
  (*cache->AllDungeonGroups)[0] = std::make_shared<ClientDungeonData::Groups>(ClientDungeonData::Groups{group});

  Bus(EEventKey::Fight_Result_Victory, {Value(9001), Value(3), Value(false)});
  Settle();
  const auto finish = LastRequest<pb::GSC2SFinishDungeon>(C2SProtocol::C2S_FinishDungeon);
  EXPECT_TRUE(finish.win());
  EXPECT_EQ(finish.dungeon_id(), 9001);
  EXPECT_EQ(finish.star(), 3);
  EXPECT_EQ(finish.uuid(), "u-2");
  pb::GSS2CFinishDungeon reply;
  reply.set_win(true);
  reply.set_star(3);
  reply.set_uuid("u-2");
  reply.set_dungeon_id(9001);
  reply.set_is_first_finish(true);
  // Two rewards of the same type, 10 and 15, are merged into one of 25. The first-clear reward is
  // kept apart and placed in front, which gives two entries in all.
  for (int32_t v : {10, 15}) {
    auto* r = reply.add_infos();
    r->set_type(2);
    r->set_value(v);
  }
  auto* first = reply.add_firstrewards();
  first->set_type(3);
  first->set_value(1);
  Push(S2CProtocol::S2C_FinishDungeon, reply);
  EXPECT_EQ(group->OpenNum, 3);
  EXPECT_TRUE(cache->FirstFinishDungeon);
  ASSERT_EQ(cache->CurRewards.size(), 2u);
  EXPECT_TRUE(cache->CurRewards[0].mIsFirst);
  EXPECT_FALSE(cache->CurRewards[1].mIsFirst);
  EXPECT_EQ(cache->CurRewards[1].mReward.Value, 25);  // merged
  auto args = HeardArgs(EEventKey::OnFinishDungeon);
  ASSERT_EQ(args.size(), 7u);
  // The third argument holds the team's experience and the fifth its levels, both in team order.
  EXPECT_EQ(Ints(args[2]), (std::vector<int32_t>{40, 0}));
  EXPECT_EQ(Ints(args[4]), (std::vector<int32_t>{4, 7}));
  EXPECT_EQ(args[6].Get<int32_t>(), 9001);
  auto over = HeardArgs(EEventKey::BattleOverData);
  ASSERT_EQ(over.size(), 8u);
  EXPECT_EQ(over[0].Get<int32_t>(), 1);

  // A defeat reports the team as it is now, and a refused finish opens nothing.
  Cards()->GetCardByIndex(1)->Experience = 55;
  // An accepted finish clears the battle uuid, so a new one is set by hand in place of another
  // start. The reply must carry the same uuid, or it is taken for another battle and dropped.
  Global::m_dungeonUUID = "u-3";
  Bus(EEventKey::Fight_Result_Lose);
  Settle();
  EXPECT_FALSE(LastRequest<pb::GSC2SFinishDungeon>(C2SProtocol::C2S_FinishDungeon).win());
  reply.set_uuid("u-3");
  reply.set_win(false);
  Push(S2CProtocol::S2C_FinishDungeon, reply);
  // The experience was raised to 55 after the first finish and no start came in between, so the
  // values were gathered anew for this report rather than kept from the earlier one.
  EXPECT_EQ(Ints(HeardArgs(EEventKey::OnFinishDungeon)[2]), (std::vector<int32_t>{55, 0}));
  EXPECT_EQ(group->OpenNum, 4);  // still a first finish in the reply

  Global::m_dungeonUUID = "u-4";
  Bus(EEventKey::Fight_Result_Lose);
  Settle();
  reply.set_uuid("u-4");
  // A nonzero ok is a refusal. The reply still says first finish, yet the count stays at 4, no
  // finish event is raised and one notice appears. The dungeon id has no row, which must end in a
  // logged error and not stop the handling.
  reply.set_ok(9);
  reply.set_dungeon_id(424242);  // no row: a plain error
  const size_t notices = Box()->Notices().size();
  Push(S2CProtocol::S2C_FinishDungeon, reply);
  EXPECT_EQ(group->OpenNum, 4);
  EXPECT_EQ(Heard(EEventKey::OnFinishDungeon), 2);
  EXPECT_EQ(Box()->Notices().size(), notices + 1);
  bool plain = false;
  for (const auto& e : Errors()) plain = plain || e.find("424242 has no dungeons row") != std::string::npos;
  EXPECT_TRUE(plain);
}

TEST_F(ChapterServiceTest, GiantListGiantTeamsAndStarRewards) {
  LoginWithTeam();
  YarvGame::ChapterService* service = nullptr;
  // The test needs the service object itself because it fills and reads gorunTeamList directly;
  // the cast picks it out of the running services.
  for (const auto& s : YarvGame::ServiceManager::Instance()->mServiceList)
    if (auto* chapter = dynamic_cast<YarvGame::ChapterService*>(s.get())) service = chapter;
  ASSERT_NE(service, nullptr);
  using List = std::vector<std::pair<int32_t, int32_t>>;  // (index, pos)
  auto list = [&] {
    List out;
    for (const auto& e : service->gorunTeamList) out.emplace_back(e.index, e.pos);
    return out;
  };
  // The entries are written with the place first, so 7 stands at place 0 and 9 at place 1, while
  // list() returns the index first.
  service->gorunTeamList = {{0, 7}, {1, 9}};
  // Index 9 is already in the list, so it trades places with 7 instead of appearing twice.
  Bus(EEventKey::AddGorunTeamList, {Value(9), Value(0)});
  EXPECT_EQ(list(), (List{{9, 0}, {7, 1}}));
  // Index 5 is new and place 0 is taken, so 5 replaces 9 there.
  Bus(EEventKey::AddGorunTeamList, {Value(5), Value(0)});
  EXPECT_EQ(list(), (List{{5, 0}, {7, 1}}));
  // Place 2 is free, so 5 leaves place 0 and is appended at its new place; it must not remain in
  // both.
  Bus(EEventKey::AddGorunTeamList, {Value(5), Value(2)});
  EXPECT_EQ(list(), (List{{7, 1}, {5, 2}}));
  // The value is a place, not an index. Nothing stands at place 8, so the list is unchanged,
  // whereas place 2 below removes 5.
  Bus(EEventKey::ReduceGorunTeamList, {Value(8)});
  EXPECT_EQ(list(), (List{{7, 1}, {5, 2}}));
  Bus(EEventKey::ReduceGorunTeamList, {Value(2)});
  Bus(EEventKey::ExchangeTeamList, {Value(1), Value(3)});
  EXPECT_EQ(list(), (List{{7, 3}}));
  EXPECT_EQ(HeardArgs(EEventKey::ExchangeTeamListFinish).at(0).Get<int32_t>(), 3);
  // Place 4 is empty, so there is nothing to exchange and no finish event is raised.
  Bus(EEventKey::ExchangeTeamList, {Value(4), Value(1)});
  EXPECT_EQ(Heard(EEventKey::ExchangeTeamListFinish), 1);

  // Giant team requests: only the arena, homeland and search kinds are sent.
  Settle();
  // Counted after a Settle so that requests still under way from the login are not mistaken for
  // the ones raised below. The kind may be given by name or by number, and only ETT_Homeland gets
  // through, sent as type 2.
  const size_t asked = CountOf(C2SProtocol::C2S_GetGorunDefensiveTeam);
  Bus(EEventKey::RequireGorunTeam, {Value("ETT_Unknow"), Value(0)});
  Bus(EEventKey::RequireGorunTeam, {Value(4), Value(0)});
  Bus(EEventKey::RequireGorunTeam, {Value("Bogus"), Value(0)});
  Bus(EEventKey::RequireSetGorunTeam, {Value("ETT_Count"), Value(0)});
  Bus(EEventKey::RequireGorunTeam, {Value("ETT_Homeland"), Value(6)});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetGorunDefensiveTeam), asked + 1);
  EXPECT_EQ(LastRequest<pb::GSC2SGetGorunDefensiveTeam>(C2SProtocol::C2S_GetGorunDefensiveTeam).type(), 2);

  // The star-reward infos: [-1, -1] answers from a filled store; otherwise one subscription.
  Bus(EEventKey::RequireDungeonStarRewardInfo, {Value(-1), Value(0)});
  Bus(EEventKey::RequireDungeonStarRewardInfo, {Value(-1), Value(0)});
  Settle();
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetDungeonStarRewardInfo), 2u);
  pb::GSS2CGetDungeonStarRewardInfo infos;
  auto* info = infos.add_infos();
  info->set_dungeon_type(0);
  info->set_group_id(11);
  info->add_star_rewards()->set_star(9);
  Push(S2CProtocol::S2C_GetDungeonStarRewardInfo, infos);
  // Both requests were sent, but the one reply raises one event: the second request must not have
  // added a second listener.
  EXPECT_EQ(Heard(EEventKey::OnDungeonStarRewardInfoGot), 1);
  Bus(EEventKey::RequireDungeonStarRewardInfo, {Value(-1), Value(-1)});
  EXPECT_EQ(Heard(EEventKey::OnDungeonStarRewardInfoGot), 2);
  Settle();
  // Still two requests, so the second event was answered from the infos already stored.
  EXPECT_EQ(CountOf(C2SProtocol::C2S_GetDungeonStarRewardInfo), 2u);

  // Claiming marks the star's reward as taken.
  Bus(EEventKey::RequireDungeonStarReward, {Value(11), Value(0), Value(9)});
  Settle();
  pb::GSS2CGetDungeonStarReward claimed;
  claimed.set_group_id(11);
  claimed.set_star(9);
  claimed.mutable_reward()->add_rewards()->set_type(1);
  Push(S2CProtocol::S2C_GetDungeonStarReward, claimed);
  // The claim is written back into the stored infos under type 0 and group 11, so a later look at
  // the store shows the star as taken.
  EXPECT_TRUE(Dungeons()->GetChapterRewardInfoByTypeAndID(0, 11)->star_rewards[0]->IsGot);
  EXPECT_EQ(HeardArgs(EEventKey::OnDungeonStarRewadGot).at(0).Get<int32_t>(), 0);
}

TEST_F(ChapterServiceTest, RefusedCombineNotifiesBeforeItsToast) {
  LoginWithTeam();
  std::vector<size_t> noticesAtResult;
  // Notes how many notices exist at the moment the result event is raised. A single entry equal to
  // the count taken before shows that the event came once and ahead of the toast.
  auto h = EventCenter::EventHandler::Lambda([&](Values) { noticesAtResult.push_back(Box()->Notices().size()); });
  EventCenter::Instance()->Register(EEventKey::OnCardCombineResult, h);
  const size_t before = Box()->Notices().size();
  Bus(EEventKey::CardCombine, {Value(20000017)});
  Settle();
  pb::GSS2CCardCombine refused;
  refused.set_result(4);
  refused.set_card_id(1001);
  Push(S2CProtocol::S2C_CardCombine, refused);
  // The handler holds references to locals of this test, so it is removed before they go out of
  // scope.
  EventCenter::Instance()->UnRegister(EEventKey::OnCardCombineResult, h);
  EXPECT_EQ(noticesAtResult, std::vector<size_t>{before});
  EXPECT_EQ(Box()->Notices().size(), before + 1);
  EXPECT_EQ(HeardArgs(EEventKey::OnCardCombineResult).at(0).Get<int32_t>(), 4);
}

TEST_F(ChapterServiceTest, GuildDungeonKeepsItsOwnUuidAndSendsA64BitDamage) {
  DungeonRow(9001).LastPass = 0;
  LoginWithTeam();
  // A story uuid is put in place first, so that a guild start or finish that used the shared field
  // would show up in the checks below.
  Global::m_dungeonUUID = "story-uuid";
  Bus(EEventKey::RequireStartGuildDungeon, {Value(9001)});
  Settle();
  const auto start = LastRequest<pb::GSC2SStartGuildDungeon>(C2SProtocol::C2S_StartGuildDungeon);
  EXPECT_EQ(start.cards_size(), 2);
  pb::GSS2CStartGuildDungeon started;
  started.set_uuid("guild-1");
  Push(S2CProtocol::S2C_StartGuildDungeon, started);
  ASSERT_NE(ClientGuildData::Instance()->GuildDungeonStartInfo, nullptr);
  EXPECT_EQ(ClientGuildData::Instance()->GuildDungeonStartInfo->UUID, "guild-1");
  EXPECT_EQ(Heard(EEventKey::OnStartDungeon), 1);
  EXPECT_EQ(Global::m_dungeonUUID, "story-uuid");  // the guild start keeps the story uuid

  Bus(EEventKey::GuildDungeonFight_Result_Victory, {Value(9001), Value(2), Value(true)});
  Settle();
  const auto finish = LastRequest<pb::GSC2SFinishGuildDungeon>(C2SProtocol::C2S_FinishGuildDungeon);
  // The uuid comes from the stored guild start info, while the story uuid is still set to another
  // value.
  EXPECT_EQ(finish.uuid(), "guild-1");
  EXPECT_EQ(finish.star(), 2);
  // The third value of the event is true, but the request goes out with raid false.
  EXPECT_FALSE(finish.raid());
  pb::GSS2CFinishGuildDungeon reply;
  reply.set_win(true);
  reply.set_star(2);
  reply.set_dungeon_id(9001);
  Push(S2CProtocol::S2C_FinishGuildDungeon, reply);
  // A guild finish reports through the same two events as a story finish, each raised once.
  EXPECT_EQ(Heard(EEventKey::OnFinishDungeon), 1);
  EXPECT_EQ(Heard(EEventKey::BattleOverData), 1);
}

TEST_F(ChapterServiceTest, RequestsThatCannotBeSentAwaitNothing) {
  // A request that fails to send must not leave a wait behind, since a later reply would then be
  // matched to a request the server never received.
  Start();  // no session: nothing can be sent
  Bus(EEventKey::RequireStartDungeon, {Value(9001)});
  Bus(EEventKey::Fight_Result_Victory, {Value(9001), Value(1)});
  Bus(EEventKey::RequireDungeonStarReward, {Value(1), Value(0), Value(3)});
  Bus(EEventKey::RequireStartDungeon, {Value("x")});  // does not parse: nothing at all
  auto& events = Events();
  EXPECT_EQ(events.StartDungeonWait.pending(), 0u);
  EXPECT_EQ(events.FinishDungeonWait.pending(), 0u);
  EXPECT_EQ(events.StarRewardWait.pending(), 0u);
}

}  // namespace
}  // namespace yarv
