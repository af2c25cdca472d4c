#include "assets/AssetBundleUtility.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "engine/Paths.h"
#include "frame/HotFix.h"
#include "frame/StaticReset.h"

namespace yarv {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

using WatchMap = std::unordered_map<std::string, std::shared_ptr<Stopwatch>>;

WatchMap& Watches() {
  static WatchMap m;
  return m;
}
WatchMap& CoreWatches() {
  static WatchMap m;
  return m;
}

[[maybe_unused]] const bool g_resetRegistered = [] {
  RegisterStaticReset([] {
    Watches().clear();
    CoreWatches().clear();
    Stopwatch::Clock() = nullptr;
  });
  return true;
}();

double Now() {
  if (auto& c = Stopwatch::Clock()) return c();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BeginIn(WatchMap& m, const std::string& name) {
  auto& w = m[name];
  if (!w) w = std::make_shared<Stopwatch>();
  w->Reset();
  w->Start();
}

std::shared_ptr<Stopwatch> EndIn(WatchMap& m, const std::string& name) {
  auto it = m.find(name);
  if (it == m.end()) return nullptr;
  auto w = it->second;
  m.erase(it);
  w->Stop();
  return w;
}

}  // namespace

// ---- AssetDefine ----

std::string AssetDefine::StreamingAssetsFor(AssetPlatform platform, const std::string& streamingAssetsPath) {
  YARV_HOTFIX("AssetDefine.StreamingAssetsFor", platform, streamingAssetsPath);
  switch (platform) {
    case AssetPlatform::Android:
    case AssetPlatform::IPhonePlayer: return streamingAssetsPath;
    default: return "file://" + streamingAssetsPath;
  }
}

std::string AssetDefine::StreamingAssets() {
  YARV_HOTFIX("AssetDefine.StreamingAssets");
  return StreamingAssetsFor(kPlatform, engine::Engine::Current().App().streamingAssetsPath);
}

std::string AssetDefine::GetStreamingUrlFor(AssetPlatform platform, const std::string& streamingAssetsPath,
                                            const std::string& fileName) {
  YARV_HOTFIX("AssetDefine.GetStreamingUrlFor", platform, streamingAssetsPath, fileName);
  const std::string joined = engine::Paths::Combine(streamingAssetsPath, fileName);
  switch (platform) {
    case AssetPlatform::OSXEditor:
    case AssetPlatform::WindowsPlayer:
    case AssetPlatform::WindowsEditor:
    case AssetPlatform::IPhonePlayer: return "file://" + joined;
    case AssetPlatform::Android: return joined;
    default: return std::string();
  }
}

std::string AssetDefine::GetStreamingUrl(const std::string& fileName) {
  YARV_HOTFIX("AssetDefine.GetStreamingUrl", fileName);
  return GetStreamingUrlFor(kPlatform, engine::Engine::Current().App().streamingAssetsPath, fileName);
}

// ---- AssetBundles::Utility ----

namespace AssetBundles {

std::string Utility::FixedUniqueAssetName(const std::string& assetBundleName, const std::string& assetName) {
  YARV_HOTFIX("Utility.FixedUniqueAssetName", assetBundleName, assetName);
  std::string out = Lower(assetBundleName);
  if (!assetName.empty()) out += ":" + assetName;
  return out;
}

std::string Utility::FixAssetBundleName(const std::string& assetName, ResourcePathDefine resefine) {
  YARV_HOTFIX("Utility.FixAssetBundleName", assetName, resefine);
  if (assetName.empty()) return assetName;
  const char* folder = "ui";
  switch (resefine) {
    case ResourcePathDefine::ui: folder = "ui"; break;
    case ResourcePathDefine::actors: folder = "actors"; break;
    case ResourcePathDefine::maps: folder = "maps"; break;
    case ResourcePathDefine::settings: folder = "settings"; break;
  }
  return std::string(folder) + "/" + assetName;
}

std::string Utility::GetPlatformForAssetBundles(AssetPlatform platform) {
  YARV_HOTFIX("Utility.GetPlatformForAssetBundles", platform);
  switch (platform) {
    case AssetPlatform::OSXPlayer: return "OSX";
    case AssetPlatform::WindowsPlayer: return "Windows";
    case AssetPlatform::IPhonePlayer: return "iOS";
    case AssetPlatform::Android: return "Android";
    case AssetPlatform::WebGLPlayer: return "WebGL";
    default: return std::string();
  }
}

std::string Utility::GetPlatformName() {
  YARV_HOTFIX("Utility.GetPlatformName");
  return GetPlatformForAssetBundles(AssetDefine::kPlatform);
}

std::string Utility::SyncBaseDownloadingPathPrefix() {
  YARV_HOTFIX("Utility.SyncBaseDownloadingPathPrefix");
  return engine::Engine::Current().App().dataPath + "!assets";
}

std::string Utility::GetTargetAssetPathWithExtension(const std::vector<std::string>& pathSet,
                                                     const std::string& targetAssetName) {
  YARV_HOTFIX("Utility.GetTargetAssetPathWithExtension", pathSet, targetAssetName);
  if (pathSet.empty()) return std::string();
  if (!targetAssetName.empty()) {
    const std::string prefix = Lower(std::string(ResourcesMode_Editor_SrcPath) + targetAssetName);
    for (const auto& p : pathSet)
      if (Lower(p).starts_with(prefix)) return p;
  }
  return pathSet.front();
}

}  // namespace AssetBundles

// ---- Stopwatch ----

std::function<double()>& Stopwatch::Clock() {
  static std::function<double()> clock;
  return clock;
}

void Stopwatch::Start() {
  YARV_HOTFIX_VOID("Stopwatch.Start", this);
  if (m_running) return;
  m_running = true;
  m_startedAt = Now();
}

void Stopwatch::Stop() {
  YARV_HOTFIX_VOID("Stopwatch.Stop", this);
  if (!m_running) return;
  m_elapsed += Now() - m_startedAt;
  m_running = false;
}

void Stopwatch::Reset() {
  YARV_HOTFIX_VOID("Stopwatch.Reset", this);
  m_elapsed = 0;
  m_running = false;
}

void Stopwatch::Restart() {
  YARV_HOTFIX_VOID("Stopwatch.Restart", this);
  Reset();
  Start();
}

double Stopwatch::ElapsedMilliseconds() const {
  YARV_HOTFIX("Stopwatch.ElapsedMilliseconds", this);
  const double seconds = m_elapsed + (m_running ? Now() - m_startedAt : 0.0);
  return seconds * 1000.0;
}

// ---- LoaderWatch ----

void LoaderWatch::Begin(const std::string& name) {
  YARV_HOTFIX_VOID("LoaderWatch.Begin", name);
  BeginIn(Watches(), name);
}

std::shared_ptr<Stopwatch> LoaderWatch::End(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.End", name);
  return EndIn(Watches(), name);
}

double LoaderWatch::GetWatchTotalMillisecondsAndEnd(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.GetWatchTotalMillisecondsAndEnd", name);
  auto w = End(name);
  return w ? w->ElapsedMilliseconds() : 0.0;
}

double LoaderWatch::GetWatchTotalMillisecondsAndReset(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.GetWatchTotalMillisecondsAndReset", name);
  auto it = Watches().find(name);
  if (it == Watches().end()) return 0.0;
  const double ms = it->second->ElapsedMilliseconds();
  it->second->Restart();
  return ms;
}

std::shared_ptr<Stopwatch> LoaderWatch::GetWatch(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.GetWatch", name);
  auto it = Watches().find(name);
  return it == Watches().end() ? nullptr : it->second;
}

void LoaderWatch::Clear() {
  YARV_HOTFIX_VOID("LoaderWatch.Clear");
  Watches().clear();
}

namespace Assets::Script::Core {

void LoaderWatch::Begin(const std::string& name) {
  YARV_HOTFIX_VOID("LoaderWatch.Begin_Core", name);
  BeginIn(CoreWatches(), name);
}

std::shared_ptr<Stopwatch> LoaderWatch::End(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.End_Core", name);
  return EndIn(CoreWatches(), name);
}

double LoaderWatch::GetWatchTotalMillisecondsAndEnd(const std::string& name) {
  YARV_HOTFIX("LoaderWatch.GetWatchTotalMillisecondsAndEnd_Core", name);
  auto w = End(name);
  return w ? w->ElapsedMilliseconds() : 0.0;
}

void LoaderWatch::Clear() {
  YARV_HOTFIX_VOID("LoaderWatch.Clear_Core");
  CoreWatches().clear();
}

}  // namespace Assets::Script::Core

}  // namespace yarv
