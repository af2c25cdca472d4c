/*
 * Runs a panel from creation to disposal and passes its main steps on to script hooks. OnCreate
 * looks the hooks up and finds the raycaster, which InitUI and the enable and disable steps rely
 * on; InitUI fills mTopCanvas, which SetDepth needs to apply a sorting order. OpenWindow and
 * CloseWindow pair the registering and unregistering of events. DestroyWindow and DisposeLua empty
 * the stored hooks, and calls to an emptied hook do nothing.
 */
#include "ui/framework/UIBase.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "assets/RendererSortingOrder.h"
#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/GameSoundHelper.h"
#include "ui/widgets/text/MultiLanguageText.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(UIBase);

namespace {

// The constant exists only for its initializer, which registers the reset at start-up. After a
// static reset the next panel gets ID 0 again.
[[maybe_unused]] const bool kIdReset = [] {
  RegisterStaticReset([] { UIBase::nextID = 0; });
  return true;
}();

std::string WithoutClone(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  // Removes every occurrence, wherever it stands: "Bag(Clone)(Clone)" becomes "Bag".
  for (size_t pos; (pos = name.find(kClone)) != std::string::npos;) name.erase(pos, kClone.size());
  return name;
}

// A script hook that fails is logged; the panel goes on.
template <class... A>
void CallHook(const engine::lua::Function& f, const std::string& panel, const char* hook, const A&... args) {
  if (!f.IsValid()) return;
  try {
    f.Call(args...);
  } catch (const std::exception& e) {
    LogUtils::LogError(panel + "." + hook + ": " + e.what());
  }
}

}  // namespace

std::string UIBase::ScriptFileName() const {
  YARV_HOTFIX("UIBase.ScriptFileName", this);
  const engine::SceneObject* obj = Object();
  // An object named "MaskUI(Clone)" gives "ui/MaskUI.lua", with the letter case kept.
  return "ui/" + WithoutClone(obj ? obj->Name() : std::string()) + ".lua";
}

std::string UIBase::GetUIClassName() const {
  YARV_HOTFIX("UIBase.GetUIClassName", this);
  const engine::SceneObject* obj = Object();
  return obj ? obj->Name() : std::string();
}

void UIBase::OnCreate() {
  YARV_HOTFIX_VOID("UIBase.OnCreate", this);
  XLuaBehaviour::OnCreate();
  doAnimeInit = false;
  ID = nextID++;
  uiState = UIState::Closed;
  mGraphicRay = engine::Ref<engine::GraphicRaycaster>(Object()->GetComponent<engine::GraphicRaycaster>());
  auto hook = [this](const char* name) {
    std::optional<engine::lua::Function> f;
    GetFunc(name, f);
    // A hook the script does not define becomes an empty function, which CallHook skips, so
    // scripts need to define only the hooks they use.
    return f.value_or(engine::lua::Function());
  };
  m_openWindow = hook("OpenWindow");
  m_closeWindow = hook("CloseWindow");
  m_refresh = hook("Refresh");
  m_onReconnect = hook("OnReconnect");
}

void UIBase::InitUI() {
  YARV_HOTFIX_VOID("UIBase.InitUI", this);
  // mTopCanvas doubles as the mark that setup is done, so later calls return here. On an object
  // without a Canvas it stays null and the setup runs again on each call.
  if (mTopCanvas) return;
  engine::SceneObject* obj = Object();
  mTopCanvas = engine::Ref<engine::Canvas>(obj->GetComponent<engine::Canvas>());
  // A missing raycaster logs the same message as a missing Canvas, and the setup goes on in both
  // cases.
  if (!mTopCanvas || !mGraphicRay) LogUtils::LogError(obj->Name() + "has no Canvas");
  engine::Transform* tf = GetTransform();
  tf->SetLocalScale(engine::Vec3::One());
  auto* rect = obj->GetComponent<engine::RectTransform>();
  if (!rect) rect = obj->AddComponent<engine::RectTransform>();
  mRectTrans = engine::Ref<engine::RectTransform>(rect);
  // Anchors at opposite corners with a zero size delta stretch the panel over its parent's whole
  // rectangle, whatever the parent's size.
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
  rect->SetAnchoredPosition3D({0, 0, obj->Name() == kMainUI ? 0.0f : -1.0f});
  rect->SetSizeDelta({0, 0});
  SetDefaultFont(tf, UIManager::Inited() ? UIManager::Instance()->MainFonts() : nullptr);
}

