#pragma once
// The goods of one shop as the shop reply carries them.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "session/Player.h"

namespace gorun::protobuf {
class GSS2CGetCommodities;
}

namespace yarv::Shop {

struct Commodity {
  bool Soldout = false;
  int32_t ID = 0;
  int32_t Discount = 0;
  int32_t BeginTime = 0;
  int32_t EndTime = 0;
  Reward Price;
  Reward Goods;
};

class Info : public Object {
 public:
  static constexpr std::string_view kTypeName = "Shop.Info";
  Info() = default;
  explicit Info(const gorun::protobuf::GSS2CGetCommodities& reply);

  int32_t Type = 0;
  std::vector<int32_t> RefreshTimes;
  int32_t RemainRefreshCount = 0;
  int32_t TotalRefreshCount = 0;
  std::vector<Reward> RefreshCosts;
  std::vector<Commodity> Commodities;
};

}  // namespace yarv::Shop
