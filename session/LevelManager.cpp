#include "session/LevelManager.h"

#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUtility.h"
#include "assets/AudioManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/AssetBundle.h"
#include "engine/HeapTrim.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/XLuaManager.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(LevelManager);

namespace {

using SceneLoadedHandler = engine::Delegate<const std::string&, engine::LoadSceneMode>;

void Notify(EEventKey key, std::initializer_list<Value> values) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, values);
}

std::string MapBundle(const std::string& sceneName) {
  return AssetBundles::Utility::FixAssetBundleName(sceneName, AssetBundles::ResourcePathDefine::maps);
}

// What a scene change must have freed before the scripts' full collection runs: below this,
// the collection's pass over every live script object costs a busy frame more than the memory
// is worth (the incremental collector's per-frame steps take back half a MB of script garbage
// anyway).
constexpr size_t kScriptGrowthToCollect = 512 * 1024;
// The scripts' heap after the last full collection at a scene change (one scene loader a process).
size_t s_scriptBytesAfterCollection = 0;
// What the process must have grown by since the last heap trim before the next one runs. The
// trim walks every free block of the heap, and so would asking the heap how much it holds free:
// the resident size, a constant-time read, decides instead. Below a MB of growth, the pages the
// old scene freed are the ones the next scene reuses, or worth less than the walk against a
// client's 12 MB target.
constexpr size_t kResidentGrowthToTrim = 1024 * 1024;
// The process's resident bytes after the last trim (one scene loader a process).
size_t s_residentAfterTrim = 0;

// After a scene's unload (the engine's own collection runs at every change): the scripts' full
// collection when they grew by kScriptGrowthToCollect since the last one, and the heap's free
// pages given back when the process grew by kResidentGrowthToTrim since the last trim.
void ReclaimAfterSceneChange(size_t& scriptBytesAfterCollection, size_t& residentAfterTrim) {
  if (XLuaManager::Inited())
    if (XLuaManager::LuaEnv* env = XLuaManager::Instance()->Env()) {
      const size_t bytes = env->MemoryBytes();
      if (bytes >= scriptBytesAfterCollection + kScriptGrowthToCollect) {
        env->FullGc();
        scriptBytesAfterCollection = env->MemoryBytes();
      } else if (bytes < scriptBytesAfterCollection) {
        scriptBytesAfterCollection = bytes;  // the incremental steps freed more since
      }
    }
  const size_t resident = engine::ResidentBytes();
  if (resident >= residentAfterTrim + kResidentGrowthToTrim) {
    engine::ReturnFreeHeapPages();
    residentAfterTrim = engine::ResidentBytes();
  } else if (resident < residentAfterTrim) {
    residentAfterTrim = resident;  // pages went back since (a heap top given back on a free)
  }
}

}  // namespace

void LevelManager::Initialize() {
  YARV_HOTFIX_VOID("LevelManager.Initialize", this);
  _mCurrReq = nullptr;
  _mNextReq = nullptr;
  _mLastLoadedLevelName.clear();
  _mLastLoadedLevelAb.clear();
  engine::Engine::Current().SceneLoaded().Add(SceneLoadedHandler::Bind<&LevelManager::OnSceneLoaded>(this));
}

int LevelManager::Priority() const {
  YARV_HOTFIX("LevelManager.Priority", this);
  return 0;
}

int LevelManager::ShutDownPriority() const {
  YARV_HOTFIX("LevelManager.ShutDownPriority", this);
  return 0;
}

bool LevelManager::EnableUpdate() const {
  YARV_HOTFIX("LevelManager.EnableUpdate", this);
  return true;
}

void LevelManager::Shutdown() {
  YARV_HOTFIX_VOID("LevelManager.Shutdown", this);
  if (engine::Engine* eng = engine::Engine::TryCurrent())
    eng->SceneLoaded().Remove(SceneLoadedHandler::Bind<&LevelManager::OnSceneLoaded>(this));
}

void LevelManager::OnSceneLoaded(const std::string& sceneName, engine::LoadSceneMode mode) {
  YARV_HOTFIX_VOID("LevelManager.OnSceneLoaded", this, sceneName, mode);
}

std::shared_ptr<LevelManager::LoadLevelRequest> LevelManager::CurrentRequest() const {
  YARV_HOTFIX("LevelManager.CurrentRequest", this);
  return _mCurrReq;
}

std::shared_ptr<LevelManager::LoadLevelRequest> LevelManager::NextRequest() const {
  YARV_HOTFIX("LevelManager.NextRequest", this);
  return _mNextReq;
}

