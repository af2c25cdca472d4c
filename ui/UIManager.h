#pragma once
// The window manager: the three scene roots ("UIRoot", "UIModelRoot", "UI3dRoot", each hung
// 5000 units above its template's place), the panel registry, and the getting, opening,
// sorting and closing of panels by their asset name.
//
// A panel is the template named like the panel in the bundle GetConstAssetBundleName(name)
// ("LoginUI" comes from "ui/loginui"), carrying a UIBase on its root. Its instances are
// registered under CreateLoadInfo(name) ("ui/loginui:LoginUI"), in order of loading; an
// ordinary panel has at most one, a repeatable one (RepeatableUI) any number.
//
// Start-up (Initialize): the UI root loads asynchronously, the model and 3D roots at once, then
// the font "Roboto" of bundle "base"; `inited` turns true once the font has arrived. A root
// template or font that cannot be loaded leaves `inited` false and sets `startupFailure`, with
// an error naming it in the log.
//
// Order of one opening: Get/GetAsync -> (load: registered, parented by root type, InitUI) ->
// OpenAndSortUI: Opened, depth 50 above the layer's top, background effect at +48 and title bar
// "CommonTitle" at +52 where wanted, the panel's OpenWindow(args) -> the caller's callback ->
// the tutorial trigger OpenUI; EEventKey::GuideCheck at the end of the next frame.
//
// Walks over the registry (sorting, re-activation, mass closes, reconnect) go over a snapshot
// of the instances taken when the walk starts: a panel hook that opens or closes panels during
// a walk changes the registry, not the walk. Raw UIBase pointers handed out stay valid until
// the panel is destroyed (Delete, ForceCloseAll or its object's destruction); an
// engine::Ref<UIBase> reads null from then on.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "containers/BestList.h"
#include "containers/Dictionary.h"
#include "core/HotFix.h"
#include "core/Value.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/Font.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/GameModule.h"
#include "frame/Singleton.h"
#include "ui/framework/UIBase.h"

namespace yarv {

namespace YarvGame {

// The currency list of a panel's title bar, boxed as the title's sixth opening argument.
class TitleCurrencies : public Object {
 public:
  explicit TitleCurrencies(std::vector<AttributeType> types) : m_types(std::move(types)) {}
  std::vector<AttributeType> m_types;
};

class UIManager : public Singleton<UIManager> {
 public:
  static constexpr std::string_view kTypeName = "UIManager";
  static constexpr std::string_view kUIRootName = "UIRoot";
  static constexpr std::string_view kUIModelRootName = "UIModelRoot";
  static constexpr std::string_view kUI3dRootName = "UI3dRoot";
  static constexpr std::string_view kFontBundle = "base";
  static constexpr std::string_view kFontName = "Roboto";
  static constexpr std::string_view kCommonTitle = "CommonTitle";
  static constexpr std::string_view kMainCityKey = "MainCity";
  // How far above its template's place each root hangs.
  static constexpr float kRootLift = 5000;
  // Panels that CloseAll leaves open.
  static constexpr std::string_view kGuideUI = "GuideUI";
  static constexpr std::string_view kDownLoadingWaitUI = "DownLoadingWaitUI";

  using UIList = Container::BestList<engine::Ref<UIBase>>;
  // The panel, or null when it could not be had; valid during the call.
  using PanelCallback = std::function<void(UIBase*)>;
  using PanelCheck = std::function<bool(UIBase*)>;

  // Why the start-up stopped; None while it runs or once it is done.
  enum class StartupFailure : int32_t { None = 0, UIRoot = 1, Font = 2 };
  static std::string_view StartupFailureName(StartupFailure f);

  void Initialize() override;
  // Destroys the UI root and the model root (the 3D root stays).
  void Shutdown() override;

  // True once the UI root and the main font are loaded.
  bool inited = false;
  StartupFailure startupFailure = StartupFailure::None;

  engine::Ref<engine::SceneObject> m_blackBG;
  engine::Ref<engine::SceneObject> uiModelRoot;
  engine::Ref<engine::RectTransform> uiModelRootTrans;
  engine::Ref<engine::SceneObject> ui3dRoot;
  engine::Ref<engine::RectTransform> ui3dRootTrans;
  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Camera> uiModelCamera;
  engine::Ref<engine::Camera> m_ui3DCamera;
  engine::Ref<engine::EventSystem> m_eventSystem;
  engine::Ref<UIBase> m_bgEffect;
  engine::Ref<engine::SceneObject> bgEffectParticleEffect;

  // The default font of the panels' texts; null until loaded.
  std::shared_ptr<engine::Font> MainFonts() const;
  std::vector<std::shared_ptr<engine::Font>> m_fonts;

  engine::SceneObject* uiRoot();
  // The UI root's transform; null when there is no root.
  engine::Transform* uiRootTrans();

