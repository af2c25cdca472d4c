/*
 * Joins key parts into one text key and, at shutdown, has the registered tables release their rows
 * before the registry is emptied. Initialize does nothing beyond offering its hot-fix slot.
 */
#include "tables/DataBaseManager.h"

#include "core/HotFix.h"
#include "core/StaticReset.h"

namespace yarv::DataBase {

YARV_REGISTER_TYPE(DataBaseManager);

std::string DataBaseManager::KeyCombine(Values keys) {
  YARV_HOTFIX("DataBaseManager.KeyCombine", keys);
  std::string& sb = m_stringBuilder;
  sb.clear();
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].IsNone()) continue;
    // The dot depends on the part's position, not on what is already written: (1, null, 2) gives
    // "1.2", (null, 5) gives ".5".
    if (i > 0) sb += ".";
    sb += ToText(keys[i]);
  }
  return sb;
}

void DataBaseManager::Initialize() { YARV_HOTFIX_VOID("DataBaseManager.Initialize", this); }

void DataBaseManager::Shutdown() {
  YARV_HOTFIX_VOID("DataBaseManager.Shutdown", this);
  // Rows go first, while the registry still has the pointers; the tables themselves are not
  // deleted, and null entries are skipped.
  for (auto& [name, table] : m_dataCache)
    if (table) table->ReleaseData();
  m_dataCache.clear();
}

}  // namespace yarv::DataBase
