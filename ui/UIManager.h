#pragma once
// The window manager: the UI root object "UIRoot" (kept across scenes) and the panels below it.
//
// A panel is the object template named like the panel in the bundle "ui/" + the panel's name in
// lower case (the bundle layer's name for the load path "ui/<name>"): "LoginUI" comes from the
// bundle "ui/loginui". An opened panel is instantiated under the UI root and named like the
// panel; a closed one is kept inactive and reopened by the next Get or GetAsync.

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/UI.h"
#include "frame/GameModule.h"
#include "ui/framework/UIBase.h"
#include "engine/Camera.h"
#include "engine/Font.h"
#include "engine/Object.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "frame/Singleton.h"

namespace yarv {

// A component of a window that wants to hear that the game-server session was restored.
class IWindowReconnect {
 public:
  virtual ~IWindowReconnect() = default;
  virtual void OnReconnect() = 0;
};

namespace YarvGame {

class UIManager : public Singleton<UIManager> {
 public:
  static constexpr std::string_view kTypeName = "UIManager";
  static constexpr std::string_view kUIRootName = "UIRoot";
  // The design screen the interface is laid out for.
  static constexpr float kDesignWidth = 1334;
  static constexpr float kDesignHeight = 750;
  // Panels that CloseAll leaves open.
  static constexpr std::string_view kGuideUI = "GuideUI";
  static constexpr std::string_view kDownLoadingWaitUI = "DownLoadingWaitUI";

  using PanelCallback = std::function<void(engine::SceneObject*)>;

  void Initialize() override;
  void Shutdown() override;

  // True once the UI root is set up.
  bool inited = false;
  // The camera of the panels that show 3D content (UI3DCameraBaseComponent); none until set.
  engine::Ref<engine::Camera> m_ui3DCamera;

  // The default font of the panels' texts; null until loaded.
  std::shared_ptr<engine::Font> MainFonts() const { return m_fonts.empty() ? nullptr : m_fonts[0]; }
  std::vector<std::shared_ptr<engine::Font>> m_fonts;

  engine::SceneObject* uiRoot();
  // The UI root's transform; null when there is no root.
  engine::Transform* uiRootTrans();
  // Opens the panel and calls `callback` with it: at once when it is open already, otherwise on
  // a later frame once it has been loaded (only when `loadIfNoExists`) and opened. With
  // `isPreload` a panel that is not loaded yet is loaded and handed over without being opened.
  // A panel that cannot be loaded is logged and the callback gets null; it leaves the loading
  // list, so a later request loads it again. A second request for a panel that is still
  // loading is dropped (its callback is never called).
  void GetAsync(const std::string& assetName, PanelCallback callback, bool loadIfNoExists, bool isPreload,
                std::vector<Value> args);
  // The open panel, reopening a closed one or loading it at once (when `loadIfNoExists`); null
  // when there is none.
  engine::SceneObject* Get(const std::string& assetName, bool loadIfNoExists);
  void Close(const std::string& assetName);
  // Closes every open panel except "GuideUI" and "DownLoadingWaitUI".
  void CloseAll();
  // Closes and unloads (destroys) every loaded panel, open or closed, except "GuideUI" and
  // "DownLoadingWaitUI". A panel still loading opens when it arrives.
  void ForceCloseAll();
  // Calls OnReconnect of every IWindowReconnect component on the loaded panels, open ones first.
  void OnReconnect();
  bool IsOpen(const std::string& assetName) const;
  bool IsLoading(const std::string& assetName) const;

  // The bundle of a panel: the bundle layer's for "ui/" + the name, else "ui/" + the lower-case
  // name.
  static std::string GetConstAssetBundleName(const std::string& assetName);
  // The registry key: bundle + ":" + asset name ("MainUI" -> "ui/mainui:MainUI").
  static std::string CreateLoadInfo(const std::string& assetName);
  // The lowest drawing order of a layer; 0 for a value outside the layers.
  static int GetBaseOrder(UILayer layer);

  // Names that may have several instances at once.
  static void RepeatableUIRegister(const std::string& uiName);
  [[nodiscard]] static bool IsRepeatableUI(const std::string& uiName);
  static inline std::set<std::string> RepeatableUI;
  // Panels the forced close spares.
  static constexpr std::string_view _keepUis[] = {"DownLoadingWaitUI", "GuideUI", "MSGBox",
                                                  "Tips",              "maskUI",  "CardEffect"};

  // Window parameters: a fresh list of `values` replaces the name's list.
  void SetUIParam(const std::string& uiName, std::vector<Value> values);
  // The stored list, or a new empty list (not stored) when there is none.
  std::vector<Value> GetUIParam(const std::string& uiName) const;
  std::map<std::string, std::vector<Value>> mWinParams;

  // The root canvas scaler's figures for the current screen: Global::screenScale (UI units per
  // pixel) and Global::screenWidth/screenHeight (the screen in design units).
  void ApplyScreenFigures();

 private:
  // The panel instantiated under the root (inactive when `open` is false), or null (logged).
  engine::SceneObject* Build(const std::shared_ptr<engine::ObjectTemplate>& tpl, const std::string& assetName,
                             bool open);
  engine::SceneObject* Find(std::map<std::string, engine::Ref<engine::SceneObject>>& panels,
                            const std::string& assetName);
  engine::SceneObject* Reopen(const std::string& assetName);
  void OnLoaded(const std::string& assetName, const std::shared_ptr<engine::ObjectTemplate>& tpl, bool isPreload,
                const PanelCallback& callback);

  engine::Ref<engine::SceneObject> m_uiRoot;
  std::map<std::string, engine::Ref<engine::SceneObject>> m_openPanels;
  std::map<std::string, engine::Ref<engine::SceneObject>> m_closedPanels;
  std::set<std::string> m_loading;
};

}  // namespace YarvGame

using YarvGame::UIManager;

}  // namespace yarv
