#pragma once
// The start-up hot update: the update window (the built-in template "DownLoadingUIRoot", whose
// child "YarvUpdateUI" carries the window component and whose child "EventSystem" is its input),
// the low-memory warning box, the version check and the resource download.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "assets/YarvUpdateUI.h"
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

  static constexpr std::string_view kUpdateUIChild = "YarvUpdateUI";
  static constexpr std::string_view kEventSystemChild = "EventSystem";
  static constexpr std::string_view kQuitText = "Quit";

  // Instantiates the update window when there is none, else shows it again; takes the window
  // component from the child "YarvUpdateUI" (adding one there when it has none).
  void OpenUpdateUI();
  // Opens the update window with the low-memory warning, a one-button box; `action` runs when
  // the player confirms.
  void ShowLowMemoryMsg(std::function<void()> action);
  bool LowMemoryMsgShown() const;
  // The text of the warning box while it is shown (empty otherwise).
  const std::string& LowMemoryMsgText() const;
  // What the warning box's confirm button calls: hides the box and runs the stored action once.
  void ConfirmLowMemoryMsg();
  // Opens the update window with the start-up failure box, a one-button box: the start-up
  // cannot go on (`reason` is not shown). Its button quits the application.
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
  // The window component, null when there is none.
  YarvUpdateUI* UpdateUI();

 private:
  bool EnsureWindow();

  engine::Ref<engine::SceneObject> m_downLoadingUIRoot;
  engine::Ref<YarvUpdateUI> m_yarvUpdateUI;
  bool m_missingUILogged = false;
  std::function<void()> m_lowMemoryAction;
  bool m_lowMemoryMsgShown = false;
  bool m_lowMemoryBoxOpen = false;  // the window's box shows the warning
  std::string m_lowMemoryMsgText;
  bool m_startupFailedShown = false;
  std::string m_startupFailedText;
  int32_t m_downLoadPos = -1;
};

}  // namespace yarv
