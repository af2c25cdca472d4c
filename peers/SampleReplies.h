#pragma once
// What the sample servers of the connector peer share when they read a request and build a reply.

#include <cstdint>
#include <vector>

#include "net/ProtocolIds.h"
#include "net/messages/records.pb.h"

namespace yarv::peer {

// A request's body as message M; a body that does not parse reads as the fields it got so far.
template <class M>
M ParseBody(const std::vector<uint8_t>& body) {
  M m;
  m.ParseFromArray(body.data(), static_cast<int>(body.size()));
  return m;
}

inline uint16_t ReplyId(S2CProtocol p) { return static_cast<uint16_t>(p); }

inline void AddReward(google::protobuf::RepeatedPtrField<gorun::protobuf::RewardInfo>* list, int32_t type,
                      int32_t value) {
  auto* r = list->Add();
  r->set_type(type);
  r->set_value(value);
}

// A sample fighter in the fight's form at `pos` of `slot` (level 10, attack 180, defence 90); the
// heroes 1001 and 1003 carry their cards row's three skills, any other id none. Answers the
// fighter's record (owned by `slot`) for further skills.
inline gorun::protobuf::CardInfoForBattle* SampleFighter(gorun::protobuf::PosTeamForBattle* slot, int32_t pos,
                                                         int32_t id, int32_t life) {
  slot->set_pos(pos);
  auto* info = slot->mutable_info();
  info->set_id(id);
  info->set_level(10);
  info->set_life(life);
  info->set_attack(180);
  info->set_defense(90);
  const int32_t first = id == 1001 ? 101 : id == 1003 ? 121 : 0;
  for (int32_t skill = first; first > 0 && skill < first + 3; ++skill) info->add_skills(skill);
  return info;
}

}  // namespace yarv::peer
