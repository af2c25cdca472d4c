/*
 * Turns each dungeon request into one reply built from fixed sample data plus a little progress
 * state. Answer parses the body, fills the reply and hands it to the send callback before it
 * returns. A start stores a battle uuid that the matching finish must bring back, and an accepted
 * win updates the finished set and the open count, which the group, list and detail replies read
 * later. Story and guild runs keep separate uuids, so one of each can be under way at once.
 */
#include "peers/SampleDungeons.h"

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

}  // namespace

// Returns true once a reply has been sent, and false with nothing sent for an id it does not
// handle, so the caller can try another responder.
bool SampleDungeons::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_GetDungeonGroups: {
      const auto req = ParseBody<pb::GSC2SGetDungeonGroups>(body);
      pb::GSS2CGetDungeonGroups reply;
      reply.set_dungeon_type(req.dungeon_type());
      auto* group = reply.add_infos();
      group->set_group_id(kChapter);
      // Starts at 2 of 4 and rises with first wins, so this number and the can_challenge flags of
      // the dungeon list move together.
      group->set_open_num(mOpen);
      group->set_dungeon_num(kDungeonCount);
      group->set_max_star(3 * kDungeonCount);
      group->set_group_name("Forge");
      send(ReplyId(S2CProtocol::S2C_GetDungeonGroups), reply);
      return true;
    }
    case C2SProtocol::C2S_GetDungeons: {
      const auto req = ParseBody<pb::GSC2SGetDungeons>(body);
      pb::GSS2CGetDungeons reply;
      reply.set_group_id(req.group_id());
      reply.set_dungeon_type(req.dungeon_type());
      // A group id other than the two sample ones matches neither block and gets a reply with no
      // infos, not a refusal.
      if (req.group_id() == kStoryGroup)
        for (int32_t i = 0; i < kStoryStages; ++i) {  // the first three passed, the fourth to play
          auto* d = reply.add_infos();
          d->set_id(kFirstStoryStage + i);
          d->set_type(req.dungeon_type());
          d->set_can_challenge(i < 4);
          d->set_passed(i < 3);
        }
      if (req.group_id() == kChapter)
        for (int32_t i = kDungeonCount - 1; i >= 0; --i) {  // newest first: the client sorts
          auto* d = reply.add_infos();
          d->set_id(kFirstDungeon + i);
          d->set_type(req.dungeon_type());
          // With mOpen at 2, i = 0 and 1 (dungeons 1101 and 1102) can be challenged; after one
          // first win 1103 can be as well.
          d->set_can_challenge(i < mOpen);
          d->set_passed(mFinished.count(kFirstDungeon + i) > 0);
          d->set_star(mFinished.count(kFirstDungeon + i) ? 7 : 0);
        }
      send(ReplyId(S2CProtocol::S2C_GetDungeons), reply);
      return true;
    }
    case C2SProtocol::C2S_GetDungeonInfo: {
      const auto req = ParseBody<pb::GSC2SGetDungeonInfo>(body);
      pb::GSS2CGetDungeonInfo reply;
      reply.set_dungeon_id(req.dungeon_id());
      // Uses the same 7-or-0 rule as the dungeon list, so both replies show the same star for a
      // dungeon.
      reply.set_star(mFinished.count(req.dungeon_id()) ? 7 : 0);
      reply.set_vitality(6);
      reply.set_can_challenge(true);
      AddReward(reply.mutable_rewards(), 1, 100);
      send(ReplyId(S2CProtocol::S2C_GetDungeonInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_GetMainTeam: {
      pb::GSS2CGetMainTeam reply;
      reply.set_is_all(true);
      struct Hero {
        int32_t id;
        std::vector<int32_t> skills;  // those of its cards row
      };
      int32_t pos = 0;
      for (const Hero& hero : {Hero{1001, {101, 102, 103}}, Hero{1003, {121, 122, 123}}}) {
        auto* slot = reply.add_infos();
        slot->set_pos(pos++);
        auto* info = slot->mutable_info();
        info->set_id(hero.id);
        info->set_level(10);
        info->set_life(1200);
        info->set_attack(180);
        info->set_defense(90);
        for (int32_t skill : hero.skills) info->add_skills(skill);
      }
      send(ReplyId(S2CProtocol::S2C_GetMainTeam), reply);
      return true;
    }
    case C2SProtocol::C2S_StartDungeon: {
      const auto req = ParseBody<pb::GSC2SStartDungeon>(body);
      // The counter is shared with guild starts, so a story start followed by a guild start gives
      // "battle-1" and "guild-2". A new start overwrites the stored uuid, and the earlier battle
      // can no longer be finished.
      mStoryUuid = "battle-" + std::to_string(++mStarts);
      pb::GSS2CStartDungeon reply;
      reply.set_dungeon_id(req.dungeon_id());
      reply.set_time_limit(0);
      reply.set_uuid(mStoryUuid);
      for (int32_t type : {0, 1, 3}) reply.add_conds()->set_type(type);  // finish, no death, round limit
      send(ReplyId(S2CProtocol::S2C_StartDungeon), reply);
      return true;
    }
    case C2SProtocol::C2S_FinishDungeon: {
      const auto req = ParseBody<pb::GSC2SFinishDungeon>(body);
      pb::GSS2CFinishDungeon reply;
      reply.set_uuid(req.uuid());
      reply.set_dungeon_id(req.dungeon_id());
      reply.set_win(req.win());
      reply.set_star(req.star());
      // The empty check matters: with no battle under way the stored uuid is empty, and a finish
      // that carries no uuid would otherwise match it.
      if (mStoryUuid.empty() || req.uuid() != mStoryUuid) {
        reply.set_ok(1);  // not the battle this server started
      } else if (finishRefusal != 0) {
        // The stored uuid is kept here, so the same battle can still be finished once
        // finishRefusal is back to 0.
        reply.set_ok(finishRefusal);
      } else {
        // Cleared for a loss as well as a win, so each start is accepted once and a repeated
        // finish gets ok 1.
        mStoryUuid.clear();
        if (req.win()) {
          // insert reports true in second just when the id was not in the set yet, which tells a
          // first win from a repeat.
          const bool first = mFinished.insert(req.dungeon_id()).second;
          reply.set_is_first_finish(first);
          if (first) {
            // Capped at kDungeonCount so that open_num never exceeds dungeon_num.
            if (mOpen < kDungeonCount) ++mOpen;
            AddReward(reply.mutable_firstrewards(), 3, 50);
          }
          // Two separate entries of the same kind: 60 + 40 makes the 100 that the dungeon details
          // announce.
          AddReward(reply.mutable_infos(), 1, 60);
          AddReward(reply.mutable_infos(), 1, 40);
          AddReward(reply.mutable_infos(), 2, 5);
        }
      }
      send(ReplyId(S2CProtocol::S2C_FinishDungeon), reply);
      return true;
    }
    case C2SProtocol::C2S_StartGuildDungeon: {
      mGuildUuid = "guild-" + std::to_string(++mStarts);
      pb::GSS2CStartGuildDungeon reply;
      reply.set_uuid(mGuildUuid);
      send(ReplyId(S2CProtocol::S2C_StartGuildDungeon), reply);
      return true;
    }
    case C2SProtocol::C2S_FinishGuildDungeon: {
      const auto req = ParseBody<pb::GSC2SFinishGuildDungeon>(body);
      pb::GSS2CFinishGuildDungeon reply;
      reply.set_uuid(req.uuid());
      reply.set_dungeon_id(req.dungeon_id());
      reply.set_win(req.win());
      reply.set_star(req.star());
      // The same uuid check as for story battles, but finishRefusal, mFinished and mOpen play no
      // part in guild runs.
      if (mGuildUuid.empty() || req.uuid() != mGuildUuid) {
        reply.set_ok(1);
      } else {
        mGuildUuid.clear();
        if (req.win()) AddReward(reply.mutable_infos(), 1, 80);
      }
      send(ReplyId(S2CProtocol::S2C_FinishGuildDungeon), reply);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace yarv::peer