bool LevelManager::LoadMap(const std::string& mapName, engine::LoadSceneMode loadMode, Callback callback) {
  YARV_HOTFIX("LevelManager.LoadMap", this, mapName, loadMode, callback);
  if (loadMode == engine::LoadSceneMode::Single && !CurrentSceneName.empty())
    Notify(EEventKey::NotifySceneLeave, {Value(CurrentSceneName)});
  if (AudioManager* audio = AudioManager::Instance()) audio->StopTargetSoundType(AudioManager::PlaySoundType::Music);
  const bool additive = loadMode == engine::LoadSceneMode::Additive;
  const std::string oldSceneBundle = _mLastLoadedLevelAb;
  if (AssetBundleManager* manager = AssetBundleManager::GetInstance()) manager->UnloadZeroRefBuddles();

  const std::string blank(BlankSceneName);
  LoadLevel(MapBundle(blank), blank, additive,
            [this, oldSceneBundle, mapName, additive, callback = std::move(callback)](const std::string&) {
              if (!oldSceneBundle.empty()) ResourceLoadManager::Instance()->UnloadBundle(oldSceneBundle);
              if (AssetBundleManager* manager = AssetBundleManager::GetInstance()) manager->UnloadZeroRefBuddles();
              engine::AssetBundle::UnloadUnusedAssets();
              engine::Engine::Current().CollectGarbage();
              // The old scene is gone: when it freed enough, the scripts' garbage is collected
              // and the heap's free pages go back, so the next scene does not start on the last
              // one's high mark.
              ReclaimAfterSceneChange(s_scriptBytesAfterCollection, s_residentAfterTrim);
              LoadLevel(MapBundle(mapName), mapName, additive, [mapName, callback](const std::string& sceneName) {
                Scheduler* scheduler = Scheduler::Instance();
                if (!scheduler) return;  // logged by the singleton: the run is ending
                scheduler->WaitNextFrame([sceneName, mapName, callback] {
                  Notify(EEventKey::NotifySceneEnter, {Value(sceneName)});
                  if (callback) callback(mapName);
                });
              });
            });
  return true;
}

void LevelManager::LoadLevel(const std::string& abName, const std::string& levelName, bool additive, Callback callback) {
  YARV_HOTFIX_VOID("LevelManager.LoadLevel", this, abName, levelName, additive, callback);
  auto request = std::make_shared<LoadLevelRequest>();
  request->levelName = levelName;
  request->abName = abName;
  request->additive = additive;
  _callBack = std::move(callback);
  _mNextReq = std::move(request);
}

void LevelManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("LevelManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
  if (!_mCurrReq) {
    _mCurrReq = std::move(_mNextReq);
    _mNextReq = nullptr;
    if (!_mCurrReq) return;
  }
  const std::shared_ptr<LoadLevelRequest> req = _mCurrReq;
  try {
    StepRequest(req);
  } catch (const std::exception& e) {
    LogUtils::LogError(Format(kLoadFailedFormat, std::string(e.what()), std::string()));
    _mCurrReq = nullptr;
  } catch (...) {
    LogUtils::LogError(Format(kLoadFailedFormat, std::string("unknown exception"), std::string()));
    _mCurrReq = nullptr;
  }
}

void LevelManager::StepRequest(const std::shared_ptr<LoadLevelRequest>& req) {
  YARV_HOTFIX_VOID("LevelManager.StepRequest", this, req);
  if (!req->abRequired) {
    req->abRequired = true;
    std::shared_ptr<AssetBundleOperaBase> asked;
    if (AssetBundleManager* manager = AssetBundleManager::GetInstance()) {
      // The answer marks the request that asked, whatever error it carries.
      std::weak_ptr<LoadLevelRequest> asker = req;
      asked = manager->DownloadAssetBundle(
          req->abName,
          [asker](const std::string&, const std::string&, const Value&) {
            if (auto r = asker.lock()) r->abLoaded = true;
          },
          Value(), true);
    }
    // A request the asset layer refused (logged there) is never answered: it counts as answered
    // with an error, and the scene load of an absent bundle completes at once.
    if (!asked) req->abLoaded = true;
    return;
  }
  if (!req->abLoaded) return;
  if (!req->opera) {
    AssetBundleManager* manager = AssetBundleManager::GetInstance();
    req->opera = manager ? manager->LoadLevel(req->abName, req->levelName, req->additive)
                         : std::make_shared<LoadAssetOperaNull>(req->abName);
    if (!req->opera) throw std::runtime_error("no scene-load operation for " + req->levelName);
    return;
  }
  if (!req->opera->isDone()) {
    const float progress = req->opera->progress();
    Notify(EEventKey::OnLoadScenesProgress, {Value(progress), Value(progress * 100.0f)});
    return;
  }
  Notify(EEventKey::OnLoadScenesProgress, {Value(int32_t{1}), Value(int32_t{100})});
  _mLastLoadedLevelAb = req->abName;
  _mLastLoadedLevelName = req->levelName;
  // A copy: the callback may queue the next load, which replaces the slot.
  const Callback callback = _callBack;
  if (callback) callback(req->levelName);
  _mCurrReq = nullptr;
}

}  // namespace yarv::YarvGame
