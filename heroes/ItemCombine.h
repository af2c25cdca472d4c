#pragma once
// What the server answers about combining an item from materials.

#include <cstdint>
#include <vector>

#include "session/Reward.h"

namespace yarv::ItemCombine {

struct Info {
  int32_t CombineID = 0;
  int32_t Level = 0;
  int32_t Gold = 0;
  int32_t DstItemID = 0;          // the item it makes
  std::vector<Reward> Materials;  // what it takes: item id and amount
};

}  // namespace yarv::ItemCombine
