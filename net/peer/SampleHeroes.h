#pragma once
// The connector peer's side of the hero requests, as a server of the sample heroes
// (SampleHeroPages): a breakthrough (C2S_CardUpgrade) of a held index raises its upgrade level
// by one (result 0), a star-up (C2S_CardWaken) of a held UUID raises its star by one (result 0,
// the UUID echoed), each refused with code 1 for a hero it does not hold; a card request
// (C2S_GetCard) answers the hero as it is now, or a reply without a record for an index it does
// not hold. Materials are not taken from the bag: the sample bag stays as it was sent.
//
// A fresh login (not a relogin) starts the heroes anew. Peer thread only: the peer calls Answer
// for each proxied request.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <google/protobuf/message_lite.h>

#include "net/messages/records.pb.h"

namespace yarv::peer {

class SampleHeroes {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  SampleHeroes();

  // Answers a breakthrough, star-up or card request (its id and the message bytes behind the
  // id); false for an id it does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  static constexpr int32_t kRefused = 1;

 private:
  std::map<int32_t, gorun::protobuf::CardInfo> mHeroes;  // by index
};

}  // namespace yarv::peer
