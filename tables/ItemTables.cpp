// The hand-written members of the item tables.
#include "tables/ItemTables.h"

namespace yarv::DataBase {

void itemspecequip::InitData() {
  YARV_HOTFIX_VOID("itemspecequip.InitData", this);
  DataTable::InitData();
  m_cachedDataTableBySuitID.clear();
  const auto& rows = Rows();  // MissingTableError when the module gave no table
  for (const auto& [key, row] : rows) {
    if (!row) continue;
    auto& list = m_cachedDataTableBySuitID[row->SuitID];
    if (!list) list = std::make_shared<RowList>();
    list->push_back(row);
  }
}

std::shared_ptr<itemspecequip::RowList> itemspecequip::GetDataBySuitID(int32_t suitID) {
  YARV_HOTFIX("itemspecequip.GetDataBySuitID", this, suitID);
  auto it = m_cachedDataTableBySuitID.find(suitID);
  return it == m_cachedDataTableBySuitID.end() ? nullptr : it->second;
}

}  // namespace yarv::DataBase
