/*
 * Turns table texts into button sounds, an opening sound and background music for a panel. SetInfo
 * finds the panel's row once and passes it to the three setters, while Remove works from the maps
 * table alone to bring the scene's music back. The texts go through SplitList, ReadInt and
 * ReadNode, which drop or refuse bad input instead of throwing. No state is kept between calls;
 * what lasts is the sound component placed on each button.
 */
#include "ui/framework/GameSoundHelper.h"

#include <charconv>
#include <exception>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/EngineObjectExtensions.h"
#include "tables/DungeonTables.h"
#include "ui/UIComponents.h"
#include "ui/framework/YarvButtonSound.h"

namespace yarv {

YARV_REGISTER_TYPE(GameSoundHelper);

namespace {

constexpr std::string_view kFullWidthComma = "\xEF\xBC\x8C";  // U+FF0C

// A fixed ASCII set, so the locale plays no part and the high bytes of UTF-8 text are never taken
// for blanks.
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters, valid only as long as they are. SplitList
// therefore copies each part into a string before its buffer goes away.
std::string_view TrimView(std::string_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

// The clickSoundConfig row of a panel, or null (a table that cannot be read is logged).
GameSoundHelper::Row ConfigRow(const std::string& name) {
  try {
    auto* table = DataBase::clickSoundConfig::Instance();
    if (!table || !table->m_cachedDataTable) return nullptr;
    auto it = table->m_cachedDataTable->find(name);
    return it == table->m_cachedDataTable->end() ? nullptr : it->second;
  } catch (const std::exception& e) {
    LogUtils::LogError("GameSoundHelper", std::string("clickSoundConfig: ") + e.what());
    return nullptr;
  }
}

// Returns the table only when its cached rows are present, so callers may use m_cachedDataTable
// without checking it again.
DataBase::maps* Maps() {
  try {
    auto* table = DataBase::maps::Instance();
    return table && table->m_cachedDataTable ? table : nullptr;
  } catch (const std::exception& e) {
    LogUtils::LogError("GameSoundHelper", std::string("maps: ") + e.what());
    return nullptr;
  }
}

// The music id of a maps row, when the row exists and its music reads as an integer.
std::optional<int32_t> MapMusic(const std::string& name) {
  DataBase::maps* table = Maps();
  if (!table) return std::nullopt;
  const std::optional<std::string> music = table->GetMapMusicByMapName(name);
  return music ? GameSoundHelper::ReadInt(*music) : std::nullopt;
}

}  // namespace

std::vector<std::string> GameSoundHelper::SplitList(const std::string& text, char separator) {
  YARV_HOTFIX_AS(std::vector<std::string>, "GameSoundHelper.SplitList", text, separator);
  std::string clean;
  clean.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    // The three bytes must match as a whole. In UTF-8 the first of them can only begin a
    // character, so a match never starts in the middle of another one.
    if (text.compare(i, kFullWidthComma.size(), kFullWidthComma) == 0) {
      clean += ',';
      i += kFullWidthComma.size();
    } else {
      clean += text[i++];
    }
  }
  std::vector<std::string> out;
  size_t start = 0;
  // The test is <= so that empty text and text ending in the separator still yield a last, empty
  // piece, which is then dropped. For "5,a; ;6,b" split at ';' the result is "5,a" and "6,b".
  while (start <= clean.size()) {
    size_t end = clean.find(separator, start);
    if (end == std::string::npos) end = clean.size();
    const std::string_view part = TrimView(std::string_view(clean).substr(start, end - start));
    if (!part.empty()) out.emplace_back(part);
    // For the last piece end is the text's size, so start becomes one past it and the loop ends.
    start = end + 1;
  }
  return out;
}

std::optional<int32_t> GameSoundHelper::ReadInt(std::string_view text) {
  YARV_HOTFIX_AS(std::optional<int32_t>, "GameSoundHelper.ReadInt", std::string(text));
  text = TrimView(text);
  if (text.empty()) return std::nullopt;
  int32_t v = 0;
  const auto [p, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), v);
  // The number must use up the whole trimmed text: " 12 " gives 12, but for "12a" the parser stops
  // before the a and the text is refused.
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}

