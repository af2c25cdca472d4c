#pragma once
// The start-up hot update: the update window (the built-in template "DownLoadingUIRoot"), the
// low-memory warning box, the version check and the resource download.
//
// The window's parts are found by name below its root: "EventSystem" (input of the window),
// "Window/Progress" (the download look), "Window/Finished" (the finished look) and
// "Window/LowMemoryMsg" (the warning box). A part the template lacks is passed over.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"

namespace yarv {

class UpdateManager : public Singleton<UpdateManager> {
 public:
  static constexpr std::string_view kTypeName = "UpdateManager";
  static constexpr std::string_view kUpdateUIName = "DownLoadingUIRoot";
  static constexpr std::string_view kStartupFailedText =
      "The game cannot start: its configuration could not be read. Please reinstall the game or contact support.";
  static constexpr std::string_view kLowMemoryText =
      "Dear player, your device has less than 2G RAM (Including 2G) and lower configuration. It is very likely to "
      "have crash and lag problems when you play the game. Thank you for your understanding.";

  void Initialize() override;
  int Priority() const override;
  int ShutDownPriority() const override;
  bool EnableUpdate() const override;

  // Instantiates the update window when there is none, else shows it again.
  void OpenUpdateUI();
  // Opens the update window with the low-memory warning; `action` runs when the player confirms.
  void ShowLowMemoryMsg(std::function<void()> action);
  bool LowMemoryMsgShown() const;
  // The text of the warning box while it is shown (empty otherwise).
  const std::string& LowMemoryMsgText() const;
  // What the warning box's confirm button calls: hides the box and runs the stored action once.
  void ConfirmLowMemoryMsg();
  // Opens the update window with the start-up failure box ("Window/StartupFailedMsg"): the
  // start-up cannot go on (`reason` is logged, not shown). Its button quits the application.
  void ShowStartupFailedMsg(const std::string& reason);
  bool StartupFailedMsgShown() const;
  const std::string& StartupFailedMsgText() const;
  // What the failure box's button calls.
  void ConfirmStartupFailedMsg();
  // Asks whether a newer application build is needed; runs `callback` when it is not.
  void CheckAppVersion(std::function<void()> callback);
  // Downloads what is new (`downLoadPos` 0: the start-up download) and runs `callback` when done.
  void StartDownLoadRes(std::function<void()> callback, int32_t downLoadPos);
  int32_t LastDownLoadPos() const;
  // The per-frame download step.
  void DownLoadingRes();
  // Shows the window in its finished look with its input switched off (instantiating it when
  // missing).
  void ShowDownloadingRoot();
  // Hides and destroys the window when there is one.
  void CloseDownloadingRoot();
  // The window, null when there is none.
  engine::SceneObject* UpdateUIRoot();

 private:
  bool EnsureWindow();
  void SetPartActive(std::string_view path, bool active);

  engine::Ref<engine::SceneObject> m_updateUI;
  std::function<void()> m_lowMemoryAction;
  bool m_lowMemoryMsgShown = false;
  std::string m_lowMemoryMsgText;
  bool m_startupFailedShown = false;
  std::string m_startupFailedText;
  int32_t m_downLoadPos = -1;
};

}  // namespace yarv
