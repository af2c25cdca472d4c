/*
 * Answers hero requests out of one in-memory map of hero records, filled from the sample pages at
 * construction and changed in place afterwards. Answer picks a case by request id, parses the
 * body, looks the hero up, edits the stored record and sends one reply, so a later card request
 * shows the effect of earlier ones. Refusals leave the map as it was. An id without a case sends
 * nothing and returns false.
 */
#include "peers/SampleHeroes.h"

#include "net/ProtocolIds.h"
#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/requests_a.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SamplePages.h"
#include "peers/SampleReplies.h"

namespace yarv::peer {

namespace pb = gorun::protobuf;

SampleHeroes::SampleHeroes() {
  // Records are keyed by their own index, so one that repeats an index on a later page would
  // replace the earlier one.
  for (const auto& page : SampleHeroPages())
    for (const auto& info : page.infos()) mHeroes[info.index()] = info;
}

bool SampleHeroes::Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send) {
  switch (static_cast<C2SProtocol>(id)) {
    case C2SProtocol::C2S_CardUpgrade: {
      const auto req = ParseBody<pb::GSC2SCardUpgrade>(body);
      pb::GSS2CCardUpgrade reply;
      const auto it = mHeroes.find(req.card_index());
      if (it == mHeroes.end()) {
        reply.set_result(kRefused);
      } else {
        it->second.set_upgrade_level(it->second.upgrade_level() + 1);
        reply.set_result(0);
      }
      send(ReplyId(S2CProtocol::S2C_CardUpgrade), reply);
      return true;
    }
    case C2SProtocol::C2S_CardWaken: {
      const auto req = ParseBody<pb::GSC2SCardWaken>(body);
      pb::GSS2CCardWaken reply;
      reply.set_card_uuid(req.card_uuid());
      reply.set_result(kRefused);
      // The map is keyed by index, so a UUID needs a scan. The refusal set above stands unless a
      // hero matches; the test for an empty UUID keeps a request without one from matching a hero
      // whose UUID is unset.
      for (auto& [index, info] : mHeroes)
        if (!req.card_uuid().empty() && info.card_uuid() == req.card_uuid()) {
          info.set_star(info.star() + 1);
          reply.set_result(0);
          break;
        }
      send(ReplyId(S2CProtocol::S2C_CardWaken), reply);
      return true;
    }
    case C2SProtocol::C2S_AddCardExpByExpPool: {
      const auto req = ParseBody<pb::GSC2SAddCardExpByExpPool>(body);
      pb::GSS2CAddCardExpByExpPool reply;
      const auto it = mHeroes.find(req.card_index());
      if (it == mHeroes.end() || req.lv() <= 0) {
        reply.set_result(kRefused);
      } else {
        pb::CardInfo& info = it->second;
        // Summed in 64 bits because the stored experience plus the amount can pass the int32
        // range. With 30 stored and 250 added, 280 gives two levels and leaves 80.
        int64_t exp = static_cast<int64_t>(info.exp()) + req.lv();
        int32_t level = info.level();
        for (; exp >= kLevelExp; exp -= kLevelExp) ++level;
        info.set_level(level);
        info.set_exp(static_cast<int32_t>(exp));
        info.set_max_exp(kLevelExp);
        reply.set_result(0);
      }
      send(ReplyId(S2CProtocol::S2C_AddCardExpByExpPool), reply);
      return true;
    }
    case C2SProtocol::C2S_SkillUpgrade: {
      const auto req = ParseBody<pb::GSC2SSkillUpgrade>(body);
      pb::GSS2CSkillUpgrade reply;
      reply.set_card_index(req.card_index());
      reply.set_skill_id(req.skill_id());
      reply.set_result(kRefused);
      const auto it = mHeroes.find(req.card_index());
      const auto next = kSkillNext.find(req.skill_id());
      // The new id takes the old one's slot, so the list keeps its order. Skill 102 becomes 104; a
      // request for 104 is refused, as the chain has no entry for it.
      if (it != mHeroes.end() && next != kSkillNext.end())
        for (int i = 0; i < it->second.skills_size(); ++i)
          if (it->second.skills(i) == req.skill_id()) {
            it->second.set_skills(i, next->second);
            reply.set_skill_id(next->second);
            reply.set_result(0);
            break;
          }
      send(ReplyId(S2CProtocol::S2C_SkillUpgrade), reply);
      return true;
    }
    case C2SProtocol::C2S_SetBrother: {
      const auto req = ParseBody<pb::GSC2SSetBrother>(body);
      pb::GSS2CSetBrother reply;
      reply.set_brother_a(req.brother_a());
      reply.set_brother_b(req.brother_b());
      const auto a = mHeroes.find(req.brother_a()), b = mHeroes.find(req.brother_b());
      // A pair is one hero and one giant: giants' ids begin with 2.
      const auto giant = [](const pb::CardInfo& c) { return c.id() / 1000 == 2; };
      // The same index given twice is refused here too, since both sides are then of one kind.
      if (a == mHeroes.end() || b == mHeroes.end() || giant(a->second) == giant(b->second)) {
        reply.set_result(kRefused);
      } else {
        // Their former partners are left without one.
        for (const auto& bound : {a, b})
          if (const auto old = mHeroes.find(bound->second.brother_card_index()); old != mHeroes.end())
            old->second.set_brother_card_index(-1);
        // Must follow the loop above: when the two are already partners, the loop clears a link
        // between them, and a binding set earlier would be lost.
        a->second.set_brother_card_index(b->first);
        b->second.set_brother_card_index(a->first);
        reply.set_result(0);
      }
      send(ReplyId(S2CProtocol::S2C_SetBrother), reply);
      return true;
    }
    case C2SProtocol::C2S_GetCard: {
      const auto req = ParseBody<pb::GSC2SGetCard>(body);
      pb::GSS2CGetCard reply;
      const auto it = mHeroes.find(static_cast<int32_t>(req.index()));
      reply.set_is_valid(it != mHeroes.end());
      if (it != mHeroes.end()) *reply.mutable_info() = it->second;
      send(ReplyId(S2CProtocol::S2C_GetCard), reply);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace yarv::peer
