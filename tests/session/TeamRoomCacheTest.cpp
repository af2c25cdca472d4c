/*
 * Checks the client's team room: the room model built from its two records, the questions the
 * cache answers about the current room, and the invitation link from posting to joining. The model
 * test works on protobuf records alone. The cache tests log in, put a room and teamgames rows in
 * place through the fixture, and then read return values, recorded events and notices. Player
 * data, tables and the room are shared state that a test changes as it goes, so the order of the
 * steps within a test matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Utf16.h"
#include "engine/Json.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "frame/XLuaManager.h"
#include "frame/YarvFsm.h"
#include "modes/MultipleTeam.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "session/ClientDataManager.h"
#include "session/ClientPlayerData.h"
#include "tests/session/TeamRoomFixture.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/widgets/text/TextTags.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using ClientCore::MultipleTeam;

// The chat text expected for room 12, compared character by character, including the space before
// the comma and the one at the end. The JSON in the link is what a click gets back, so the same
// constant serves the posting and the reading half of the invitation test.
constexpr const char* kInvite =
    "<a href={\"type\":1,\"gameid\":3,\"gametype\":1,\"teamindex\":12,\"minlevel\":20,\"maxlevel\":60}>"
    "I'm starting a challenge of Team <color=green>Forge Depths</color> , come and join me!</a> ";

// The room model alone: the two forms built from their records.
class TeamRoomModel : public testing::ClientTest {};

// Builds a room from the short list record and another from the full info record, and pins what
// each form leaves out.
TEST_F(TeamRoomModel, ListFormLacksSeatsStatesAndCardsAndInfoFormCannotJoin) {
  pb::TeamBaseInfo base;
  base.set_index(7);
  base.set_game_id(3);
  base.set_lower_level(10);
  base.set_high_level(50);
  base.set_permission(2);
  base.set_is_join(true);
  auto* p = base.add_players();
  p->set_uuid("u1");
  p->set_name("One");
  p->set_level(33);
  p->set_identity(0);
  const MultipleTeam listed(base);
  EXPECT_EQ(listed.Index(), 7);
  EXPECT_EQ(listed.GameId(), 3);
  EXPECT_EQ(listed.Permission(), MultipleTeam::Permisson::Private);
  EXPECT_TRUE(listed.CanJoin());
  // The list record has no address and no counts. The model answers with fixed defaults: an empty
  // IP, port -1 and zero times.
  EXPECT_EQ(listed.IP(), "");
  EXPECT_EQ(listed.Port(), -1);
  EXPECT_EQ(listed.RewardTimes(), 0);
  EXPECT_EQ(listed.MaxTimes(), 0);
  EXPECT_FALSE(listed.NeedReconnectStatus());
  ASSERT_EQ(listed.Players().size(), 1u);
  const auto& member = *listed.Players()[0];
  EXPECT_EQ(member.Level(), 33);
  EXPECT_EQ(member.State(), 0);
  EXPECT_EQ(member.Position(), 0);
  // Cards are absent here, not empty, so a caller has to test for a value before reading them. The
  // info form below does have them.
  EXPECT_FALSE(member.Cards().has_value());
  EXPECT_FALSE(member.lisSelectCards().has_value());

  pb::TeamInfo full;
  full.set_index(12);
  full.set_ip("10.0.0.2");
  full.set_port(7001);
  auto* q = full.add_players();
  q->set_uuid("u2");
  q->set_state(1);
  q->set_position(3);
  q->add_card_infos()->set_id(1001);
  q->add_select_cards("c1");
  auto* s = q->add_suggest_cards();
  s->set_card_uuid("c9");
  s->set_player_uuid("u1");
  // The last argument comes back as MaxTimes. The room is not const because its reward times can
  // still be set after it is built.
  MultipleTeam room(full, 2, 5);
  EXPECT_FALSE(room.CanJoin());
  EXPECT_EQ(room.IP(), "10.0.0.2");
  EXPECT_EQ(room.Port(), 7001);
  EXPECT_EQ(room.MaxTimes(), 5);
  room.SetRewardTimes(3);
  EXPECT_EQ(room.RewardTimes(), 3);
  const auto& seated = *room.Players()[0];
  EXPECT_EQ(seated.Position(), 3);
  EXPECT_EQ(seated.State(), 1);
  ASSERT_TRUE(seated.Cards().has_value());
  EXPECT_EQ((*seated.Cards())[0]->ID, 1001);
  EXPECT_EQ(*seated.lisSelectCards(), std::vector<std::string>{"c1"});
  EXPECT_EQ((*seated.lisSuggestCards())[0].card_uuid, "c9");
  // A record without players gives an empty list, so callers can loop over it without a special
  // case.
  EXPECT_TRUE(MultipleTeam(pb::TeamInfo(), 0, 0).Players().empty());
}

class TeamRoomCacheTest : public testing::TeamRoomTest {
 protected:
  // The target of the first link in a chat text, read as the chat panel reads it.
  static engine::JsonValue LinkTarget(const std::string& text) {
    // The scanner works on UTF-16 and its offsets count UTF-16 units. The target is therefore cut
    // from the wide text and converted afterwards; the same offsets in the UTF-8 text would be off
    // after any non-ASCII character.
    const std::u16string wide = ToUtf16(text);
    std::vector<UIUtilities::TagMatch> links;
    UIUtilities::ScanLinks(wide, links);
    EXPECT_EQ(links.size(), 1u);
    // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a value, so
    // this return keeps links[0] from being read when there is no link.
    if (links.empty()) return {};
    engine::JsonValue json;
    std::string error;
    EXPECT_TRUE(engine::ParseJson(
        ToUtf8(wide.substr(links[0].nameBegin, links[0].nameEnd - links[0].nameBegin)), json, error));
    return json;
  }
  // The fixture's panel script creates this Lua global at its first opening, so a missing value
  // means zero openings.
  int RoomListsOpened() { return XLuaManager::Instance()->GlobalTable().TryGet<int>("roomLists").value_or(0); }
};

// Walks one session through the unlock check, colours, dungeon, buffs, friends, dissolving,
// scripts and a change of account. Later parts build on the room and tables left by earlier ones.
TEST_F(TeamRoomCacheTest, QuestionsAboutTheRoom) {
  StartAndLoginWithPlayer(30);
  auto* cache = Teams();
  // The unlock check: level ("0") and owned game ("1") pairs; others ignored.
  ClientPlayerData::Instance()->PlayerData()->GameIds = {2};
  struct Case {
    const char* condition;
    int32_t level;
    bool open;
  };
  // With game 2 owned, "0,30;1,2" opens at level 30 and stays shut at 29, so all known pairs must
  // hold and the level bound is inclusive. "5,1" and an empty condition ask for nothing and are
  // open. "0,x" has no readable level and stays shut even at 90.
  for (const Case& c : {Case{"0,30;1,2", 30, true}, Case{"0,30;1,2", 29, false}, Case{"0,30;1，3", 40, false},
                        Case{"0,30", 30, true}, Case{"0,30", 29, false}, Case{"5,1", 1, true}, Case{"", 1, true},
                        Case{"0,x", 90, false}}) {
    SCOPED_TRACE(c.condition);
    ClientPlayerData::Instance()->PlayerData()->Level = c.level;
    // Replaces the row of the case before, so each condition is judged alone.
    TeamGame(1, 4, 1104, c.condition);
    EXPECT_EQ(cache->CheckGameOpen(1, 4), c.open);
  }
  EXPECT_FALSE(cache->CheckGameOpen(1, 99));  // no row
  // Through the slot that social/ reaches.
  EXPECT_TRUE(SessionSlots::Get().TeamGameOpen(1, 4) == cache->CheckGameOpen(1, 4));

  // Colours by seat; "{0}" without a room.
  EXPECT_EQ(cache->GetColorByUUID("member-2"), "{0}");
  EXPECT_EQ(cache->GetCurDungeonID(), 0);
  // Seat 3 is left out: three members, but the highest seat is 4. This keeps seat numbers apart
  // from the member count that the buffs go by.
  SetRoom(Room(12, 3, 20, 60, {{"player-1", 1, 0, {}}, {"member-2", 2, 0, {}}, {"member-4", 4, 0, {}}}));
  EXPECT_EQ(cache->GetColorByUUID("player-1"), "<color=#2F95EA>{0}</color>");
  EXPECT_EQ(SessionSlots::Get().TeamColorByUUID("member-2"), "<color=#E2742A>{0}</color>");
  EXPECT_EQ(cache->GetColorByUUID("member-4"), "");
  EXPECT_EQ(cache->GetColorByUUID("stranger"), "");

  // The dungeon and its name through teamgames and dungeons.
  TeamGame(1, 3, 1103, "");
  DungeonRow(1103).Name = "Forge Depths";
  // The room gives game 3 and CurGameType gives type 1. Together they select the teamgames row
  // whose dungeon is 1103, and that id leads to the name. With type 2 there is no such row, hence
  // 0 and an empty name.
  EXPECT_EQ(cache->GetCurDungeonID(), 1103);
  EXPECT_EQ(cache->GetDungeonNameByGameTypeAndID(), "Forge Depths");
  cache->CurGameType = 2;
  EXPECT_EQ(cache->GetCurDungeonID(), 0);
  EXPECT_EQ(cache->GetDungeonNameByGameTypeAndID(), "");
  // Put back because the script check further down reads the type again.
  cache->CurGameType = 1;

  // Buffs by member count (three members here): the configured list until a script sets one.
  const auto& configured = LocalConfigManager::TeamBattleBuffIDs();
  // The list starts at one member, so two members use index 1. A count beyond the list gives 0.
  EXPECT_EQ(cache->GetBuffIDByNum(2), configured.size() > 1 ? configured[1] : 0);
  // A value no list contains, so a changed or untouched output can be told apart.
  int32_t buff = -5;
  cache->InitBuffIDs("7001;7002;7003");
  EXPECT_TRUE(cache->GetCurBuffID(buff));
  EXPECT_EQ(buff, 7003);
  SetRoom(Room(12, 3, 20, 60, {{"player-1", 1, 0, {}}, {"member-2", 2, 0, {}}}));
  EXPECT_TRUE(cache->GetCurBuffID(buff));
  EXPECT_EQ(buff, 7002);
  SetRoom(Room(12, 3, 20, 60, {{"player-1", 1, 0, {}}, {"member-2", 2, 0, {}}, {"member-3", 3, 0, {}}}));
  cache->InitBuffIDs("7001;7002");  // a second call replaces the list
  buff = -5;
  // Three members but two ids: the call reports false and leaves the output as it was.
  EXPECT_FALSE(cache->GetCurBuffID(buff));
  EXPECT_EQ(buff, -5);
  cache->InitBuffIDs("7001;x;7003");  // logged and skipped, the rest keep their counts
  EXPECT_EQ(cache->GetBuffIDByNum(1), 7001);
  // The unreadable entry keeps its place with id 0. If it were dropped, 7003 would move up and be
  // given to two members.
  EXPECT_EQ(cache->GetBuffIDByNum(2), 0);
  EXPECT_EQ(cache->GetBuffIDByNum(3), 7003);

  // Friends to invite: online and not in the room, in the friend cache's order.
  friends = {{"f1", true}, {"f2", false}, {"member-3", true}, {"f4", true}};
  // Of the four friends f2 is offline and member-3 is already in the room, which leaves f1 and f4.
  const auto invitable = cache->GetMyAllFriendData();
  ASSERT_EQ(invitable.size(), 2u);
  EXPECT_EQ(invitable[0].uuid, "f1");
  EXPECT_EQ(invitable[1].uuid, "f4");

  // The dissolve reply or notice: announced, and a refusal toasted.
  pb::GSS2CDissolveTeam dissolved;
  Push(S2CProtocol::S2C_DissolveTeam, dissolved);
  ASSERT_EQ(Heard(EEventKey::OnDissolveTeamResult), 1);
  EXPECT_EQ(HeardArgs(EEventKey::OnDissolveTeamResult).at(0).Get<int32_t>(), 0);
  // Counted after the accepted dissolve, so the one extra notice belongs to the refusal. The event
  // itself is raised in both cases.
  const size_t toasts = Box()->Notices().size();
  dissolved.set_result(4);
  Push(S2CProtocol::S2C_DissolveTeam, dissolved);
  EXPECT_EQ(Heard(EEventKey::OnDissolveTeamResult), 2);
  EXPECT_EQ(Box()->Notices().size(), toasts + 1);

  // The panel scripts read the cache and the room.
  const auto seen = XLuaManager::Instance()->DoString(
      "local c = yarv.ClientTeamDungeonData.Instance() local r = c.CurTeamInfo "
      "return c.CurGameType, r.Index, #r.Players, r.Players[2].Position, c:GetColorByUUID('member-2'), "
      "c:GetBuffIDByNum(3), #c:GetMyAllFriendData()");
  ASSERT_EQ(seen.size(), 7u);
  EXPECT_EQ(seen[0].Get<int32_t>(), 1);
  EXPECT_EQ(seen[1].Get<int32_t>(), 12);
  EXPECT_EQ(seen[2].Get<int32_t>(), 3);
  // Lua lists start at 1, so Players[2] is the second member, the one in seat 2.
  EXPECT_EQ(seen[3].Get<int32_t>(), 2);
  EXPECT_EQ(seen[4].Get<std::string>(), "<color=#E2742A>{0}</color>");
  EXPECT_EQ(seen[5].Get<int32_t>(), 7003);
  EXPECT_EQ(seen[6].Get<int32_t>(), 2);

  // The room outlives a logout; another account's login clears it.
  auto* caches = ClientDataManager::Instance();
  caches->UpdateAll();  // the same account again: kept
  EXPECT_NE(cache->CurTeamInfo(), nullptr);
  // The account is global, so it is restored right after the second update and before any check
  // can end the test.
  const std::string account = Global::account;
  Global::account = account + "-other";
  caches->UpdateAll();
  Global::account = account;
  EXPECT_EQ(cache->CurTeamInfo(), nullptr);
  // The friend slot would still name three friends online, yet with the room gone there is nobody
  // to invite.
  EXPECT_TRUE(cache->GetMyAllFriendData().empty());
}

// Posts an invitation, then feeds the same link back as a click under changing levels, damaged
// targets, a locked game and another game state.
TEST_F(TeamRoomCacheTest, InvitationIsPostedExactlyAndAcceptedWithinItsLimits) {
  StartAndLoginWithPlayer(20);
  auto* cache = Teams();
  auto player = ClientPlayerData::Instance()->PlayerData();
  // Different numbers for server, avatar and VIP level, so that swapped chat arguments would be
  // noticed: they are expected at positions 1, 8 and 9.
  player->ServerId = 5;
  player->Avatar = 8;
  player->VipLevel = 2;
  cache->SendInviteInfo();  // no room: nothing
  EXPECT_EQ(Heard(EEventKey::SendChatInfo), 0);
  TeamGame(1, 3, 1103, "0,10");
  DungeonRow(1103).Name = "Forge Depths";
  SetRoom(Room(12, 3, 20, 60, {{"player-1", 1, 0, {}}}));
  cache->SendInviteInfo();
  const auto chat = HeardArgs(EEventKey::SendChatInfo);
  ASSERT_EQ(chat.size(), 10u);
  // 77 is the chat game id that the fixture's slot supplies.
  EXPECT_EQ(chat[0].Get<int32_t>(), 77);
  EXPECT_EQ(chat[1].Get<int32_t>(), 5);
  EXPECT_EQ(chat[2].Get<int32_t>(), 0);
  EXPECT_EQ(chat[3].Get<std::string>(), "player-1");
  EXPECT_EQ(chat[5].Get<std::string>(), "");
  EXPECT_EQ(chat[6].Get<std::string>(), "");
  EXPECT_EQ(chat[7].Get<std::string>(), kInvite);
  EXPECT_EQ(chat[8].Get<int32_t>(), 8);
  EXPECT_EQ(chat[9].Get<int32_t>(), 2);

  // Read back as a click: level bounds, then the join once the room list is open.
  const auto link = LinkTarget(kInvite);
  ASSERT_EQ(link.value("type", 0), 1);
  const std::string low = UIComponents::GetDescription(89);
  const std::string high = UIComponents::GetDescription(90);
  // 19 and 61 lie just outside the room's 20 to 60 and get the "too low" and "too high" texts.
  // Level 20 is accepted further down, so the lower bound is inclusive.
  for (auto [level, toast] : {std::pair{19, low}, std::pair{61, high}}) {
    SCOPED_TRACE(level);
    player->Level = level;
    const size_t before = Box()->Notices().size();
    cache->OnClickTeamInvite(link);
    ASSERT_EQ(Box()->Notices().size(), before + 1);
    EXPECT_EQ(Box()->Notices().back(), toast);
  }
  // Broken links: a member missing or not an integer ends it quietly.
  const size_t toasts = Box()->Notices().size();
  player->Level = 20;
  // The level fits and the game is open, so nothing but the damaged target can stop these clicks.
  // The cases are a missing index, an index as text, a fraction, 4294967296, which is 2 to the
  // power 32 and does not fit an int32_t, and an array in place of an object.
  for (const char* broken : {R"({"type":1,"gameid":3,"gametype":1,"minlevel":20,"maxlevel":60})",
                             R"({"type":1,"gameid":3,"gametype":1,"teamindex":"12","minlevel":20,"maxlevel":60})",
                             R"({"type":1,"gameid":3.5,"gametype":1,"teamindex":12,"minlevel":20,"maxlevel":60})",
                             R"({"type":1,"gameid":3,"gametype":1,"teamindex":12,"minlevel":20,"maxlevel":4294967296})",
                             R"([1,2])"}) {
    SCOPED_TRACE(broken);
    engine::JsonValue json;
    std::string error;
    // The text has to be valid JSON, so that the rejection is the cache's and not the parser's.
    ASSERT_TRUE(engine::ParseJson(broken, json, error));
    cache->OnClickTeamInvite(json);
  }
  EXPECT_EQ(Box()->Notices().size(), toasts);
  EXPECT_EQ(Heard(EEventKey::JoinTeam), 0);
  // A locked game toasts and joins nothing.
  TeamGame(1, 3, 1103, "0,25");
  // The row now asks for level 25 and the player has 20. The level is within the room's own
  // bounds, so the click gets as far as the unlock check.
  cache->OnClickTeamInvite(link);
  EXPECT_EQ(Box()->Notices().back(), "You haven't unlock this team dungeon yet.");
  TeamGame(1, 3, 1103, "0,10");
  cache->OnClickTeamInvite(link);
  // The first click has to open the room list before it joins, so the event is awaited over
  // several frames.
  ASSERT_TRUE(PumpUntil([&] { return Heard(EEventKey::JoinTeam) == 1; }));
  EXPECT_EQ(RoomListsOpened(), 1);
  EXPECT_EQ(HeardArgs(EEventKey::JoinTeam).at(0).Get<int32_t>(), 12);
  // The room list already open: the join goes at once.
  cache->OnClickTeamInvite(link);
  // No pumping here: the join must already have been sent when the click returns, and the panel
  // must not be opened a second time.
  EXPECT_EQ(Heard(EEventKey::JoinTeam), 2);
  EXPECT_EQ(RoomListsOpened(), 1);

  // Outside the main city (here in a fight) a click does nothing.
  YarvFsm::ChangeGameFsmState(EYarvGameStateType::YarvTeamBattleGameState);
  // The state change may take some frames. The pointers are tested before they are read, since the
  // condition is evaluated while the change is under way.
  ASSERT_TRUE(PumpUntil([] {
    const auto& fsm = YarvFsm::GameRunFsm();
    return fsm && fsm->CurrentState() &&
           fsm->CurrentState()->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvTeamBattleGameState);
  }));
  const size_t quiet = Box()->Notices().size();
  // At level 1 the click would give a notice and at 20 it would join. Neither happens, so the game
  // state is checked before the level and the join.
  player->Level = 1;
  cache->OnClickTeamInvite(link);
  player->Level = 20;
  cache->OnClickTeamInvite(link);
  // Lets one frame pass, so that a join put off to the next frame would still be counted.
  Frame();
  EXPECT_EQ(Heard(EEventKey::JoinTeam), 2);
  EXPECT_EQ(Box()->Notices().size(), quiet);
}

}  // namespace
}  // namespace yarv
