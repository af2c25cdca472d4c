// The hand-written load step of the sound tables.
#include <algorithm>

#include "tables/SoundTables.h"

namespace yarv::DataBase {

void clickSoundConfig::InitData() {
  YARV_HOTFIX_VOID("clickSoundConfig.InitData", this);
  DataTable::InitData();
  if (!m_cachedDataTable) return;
  for (auto& [name, row] : *m_cachedDataTable)
    if (row) row->Node.erase(std::remove(row->Node.begin(), row->Node.end(), '\n'), row->Node.end());
}

}  // namespace yarv::DataBase
