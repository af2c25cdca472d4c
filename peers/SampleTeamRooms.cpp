/*
 * Plays a team room for one real player, mMembers[0], and two scripted members, mMembers[1] and
 * mMembers[2]. mInRoom and mCaptain decide which room requests are accepted: creating a room makes
 * the player captain, joining the listed one makes mMembers[1] captain. Accepted changes are
 * stored in the members, and pushInfo then sends the whole room again, behind the direct reply
 * where there is one. A game start goes through pushStart, which turns the chosen cards into
 * battle positions by seat. resetRoom rebuilds the members on each entry into a room.
 */
#include "peers/SampleTeamRooms.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "net/ProtocolIds.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

namespace {

constexpr int32_t kRefused = 1;
constexpr int32_t kCardIds[2] = {1001, 1003};
// The player's sample heroes (peers/SamplePages.cpp): id, level, uuid.
const std::pair<int32_t, int32_t> kPlayerHeroes[] = {{1001, 12}, {1002, 8}, {1003, 3}, {1004, 1}};
// Runs parallel to kPlayerHeroes: entry k is the uuid of hero k, so both arrays must grow
// together.
const char* const kPlayerHeroUuids[] = {"hero-1", "hero-2", "hero-4", "hero-6"};

// A hero's battle attributes in the start push: those of its cards row, with a normal attack
// and a power skill of the sample skills whose stages the sample settings define.
struct FighterStats {
  int32_t id, life, attack, defense, attackSkill, powerSkill;
};
// Each id in kCardIds and kPlayerHeroes has a row here. An id without one would go into the start
// push with no life, attack, defense or skills.
constexpr FighterStats kFighters[] = {
    {1001, 1200, 180, 90, 101, 102}, {1002, 900, 140, 70, 121, 102}, {1003, 1600, 120, 160, 121, 102}, {1004, 700, 110, 50, 121, 102}};

// Fills one battle slot. With weak set, the attack is halved but stays at least 1, so hero 1001
// drops from 180 to 90; life and defense keep their values.
void SetFighter(pb::PosTeamForBattle* slot, int32_t pos, int32_t id, int32_t level, const std::string& uuid, bool weak) {
  slot->set_pos(pos);
  auto* info = slot->mutable_info();
  info->set_uuid(uuid);
  info->set_id(id);
  info->set_level(level);
  for (const FighterStats& f : kFighters) {
    if (f.id != id) continue;
    info->set_life(f.life);
    info->set_attack(weak ? std::max(1, f.attack / 2) : f.attack);
    info->set_defense(f.defense);
    info->add_skills(f.attackSkill);
    info->add_skills(f.powerSkill);
  }
}

// For replies that need just a result. The message type and the id are passed separately, because
// one type can serve more than one id.
template <class M>
void SendResult(const SampleTeamRooms::Send& send, S2CProtocol id, int32_t result) {
  M reply;
  reply.set_result(result);
  send(ReplyId(id), reply);
}

}  // namespace

SampleTeamRooms::SampleTeamRooms() {
  SetPlayer("player-1", "Hero");
  mMembers[1].uuid = "member-2";
  mMembers[1].name = "Second";
  mMembers[2].uuid = "member-3";
  mMembers[2].name = "Third";
}

void SampleTeamRooms::SetPlayer(const std::string& uuid, const std::string& name) {
  mMembers[0].uuid = uuid;
  mMembers[0].name = name;
}

// A port of 0 or below clears the host as well, so a host is not sent without a port.
void SampleTeamRooms::SetBattleRoom(const std::string& host, int32_t port) {
  mBattleHost = port > 0 ? host : std::string();
  mBattlePort = port > 0 ? port : 0;
}

// Clearing the flag is enough: requests that need a room check mInRoom, and the members are
// rebuilt on the next entry.
void SampleTeamRooms::PlayerLeft() { mInRoom = false; }

// The pointer leads into m.owned and holds only until that list changes; null means the member
// does not own the card.
const SampleTeamRooms::Card* SampleTeamRooms::ownedCard(const Member& m, const std::string& uuid) const {
  for (const auto& c : m.owned)
    if (c.uuid == uuid) return &c;
  return nullptr;
}

