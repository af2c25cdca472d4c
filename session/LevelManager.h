#pragma once
// The scene loader, created at start-up under the boot object. It loads map scenes from scene
// bundles ("maps/<lower-case name>"), one request at a time, one step per frame of its module
// pass:
//
//   frame 1   takes the waiting request and asks the asset layer for its bundle (with its
//             dependencies);
//   ...       waits for the answer (any answer, an error too);
//   next      starts the scene load;
//   each      while it runs: OnLoadScenesProgress [progress, progress * 100] as two floats;
//   last      OnLoadScenesProgress [1, 100] as two integers, then the shared callback with the
//             scene name; the loader is idle again.
//
// A map change (LoadMap) runs that cycle twice: for "BlankScene", after which the old map's
// bundle, the bundles and assets nothing uses and the managed heap are released, and then for
// the map; one frame later NotifySceneEnter [scene name] and the caller's callback [map name].
// A bundle request the asset layer refuses (it lists no such bundle, or is not ready) counts as
// answered with an error, so the request still completes. An exception in a step is logged and
// ends the request without its callback.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "assets/AssetBundleOpera.h"
#include "engine/Engine.h"
#include "frame/Singleton.h"

namespace yarv::YarvGame {

class LevelManager : public SingletonComponent<LevelManager> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.LevelManager";
  static constexpr std::string_view BlankSceneName = "BlankScene";
  // The text of a failed step: the exception's message and its stack (none in this build).
  static constexpr std::string_view kLoadFailedFormat = "Failed to load scene,because:\n {0}\n {1}";

  // Called with a scene or map name.
  using Callback = std::function<void(const std::string&)>;

  class LoadLevelRequest {
   public:
    std::string levelName;  // the scene inside the bundle
    std::string abName;     // the scene bundle
    bool additive = false;
    bool abRequired = false;  // the bundle has been asked for
    bool abLoaded = false;    // the asset layer answered (or refused)
    std::shared_ptr<LoadAssetOperaBase> opera;  // the running scene load
  };

  // Read for the leave notification; the loader never assigns it.
  std::string CurrentSceneName;

  // Loads the map scene through the blank scene; always true. In single mode with a current
  // scene, NotifySceneLeave [CurrentSceneName] is sent at once.
  bool LoadMap(const std::string& mapName, engine::LoadSceneMode loadMode, Callback callback);
  // Queues one scene load, replacing a request that waits (it is dropped). The callback slot is
  // shared: it is set at once, so a running request reports to the latest callback.
  void LoadLevel(const std::string& abName, const std::string& levelName, bool additive, Callback callback);

  void Initialize() override;
  int Priority() const override;
  int ShutDownPriority() const override;
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // --- observation ---
  // The request being run and the one waiting (null when none).
  std::shared_ptr<LoadLevelRequest> CurrentRequest() const;
  std::shared_ptr<LoadLevelRequest> NextRequest() const;

 private:
  void OnSceneLoaded(const std::string& sceneName, engine::LoadSceneMode mode);
  // Steps 2 to 6 of the per-frame pass on the current request.
  void StepRequest(const std::shared_ptr<LoadLevelRequest>& req);

  Callback _callBack;
  std::shared_ptr<LoadLevelRequest> _mCurrReq;
  std::shared_ptr<LoadLevelRequest> _mNextReq;
  std::string _mLastLoadedLevelName;
  std::string _mLastLoadedLevelAb;
};

}  // namespace yarv::YarvGame
