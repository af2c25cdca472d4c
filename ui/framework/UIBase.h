#pragma once
// The panel component: on the root of every panel template, driven by the script
// "ui/" + the object's name without "(Clone)" + ".lua". The window manager (ui/UIManager.h)
// creates, opens, sorts and closes panels; the panel itself keeps its state, its layer and
// template flags, its depth (the sorting order of its top canvas) and the script's four hooks
// "OpenWindow", "CloseWindow", "Refresh" and "OnReconnect" (each optional).
//
// Order of the hooks: creation (script bound, `ID` given, state Closed) -> InitUI (once) ->
// BeforeOpenWindowSetState (Opened) -> OpenWindow(args) -> ... -> CloseWindow (Closed; one frame
// later EEventKey::GuideCheck) -> DestroyWindow (Destroied) -> the object is destroyed, which
// runs DisposeLua once.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Font.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "frame/XLuaBehaviour.h"
#include "session/AttributeType.h"

namespace yarv {

enum class UIState : int32_t { Opened = 0, Closed = 1, Destroied = 2 };

// Layers of panels; their base orders are UIManager::GetBaseOrder's.
enum class UILayer : int32_t {
  Bottom = 0,
  Middle = 1,
  Top = 2,
  Popup = 3,
  SceneChange = 4,
  Newbie = 5,
  Loading = 6,
  Reconnect = 7,
  MoreNewbie = 8,
};

class UIBase : public XLuaBehaviour {
 public:
  static constexpr std::string_view kTypeName = "UIBase";
  static constexpr std::string_view kMainUI = "MainUI";

  enum class RootType : int32_t { UIRoot = 0, UIModelRoot = 1, UI3DRoot = 2 };

  struct Offset {
    float x = 0;
    float y = 0;
    static constexpr auto JsonFields() {
      return std::make_tuple(engine::JsonField("x", &Offset::x), engine::JsonField("y", &Offset::y));
    }
  };

  // Template fields.
  UILayer uiLayer = UILayer::Middle;
  RootType mRootType = RootType::UIRoot;
  bool isFullScreenUI = true;
  bool needBgEffect = false;
  Offset BgEffectOffset;
  bool needAlwaysInMemery = false;
  bool isRetainBgEffect = false;
  bool needUpperBgEffect = false;
  bool needTopTitle = false;
  int32_t titleTextId = -1;
  std::string titleIconPath;
  int32_t mExplainId = -1;
  std::vector<AttributeType> mCurrencyTypes;
  bool doAnimeInit = false;

  static constexpr auto JsonFields() {
    return std::make_tuple(
        engine::JsonField("uiLayer", &UIBase::uiLayer), engine::JsonField("mRootType", &UIBase::mRootType),
        engine::JsonField("isFullScreenUI", &UIBase::isFullScreenUI),
        engine::JsonField("needBgEffect", &UIBase::needBgEffect),
        engine::JsonField("BgEffectOffset", &UIBase::BgEffectOffset),
        engine::JsonField("needAlwaysInMemery", &UIBase::needAlwaysInMemery),
        engine::JsonField("isRetainBgEffect", &UIBase::isRetainBgEffect),
        engine::JsonField("needUpperBgEffect", &UIBase::needUpperBgEffect),
        engine::JsonField("needTopTitle", &UIBase::needTopTitle),
        engine::JsonField("titleTextId", &UIBase::titleTextId),
        engine::JsonField("titleIconPath", &UIBase::titleIconPath),
        engine::JsonField("mExplainId", &UIBase::mExplainId),
        engine::JsonField("mCurrencyTypes", &UIBase::mCurrencyTypes),
        engine::JsonField("doAnimeInit", &UIBase::doAnimeInit));
  }

  // Runtime state.
  UIState uiState = UIState::Closed;
  // 0 for the first panel of the run, then 1, 2, ...; never reused.
  int32_t ID = 0;
  static inline int32_t nextID = 0;
  engine::Ref<engine::Canvas> mTopCanvas;
  engine::Ref<engine::RectTransform> mRectTrans;
  engine::Ref<engine::GraphicRaycaster> mGraphicRay;
  std::shared_ptr<engine::Tween> tweener;

  // "ui/" + the object's name with every "(Clone)" removed + ".lua".
  std::string ScriptFileName() const override;
  // The panel's name: its object's name (the asset name).
  std::string GetUIClassName() const;

  // Once per instance: top canvas, scale one, stretched over the parent, z 0 for "MainUI" and
  // -1 otherwise, the window manager's main font on every text below.
  void InitUI();
  static void SetDefaultFont(engine::Transform* _tf, const std::shared_ptr<engine::Font>& _font);

  int Depth() const;
  // Own sorting at `value`, OnDepthChange, then the RendererSortingOrders below re-applied.
  void SetDepth(int value);

  void BeforeOpenWindowSetState();
  virtual void OpenWindow(Values args);
  virtual void CloseWindow();
  virtual void DestroyWindow();
  virtual void Refresh();
  virtual void OnReconnect();
  void SetGraphicRaycasterEnable(bool isEnable);
  // Only the first call acts: the hooks dropped, every ClickListener below cleared, the index
  // callbacks of the toggle groups on the object and its active descendants cleared, then the
  // script side ended.
  void DisposeLua() override;
  // Scale from zero to one over 0.5 s (out-cubic, unscaled time).
  void doUIEffect();
  // Kills the opening tween without completing it; scale one.
  void StopAnimation();
  // The template "ui/" + lower-case name built under `_fatherNode` keeping its world position;
  // null (logged) when it cannot be loaded. The object is owned by the engine.
  static engine::Transform* LoadChildUI(engine::Transform* _fatherNode, const std::string& _childUiName);

  // The script's hooks (invalid when the script has none).
  engine::lua::Function m_openWindow;
  engine::lua::Function m_closeWindow;
  engine::lua::Function m_refresh;
  engine::lua::Function m_onReconnect;

 protected:
  virtual void RegisterEvent() {}
  virtual void UnRegisterEvent() {}
  virtual void OnDepthChange() {}

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int mSetDepth = 0;
};

}  // namespace yarv
