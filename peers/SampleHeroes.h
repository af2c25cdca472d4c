#pragma once
// The connector peer's side of the hero requests, as a server of the sample heroes
// (SampleHeroPages): a breakthrough (C2S_CardUpgrade) of a held index raises its upgrade level
// by one (result 0), a star-up (C2S_CardWaken) of a held UUID raises its star by one (result 0,
// the UUID echoed), each refused with code 1 for a hero it does not hold; experience from the
// pool (C2S_AddCardExpByExpPool, the amount in `lv`) adds to the hero's experience, each
// kLevelExp of it a level (refused for an index it does not hold or an amount not above 0); a
// skill upgrade (C2S_SkillUpgrade) moves the hero's skill of that id to the next id of
// kSkillNext (the sample skillupgrade chain) and answers that id, refused (the id echoed) when
// the hero does not have the skill or the skill has no next level; a binding (C2S_SetBrother)
// of a held hero and a held giant makes them partners and leaves their former partners without
// one (result 0, both indexes echoed), refused for an index it does not hold or two of one kind.
// A card request (C2S_GetCard) answers the hero as it is now, or a reply without a record for an
// index it does not hold. Neither materials nor the experience pool are taken: the sample bag
// and player stay as they were sent.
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

  // Answers a hero request of those above (its id and the message bytes behind the id); false
  // for an id it does not answer.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send);

  static constexpr int32_t kRefused = 1;
  // The experience between two levels of a sample hero.
  static constexpr int32_t kLevelExp = 100;
  // The sample skillupgrade chain: a skill id and the id of its next level.
  static inline const std::map<int32_t, int32_t> kSkillNext = {{102, 104}};

 private:
  std::map<int32_t, gorun::protobuf::CardInfo> mHeroes;  // by index
};

}  // namespace yarv::peer
