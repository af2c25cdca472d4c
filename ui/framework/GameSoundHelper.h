#pragma once
// Button and panel sounds from the tables. When a panel becomes active, its clickSoundConfig
// row (keyed by the panel's name) says which buttons play which sound on click (Node: entries
// "id,path" separated by ";", paths below the panel root with "/"), which sound the panel plays
// when it opens (OpenSound) and, with a maps row of the panel, its own music. A panel without a
// clickSoundConfig row changes nothing when it opens. When a panel with a maps row closes, the
// music of the active scene's maps row comes back.
//
// List texts: every full-width comma becomes ","; entries are trimmed and empty ones dropped.
// An entry whose first part is not an integer, or that has no path, is logged
// ("SetButtonSound error : " and the entry) and skipped; a path that finds no object is logged
// ("uiname:...;id:...;can't find node:...") and skipped; the other entries still apply. Texts
// in OpenSound or Music that are not integers play nothing and log nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneObject.h"
#include "tables/SoundTables.h"

namespace yarv {

class GameSoundHelper {
 public:
  static constexpr std::string_view kTypeName = "GameSoundHelper";

  enum class ListenType : int32_t { Click = 0, Press = 1 };

  // One configured button.
  struct UIInterfaceInfo {
    std::string uiPath;
    int32_t soundID = 0;
    ListenType listenType = ListenType::Click;
  };

  using Row = DataBase::clickSoundConfig::Row;

  static void SetInfo(engine::Transform* _uibase, const std::string& _uiName);
  static void SetButtonSound(engine::Transform* _uibase, const std::string& _uiName, const Row& _config);
  static void SetOpenSound(engine::Transform* _uibase, const std::string& _uiName, const Row& _config);
  static void SetMusic(engine::Transform* _uibase, const std::string& _uiName, const Row& _config);
  static void Remove(const std::string& uiname);

  // The Node text as records, in order (bad entries logged and left out).
  static std::vector<UIInterfaceInfo> ReadNode(const std::string& node);
  // Full-width commas made ",", split at `separator`, entries trimmed, empty ones dropped.
  static std::vector<std::string> SplitList(const std::string& text, char separator);
  // The integer a table text reads as (surrounding blanks allowed), or none.
  [[nodiscard]] static std::optional<int32_t> ReadInt(std::string_view text);
};

}  // namespace yarv
