#pragma once
// What the VIP information reply tells of the player's VIP gifts.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace yarv::VipSystemData {

class VipInfo : public Object {
 public:
  static constexpr std::string_view kTypeName = "VipSystemData.VipInfo";
  int32_t VipLevel = 0;
  int32_t VipExp = 0;
  // The VIP levels whose gift has been taken.
  std::vector<int32_t> ReceiveGifts;
};

}  // namespace yarv::VipSystemData
