#pragma once
// The search map's records: the strongholds with their holders and placed giants, and the event
// points, as the search-information reply lists them.

#include <vector>

#include "net/messages/records.pb.h"

namespace yarv::Survey {

struct GetSearchInfo {
  std::vector<gorun::protobuf::StrongholdInfo> PublicStrongholdInfos;
  std::vector<gorun::protobuf::SearchEventPoint> EventPoints;
};

}  // namespace yarv::Survey