// Also brings back members kicked out of an earlier room and undoes seat exchanges.
void SampleTeamRooms::resetRoom(int32_t index, bool captain) {
  mInRoom = true;
  mCaptain = captain;
  mIndex = index;
  for (int i = 0; i < 3; ++i) {
    auto& m = mMembers[i];
    m.seat = i + 1;
    m.present = true;
    // The scripted members are ready (1) from the start. The player begins at 0 and has to send
    // state 1 before a game can start, even as captain.
    m.state = i == 0 ? 0 : 1;
    m.cards.clear();
    m.owned.clear();
    m.suggested.clear();
    if (i == 0) {
      // The player owns all four heroes but has none chosen until a card selection arrives.
      for (size_t k = 0; k < std::size(kPlayerHeroes); ++k)
        m.owned.push_back({kPlayerHeroes[k].first, kPlayerHeroes[k].second, kPlayerHeroUuids[k]});
      continue;
    }
    for (int k = 0; k < 2; ++k) {
      // Scripted members own and choose both cards at once. The uuids come from the member's, such
      // as member-2-card-1.
      m.owned.push_back({kCardIds[k], 10, m.uuid + "-card-" + std::to_string(k + 1)});
      m.cards.push_back(m.owned.back().uuid);
    }
  }
}

void SampleTeamRooms::pushInfo(const Send& send) const {
  pb::GSS2CGetTeamInfo reply;
  reply.set_reward_times(2);
  reply.set_max_times(5);
  auto* team = reply.mutable_teaminfo();
  team->set_index(mIndex);
  team->set_game_id(mGame);
  team->set_lower_level(mLow);
  team->set_high_level(mHigh);
  team->set_permission(mPermission);
  team->set_ip(mBattleHost);
  team->set_port(mBattlePort);
  for (int i = 0; i < 3; ++i) {
    const auto& m = mMembers[i];
    // A kicked member keeps its array entry, so i still identifies the others, and their level and
    // avatar do not shift.
    if (!m.present) continue;
    auto* p = team->add_players();
    p->set_uuid(m.uuid);
    p->set_name(m.name);
    p->set_level(30 + i);
    p->set_avatar(100 + i);
    // Identity 0 is the captain. With the player as captain, i = 0 gets 0 and the others 1. In a
    // joined room i = 0 gets 1 while i = 1 and i = 2 both get 0, so the next line sets the third
    // member back to 1.
    p->set_identity((i == 0) == mCaptain ? 0 : 1);
    if (i == 2) p->set_identity(1);
    p->set_state(m.state);
    // Players are added in member order, not seat order, so this field alone shows an exchange of
    // seats.
    p->set_position(m.seat);
    for (const auto& card : m.owned) {
      auto* c = p->add_card_infos();
      c->set_id(card.id);
      c->set_level(card.level);
      c->set_uuid(card.uuid);
    }
    for (const auto& uuid : m.cards) p->add_select_cards(uuid);
    for (const auto& [card, from] : m.suggested) {
      auto* s = p->add_suggest_cards();
      s->set_card_uuid(card);
      s->set_player_uuid(from);
    }
  }
  send(ReplyId(S2CProtocol::S2C_GetTeamInfo), reply);
}

void SampleTeamRooms::pushStart(const Send& send) const {
  pb::GSS2CStartTeamGame reply;
  reply.set_ip_address(mBattleHost);
  reply.set_port(mBattlePort);
  for (int seat = 1; seat <= 3; ++seat)
    for (const auto& m : mMembers) {
      if (!m.present || m.seat != seat) continue;
      for (size_t k = 0; k < m.cards.size(); ++k) {
        // A chosen card that is not owned is skipped, yet k still advances, so later cards keep
        // their positions.
        const Card* owned = ownedCard(m, m.cards[k]);
        if (!owned) continue;
        // Each seat has two positions: seat 1 takes 0 and 1, and the second card of seat 3 takes
        // (3 - 1) * 2 + 1 = 5. A seat with one card leaves its second position empty.
        SetFighter(reply.add_card_infos(), (seat - 1) * 2 + static_cast<int32_t>(k), owned->id, owned->level, owned->uuid,
                   mLongFight);
      }
    }
  send(ReplyId(S2CProtocol::S2C_StartTeamGame), reply);
}

