/*
 * Reads the local configuration asynchronously into one static record. PraseLocalCfg sends the
 * request and a coroutine waits for it; OnLoaded then picks the downloaded or the bundled text,
 * and ApplyText checks and stores its keys one by one. The keys that decide https trust take a
 * separate path: they come from the packaged file, through ApplyPackagedKeys, and reach the web
 * requests in ApplyTrustedRoots. Sources() must be filled before PraseLocalCfg runs.
 */
#include "frame/LocalConfigManager.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Asset.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Paths.h"
#include "frame/CoroutineTool.h"
#include "frame/Global.h"

namespace yarv {

namespace {

const bool kLocalConfigManagerRegistered = [] {
  // Sources() is not reset, because it is filled once when the program loads. The default-built
  // roots passed below replace those an earlier configuration had set.
  RegisterStaticReset([] {
    LocalConfigManager::__LOCAL_DATA = LocalConfigData{};
    LocalConfigManager::m_www.reset();
    LocalConfigManager::m_wwwOp.reset();
    LocalConfigManager::m_init = false;
    LocalConfigManager::m_teamBattleBuffIDs.clear();
    LocalConfigManager::m_commandLineCaFile.reset();
    LocalConfigManager::m_commandLineSystemRoots.reset();
    std::string error;
    engine::WebRequest::SetTrustedRoots({}, error);
  });
  return true;
}();

// Every value is taken as text: a string as it stands, another literal in its JSON form.
std::string ValueText(const engine::JsonValue& root, const char* key) {
  auto it = root.find(key);
  // An absent key and a null both give empty text; callers that must tell them apart ask
  // contains() first.
  if (it == root.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  // The literal true becomes "true" and 7 becomes "7", so quoted and unquoted values are read
  // alike.
  return it->dump();
}

bool ParseDecimal(std::string_view text, int32_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = InvariantFromChars(text.data(), end, out);
  // The whole text must be used up: "12a" stops at the letter and is refused. Use out only after a
  // true result.
  return ec == std::errc{} && ptr == end;
}

bool IsWebAddress(const std::string& url) {
  auto starts = [&](std::string_view p) {
    if (url.size() <= p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

// The real path of a configuration source: the path of a file address or an absolute path,
// resolved (links followed, "." and ".." gone); empty for a source that names no file.
std::string RealPath(const std::string& source) {
  std::string path = source;
  if (path.rfind("file://", 0) == 0) {
    path.erase(0, 7);
    while (path.size() > 1 && path[0] == '/' && path[1] == '/') path.erase(0, 1);
  }
  // Relative paths and web addresses end here. Callers take the empty result as "not the packaged
  // file".
  if (path.empty() || path[0] != '/') return {};
  std::error_code ec;
  // The weak form also resolves a path whose last parts do not exist, and the error code replaces
  // an exception.
  const std::filesystem::path real = std::filesystem::weakly_canonical(path, ec);
  return ec ? std::string() : real.string();
}

// The packaged copy of the file, beside the program's streaming assets.
std::string PackagedPath() {
  return engine::Paths::Combine(engine::Engine::Current().App().streamingAssetsPath,
                                std::string(LocalConfigManager::kFileName));
}

// 1048576 bytes, the limit handed to the read of the packaged file.
constexpr uint64_t kMaxPackagedBytes = 1 << 20;

bool HasPackagedKeys(const engine::JsonValue& root) {
  return root.contains("CaFile") || root.contains("SystemRoots") || root.contains("AllowPlainHttp");
}

// A switch written "true" or "false" (as text or literal); false, with a logged error, otherwise.
bool ReadSwitch(const engine::JsonValue& root, const char* key, const std::string& source, bool& out) {
  // An absent key leaves the current value and is no error.
  if (!root.contains(key)) return true;
  const std::string on = ValueText(root, key);
  // The comparison is exact: "True", "1" and null are refused, and out keeps its value.
  if (on == "true" || on == "false") {
    out = on == "true";
    return true;
  }
  LogUtils::LogError("LocalConfig", std::string(key) + " '" + on + "' in " + source + " is neither true nor false");
  return false;
}

// Takes the packaged file's own keys from its parsed text; false when one is unusable.
bool ApplyPackagedKeys(const engine::JsonValue& root, const std::string& source) {
  LocalConfigData& data = LocalConfigManager::__LOCAL_DATA;
  bool ok = true;
  if (root.contains("CaFile")) {
    const std::string file = ValueText(root, "CaFile");
    if (file.empty()) {
      LogUtils::LogError("LocalConfig", "CaFile in " + source + " is empty");
      ok = false;
    } else {
      data.CaFile = file;
    }
  }
  // The call stands before "&& ok" so that it still runs after an earlier key failed; the other
  // order would skip it.
  ok = ReadSwitch(root, "SystemRoots", source, data.SystemRoots) && ok;
  ok = ReadSwitch(root, "AllowPlainHttp", source, data.AllowPlainHttp) && ok;
  // AllowPlainHttp is no part of the roots, so on its own it does not cause them to be set again.
  if (root.contains("CaFile") || root.contains("SystemRoots")) LocalConfigManager::ApplyTrustedRoots();
  return ok;
}

// Reads the packaged file for its own keys; true when there is none.
bool ApplyPackagedText() {
  const std::string path = PackagedPath();
  if (!engine::Paths::FileExists(path)) return true;
  std::string text, error;
  engine::JsonValue root;
  if (!engine::Paths::ReadAllBytes(path, text, error, kMaxPackagedBytes)) {
    LogUtils::LogError("LocalConfig", "cannot read the packaged " + path + ": " + error);
    return false;
  }
  // The object test matters because the key lookups that follow expect an object, and valid JSON
  // may also be an array or a number.
  if (!engine::ParseJson(text, root, error) || !root.is_object()) {
    LogUtils::LogError("LocalConfig", "the packaged " + path + " is not a JSON object " + error);
    return false;
  }
  return ApplyPackagedKeys(root, path);
}

}  // namespace

LocalConfigManager::AssetSources& LocalConfigManager::Sources() {
  static AssetSources sources;
  return sources;
}

void LocalConfigManager::PraseLocalCfg() {
  (void)kLocalConfigManagerRegistered;
  const AssetSources& sources = Sources();
  if (!sources.filePath || !sources.fileUrl)
    LogUtils::LogError("LocalConfig", "no asset layer gives the address of " + std::string(kFileName));
  // Without an asset layer the bare file name stands in, so the request is still made and the read
  // can come to its end.
  const std::string path = sources.filePath ? sources.filePath(std::string(kFileName)) : std::string(kFileName);
  m_www = engine::WebRequest::Get(sources.fileUrl ? sources.fileUrl(path) : path);
  m_wwwOp = m_www->Send();
  // The path is captured by value because the coroutine runs after this function has returned. A
  // null m_wwwOp, as after a static reset, also ends the wait.
  CoroutineTool::Instance()->StartCoroutine([path] { OnLoaded(path); },
                                            [] { return !m_wwwOp || m_wwwOp->isDone(); });
}

void LocalConfigManager::OnLoaded(const std::string& path) {
  std::string text;
  std::string source = path;
  if (m_www && m_www->error().empty()) {
    text = m_www->text();
  } else {
    // This name is relative, so RealPath gives empty for it and bundled text never counts as the
    // packaged file.
    source = std::string(LocalCfgBundleName) + "/" + std::string(LocalCfgName);
    if (!Sources().bundledText) {
      LogUtils::LogError("LocalConfig", "no asset layer gives the bundled " + source);
    } else if (auto bundled = Sources().bundledText(std::string(LocalCfgBundleName), std::string(LocalCfgName))) {
      text = std::move(*bundled);
    }
  }
  // The text has been copied out by now, so the request can be released.
  m_www.reset();
  m_wwwOp.reset();
  if (text.empty()) {
    LogUtils::LogError("PraseLocalCfg Failed!!!!!!!!!!");
    ApplyPackagedTrust(source);
  } else {
    ApplyText(text, source);
  }
  // Set after a failure too: true means the attempt is over, not that the record was filled.
  m_init = true;
}

void LocalConfigManager::SetCommandLineRoots(std::optional<std::string> caFile, std::optional<bool> systemRoots) {
  (void)kLocalConfigManagerRegistered;
  // Only stores the choices; they take effect at the next ApplyTrustedRoots. An empty optional
  // removes an earlier override.
  m_commandLineCaFile = std::move(caFile);
  m_commandLineSystemRoots = systemRoots;
}

bool LocalConfigManager::ApplyTrustedRoots() {
  (void)kLocalConfigManagerRegistered;
  engine::WebRequest::TrustedRoots roots;
  // Each setting is decided separately: with only systemRoots=false on the command line, the CA
  // file still comes from the record.
  roots.caFile = m_commandLineCaFile.value_or(__LOCAL_DATA.CaFile.value_or(std::string()));
  roots.systemRoots = m_commandLineSystemRoots.value_or(__LOCAL_DATA.SystemRoots);
  std::string error;
  if (engine::WebRequest::SetTrustedRoots(std::move(roots), error)) return true;
  LogUtils::LogError("LocalConfig", "the trusted roots cannot be used, every https request will fail: " + error);
  return false;
}

bool LocalConfigManager::ApplyPackagedTrust(const std::string& source) {
  (void)kLocalConfigManagerRegistered;
  // The packaged file itself was the one that failed: nothing else holds those keys.
  const std::string real = RealPath(source);
  // Both sides are compared as real paths, so a link to the packaged file is recognized as that
  // file.
  if (!real.empty() && real == RealPath(PackagedPath())) return false;
  return ApplyPackagedText();
}

bool LocalConfigManager::ApplyText(const std::string& text, const std::string& source) {
  (void)kLocalConfigManagerRegistered;
  engine::JsonValue root;
  std::string error;
  if (!engine::ParseJson(text, root, error) || !root.is_object()) {
    LogUtils::LogError("LocalConfig", "PraseLocalCfg Failed!!!!!__ " + source + " is not a JSON object " + error);
    ApplyPackagedTrust(source);
    return false;
  }
  const std::string real = RealPath(source);
  const std::string packaged = RealPath(PackagedPath());
  // Testing for empty keeps two paths that could not be resolved from counting as equal.
  const bool fromPackaged = !real.empty() && real == packaged;
  // An empty object changes none of the ordinary keys and logs no missing GameID. From another
  // source, the packaged trust keys are still read.
  if (root.empty()) return fromPackaged || ApplyPackagedText();
  const std::string persistent = RealPath(engine::Engine::Current().App().persistentDataPath);
  // The added slash stops a sibling from matching: "/data/app2/x" does not lie under "/data/app".
  const bool fromDocuments = !real.empty() && !persistent.empty() && real.rfind(persistent + "/", 0) == 0;

  LocalConfigData& data = __LOCAL_DATA;
  bool ok = true;
  const std::string gameId = ValueText(root, "GameID");
  int32_t id = 0;
  // GameID is required: a missing one gives empty text and fails here. The old id stays and the
  // remaining keys are still applied.
  if (ParseDecimal(gameId, id)) {
    data.GameID = id;
  } else {
    LogUtils::LogError("LocalConfig", "GameID '" + gameId + "' in " + source + " is not a decimal integer");
    ok = false;
  }
  if (root.contains("WebCenterUrl")) {
    const std::string url = ValueText(root, "WebCenterUrl");
    if (IsWebAddress(url)) {
      data.WebCenterUrl = url;
      // A notice, not a fault: the persistent copy of the file names the web center.
      if (fromDocuments)
        engine::Engine::Current().Log().Warning("#LocalConfig# WebCenterUrl " + url + " taken from " + source);
    } else {
      LogUtils::LogError("LocalConfig", "WebCenterUrl '" + url + "' in " + source + " is not an http or https address");
      ok = false;
    }
  }
  // Unlike WebCenterUrl, the two switches are assigned every time, so leaving the key out turns
  // them off.
  data.UseSDK = ValueText(root, "UseSDK") == "true";
  data.UseHolvenko = ValueText(root, "UseHolvenko") == "true";
  if (root.contains("AuthMethod")) data.AuthMethod = ValueText(root, "AuthMethod");
  if (fromPackaged) {
    ok = ApplyPackagedKeys(root, source) && ok;
  } else {
    // Any other copy (the writable one, which an update may replace) never decides whom https
    // trusts: the packaged file does, read on its own.
    if (HasPackagedKeys(root))
      engine::Engine::Current().Log().Warning("#LocalConfig# CaFile, SystemRoots and AllowPlainHttp in " + source +
                                              " are ignored: only the packaged " + packaged + " sets them");
    // The packaged read comes before "&& ok", so a bad GameID or address cannot prevent it.
    ok = ApplyPackagedText() && ok;
  }

  // Cleared first, so the list is replaced and a file without the key leaves it empty.
  m_teamBattleBuffIDs.clear();
  const std::string buffs = ValueText(root, "TeamBattleBuffIDs");
  size_t start = 0;
  // "101;;205;" gives 101 and 205: empty parts are skipped, and the one after the last semicolon
  // is visited because start may equal the size.
  while (!buffs.empty() && start <= buffs.size()) {
    size_t end = buffs.find(';', start);
    if (end == std::string::npos) end = buffs.size();
    const std::string_view part(buffs.data() + start, end - start);
    int32_t buff = 0;
    if (ParseDecimal(part, buff)) {
      m_teamBattleBuffIDs.push_back(buff);
    } else if (!part.empty()) {
      LogUtils::LogError("LocalConfig", "TeamBattleBuffIDs '" + buffs + "' in " + source + " holds a non-decimal id");
      // One bad id drops the whole list, so "101;x" leaves it empty rather than half filled.
      m_teamBattleBuffIDs.clear();
      ok = false;
      break;
    }
    start = end + 1;
  }
  // An absent key leaves the global address as it was.
  if (root.contains("BugReportURL")) Global::BugReportURL = ValueText(root, "BugReportURL");
  return ok;
}

}  // namespace yarv
