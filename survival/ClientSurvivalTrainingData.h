#pragma once
// The survival-training cache. A start-up skeleton: it keeps the stored rank-reward message.

#include <cstdint>
#include <string_view>

#include "net/messages/replies_b.pb.h"
#include "frame/Singleton.h"

namespace yarv {

class ClientSurvivalTrainingData : public Singleton<ClientSurvivalTrainingData> {
 public:
  static constexpr std::string_view kTypeName = "ClientSurvivalTrainingData";

  void Initialize() override;
  // Requests rank data of a rank kind (not yet).
  void RequireRankData(int32_t type);
  // Stores the rank-reward message.
  void SetRankRewardInfo(const gorun::protobuf::GSS2CGetSurvivalRankRewardInfo& info);

  // A player-attribute change (type and signed change) while the crawl runs (not yet).
  void SetAttributeChange(int32_t attributeType, int32_t value);

  gorun::protobuf::GSS2CGetSurvivalRankRewardInfo RankRewardInfo;
};

}  // namespace yarv
