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

}  // namespace yarv::peer
