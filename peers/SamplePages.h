#pragma once
// The sample hero list and bag that the connector peer answers with: the heroes in three pages
// and the bag in two, each load ended by an empty page. Also the sample task lists of the four
// kinds, the daily points, a shop and the VIP information. A sample hero's UUID is "hero-"
// followed by its index; none has a partner (partner index -1); hero 1001 (index 1) has the
// skills 101 and 102, the others none.

#include <cstdint>
#include <utility>
#include <vector>

#include "net/messages/replies_a.pb.h"
#include "net/messages/replies_b.pb.h"

namespace yarv::peer {

std::vector<gorun::protobuf::GSS2CGetCards> SampleHeroPages();
std::vector<gorun::protobuf::GSS2CGetBag> SampleBagPages();
// The task list of a kind (0 main, 1 survival training, 2 daily, 3 growth; others empty). The
// survival list holds one task that is not valid; the daily list one Completed task.
gorun::protobuf::GSS2CGetTaskList SampleTaskList(int32_t kind);
gorun::protobuf::GSS2CGetDailyInfo SampleDailyInfo();
// A shop of three goods of the sample bag's items (51001 to 51003, one each) for 100, 200 and
// 300 gold, the second sold out.
gorun::protobuf::GSS2CGetCommodities SampleShop();
// The currencies of the sample player record, as (attribute type, amount): gold 1200, gems 80.
std::vector<std::pair<int32_t, int32_t>> SamplePurse();
gorun::protobuf::GSS2CGetVipInfo SampleVipInfo();

}  // namespace yarv::peer
