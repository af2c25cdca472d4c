#pragma once
// The preload configuration of a timeline stage: the load paths to read together with the
// stage before a fight. A data asset "Preloadcfg" of the "settings" bundle, one per stage.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Json.h"

namespace yarv {

struct Preloadcfg {
  static constexpr std::string_view kTypeName = "Preloadcfg";
  static constexpr std::string_view kDataType = "Preloadcfg";

  std::string m_cfgname;
  std::vector<std::string> m_abResList;  // load paths

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("m_cfgname", &Preloadcfg::m_cfgname),
                           engine::JsonField("m_abResList", &Preloadcfg::m_abResList));
  }

  // The configuration a data asset holds; null (with `error`) for an asset of another data type
  // or a record that does not read.
  [[nodiscard]] static std::shared_ptr<Preloadcfg> FromAsset(const engine::DataAsset& asset, std::string& error);
  // A list entry as a load path: trimmed of surrounding white space, each inner blank turned
  // into '_' (" a b " reads "a_b").
  static std::string NormaliseEntry(const std::string& entry);
};

// The list the asset tools export preload configurations from; the client reads none.
struct PreloadAssetBundle {
  static constexpr std::string_view kTypeName = "PreloadAssetBundle";
  // Named without the leading underscores of the tools' constant: such names are reserved.
  static constexpr std::string_view EXPORT_PATH = "Assets/NetAssetBudles/settings/PreloadCfg/";

  std::vector<std::string> m_preloadList;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("m_preloadList", &PreloadAssetBundle::m_preloadList));
  }
};

}  // namespace yarv
