#pragma once
// The start-up component and four of the five states of the main machine: update (device check,
// start-up settings, version check and download), init (the managers of every subsystem in six
// gated queues, one action per frame), load-configuration and login. The fifth, the game-run
// state, is states/YarvGameRunState.h.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AsyncOperation.h"
#include "engine/WebRequest.h"
#include "frame/EventCenter.h"
#include "frame/Fsm.h"
#include "frame/GameModule.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameRunState.h"

namespace engine {
class Transform;
}

namespace yarv {

// Added to the boot object by YarvBaseComponent; builds and starts the main machine when the
// engine first runs it.
class GameEntry final : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "GameEntry";
  // Identifier of the application at the crash-reporting service (10 lower-case hex digits).
  static inline std::string CrashReportAppId = "5e1f0a3c9b";

  void OnStart() override;

 private:
  static void InstantiateBuiltIn(std::string_view path);
};

class YarvUpdateState final : public GameEntryState {
 public:
  static constexpr std::string_view kTypeName = "YarvUpdateState";
  static constexpr int32_t kLowMemoryMB = 2048;
  YarvUpdateState() : GameEntryState(EYarvStateType::YarvUpdateState) {}

  bool m_updateFinish = false;
  bool m_lowMemoryDevice = false;  // despite its name: the memory check has been passed
  bool m_showLowDeviceMsg = false;
  bool m_loadInitCfg = false;
  bool m_initLocalCfg = false;
  std::shared_ptr<engine::WebRequest> m_webRequest;

  void OnEnter(GameEntryFsm* fsm) override;
  void OnUpdate(GameEntryFsm* fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnDestroy(GameEntryFsm* fsm) override;
  void OnUpdateFinitsh(Values values);

 private:
  void DownloadStepAndFinishCheck(GameEntryFsm* fsm);
  void HandleLocalConfig(GameEntryFsm* fsm);
  void FailStartup(const std::string& reason);

  std::shared_ptr<engine::AsyncOperation> m_webRequestOp;
  EventCenter::EventHandler m_finishHandler;
  bool m_finishRegistered = false;
};

class YarvInitState final : public GameEntryState {
 public:
  static constexpr std::string_view kTypeName = "YarvInitState";
  enum class EInitState : int32_t {
    None = 0,
    StartInitAssetBundleMgr = 1,
    StartInitLocalConfigManager = 2,
    StartInitUIManager = 3,
    StartInitMessage = 4,
    StartInitAnnouncementManager = 5,
    AllEnd = 6,
    Finished = 7,
  };
  using Action = std::function<void()>;

  YarvInitState() : GameEntryState(EYarvStateType::YarvInitState) {}

  EInitState m_state = EInitState::None;
  engine::Transform* m_cachedTransform = nullptr;
  bool m_initQueueLogTime = false;
  // The start-up cannot go on (a damaged download, the manifest, the window manager's root or
  // font, a panel of the message service): the failure box is shown and the walk stops there.
  bool m_startupFailed = false;
  std::deque<Action> m_initQueue0, m_initQueue1, m_initQueue2, m_initQueue3, m_initQueue4, m_initQueue5;

  void OnEnter(GameEntryFsm* fsm) override;
  void OnUpdate(GameEntryFsm* fsm, float elapseSeconds, float realElapseSeconds) override;
  void OnLeave(GameEntryFsm* fsm, bool isShutdown) override;
  void LogInitQueueTime(std::string_view name);
  // Why the start-up cannot go on; empty while it can.
  std::string StartupStopReason() const;

  // The queue that `m_state` selects and whether its gate is open (queue 5 has none).
  std::deque<Action>* CurrentQueue();
  bool GateOpen() const;
  // Called after each action run (with its label) and when a queue is left (empty label).
  static inline std::function<void(int queue, std::string_view label)> s_progress;

 private:
  void BuildQueues(GameEntryFsm* fsm);
  void Queue(int index, std::string label, std::function<void()> work);
};

class YarvLoadCfgState final : public GameEntryState {
 public:
  static constexpr std::string_view kTypeName = "YarvLoadCfgState";
  YarvLoadCfgState() : GameEntryState(EYarvStateType::YarvLoadCfgState) {}
  void OnEnter(GameEntryFsm* fsm) override;
};

class YarvLoginState final : public GameEntryState {
 public:
  static constexpr std::string_view kTypeName = "YarvLoginState";
  static constexpr std::string_view kLoginPanel = "LoginUI";
  static constexpr int32_t kLoginMusic = 20001;
  YarvLoginState() : GameEntryState(EYarvStateType::YarvLoginState) {}

  void OnInit(GameEntryFsm* fsm) override;
  void OnEnter(GameEntryFsm* fsm) override;
  void OnLeave(GameEntryFsm* fsm, bool isShutdown) override;
  void OnDestroy(GameEntryFsm* fsm) override;
  void MainStateChangeState(Values userData);

 private:
  GameEntryFsm* m_fsm = nullptr;
  EventCenter::EventHandler m_handler;
};


}  // namespace yarv
