#pragma once
// The local configuration "LocalConfig.json": web-center address, game id and login switches.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/WebRequest.h"

namespace yarv {

struct LocalConfigData {
  int32_t GameID = 0;
  std::optional<std::string> WebCenterUrl;  // absent until a file gives one
  bool UseSDK = false;
  bool UseHolvenko = false;
  std::optional<std::string> AuthMethod;
  // Roots the web requests trust beside (or, with SystemRoots false, instead of) the system's;
  // only the packaged file sets them.
  std::optional<std::string> CaFile;
  bool SystemRoots = true;
  // A resource list fetched over https may name an http base address; only the packaged file
  // sets it.
  bool AllowPlainHttp = false;
};

class LocalConfigManager {
 public:
  static constexpr std::string_view LocalCfgName = "LocalConfig";
  static constexpr std::string_view LocalCfgBundleName = "settings";
  static constexpr std::string_view kFileName = "LocalConfig.json";

  // What the read needs of the asset layer, filled by assets/ when the program loads.
  struct AssetSources {
    std::function<std::string(const std::string& fileName)> filePath;  // downloaded copy, else streaming
    std::function<std::string(const std::string& path)> fileUrl;       // the address that reads a path
    std::function<std::optional<std::string>(const std::string& bundle, const std::string& asset)> bundledText;
  };
  static AssetSources& Sources();

  // Starts reading the configuration; Init() turns true once the attempt is over.
  static void PraseLocalCfg();
  static LocalConfigData& LocalCfgData() { return __LOCAL_DATA; }
  static bool Init() { return m_init; }

  // Applies a configuration text to the record (steps after the read); false when it was
  // unusable (the record then keeps its defaults for what was not read). `source` is the file's
  // path or file address. CaFile, SystemRoots and AllowPlainHttp are taken only when its real
  // path is the packaged file's (streaming assets); from any other source they are ignored with
  // a warning, and the packaged file, when there is one, is read for them instead; so they are
  // when the text from another source is not JSON (the other keys then keep their values).
  static bool ApplyText(const std::string& text, const std::string& source);
  // The trust keys (CaFile, SystemRoots, AllowPlainHttp) from the packaged file alone, for a
  // read of `source` that gave nothing usable (empty, not JSON): false when `source` is the
  // packaged file itself or that file is unusable (logged); true when there is none.
  static bool ApplyPackagedTrust(const std::string& source);
  // The trusted roots given on the command line: each one set wins over the file's.
  static void SetCommandLineRoots(std::optional<std::string> caFile, std::optional<bool> systemRoots);
  // Hands the trusted roots (the command line's, else the file's) to the web requests; false,
  // with a logged error, when they cannot be used (https requests then fail).
  static bool ApplyTrustedRoots();
  // The buff ids of team battles read from the file, for the team-dungeon data.
  static const std::vector<int32_t>& TeamBattleBuffIDs() { return m_teamBattleBuffIDs; }

  static inline LocalConfigData __LOCAL_DATA;
  static inline std::shared_ptr<engine::WebRequest> m_www;
  static inline std::shared_ptr<engine::AsyncOperation> m_wwwOp;
  static inline bool m_init = false;
  static inline std::vector<int32_t> m_teamBattleBuffIDs;
  static inline std::optional<std::string> m_commandLineCaFile;
  static inline std::optional<bool> m_commandLineSystemRoots;

 private:
  static void OnLoaded(const std::string& path);
};

}  // namespace yarv
