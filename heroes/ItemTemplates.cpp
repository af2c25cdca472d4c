/*
 * Looks up item table rows by id, or hands out the bag table as a whole, and answers null or false
 * when the table, its rows or the row is absent or a standard exception is thrown.
 */
#include "heroes/ItemTemplates.h"

#include <exception>

#include "core/HotFix.h"

namespace yarv::ItemTemplates {

namespace {
template <class Table>
auto Find(int32_t id) -> typename Table::MapType::mapped_type {
  // The try spans Instance() as well as the search, so a std::exception from either reads as no
  // row.
  try {
    Table* table = Table::Instance();
    const auto* rows = table ? table->m_cachedDataTable.get() : nullptr;
    if (!rows) return nullptr;
    auto it = rows->find(id);
    return it == rows->end() ? nullptr : it->second;
  } catch (const std::exception&) {
    return nullptr;
  }
}
}  // namespace

std::shared_ptr<DataBase::ItemTemplateSet_LocalDataTable> Template(int32_t id) {
  YARV_HOTFIX("ItemTemplates.Template", id);
  return Find<DataBase::ItemTemplateSet>(id);
}

const DataBase::bag::MapType* BagRows() {
  YARV_HOTFIX_AS(const DataBase::bag::MapType*, "ItemTemplates.BagRows");
  try {
    DataBase::bag* table = DataBase::bag::Instance();
    return table ? table->m_cachedDataTable.get() : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

bool IsSpecialEquip(int32_t id) {
  YARV_HOTFIX("ItemTemplates.IsSpecialEquip", id);
  return Find<DataBase::itemspecequip>(id) != nullptr;
}

}  // namespace yarv::ItemTemplates
