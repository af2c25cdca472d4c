#pragma once
// Item template lookups that never throw: a table that could not be loaded (no script, a
// broken module) reads as one without rows. The loader has logged why.

#include <cstdint>
#include <memory>

#include "tables/ItemTables.h"

namespace yarv::ItemTemplates {

// The ItemTemplateSet row of an item id, or null.
std::shared_ptr<DataBase::ItemTemplateSet_LocalDataTable> Template(int32_t id);
// The bag table's rows, or null when the table could not be loaded.
const DataBase::bag::MapType* BagRows();
// Whether the id has a special-equipment row.
bool IsSpecialEquip(int32_t id);

}  // namespace yarv::ItemTemplates