  // --- getting and opening ---
  // Hands the panel to `callback`: at once when it is registered (a closed one reopened unless
  // `isPreload`; an open one unchanged), else after its asynchronous load (only with
  // `loadIfNoExists`), in a later frame, registered and opened (preloads stay closed). A load
  // that fails answers null and leaves the loading list. A second request for a panel still
  // loading is dropped: its callback is never called.
  void GetAsync(const std::string& assetName, PanelCallback callback, bool loadIfNoExists = true,
                bool isPreload = false, std::vector<Value> args = {});
  // The registered panel (a closed one reopened), else loaded at once and opened when
  // `loadIfNoExists`; null (logged when it was to be loaded) when there is none.
  UIBase* Get(const std::string& assetName, bool loadIfNoExists);
  template <class T>
  T* Get(const std::string& assetName, bool loadIfNoExists) {
    YARV_HOTFIX_AS(T*, "UIManager.Get_T", this, assetName, loadIfNoExists);
    return dynamic_cast<T*>(Get(assetName, loadIfNoExists));
  }
  // The registered instance (for a repeatable panel: a closed one), or null; never loads.
  [[nodiscard]] UIBase* GetExistsUI(const std::string& assetName);
  [[nodiscard]] bool IsWinOpen(const std::string& assetName);
  // Whether the named panel is open and drawn above every other open, active panel of its
  // layer; false when it is not registered.
  [[nodiscard]] bool IsTopOnLayer(const std::string& assetName);
  // The open panel of the layer with the highest depth above 0 (the first met on ties), or null.
  [[nodiscard]] UIBase* getCurTopUI(UILayer layer);
  // Whether an asynchronous load of the panel is under way.
  [[nodiscard]] bool IsLoading(const std::string& assetName) const;

  // --- closing ---
  // Closes the registered instance when it is open.
  void Close(const std::string& uiname);
  // Closes exactly this instance; nothing for null.
  void Close(UIBase* ui);
  // Closes the instances registered under the name that `checkFunc` accepts (all without one),
  // whatever their state, then brings the top Middle panel back.
  void CloseAll(const std::string& assetName, const PanelCheck& checkFunc);
  // Destroys the instance and releases its bundle once.
  void Delete(UIBase* ui);
  // Closes every open panel except "GuideUI" and "DownLoadingWaitUI"; brings nothing back.
  void CloseAll();
  // Closes and destroys every loaded panel except those of _keepUis, hides the background
  // effect and empties the reopen cache.
  void ForceCloseAll();
  void ForceToClosebgEffect();
  // Closes the first instance of every panel except "MainUI" and "GuideUI".
  void CloseAllButMain();
  void HideAllUI();
  void UnHideAllUI();
  // Calls OnReconnect on every registered instance, whatever its state.
  void OnReconnect();

  // --- reopen cache ---
  void SetCacheUI(const std::string& key);
  void RemoveCacheUI(const std::string& key, const std::string& uiname);
  void ReopenCachedUI(const std::string& key);
  [[nodiscard]] bool IsCached(const std::string& key, const std::string& uiName) const;
  void SetOpenCache(const std::string& uiName);
  void OpenCachedUI();

  // --- names, layers, parameters ---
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

  // The transform of the first instance registered under the name, or null.
  engine::Transform* GetUITransByName(const std::string& uiName);
  // The template of the lower-case name from "ui/" + the lower-case name, built under
  // `fatherNode` and named without "(Clone)"; null (logged) when it cannot be loaded.
  engine::Transform* LoadChildUI(engine::Transform* fatherNode, const std::string& uiName);
  // Gets the panel and answers nothing (scripts reach panel tables their own way).
  Value GetLuaModule(const std::string& assetName, bool loadIfNoExists);

  // The root canvas scaler's figures for the current screen: Global::screenScale (UI units per
  // pixel) and Global::screenWidth/screenHeight (the screen in design units).
  void ApplyScreenFigures();

  // The registry: load info -> instances, in order of first load; entries are never removed.
  Container::Dictionary<std::string, std::shared_ptr<UIList>> m_loadedUI;
  // Bundle name + asset name of every asynchronous load under way.
  std::vector<std::string> mOnLoadingAssetName;
  // Cache key -> depth -> panel name.
  std::map<std::string, Container::Dictionary<int32_t, std::string>> mReopenCache;
  std::vector<std::string> mOpenList;

 private:
  void OnRootLoaded(engine::SceneObject* root);
  void OnFontLoaded(std::shared_ptr<engine::Font> font);
  // A root template instantiated at once and lifted; null when it cannot be loaded.
  engine::SceneObject* LoadSideRoot(std::string_view name, engine::Ref<engine::RectTransform>& trans);

  UIBase* BaseGet(const std::string& assetBundleName, const std::string& assetName, bool loadIfNoExists,
                  bool async, PanelCallback access, bool isPreload, std::vector<Value> args);
  UIBase* GetFromExists(const std::string& assetName, bool inActiveOnly);
  // Registers, parents and initialises a new instance; null (logged) when it has no panel.
  UIBase* OnLoaded(const std::string& loadInfo, engine::SceneObject* instance);
  // Completion of an asynchronous load (`holeName`: its loading-list entry); `instance` is null
  // when the load failed.
  void OnAsyncLoaded(const std::string& holeName, const std::string& assetName, engine::SceneObject* instance,
                     bool isPreload, const PanelCallback& access, const std::vector<Value>& args);
  void OpenAndSortUI(UIBase* ui, Values args);
  // Brings back the top Middle panel after a close.
  void ReactivateTop();
  void ShowBgEffect(int depth, const UIBase::Offset& offset);
  void HideBgEffect();
  void OpenTitleFor(UIBase* ui, int depth);
  // Every registered instance that is not null, in registry order.
  std::vector<engine::Ref<UIBase>> Snapshot() const;
  // The registry list of the load info, created when missing and `create`.
  UIList* ListOf(const std::string& loadInfo, bool create);
  bool InMainCity() const;

  engine::Ref<engine::SceneObject> m_uiRoot;
  // Expires with the manager: start-up completions check it.
  std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

}  // namespace YarvGame

using YarvGame::UIManager;

}  // namespace yarv
