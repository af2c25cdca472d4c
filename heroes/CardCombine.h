#pragma once
// What the server answers about combining a hero from its items.

#include <cstdint>

namespace yarv::CardCombine {

struct Info {
  int32_t ItemID = 0;
  int32_t ItemNum = 0;       // items the combination takes
  int32_t ItemOwnedNum = 0;  // items the player holds
  int32_t CardID = 0;        // the hero it makes
  int32_t CardQuality = 0;
  int32_t CardStar = 0;
  bool CanCombine = false;
};

}  // namespace yarv::CardCombine