void UIBase::SetDefaultFont(engine::Transform* _tf, const std::shared_ptr<engine::Font>& _font) {
  YARV_HOTFIX_VOID("UIBase.SetDefaultFont", _tf, _font);
  if (!_tf) return;
  // Only children are visited, so a text on _tf itself keeps its font.
  for (size_t i = 0; i < _tf->ChildCount(); ++i) {
    engine::Transform* child = _tf->Child(i);
    if (auto* text = child->Object()->GetComponent<engine::Text>()) {
      // A localized text that keeps its own font keeps its subtree's too.
      if (auto* own = dynamic_cast<UIUtilities::MultiLanguageText*>(text); own && own->m_useSelfFont) continue;
      text->font = _font;
    }
    if (child->ChildCount() > 0) SetDefaultFont(child, _font);
  }
}

int UIBase::Depth() const {
  YARV_HOTFIX("UIBase.Depth", this);
  return mSetDepth;
}

void UIBase::SetDepth(int value) {
  YARV_HOTFIX_VOID("UIBase.SetDepth", this, value);
  // The value is stored even when there is no canvas to apply it to, and Depth reports this stored
  // value.
  mSetDepth = value;
  if (engine::Canvas* canvas = mTopCanvas.get()) {
    canvas->overrideSorting = true;
    canvas->sortingOrder = value;
  }
  OnDepthChange();
  // Calling OnEnable by hand makes the enabled sorting components run their enable step again now
  // that the new depth is in place. Disabled ones are left alone.
  for (RendererSortingOrder* order : Object()->GetComponentsInChildren<RendererSortingOrder>(false))
    if (order->Enabled()) order->OnEnable();
}

void UIBase::BeforeOpenWindowSetState() {
  YARV_HOTFIX_VOID("UIBase.BeforeOpenWindowSetState", this);
  // OpenWindow does not touch uiState, so the opener has to make this call for the panel to count
  // as opened.
  uiState = UIState::Opened;
}

void UIBase::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("UIBase.OpenWindow", this, args);
  // Events are registered before the script hook runs, so the panel is already listening if the
  // hook sends one.
  RegisterEvent();
  CallHook(m_openWindow, GetUIClassName(), "OpenWindow", args);
}

void UIBase::CloseWindow() {
  YARV_HOTFIX_VOID("UIBase.CloseWindow", this);
  UnRegisterEvent();
  // The state changes before the hook, so a script that looks at it while closing already sees
  // Closed.
  uiState = UIState::Closed;
  CallHook(m_closeWindow, GetUIClassName(), "CloseWindow");
  GameSoundHelper::Remove(GetUIClassName());
  if (Scheduler* scheduler = Scheduler::Instance()) {
    // The callback captures nothing from the panel, so it may run after the panel is destroyed. It
    // tests the EventCenter when it runs, since that may have gone in the meantime.
    scheduler->WaitNextFrame([] {
      if (!EventCenter::Destroyed()) EventCenter::Instance()->SendNotify(EEventKey::GuideCheck, Values{});
    });
  }
}

void UIBase::DestroyWindow() {
  YARV_HOTFIX_VOID("UIBase.DestroyWindow", this);
  // Only the close and refresh hooks are emptied here; the open and reconnect hooks stay until
  // DisposeLua.
  m_closeWindow = engine::lua::Function();
  m_refresh = engine::lua::Function();
  uiState = UIState::Destroied;
}

