/*
 * Keeps the sample state of three game modes in a few counters and answers their requests from one
 * switch, with nothing read from outside the object. Most replies are fixed sample values mixed
 * with those counters. The giant and the ladder work in pairs: a start or an attack leaves a mark
 * (mSeed, mAttackedRank), and the matching finish is accepted only against that mark and then
 * clears it. The tower has one message for all its actions, with JSON inside, and moves its level
 * and stars on a won attack.
 */
#include "peers/SampleModes.h"

#include <algorithm>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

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
using Json = nlohmann::ordered_json;

namespace {

// The one activity type answered here; it is checked on the request and written back into the
// reply.
constexpr int32_t kEndlessTower = 4;

}  // namespace

// Each answered request gets one reply, sent before the method returns and after the counters have
// changed, so a request made from within `send` would already see the new state. When the result
// is false, nothing was sent and no counter has moved.
bool SampleModes::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<C2SProtocol>(id)) {
    // --- giant challenge ---
    case C2SProtocol::C2S_GetBrennorGorunInfo: {
      pb::GSS2CGetBrennorGorunInfo reply;
      reply.set_status(1);
      reply.set_boss_id(1);
      reply.set_hp(5000);
      reply.set_hp_num(2);
      reply.set_hp_num_max(4);
      reply.set_hp_single(10000);
      reply.add_buffs(501);
      reply.add_buffs(502);
      reply.set_cur_times(mGiantTimes);
      reply.set_max_times(2);
      reply.set_total_damage(mTotalDamage);
      reply.set_history_damage_single(1200);
      reply.set_count_down(3600);
      // These tiers must agree with the check in C2S_GetBrennorGorunReward: tier 2 asks for 2000
      // damage and pays 200 of type 1 in both places.
      for (int32_t k = 1; k <= 3; ++k) {
        auto* r = reply.add_damage_rewards();
        r->set_id(k);
        r->set_damage(k * 1000);
        AddReward(r->mutable_rewards(), 1, 100 * k);
      }
      auto* bracket = reply.add_rank_rewards();
      bracket->set_id(1);
      bracket->set_rank(3);
      bracket->set_desc("Top three");
      send(ReplyId(S2CProtocol::S2C_GetBrennorGorunInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_StartBrennorGorun: {
      pb::GSS2CStartBrennorGorun reply;
      // An attempt is spent at the start, not at the finish. A refused start leaves mSeed alone,
      // so a fight already running can still be finished.
      if (mGiantTimes < 1) {
        reply.set_result(1);
      } else {
        --mGiantTimes;
        // The first start gives seed 1001, the second 1002. A seed is thus never the 0 that means
        // "none", and a second start replaces the seed of an unfinished fight, which can then no
        // longer be finished.
        mSeed = 1000 + ++mStarts;
        reply.set_rand_seed(mSeed);
        reply.set_dungeon_id(kGiantDungeon);
      }
      send(ReplyId(S2CProtocol::S2C_StartBrennorGorun), reply);
      return true;
    }
    case C2SProtocol::C2S_FinishBrennorGorun: {
      const auto req = ParseBody<pb::GSC2SFinishBrennorGorun>(body);
      pb::GSS2CFinishBrennorGorun reply;
      reply.set_rand_seed(req.rand_seed());
      // The test for 0 is needed besides the comparison: a request without a seed reads as 0 and
      // would otherwise match the idle state.
      if (mSeed == 0 || req.rand_seed() != mSeed) {
        reply.set_result(1);  // no fight of that seed was started
      } else {
        // Cleared before the damage is added, so the same finish sent again is refused and counts
        // once in the total.
        mSeed = 0;
        mTotalDamage += req.damage();
        reply.set_damage(req.damage());
        reply.set_total_damage(mTotalDamage);
        reply.set_rank_pos(1);
        AddReward(reply.mutable_rewards(), 1, 50);
      }
      send(ReplyId(S2CProtocol::S2C_FinishBrennorGorun), reply);
      return true;
    }
    case C2SProtocol::C2S_GetBrennorGorunReward: {
      const auto req = ParseBody<pb::GSC2SGetBrennorGorunReward>(body);
      pb::GSS2CGetBrennorGorunReward reply;
      reply.set_type(req.type());
      reply.set_value(req.value());
      // The range is tested before the product, which therefore stays between 1000 and 3000. With
      // a total of 2500, values 1 and 2 are paid and value 3 gets result 1.
      if (req.type() != 1 || req.value() < 1 || req.value() > 3 || mTotalDamage < req.value() * 1000)
        reply.set_result(1);
      else
        AddReward(reply.mutable_rewards(), 1, 100 * req.value());
      send(ReplyId(S2CProtocol::S2C_GetBrennorGorunReward), reply);
      return true;
    }
    case C2SProtocol::C2S_GetBrennorGorunRank: {
      pb::GSS2CGetBrennorGorunRank reply;
      auto* rank = reply.add_ranks();
      rank->set_rank(1);
      rank->set_name("Hero");
      rank->set_damage(mTotalDamage);
      // Two rivals below the player, listed out of rank order.
      for (const auto& [place, name, damage] : {std::tuple{3, "Ember", 400}, std::tuple{2, "Slag", 800}}) {
        auto* other = reply.add_ranks();
        other->set_rank(place);
        other->set_name(name);
        other->set_damage(damage);
      }
      send(ReplyId(S2CProtocol::S2C_GetBrennorGorunRank), reply);
      return true;
    }
    // --- endless tower ---
    case C2SProtocol::C2S_DoActivityAction: {
      const auto req = ParseBody<pb::GSC2SDoActivityAction>(body);
      if (req.act_type() != kEndlessTower) return false;
      // With exceptions turned off, malformed text gives a discarded value instead of a throw. It
      // is not an object, so the name below becomes empty and the reply carries Result 1.
      const Json action = Json::parse(req.act_data(), nullptr, false);
      const std::string name = action.is_object() && action.contains("Action") && action["Action"].is_string()
                                   ? action["Action"].get<std::string>()
                                   : std::string();
      // The ordered JSON type writes the keys in the order they are set here, so Result and Action
      // come first in the text.
      Json reply = Json::object();
      reply["Result"] = 0;
      reply["Action"] = name;
      if (name == "info") {
        reply["Status"] = 1;
        reply["CurLevel"] = mTowerLevel;
        reply["RefreshCount"] = 0;
        reply["CurStar"] = mTowerStar;
        reply["MaxLevel"] = 10;
        reply["MaxStar"] = 30;
        reply["Buffs"] = Json::array({0, 10, 0, 5});
        reply["CurLevelData"] = Json::array({mTowerLevel, 0, kTowerDungeon, Json::array({Json::array({1, 200})})});
        Json log = Json::object();
        // The log is keyed by the level as text and stops below the highest level reached. With
        // mTowerTop 3 it holds "1" as [0, 3] and "2" as [2, [[1, 901]]].
        for (int32_t level = 1; level < mTowerTop; ++level)
          log[std::to_string(level)] = level == 2 ? Json::array({2, Json::array({Json::array({1, 901})})})
                                                  : Json::array({0, 3});
        reply["Log"] = log;
      } else if (name == "attack") {
        // Only a JSON true is a win; a missing Param0 or the number 1 is a loss. A loss still
        // echoes its stars but adds none to the total.
        const bool won = action.contains("Param0") && action["Param0"].is_boolean() && action["Param0"].get<bool>();
        const int32_t stars = action.contains("Param2") && action["Param2"].is_number() ? action["Param2"].get<int32_t>() : 0;
        if (won) {
          ++mTowerLevel;
          // The top differs from the level only after a refresh. From level 1 with top 3, a win
          // gives level 2 and the top stays 3, so the log does not shrink.
          mTowerTop = std::max(mTowerTop, mTowerLevel);
          mTowerStar += stars;
        }
        reply["Win"] = won;
        reply["Star"] = stars;
        reply["Index"] = 0;
        reply["CurStar"] = mTowerStar;
        reply["Buffs"] = Json::array({0, 10, 0, 5});
      } else if (name == "refresh") {
        // Back to the first level; the log keeps the levels cleared so far.
        mTowerLevel = 1;
      } else if (name == "wipe") {
        // The star total and one buff per tier: life 1, attack 2, crit 3.
        reply["Star"] = Json::array({mTowerStar});
        reply["Rewards"] = Json::array({Json::array({1, 300})});
        reply["Buffs"] = Json::array({Json::array({Json::array({0, 1})}), Json::array({Json::array({1, 2})}),
                                      Json::array({Json::array({3, 3})})});
      } else if (name != "buybuff") {
        // Reached for an unknown action and for the empty name of an unreadable request. The
        // action "buybuff" succeeds with just Result and Action and changes no counter.
        reply["Result"] = 1;
      }
      pb::GSS2CDoActivityAction out;
      out.set_act_type(kEndlessTower);
      out.set_act_data(reply.dump());
      send(ReplyId(S2CProtocol::S2C_DoActivityAction), out);
      return true;
    }
    case C2SProtocol::C2S_GetEndlessTeam: {
      // No tower team yet: the client puts its first hero in slot 0.
      pb::GSS2CGetEndlessTeam reply;
      reply.set_is_all(true);
      send(ReplyId(S2CProtocol::S2C_GetEndlessTeam), reply);
      return true;
    }
    case C2SProtocol::C2S_SetEndlessTeam: {
      const auto req = ParseBody<pb::GSC2SSetEndlessTeam>(body);
      pb::GSS2CSetEndlessTeam reply;
      // Slots 0 to 5 are accepted, so -1 and 6 give result 1. The team is not stored:
      // C2S_GetEndlessTeam goes on answering an empty one.
      reply.set_result(req.slot_index() < 0 || req.slot_index() > 5 ? 1 : 0);
      send(ReplyId(S2CProtocol::S2C_SetEndlessTeam), reply);
      return true;
    }
    // --- ladder ---
    case C2SProtocol::C2S_GetLadderInfo: {
      pb::GSS2CGetLadderInfo reply;
      reply.set_stage(1);
      // Total and week value both show the one star counter, so a won ladder fight raises them
      // together; the season value and the challenge counts stay fixed.
      reply.set_value(mLadderStars);
      reply.set_week_value(mLadderStars);
      reply.set_season_value(30);
      reply.set_challenge_count(5);
      reply.set_challenge_max(5);
      send(ReplyId(S2CProtocol::S2C_GetLadderInfo), reply);
      return true;
    }
    case C2SProtocol::C2S_GetLadderRank: {
      pb::GSS2CGetLadderRank reply;
      // Sent with rank 2 first, so a client has to order the list by rank itself.
      for (int32_t rank : {2, 1}) {
        auto* r = reply.add_ranks();
        r->set_rank(rank);
        r->set_name(rank == 1 ? "Top" : "Second");
      }
      send(ReplyId(S2CProtocol::S2C_GetLadderRank), reply);
      return true;
    }
    case C2SProtocol::C2S_GetLadderRecord: {
      pb::GSS2CGetLadderRecord reply;
      auto* record = reply.add_records();
      record->set_name("Rival");
      record->add_cards()->set_id(1002);
      record->set_rank(3);
      send(ReplyId(S2CProtocol::S2C_GetLadderRecord), reply);
      return true;
    }
    case C2SProtocol::C2S_GetLadderChallengeList: {
      pb::GSS2CGetLadderChallengeList reply;
      // The two opponents take different forms: a robot names its cards by id alone, a player
      // sends card records. C2S_LadderAttack accepts just these two ranks and answers each in its
      // own form.
      auto* robot = reply.add_members();
      robot->set_rank(kRobotRank);
      robot->set_name("Sentinel");
      robot->set_is_robot(1);
      robot->add_cards(91);
      robot->add_cards(92);
      auto* player = reply.add_members();
      player->set_rank(3);
      player->set_name("Rival");
      player->add_card_infos()->set_id(1002);
      send(ReplyId(S2CProtocol::S2C_GetLadderChallengeList), reply);
      return true;
    }
    case C2SProtocol::C2S_LadderAttack: {
      const auto req = ParseBody<pb::GSC2SLadderAttack>(body);
      pb::GSS2CLadderAttack reply;
      reply.set_rank(req.rank());
      if (req.rank() == kRobotRank) {
        reply.set_is_robot(1);
        reply.add_cards(91);
        reply.add_cards(92);
        // Remembered for C2S_LadderFinish. A later attack replaces it, while a refused one leaves
        // it as it was.
        mAttackedRank = req.rank();
      } else if (req.rank() == 3) {
        auto* p = reply.add_card_infos();
        p->set_pos(0);
        p->mutable_info()->set_id(1002);
        p->mutable_info()->set_level(3);
        mAttackedRank = req.rank();
      } else {
        reply.set_result(1);
      }
      send(ReplyId(S2CProtocol::S2C_LadderAttack), reply);
      return true;
    }
    case C2SProtocol::C2S_LadderFinish: {
      const auto req = ParseBody<pb::GSC2SLadderFinish>(body);
      pb::GSS2CLadderFinish reply;
      // As with the giant's seed, 0 is tested on its own because a request without a rank reads as
      // 0.
      if (mAttackedRank == 0 || req.rank() != mAttackedRank) {
        reply.set_result(1);  // no attack of that rank
      } else {
        mAttackedRank = 0;
        // Only result 1 adds a star (4 becomes 5). The reward below is paid for a loss too, and
        // the combo is 1 or 0 for this fight alone, not a running count.
        if (req.battle_result() == 1) ++mLadderStars;
        reply.set_battle_result(req.battle_result());
        reply.set_combo(req.battle_result() == 1 ? 1 : 0);
        reply.set_stage(1);
        reply.set_value(mLadderStars);
        AddReward(reply.mutable_rewards(), 1, 30);
      }
      send(ReplyId(S2CProtocol::S2C_LadderFinish), reply);
      return true;
    }
    default: return false;
  }
}

}  // namespace yarv::peer