std::vector<GameSoundHelper::UIInterfaceInfo> GameSoundHelper::ReadNode(const std::string& node) {
  YARV_HOTFIX_AS(std::vector<UIInterfaceInfo>, "GameSoundHelper.ReadNode", node);
  std::vector<UIInterfaceInfo> out;
  for (const std::string& entry : SplitList(node, ';')) {
    // "101,Top/Close" gives the parts "101" and "Top/Close"; anything after a second comma is
    // ignored. Because empty parts are dropped, ",Top/Close" has the path as its first part and
    // fails as an id.
    const std::vector<std::string> parts = SplitList(entry, ',');
    const std::optional<int32_t> id = parts.empty() ? std::nullopt : ReadInt(parts[0]);
    // An id without a path is taken as malformed too.
    if (!id || parts.size() < 2) {
      LogUtils::LogError("SetButtonSound error : " + entry);
      continue;
    }
    out.push_back(UIInterfaceInfo{parts[1], *id, ListenType::Click});
  }
  return out;
}

void GameSoundHelper::SetInfo(engine::Transform* _uibase, const std::string& _uiName) {
  YARV_HOTFIX_VOID("GameSoundHelper.SetInfo", _uibase, _uiName);
  const Row row = ConfigRow(_uiName);
  if (!row) return;
  SetButtonSound(_uibase, _uiName, row);
  SetOpenSound(_uibase, _uiName, row);
  SetMusic(_uibase, _uiName, row);
}

void GameSoundHelper::SetButtonSound(engine::Transform* _uibase, const std::string& _uiName, const Row& _config) {
  YARV_HOTFIX_VOID("GameSoundHelper.SetButtonSound", _uibase, _uiName, _config);
  if (!_uibase || !_config) return;
  for (const UIInterfaceInfo& info : ReadNode(_config->Node)) {
    engine::Transform* button = _uibase->Find(info.uiPath);
    if (!button) {
      LogUtils::LogError("uiname:" + _uiName + ";id:" + std::to_string(info.soundID) +
                         ";can't find node:" + info.uiPath);
      continue;
    }
    // This runs each time the panel is enabled. RequireComponent reuses a component that is
    // already there, so repeated opening updates one sound instead of stacking several.
    ComponentExtention::RequireComponent<YarvButtonSound>(button)->SetInfo(info.soundID, ListenType::Click);
  }
}

void GameSoundHelper::SetOpenSound(engine::Transform* _uibase, const std::string& _uiName, const Row& _config) {
  YARV_HOTFIX_VOID("GameSoundHelper.SetOpenSound", _uibase, _uiName, _config);
  if (!_config || _config->OpenSound.empty()) return;
  const std::optional<int32_t> id = ReadInt(_config->OpenSound);
  // Zero and negative ids mean no opening sound and are passed over without a log line.
  if (id && *id > 0) UIComponents::PlayClickSound(*id);
}

void GameSoundHelper::SetMusic(engine::Transform* _uibase, const std::string& _uiName, const Row& _config) {
  YARV_HOTFIX_VOID("GameSoundHelper.SetMusic", _uibase, _uiName, _config);
  // The music depends on the panel's name alone. Unlike the opening sound there is no test for a
  // positive id, so 0 is passed on to PlayMusic as well.
  if (const std::optional<int32_t> id = MapMusic(_uiName)) UIComponents::PlayMusic(*id, nullptr);
}

void GameSoundHelper::Remove(const std::string& uiname) {
  YARV_HOTFIX_VOID("GameSoundHelper.Remove", uiname);
  DataBase::maps* table = Maps();
  // A panel without a maps row has no music of its own here, so closing it leaves the current
  // music playing.
  if (!table || !table->m_cachedDataTable->count(uiname)) return;
  // The active scene's name is the key into the same maps table. If that scene has no row, or its
  // music is not an integer, nothing is played.
  if (const std::optional<int32_t> id = MapMusic(engine::Engine::Current().ActiveSceneName()))
    UIComponents::PlayMusic(*id, nullptr);
}

}  // namespace yarv
