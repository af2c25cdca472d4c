#pragma once
// The card-draw records: the draw options, their counters and the result of a draw.

#include <cstdint>
#include <vector>

#include "heroes/Item.h"

namespace yarv {

struct ConvertedInfos {
  int32_t index = 0;  // position of a drawn entry
  int32_t cardID = 0;
};

namespace CardDraw {

enum class CardDrawOptionType : int32_t {
  O_RoleGold = 0,
  O_RoleTenGold = 1,
  O_RoleGems = 2,
  O_RoleTenGems = 3,
  O_GorunGold = 4,
  O_GorunTenGold = 5,
  O_GorunGems = 6,
  O_GorunTenGems = 7,
  O_EquipGold = 8,
  O_EquipTenGold = 9,
  O_EquipGems = 10,
  O_EquipTenGems = 11,
  O_Count = 12,
};

struct Info {
  CardDrawOptionType Option = CardDrawOptionType::O_RoleGold;
  int32_t Colddown = 0;
  int32_t FreeNum = 0;
  int32_t FreeTotalNum = 0;
  int32_t Price = 0;
  int32_t DrawNum = 0;
  int32_t Action = 0;
};

struct StartCardDrawData {
  std::vector<Reward> CardReward;  // one per drawn entry
  std::vector<ConvertedInfos> CardConvertedInfos;
};

}  // namespace CardDraw

}  // namespace yarv
