// The hand-written helpers of the dungeon and mode tables.
#include <string>
#include <vector>

#include "tables/DungeonTables.h"

namespace yarv::DataBase {
namespace {

// A text without the separator, the empty text included, comes back as one part, so the result is
// never empty; "a,,b" gives "a", "" and "b". GetMapMusicByMapName relies on this when it draws an
// index into the ids.
std::vector<std::string> SplitKeepEmpty(const std::string& text, char sep) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(sep, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

engine::Random& Generator(engine::Random* r) { return r ? *r : engine::Random::Shared(); }

}  // namespace

std::string maps_LocalDataTable::GetMusic() {
  YARV_HOTFIX("maps.LocalDataTable.GetMusic", this);
  if (musics.empty()) return {};
  const int32_t n = static_cast<int32_t>(musics.size());
  // The drawn number is used directly as the index, so Range has to leave n out: with 3 choices
  // the valid results are 0, 1 and 2.
  return musics[static_cast<size_t>(Generator(random).Range(0, n))];
}

void maps_LocalDataTable::SetMusic(const std::string& value) {
  YARV_HOTFIX_VOID("maps.LocalDataTable.SetMusic", this, value);
  // An empty text leaves one empty choice rather than none, and GetMusic then returns "".
  musics = SplitKeepEmpty(value, ',');
}

void maps::InitData() {
  YARV_HOTFIX_VOID("maps.InitData", this);
  XLuaManager* host = XLuaManager::Instance();
  if (!host) return;
  m_loadFailed = false;
  std::shared_ptr<std::map<std::string, std::shared_ptr<maps_TempLocalDataTable>>> temp;
  try {
    temp = host->LoadLuaConfigFromLua<std::string, std::shared_ptr<maps_TempLocalDataTable>>(std::string(LuaScriptName));
  } catch (const std::exception& e) {
    LoadFailed(LuaScriptName, e);
    return;
  }
  if (!temp) return;
  // Rows are merged into the table: a key already present gets a new row, and a key the module
  // does not hold keeps its old one.
  for (const auto& [key, cell] : *temp) {
    auto row = std::make_shared<maps_LocalDataTable>();
    std::string music = cell ? cell->Music : std::string();
    // The pair is a literal backslash and an n, not a line break. Each search starts again from
    // the front, so a pair that an erase brings together goes too: \\nn becomes \n, then nothing.
    for (size_t at; (at = music.find("\\n")) != std::string::npos;) music.erase(at, 2);
    row->SetMusic(music);
    Rows().insert_or_assign(key, row);
  }
}

std::optional<std::string> maps::GetMapMusicByMapName(const std::string& mapName) {
  YARV_HOTFIX_AS(std::optional<std::string>, "maps.GetMapMusicByMapName", this, mapName);
  if (mapName.empty()) return std::nullopt;
  const auto& rows = Rows();
  auto it = rows.find(mapName);
  if (it == rows.end() || !it->second) return std::nullopt;
  // The row is shared and keeps this pointer after the call. Setting it on each lookup makes the
  // draw of the choice and the draw of the id use the same generator.
  it->second->random = m_random;
  const std::string choice = it->second->GetMusic();
  if (choice.empty()) return std::nullopt;
  const std::vector<std::string> ids = SplitKeepEmpty(choice, ';');
  return ids[static_cast<size_t>(Generator(m_random).Range(0, static_cast<int32_t>(ids.size())))];
}

}  // namespace yarv::DataBase

namespace yarv::DataBase {

void specialprops::Initialize() {
  YARV_HOTFIX_VOID("specialprops.Initialize", this);
  // The base load must come first, because the index is built from m_cachedDataTable.
  DataTable::Initialize();
  InitSpecialPropsLocalDataTableDict();
}

void specialprops::InitSpecialPropsLocalDataTableDict() {
  YARV_HOTFIX_VOID("specialprops.InitSpecialPropsLocalDataTableDict", this);
  if (m_dic) ClearSpecialPropsLocalDataTableDict();
  m_dic = std::make_shared<std::map<int32_t, std::shared_ptr<RowList>>>();
  if (!m_cachedDataTable) return;
  for (const auto& [key, row] : *m_cachedDataTable) {
    if (!row) continue;
    // Rows are grouped by their ID field, not by key: keys 1 and 4 with ID 9 both land in list 9,
    // key 1 first because the map iterates in ascending order.
    auto& list = (*m_dic)[row->ID];
    if (!list) list = std::make_shared<RowList>();
    list->push_back(row);
  }
}

void specialprops::ClearSpecialPropsLocalDataTableDict() {
  YARV_HOTFIX_VOID("specialprops.ClearSpecialPropsLocalDataTableDict", this);
  // This empties the map for anyone else who holds it too; the reset on the next line alone would
  // only drop this reference.
  if (m_dic) m_dic->clear();
  m_dic = nullptr;
}

std::shared_ptr<specialprops::RowList> specialprops::GetLocalDataTableByStrongholdId(int32_t strongholdId) {
  YARV_HOTFIX("specialprops.GetLocalDataTableByStrongholdId", this, strongholdId);
  // Null stands both for an index that is not built and, below, for an id without rows.
  if (!m_dic) return nullptr;
  auto it = m_dic->find(strongholdId);
  return it == m_dic->end() ? nullptr : it->second;
}

specialprops::Row specialprops::GetFirstLocalDataTableByStrongholdId(int32_t strongholdId) {
  YARV_HOTFIX("specialprops.GetFirstLocalDataTableByStrongholdId", this, strongholdId);
  std::shared_ptr<RowList> list = GetLocalDataTableByStrongholdId(strongholdId);
  return list && !list->empty() ? list->front() : nullptr;
}

}  // namespace yarv::DataBase
