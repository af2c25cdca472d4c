#pragma once
// One item of the legacy item template set: the record the mine products arrive as.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/Item.h"

namespace yarv::ClientCore {

struct ItemTemplate {
  int32_t ID = 0;
  int32_t ItemType = 0;  // an Item::Type value
  int32_t SubType = 0;
  std::string Name;
  int32_t Quality = 0;
  int32_t Star = 0;
  int32_t MaxNum = 0;
  int32_t LevelLimitation = 0;
  int32_t JobLimitation = 0;
  int32_t AvailableTime = 0;
  int32_t InvalidTime = 0;
  std::string SellPrice;
  int32_t DropSpar = 0;
  int32_t SuitID = 0;
  int32_t SpecialID = 0;
  int32_t UpgradeLevel = 0;
  int32_t AdvanceLevel = 0;
  AttributeMap Attributes;
  std::string IconUrl;
  std::string IconName;
  std::string Description;
};

using ItemTemplatePtr = std::shared_ptr<ItemTemplate>;
using ItemTemplateList = std::vector<ItemTemplatePtr>;

}  // namespace yarv::ClientCore
