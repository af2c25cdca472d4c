#pragma once
// The shop records: which shop (Shop::Type), one commodity and one shop's contents as the shop
// reply carries them. The values are kept as the server sends them; times and counts are only
// passed on to the panels.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "session/Reward.h"

namespace gorun::protobuf {
class CommodityInfo;
class GSS2CGetCommodities;
}  // namespace gorun::protobuf

namespace yarv::Shop {

// The server's shop types.
enum class Type : int32_t {
  T_Unknown = -1,
  T_Normal = 0,
  T_Mystery = 1,
  T_Guild = 2,
  T_Gorun = 3,
  T_Arena = 4,
  T_Endless = 5,
  T_Charm = 6,
  T_Survival = 7,
  T_Endless_2 = 8,
  T_Endless_3 = 9,
  T_Endless_4 = 10,
  T_Endless_5 = 11,
  T_Endless_6 = 12,
  T_Endless_7 = 13,
  T_Endless_8 = 14,
  T_Endless_9 = 15,
  T_Count = 16,
};

struct Commodity {
  Commodity() = default;
  explicit Commodity(const gorun::protobuf::CommodityInfo& info);

  // "{goods} （价格：{price}）（已卖完|可买）", the rewards by their display texts.
  [[nodiscard]] std::string ToString() const;

  bool Soldout = false;
  int32_t ID = 0;
  // -1 when the commodity has no discount.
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

  Shop::Type Type = Shop::Type::T_Unknown;
  // The first time of the reply's automatic refresh list; 0 when the list is empty.
  int32_t AutoRefreshTime = 0;
  int32_t RemainRefreshCount = 0;
  int32_t TotalRefreshCount = 0;
  // The cost of a manual refresh, one entry per element.
  std::vector<Reward> RefreshCost;
  // In message order.
  std::vector<Commodity> Commodities;
};

}  // namespace yarv::Shop

