#pragma once
// The sample hero list and bag that the connector peer answers with: the heroes in three pages
// and the bag in two, each load ended by an empty page.

#include <vector>

#include "net/messages/replies_a.pb.h"

namespace yarv::peer {

std::vector<gorun::protobuf::GSS2CGetCards> SampleHeroPages();
std::vector<gorun::protobuf::GSS2CGetBag> SampleBagPages();

}  // namespace yarv::peer
