#include "tables/LanguageTable.h"

#include <charconv>

#include "core/InvariantNumber.h"
#include "tables/StoryTables.h"

namespace yarv::DataBase {

void LanguageTable::Initialize() {
  YARV_HOTFIX_VOID("LanguageTable.Initialize", this);
  InitData();
}

void LanguageTable::InitData() { YARV_HOTFIX_VOID("LanguageTable.InitData", this); }

void LanguageTable::ReleaseData() { YARV_HOTFIX_VOID("LanguageTable.ReleaseData", this); }

void LanguageTable::Shutdown() {
  YARV_HOTFIX_VOID("LanguageTable.Shutdown", this);
  ReleaseData();
}

std::string LanguageTable::GetString(int32_t key, const std::string& ID) {
  YARV_HOTFIX("LanguageTable.GetString", this, key, ID);
  if (ID.empty()) return {};
  if (key != static_cast<int32_t>(KeyEnum::description)) {
    LogUtils::LogError("LanguageTable", Format("key {0} (id {1}) is retired since 2018-06-01: use Description", key, ID));
    return {};
  }
  int32_t id = 0;
  auto [p, ec] = InvariantFromChars(ID.data(), ID.data() + ID.size(), id);
  if (ec != std::errc() || p != ID.data() + ID.size()) {
    // Not a decimal id: logged and answered empty instead of failing the caller.
    LogUtils::LogError("LanguageTable", Format("description id '{0}' is not an integer", ID));
    return {};
  }
  Description* d = Description::Instance();
  auto row = d ? d->GetData(id) : nullptr;
  return row ? row->Desc : std::string();
}

}  // namespace yarv::DataBase