bool SampleTeamRooms::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_GetTeams: {
      const auto req = ParseBody<pb::GSC2SGetTeams>(body);
      pb::GSS2CGetTeams reply;
      reply.set_game_id(req.game_id());
      reply.set_reward_times(2);
      reply.set_max_times(5);
      // Another game gets an empty list. The sample room is listed even while the player is in a
      // room, and its first member has identity 0, the same captain as after joining.
      if (req.game_id() == kSampleGame) {
        auto* team = reply.add_teams();
        team->set_index(kListedRoom);
        team->set_game_id(kSampleGame);
        team->set_lower_level(1);
        team->set_high_level(100);
        team->set_is_join(true);
        for (int i = 1; i < 3; ++i) {
          auto* p = team->add_players();
          p->set_uuid(mMembers[i].uuid);
          p->set_name(mMembers[i].name);
          p->set_level(30 + i);
          p->set_identity(i == 1 ? 0 : 1);
        }
      }
      send(ReplyId(S2CProtocol::S2C_GetTeams), reply);
      return true;
    }
    case C2SProtocol::C2S_CreateTeam: {
      const auto req = ParseBody<pb::GSC2SCreateTeam>(body);
      pb::GSS2CCreateTeam reply;
      if (mInRoom) {
        reply.set_result(kRefused);
      } else {
        mGame = req.game_id();
        mLow = req.lower_level();
        mHigh = req.high_level();
        mPermission = req.permission();
        resetRoom(kCreatedRoom, true);
        reply.set_index(kCreatedRoom);
      }
      send(ReplyId(S2CProtocol::S2C_CreateTeam), reply);
      // An unset result reads as 0, so an accepted create passes here, while a refused one leaves
      // the current room as it was and sends no room info.
      if (reply.result() == 0) pushInfo(send);
      return true;
    }
    case C2SProtocol::C2S_SetTeamConditions: {
      const auto req = ParseBody<pb::GSC2SSetTeamConditions>(body);
      const bool ok = mInRoom && mCaptain;
      if (ok) {
        mLow = req.lower_level();
        mHigh = req.high_level();
        mPermission = req.permission();
      }
      SendResult<pb::GSS2CSetTeamConditions>(send, S2CProtocol::S2C_SetTeamConditions, ok ? 0 : kRefused);
      if (ok) pushInfo(send);
      return true;
    }
    case C2SProtocol::C2S_JoinTeam: {
      const auto req = ParseBody<pb::GSC2SJoinTeam>(body);
      pb::GSS2CJoinTeam reply;
      reply.set_index(req.index());
      reply.set_game_id(req.game_id());
      // Just the listed room can be joined, and not from inside another room. The reply repeats
      // the requested index and game even when refused.
      const bool ok = !mInRoom && req.index() == kListedRoom;
      reply.set_result(ok ? 0 : kRefused);
      if (ok) {
        // The listed room's own game is kept, whatever game id the request named.
        mGame = kSampleGame;
        resetRoom(kListedRoom, false);
      }
      send(ReplyId(S2CProtocol::S2C_JoinTeam), reply);
      if (ok) pushInfo(send);
      return true;
    }
    case C2SProtocol::C2S_ExitTeam: {
      pb::GSS2CExitTeam reply;
      // Read before the flag is cleared; the other way round, every exit would be refused.
      reply.set_result(mInRoom ? 0 : kRefused);
      mInRoom = false;
      send(ReplyId(S2CProtocol::S2C_ExitTeam), reply);
      return true;
    }
    case C2SProtocol::C2S_DissolveTeam: {
      const bool ok = mInRoom && mCaptain;
      if (ok) mInRoom = false;
      SendResult<pb::GSS2CDissolveTeam>(send, S2CProtocol::S2C_DissolveTeam, ok ? 0 : kRefused);
      return true;
    }
    case C2SProtocol::C2S_SelectTeamCard: {
      const auto req = ParseBody<pb::GSC2SSelectTeamCard>(body);
      // A third card, or one the player does not own, refuses the whole choice and keeps the old
      // one. An empty list is accepted and clears it.
      bool ok = mInRoom && req.cards_size() <= 2;
      for (const auto& uuid : req.cards())
        if (!ownedCard(mMembers[0], uuid)) ok = false;
      if (ok) mMembers[0].cards.assign(req.cards().begin(), req.cards().end());
      SendResult<pb::GSS2CSetTeamCards>(send, S2CProtocol::S2C_SetTeamCards, ok ? 0 : kRefused);
      if (ok) pushInfo(send);
      return true;
    }
    case C2SProtocol::C2S_SuggestTeamCard: {
      const auto req = ParseBody<pb::GSC2SSuggestTeamCard>(body);
      if (!mInRoom) return true;  // no reply is sent
      for (int i = 1; i < 3; ++i) {
        auto& m = mMembers[i];
        // The target has to be present, match the uuid and own the card; otherwise nothing is
        // changed or sent.
        if (!m.present || m.uuid != req.dest_player_uuid() || !ownedCard(m, req.cards())) continue;
        const std::pair<std::string, std::string> mark{req.cards(), mMembers[0].uuid};
        // Removing the mark first keeps a repeated suggestion from being listed twice. With b_set
        // false the removal is all that happens, and it does nothing if the mark is absent.
        std::erase(m.suggested, mark);
        if (req.b_set()) m.suggested.push_back(mark);
        pushInfo(send);
      }
      return true;
    }
    case C2SProtocol::C2S_SetReadyState: {
      const auto req = ParseBody<pb::GSC2SSetReadyState>(body);
      if (mInRoom) mMembers[0].state = req.state();
      SendResult<pb::GSS2CSetTeamCards>(send, S2CProtocol::S2C_SetReadyState, mInRoom ? 0 : kRefused);
      if (!mInRoom) return true;
      // The order is the reply, then the room with the new state, then the start push if one is
      // due.
      pushInfo(send);
      // The scripted captain of a joined room starts as soon as everyone is ready.
      if (!mCaptain && req.state() == 1) pushStart(send);
      return true;
    }
    case C2SProtocol::C2S_GetTeamInfo: {
      if (mInRoom) pushInfo(send);
      return true;
    }
    case C2SProtocol::C2S_StartTeamGame: {
      bool ready = mInRoom && mCaptain;
      // Absent members do not count, so a captain who kicked out both others can start alone once
      // ready.
      for (const auto& m : mMembers)
        if (m.present && m.state != 1) ready = false;
      if (ready) {
        pushStart(send);
      } else {
        // A refusal uses the same message as a start, told apart by its result; pushStart leaves
        // the result unset.
        pb::GSS2CStartTeamGame refused;
        refused.set_result(kRefused);
        send(ReplyId(S2CProtocol::S2C_StartTeamGame), refused);
      }
      return true;
    }
    case C2SProtocol::C2S_KickOutTeamPlayer: {
      const auto req = ParseBody<pb::GSC2SKickOutTeamPlayer>(body);
      // Stays false for an unknown uuid, a member already gone or the player's own uuid, since the
      // search begins at index 1.
      bool ok = false;
      if (mInRoom && mCaptain)
        for (int i = 1; i < 3; ++i)
          if (mMembers[i].present && mMembers[i].uuid == req.uuid()) {
            mMembers[i].present = false;
            ok = true;
          }
      SendResult<pb::GSS2CKickOutTeamPlayer>(send, S2CProtocol::S2C_KickOutTeamPlayer, ok ? 0 : kRefused);
      if (ok) pushInfo(send);
      return true;
    }
    case C2SProtocol::C2S_TeamGameExchange: {
      const auto req = ParseBody<pb::GSC2STeamGameExchange>(body);
      if (!mInRoom || !mCaptain) return true;  // no reply is sent
      for (auto& m : mMembers) {
        // The else matters: a member just moved to dst_pos would otherwise match the second test
        // and move straight back. With 1 and 3, seat 1 becomes 3, seat 3 becomes 1 and seat 2
        // stays.
        if (m.seat == req.src_pos()) m.seat = req.dst_pos();
        else if (m.seat == req.dst_pos()) m.seat = req.src_pos();
      }
      pushInfo(send);
      return true;
    }
    case C2SProtocol::C2S_FinishTeamGame: {
      const auto req = ParseBody<pb::GSC2SFinishTeamGame>(body);
      pb::GSS2CFinishTeamGame reply;
      // Answered without looking at the room, which stays as it is. The two rewards, 40 and 60, go
      // out whatever battle_result says.
      reply.set_game_id(req.game_id());
      reply.set_battle_result(req.battle_result());
      for (int32_t v : {40, 60}) {
        auto* r = reply.add_rewards();
        r->set_type(2);
        r->set_value(v);
      }
      send(ReplyId(S2CProtocol::S2C_FinishTeamGame), reply);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace yarv::peer
