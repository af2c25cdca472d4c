// Script exposure of the window manager and the panel base: panel and tutorial scripts open,
// find and close panels by name through UIManager.Instance(), as compiled code does, and read or
// drive a panel's identity, state, layer, depth and hooks.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"
#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "ui/UIManager.h"
#include "ui/framework/UIBase.h"

namespace yarv {
namespace {

// UIManager::Close is overloaded, by name and by instance; this wrapper fixes the name version as
// the one scripts reach. A script that holds the panel itself has CloseWindow on UIBase instead.
void UIManagerExposeClose(YarvGame::UIManager& ui, const std::string& name) { ui.Close(name); }

// Optional arguments a script may leave out keep their compiled defaults.
void UIManagerExposeGetAsync(YarvGame::UIManager& ui, const std::string& assetName,
                             YarvGame::UIManager::PanelCallback callback, std::optional<bool> loadIfNoExists,
                             std::optional<bool> isPreload, std::optional<std::vector<Value>> args) {
  // These fallbacks repeat the defaults in GetAsync's declaration by hand, so a default changed
  // there must be changed here too. A script giving only a name and a callback ends up calling
  // GetAsync(name, callback, true, false, {}), while an explicit false is passed on as false.
  ui.GetAsync(assetName, std::move(callback), loadIfNoExists.value_or(true), isPreload.value_or(false),
              args ? std::move(*args) : std::vector<Value>{});
}

// Leaving the list out still stores one: an empty list replaces whatever was kept for uiName, so a
// call with the name alone clears its parameters.
void UIManagerExposeSetUIParam(YarvGame::UIManager& ui, const std::string& uiName,
                               std::optional<std::vector<Value>> values) {
  ui.SetUIParam(uiName, values ? std::move(*values) : std::vector<Value>{});
}

// Reading the class-level counter hands out the next panel number.
int32_t UIBaseExposeNextID() { return UIBase::nextID++; }

// The result is a copy, so changing its x or y leaves the panel as it was; a script has to assign
// a whole vector back.
engine::Vec2 UIBaseExposeBgEffectOffset(const UIBase& ui) { return {ui.BgEffectOffset.x, ui.BgEffectOffset.y}; }
// Both components are replaced together. To alter only x, read the property first and carry its y
// over.
void UIBaseExposeSetBgEffectOffset(UIBase& ui, engine::Vec2 v) { ui.BgEffectOffset = {v.x, v.y}; }

// Runs the panel's own OpenWindow and nothing of UIManager's opening sequence, so the sorting,
// background effect and title bar arranged there are not requested by this call.
void UIBaseExposeOpenWindow(UIBase& ui, std::optional<std::vector<Value>> args) {
  // The list is a named local so that it outlives the OpenWindow call; without arguments the panel
  // receives an empty list.
  const std::vector<Value> values = args ? std::move(*args) : std::vector<Value>{};
  ui.OpenWindow(values);
}

// The panel's open animation as scripts hold it: whether it runs, and stopping it.
void TweenExposeKill(engine::Tween& tween, std::optional<bool> complete) { tween.Kill(complete.value_or(false)); }

// Nothing in the code refers to this object by name: constructing it hands the binding function
// over. The function captures nothing, so it does not depend on when it is run.
const engine::lua::Registration kUIManagerExposed([] {
  lua::Class<engine::Tween>("Tween")
      .Method<&engine::Tween::IsPlaying>("IsPlaying")
      .Method<&TweenExposeKill>("Kill");
  // The strings are the names scripts use, so they must stay letter for letter even if the C++
  // enumerators are renamed.
  lua::Enumeration<UIState>("UIState", {{"Opened", UIState::Opened},
                                        {"Closed", UIState::Closed},
                                        {"Destroied", UIState::Destroied}});
  // Each row carries the enumerator itself, so row order is free and renumbering UILayer needs no
  // edit here; a new layer does need its own row.
  lua::Enumeration<UILayer>("UILayer", {{"Bottom", UILayer::Bottom},
                                        {"Middle", UILayer::Middle},
                                        {"Top", UILayer::Top},
                                        {"Popup", UILayer::Popup},
                                        {"SceneChange", UILayer::SceneChange},
                                        {"Newbie", UILayer::Newbie},
                                        {"Loading", UILayer::Loading},
                                        {"Reconnect", UILayer::Reconnect},
                                        {"MoreNewbie", UILayer::MoreNewbie}});
  lua::Enumeration<UIBase::RootType>("UIBase.RootType", {{"UIRoot", UIBase::RootType::UIRoot},
                                                         {"UIModelRoot", UIBase::RootType::UIModelRoot},
                                                         {"UI3DRoot", UIBase::RootType::UI3DRoot}});
  // Depth goes through its getter and SetDepth, while members bound with Field, such as uiState,
  // are reached directly: no method like CloseWindow runs on access. tweener and nextID are given
  // a getter only. The cast on OnReconnect selects the overload without parameters.
  lua::Class<UIBase>("UIBase")
      .Base<XLuaBehaviour>()
      .Method<&UIBase::GetUIClassName>("GetUIClassName")
      .Method<&UIBase::InitUI>("InitUI")
      .Static<&UIBase::SetDefaultFont>("SetDefaultFont")
      .Static<&UIBase::LoadChildUI>("LoadChildUI")
      .Property<&UIBase::Depth, &UIBase::SetDepth>("Depth")
      .Method<&UIBase::BeforeOpenWindowSetState>("BeforeOpenWindowSetState")
      .Method<&UIBaseExposeOpenWindow>("OpenWindow")
      .Method<&UIBase::CloseWindow>("CloseWindow")
      .Method<&UIBase::DestroyWindow>("DestroyWindow")
      .Method<&UIBase::Refresh>("Refresh")
      .Method<static_cast<void (UIBase::*)()>(&UIBase::OnReconnect)>("OnReconnect")
      .Method<&UIBase::SetGraphicRaycasterEnable>("SetGraphicRaycasterEnable")
      .Method<&UIBase::doUIEffect>("doUIEffect")
      .Method<&UIBase::StopAnimation>("StopAnimation")
      .StaticProperty<&UIBaseExposeNextID>("nextID")
      .Field<&UIBase::ID>("ID")
      .Field<&UIBase::uiState>("uiState")
      .Field<&UIBase::uiLayer>("uiLayer")
      .Property<&UIBaseExposeBgEffectOffset, &UIBaseExposeSetBgEffectOffset>("BgEffectOffset")
      .Field<&UIBase::doAnimeInit>("doAnimeInit")
      .Field<&UIBase::needBgEffect>("needBgEffect")
      .Field<&UIBase::needUpperBgEffect>("needUpperBgEffect")
      .Field<&UIBase::needAlwaysInMemery>("needAlwaysInMemery")
      .Field<&UIBase::isFullScreenUI>("isFullScreenUI")
      .Field<&UIBase::isRetainBgEffect>("isRetainBgEffect")
      .Field<&UIBase::needTopTitle>("needTopTitle")
      .Field<&UIBase::titleTextId>("titleTextId")
      .Field<&UIBase::titleIconPath>("titleIconPath")
      .Property<&UIBase::tweener>("tweener");
  using UIManagerExposeGet = UIBase* (YarvGame::UIManager::*)(const std::string&, bool);
  // Scripts take the manager from the static Instance and call the rest on it, apart from
  // RepeatableUIRegister, which is static too. The cast picks the plain Get(name, bool) over the
  // template Get<T>. Get has no default arguments, so it is bound without a wrapper, unlike
  // GetAsync.
  lua::Class<YarvGame::UIManager>("UIManager")
      .Static<&YarvGame::UIManager::Instance>("Instance")
      .Method<static_cast<UIManagerExposeGet>(&YarvGame::UIManager::Get)>("Get")
      .Method<&UIManagerExposeGetAsync>("GetAsync")
      .Method<&YarvGame::UIManager::GetExistsUI>("GetExistsUI")
      .Method<&YarvGame::UIManager::IsWinOpen>("IsWinOpen")
      .Method<&YarvGame::UIManager::IsTopOnLayer>("IsTopOnLayer")
      .Method<&UIManagerExposeSetUIParam>("SetUIParam")
      .Method<&UIManagerExposeClose>("Close")
      .Method<&YarvGame::UIManager::GetUITransByName>("GetUITransByName")
      .Method<&YarvGame::UIManager::GetLuaModule>("GetLuaModule")
      .Property<&YarvGame::UIManager::uiRootTrans>("uiRootTrans")
      .Static<&YarvGame::UIManager::RepeatableUIRegister>("RepeatableUIRegister");
});

}  // namespace
}  // namespace yarv
