#pragma once
// One item of the legacy item template set: the record the mine products arrive as.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/Item.h"
#include "tables/ItemTables.h"

namespace yarv::ClientCore {

// The columns it shares with an item template row come from DataBase::ItemTemplateColumns.
struct ItemTemplate : DataBase::ItemTemplateColumns {
  int32_t ID = 0;
  int32_t ItemType = 0;  // an Item::Type value
  AttributeMap Attributes;
  std::string IconName;
};

using ItemTemplatePtr = std::shared_ptr<ItemTemplate>;
using ItemTemplateList = std::vector<ItemTemplatePtr>;

}  // namespace yarv::ClientCore