void UIBase::Refresh() {
  YARV_HOTFIX_VOID("UIBase.Refresh", this);
  CallHook(m_refresh, GetUIClassName(), "Refresh");
}

void UIBase::OnReconnect() {
  YARV_HOTFIX_VOID("UIBase.OnReconnect", this);
  CallHook(m_onReconnect, GetUIClassName(), "OnReconnect");
}

void UIBase::OnEnable() {
  YARV_HOTFIX_VOID("UIBase.OnEnable", this);
  XLuaBehaviour::OnEnable();
  SetGraphicRaycasterEnable(true);
  // The sound rows are keyed by the plain panel name, so an object named "Bag(Clone)" has to be
  // looked up as "Bag".
  GameSoundHelper::SetInfo(GetTransform(), WithoutClone(GetUIClassName()));
}

void UIBase::OnDisable() {
  YARV_HOTFIX_VOID("UIBase.OnDisable", this);
  XLuaBehaviour::OnDisable();
  SetGraphicRaycasterEnable(false);
}

void UIBase::SetGraphicRaycasterEnable(bool isEnable) {
  YARV_HOTFIX_VOID("UIBase.SetGraphicRaycasterEnable", this, isEnable);
  if (engine::GraphicRaycaster* ray = mGraphicRay.get())
    ray->SetEnabled(isEnable);
  else
    LogUtils::LogError("ui base mGraphicRay null");
}

void UIBase::DisposeLua() {
  YARV_HOTFIX_VOID("UIBase.DisposeLua", this);
  if (m_destroyed) return;
  // The script functions held by the panel, its click listeners and its toggles are let go first,
  // and the base class disposes its script side last.
  m_openWindow = engine::lua::Function();
  m_closeWindow = engine::lua::Function();
  m_refresh = engine::lua::Function();
  m_onReconnect = engine::lua::Function();
  if (engine::SceneObject* obj = Object())
    for (ClickListener* listener : obj->GetComponentsInChildren<ClickListener>(true)) listener->RemoveAllListener();
  UIComponents::ClearAllToggleSelectCallBack(GetTransform());
  XLuaBehaviour::DisposeLua();
}

void UIBase::doUIEffect() {
  YARV_HOTFIX_VOID("UIBase.doUIEffect", this);
  GetTransform()->SetLocalScale(engine::Vec3::Zero());
  // Grows the panel from nothing to full size in half a second, fast at first: with OutCubic the
  // scale is already 0.875 after 0.25 s.
  tweener = engine::DOScale(GetTransform(), engine::Vec3::One(), 0.5f);
  if (tweener) tweener->SetEase(engine::Ease::OutCubic).SetUpdate(true);
}

void UIBase::StopAnimation() {
  YARV_HOTFIX_VOID("UIBase.StopAnimation", this);
  if (tweener) {
    tweener->Kill(false);
    tweener.reset();
  }
  // A tween stopped part way can leave the panel at any scale between 0 and 1, so full size is set
  // by hand.
  GetTransform()->SetLocalScale(engine::Vec3::One());
}

engine::Transform* UIBase::LoadChildUI(engine::Transform* _fatherNode, const std::string& _childUiName) {
  YARV_HOTFIX("UIBase.LoadChildUI", _fatherNode, _childUiName);
  std::string lower = _childUiName;
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which
  // plain char can hold. "BagItem" is loaded as "ui/bagitem".
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  engine::AnyRef made = loader ? loader->LoadResource("ui/" + lower, true, std::string()) : engine::AnyRef();
  // No loader, a failed load and a resource that is not a scene object all end up as null here and
  // share one log line.
  auto* obj = made.As<engine::SceneObject>().get();
  if (!obj) {
    LogUtils::LogError("can not load :" + _childUiName);
    return nullptr;
  }
  obj->GetTransform()->SetParent(_fatherNode, true);
  return obj->GetTransform();
}

}  // namespace yarv
