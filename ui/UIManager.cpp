/*
 * Loads, registers, stacks and closes the panels of the UI. Start-up is a chain: Initialize
 * requests the UI root, OnRootLoaded sets up the roots and asks for the font, and inited turns
 * true when the font arrives. A request for a panel runs through BaseGet, which reuses a
 * registered instance or loads one, and OpenAndSortUI then places it above the open panels of its
 * layer. Closing by name in the Middle layer ends in ReactivateTop, which brings the next panel
 * back. Panel hooks may destroy panels or change the registry, so loops that run them use copied
 * lists and test their references again.
 */
#include "ui/UIManager.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/CommonEffectManager.h"
#include "assets/MovieManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "frame/CoroutineTool.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/GuideTriggerKey.h"
#include "frame/LoaderWatch.h"
#include "frame/YarvFsm.h"
#include "ui/UIComponents.h"
#include "ui/WorldSpaceUIScale.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(UIManager);

namespace {
// The constant exists for its side effect: its initializer registers the reset while statics are
// set up. The set of repeatable names is static, so it would otherwise outlive a reset.
[[maybe_unused]] const bool kRepeatableReset = [] {
  RegisterStaticReset([] { UIManager::RepeatableUI.clear(); });
  return true;
}();

// The movie player (assets/) hides the full-screen black background "Bg" of the UI root.
[[maybe_unused]] const bool kBlackBackgroundSlot = [] {
  MovieManager::BlackBackground() = []() -> engine::SceneObject* {
    // Inited is asked on each call, so the slot can be filled before the manager exists and
    // answers null until then.
    return UIManager::Inited() ? UIManager::Instance()->m_blackBG.get() : nullptr;
  };
  return true;
}();

// The effect manager (assets/) parents UI effects under the UI root.
[[maybe_unused]] const bool kUIRootSlot = [] {
  CommonEffectManager::uiRootTrans = []() -> engine::Transform* {
    return UIManager::Inited() ? UIManager::Instance()->uiRootTrans() : nullptr;
  };
  return true;
}();

// SetCacheUI passes over these panels: they are neither stored for reopening nor closed by it.
constexpr std::string_view kNotCached[] = {"RewardTips", "GuideUI", "Parkour2DLoadingUI", "ParkourSkillUI",
                                           "DownLoadingWaitUI"};

// The array length is deduced from the argument. Names must match in full, including case.
template <size_t N>
bool OneOf(const std::string& name, const std::string_view (&names)[N]) {
  return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

bool IsMain(const UIBase* ui) { return ui->GetUIClassName() == UIBase::kMainUI; }

// Detaches the root keeping its place in the world, then lifts it.
void Lift(engine::SceneObject* root) {
  engine::Transform* tf = root->GetTransform();
  tf->SetParent(nullptr, true);
  engine::Vec3 p = tf->Position();
  p.y += UIManager::kRootLift;
  tf->SetPosition(p);
}

// Two ends of frame: the end of the frame after the opening one.
engine::Routine GuideCheckAfterTwoFrames() {
  co_yield engine::WaitForEndOfFrame{};
  co_yield engine::WaitForEndOfFrame{};
  // The event center may have gone in the two frames since the routine started, so it is checked
  // here and not at the start.
  if (!EventCenter::Destroyed()) EventCenter::Instance()->SendNotify(EEventKey::GuideCheck, Values{});
}
}  // namespace

std::string_view UIManager::StartupFailureName(StartupFailure f) {
  YARV_HOTFIX("UIManager.StartupFailureName", f);
  switch (f) {
    case StartupFailure::None: return "None";
    case StartupFailure::UIRoot: return "UIRoot";
    case StartupFailure::Font: return "Font";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

// Starts the load chain and returns without waiting for it to finish. Callers learn the outcome
// from inited and startupFailure, which are both reset here.
void UIManager::Initialize() {
  YARV_HOTFIX_VOID("UIManager.Initialize", this);
  inited = false;
  startupFailure = StartupFailure::None;
  auto* loader = ResourceLoadManager::Instance();
  const std::string bundle = GetConstAssetBundleName(std::string(kUIRootName));
  // The callback carries a weak reference to m_life next to the raw pointer. Once the manager is
  // gone the reference has expired, and the answer is dropped before the pointer is used.
  loader->LoadResourceAsync(
      bundle, std::string(kUIRootName),
      [bundle, self = this, life = std::weak_ptr<int>(m_life)](engine::AnyRef made) {
        // May answer inside the request, before the singleton counts as made.
        if (life.expired()) return;
        engine::SceneObject* root = made.As<engine::SceneObject>().get();
        // A missing root ends the chain: OnRootLoaded does not run, so the font is not requested
        // and inited stays false.
        if (!root) {
          self->startupFailure = StartupFailure::UIRoot;
          LogUtils::LogError("UIManager",
                             Format("Start-up stopped: cannot load the UI root template {0} from {1}", kUIRootName, bundle));
          return;
        }
        self->OnRootLoaded(root);
      },
      std::string(), true);
}

// Second step of start-up. The root is stored first because ApplyScreenFigures reads it from
// m_uiRoot. The extra children and the side roots are optional; the font requested at the end
// decides whether start-up completes.
void UIManager::OnRootLoaded(engine::SceneObject* root) {
  YARV_HOTFIX_VOID("UIManager.OnRootLoaded", this, root);
  auto& eng = engine::Engine::Current();
  m_uiRoot = root;
  eng.KeepAcrossScenes(root);
  engine::Transform* tf = root->GetTransform();
  // The background starts hidden. It is remembered so that the slot filled above can hand it to
  // the movie player.
  if (engine::Transform* bg = tf->Find("Bg")) {
    m_blackBG = bg->Object();
    bg->Object()->SetActive(false);
  }
  // A root without a RectTransform is neither lifted nor given the inactive holder object.
  if (root->GetComponent<engine::RectTransform>()) {
    Lift(root);
    engine::SceneObject* closed = eng.CreateObject("CloseedUI");
    closed->SetActive(false);
    closed->AddComponent<engine::RectTransform>();
    closed->AddComponent<engine::CanvasRenderer>();
    closed->SetLayer(root->Layer());
    closed->GetTransform()->SetParent(tf, false);
    closed->GetTransform()->SetLocalPosition(engine::Vec3::Zero());
    closed->GetTransform()->SetLocalScale(engine::Vec3::One());
  }
  auto* canvas = root->GetComponent<engine::Canvas>();
  if (canvas) uiCamera = canvas->worldCamera;
  if (engine::Transform* fx = tf->Find("UIBGEffect")) {
    // The effect is taken up only if it carries a UIBase, since ShowBgEffect places it by panel
    // depth. It is initialized while still in its loaded state, then switched off until a panel
    // needs it.
    if (UIBase* effect = fx->Object()->GetComponent<UIBase>()) {
      m_bgEffect = effect;
      effect->InitUI();
      fx->Object()->SetActive(false);
      if (engine::Transform* particle = fx->Find("bg/effect")) bgEffectParticleEffect = particle->Object();
    }
  }
  if (engine::Transform* pool = tf->Find("UIEffectPool")) pool->Object()->SetActive(false);
  ApplyScreenFigures();
  // An event system that is already set is kept.
  if (!m_eventSystem) m_eventSystem = engine::EventSystem::Current(eng);

  // If this root fails to load, start-up goes on; OnLoaded then leaves panels meant for it without
  // a parent.
  engine::SceneObject* model = LoadSideRoot(kUIModelRootName, uiModelRootTrans);
  uiModelRoot = model;
  if (model && uiModelRootTrans) {
    auto* modelCanvas = model->GetComponent<engine::Canvas>();
    if (modelCanvas) {
      uiModelCamera = modelCanvas->worldCamera;
      if (modelCanvas->renderMode == engine::RenderMode::WorldSpace)
        if (auto* fit = model->GetComponent<UI::WorldSpaceUIScale>()) fit->SetScale();
    }
  }
  engine::SceneObject* three = LoadSideRoot(kUI3dRootName, ui3dRootTrans);
  ui3dRoot = three;
  if (three) {
    engine::Transform* cam = three->GetTransform()->Find("UI3DCamera");
    m_ui3DCamera = cam ? cam->Object()->GetComponent<engine::Camera>() : nullptr;
  }

  // Requested last, after all roots are in place, because the arrival of the font is what sets
  // inited.
  ResourceLoadManager::Instance()->LoadResourceAsync<engine::Font>(
      std::string(kFontBundle), std::string(kFontName),
      [self = this, life = std::weak_ptr<int>(m_life)](std::shared_ptr<engine::Font> font) {
        if (!life.expired()) self->OnFontLoaded(std::move(font));
      },
      false);
}

// Loads a further root synchronously and keeps it across scene changes. The output reference is
// written only when the root has a RectTransform, so it can stay unset although a root is
// returned.
engine::SceneObject* UIManager::LoadSideRoot(std::string_view name, engine::Ref<engine::RectTransform>& trans) {
  YARV_HOTFIX("UIManager.LoadSideRoot", this, name, trans);
  const std::string asset(name);
  engine::AnyRef made = ResourceLoadManager::Instance()->LoadResource(GetConstAssetBundleName(asset), asset, true,
                                                                      std::string());
  engine::SceneObject* root = made.As<engine::SceneObject>().get();
  if (!root) return nullptr;
  engine::Engine::Current().KeepAcrossScenes(root);
  if (auto* rect = root->GetComponent<engine::RectTransform>()) {
    trans = rect;
    Lift(root);
  }
  return root;
}

void UIManager::OnFontLoaded(std::shared_ptr<engine::Font> font) {
  YARV_HOTFIX_VOID("UIManager.OnFontLoaded", this, font);
  if (!font) {
    startupFailure = StartupFailure::Font;
    LogUtils::LogError("UIManager", Format("Start-up stopped: cannot load the font {0} from the bundle {1}", kFontName,
                                           kFontBundle));
    return;
  }
  // Replaces whatever the list held with this one font, which MainFonts reads at index 0.
  m_fonts.assign(1, std::move(font));
  inited = true;
}

void UIManager::Shutdown() {
  YARV_HOTFIX_VOID("UIManager.Shutdown", this);
  auto& eng = engine::Engine::Current();
  if (engine::SceneObject* root = m_uiRoot.get()) eng.Destroy(root);
  if (engine::SceneObject* model = uiModelRoot.get()) eng.Destroy(model);
  mOnLoadingAssetName.clear();
}

// Publishes the screen size in UI units through Global. Without a root, a valid display size or a
// scale source it returns early and leaves the earlier figures standing.
void UIManager::ApplyScreenFigures() {
  YARV_HOTFIX_VOID("UIManager.ApplyScreenFigures", this);
  engine::SceneObject* root = m_uiRoot.get();
  if (!root) return;
  const auto& display = engine::Engine::Current().Dev().display;
  const float w = static_cast<float>(display.Width()), h = static_cast<float>(display.Height());
  // Both sizes serve as divisors below, so zero must not get past this point.
  if (w <= 0 || h <= 0) return;
  float scale = 0;
  auto* canvas = root->GetComponent<engine::Canvas>();
  auto* fit = root->GetComponent<UI::WorldSpaceUIScale>();
  if (canvas && canvas->renderMode == engine::RenderMode::WorldSpace && fit) {
    // The scale is computed by SetScale, so it has to run before toGlobalScreenScale is read.
    fit->SetScale();
    scale = fit->toGlobalScreenScale;
  } else if (auto* scaler = root->GetComponent<engine::CanvasScaler>()) {
    // A match value above one half follows the height, otherwise the width. With a reference
    // height of 720 on a 1920 x 1080 display the scale is 720 / 1080 = 0.667, which gives a screen
    // of 1280 x 720 units.
    scale = scaler->matchWidthOrHeight > 0.5f ? scaler->referenceResolution.y / h : scaler->referenceResolution.x / w;
  } else {
    return;
  }
  Global::screenScale = scale;
  Global::screenWidth = w * scale;
  Global::screenHeight = h * scale;
}

// Builds the registry key of a panel. For a name the bundle table does not know, such as BagUI,
// the key is ui/bagui:BagUI; the asset part keeps its case.
std::string UIManager::CreateLoadInfo(const std::string& assetName) {
  YARV_HOTFIX("UIManager.CreateLoadInfo", assetName);
  return GetConstAssetBundleName(assetName) + ":" + assetName;
}

// Gives the depth at which a layer starts. Panels are stacked in steps of 50, so from Middle at 0
// the 80th panel on top of another would reach 4000, the base of Top. The order on screen follows
// these numbers and not the order of the cases: SceneChange at 5000 lies between Top and Popup.
int UIManager::GetBaseOrder(UILayer layer) {
  YARV_HOTFIX("UIManager.GetBaseOrder", layer);
  switch (layer) {
    case UILayer::Bottom: return -2000;
    case UILayer::Middle: return 0;
    case UILayer::Top: return 4000;
    case UILayer::Popup: return 6000;
    case UILayer::SceneChange: return 5000;
    case UILayer::Newbie: return 7000;
    case UILayer::Loading: return 8000;
    case UILayer::Reconnect: return 9000;
    case UILayer::MoreNewbie: return 7500;
  }
  return 0;
}

// Marks a panel as one that may exist several times. Registering a name twice changes nothing.
// GetFromExists treats any name not in the set as a single-instance panel.
void UIManager::RepeatableUIRegister(const std::string& uiName) {
  YARV_HOTFIX_VOID("UIManager.RepeatableUIRegister", uiName);
  RepeatableUI.insert(uiName);
}

bool UIManager::IsRepeatableUI(const std::string& uiName) {
  YARV_HOTFIX("UIManager.IsRepeatableUI", uiName);
  return RepeatableUI.count(uiName) > 0;
}

// Replaces the earlier parameters of the name and does not append to them; an empty list leaves an
// empty entry behind.
void UIManager::SetUIParam(const std::string& uiName, std::vector<Value> values) {
  YARV_HOTFIX_VOID("UIManager.SetUIParam", this, uiName, values);
  std::vector<Value>& list = mWinParams[uiName];
  list.clear();
  for (auto& v : values) list.push_back(std::move(v));
}

// Returns a copy, so changes to it do not reach the stored list. An unknown name gives an empty
// vector, the same answer as a name stored without values.
std::vector<Value> UIManager::GetUIParam(const std::string& uiName) const {
  YARV_HOTFIX("UIManager.GetUIParam", this, uiName);
  auto it = mWinParams.find(uiName);
  return it == mWinParams.end() ? std::vector<Value>() : it->second;
}

std::shared_ptr<engine::Font> UIManager::MainFonts() const {
  YARV_HOTFIX("UIManager.MainFonts", this);
  return m_fonts.empty() ? nullptr : m_fonts[0];
}

engine::SceneObject* UIManager::uiRoot() {
  YARV_HOTFIX("UIManager.uiRoot", this);
  return m_uiRoot.get();
}

engine::Transform* UIManager::uiRootTrans() {
  YARV_HOTFIX("UIManager.uiRootTrans", this);
  engine::SceneObject* root = m_uiRoot.get();
  return root ? root->GetTransform() : nullptr;
}

// Asks the bundle table first and falls back to the lower-case name under "ui/". The registry keys
// and the loading keys are built from this result, so it must stay the same for a name while its
// panel lives.
std::string UIManager::GetConstAssetBundleName(const std::string& assetName) {
  YARV_HOTFIX("UIManager.GetConstAssetBundleName", assetName);
  std::string bundle, asset;
  if (AssetBundleManager::TryGetAssetInfo("ui/" + assetName, bundle, asset)) return bundle;
  std::string lower = assetName;
  // tolower is undefined for negative values other than EOF, hence the unsigned char parameter for
  // bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return "ui/" + lower;
}

// The pointer returned is owned by m_loadedUI and must not be kept beyond the entry. Without
// create an unknown key gives null and the registry stays as it was.
UIManager::UIList* UIManager::ListOf(const std::string& loadInfo, bool create) {
  YARV_HOTFIX("UIManager.ListOf", this, loadInfo, create);
  std::shared_ptr<UIList> list;
  if (m_loadedUI.TryGetValue(loadInfo, list)) return list.get();
  if (!create) return nullptr;
  list = std::make_shared<UIList>();
  (void)m_loadedUI.Add(loadInfo, list);
  return list.get();
}

// Copies the live references of all lists into one vector. Callers can then run hooks that open,
// close or delete panels without the walk breaking. A panel may die after the copy is made, so
// callers test each reference again when they reach it.
std::vector<engine::Ref<UIBase>> UIManager::Snapshot() const {
  YARV_HOTFIX("UIManager.Snapshot", this);
  std::vector<engine::Ref<UIBase>> out;
  // The cast is there only to call Values on a const object; the lists are read and not changed.
  const auto& lists = const_cast<Container::Dictionary<std::string, std::shared_ptr<UIList>>&>(m_loadedUI).Values();
  for (int32_t i = 0; i < lists.Count(); ++i)
    for (int32_t j = 0; j < lists[i]->Count(); ++j)
      if ((*lists[i])[j]) out.push_back((*lists[i])[j]);
  return out;
}

// Looks at the first registered instance only, in whatever state it is, and does not load
// anything.
engine::Transform* UIManager::GetUITransByName(const std::string& uiName) {
  YARV_HOTFIX("UIManager.GetUITransByName", this, uiName);
  UIList* list = ListOf(CreateLoadInfo(uiName), false);
  if (!list || list->Count() == 0) return nullptr;
  UIBase* ui = (*list)[0].get();
  return ui ? ui->GetTransform() : nullptr;
}

// Loads a part of a panel synchronously and hangs it under the given node. The object does not
// enter m_loadedUI, so lookups and the closing methods do not see it; it belongs to the tree of
// its parent.
engine::Transform* UIManager::LoadChildUI(engine::Transform* fatherNode, const std::string& uiName) {
  YARV_HOTFIX("UIManager.LoadChildUI", this, fatherNode, uiName);
  std::string lower = uiName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  engine::AnyRef made = ResourceLoadManager::Instance()->LoadResource("ui/" + lower, lower, true, std::string());
  engine::SceneObject* obj = made.As<engine::SceneObject>().get();
  if (!obj) {
    LogUtils::LogError("can not load child asset : ui/" + uiName);
    return nullptr;
  }
  obj->GetTransform()->SetParent(fatherNode, false);
  std::string name = obj->Name();
  static constexpr std::string_view kClone = "(Clone)";
  // Removes each occurrence, searching from the start again after every cut: Item(Clone)(Clone)
  // becomes Item. Lookups by child name can then use the plain name.
  for (size_t pos; (pos = name.find(kClone)) != std::string::npos;) name.erase(pos, kClone.size());
  obj->SetName(name);
  return obj->GetTransform();
}

Value UIManager::GetLuaModule(const std::string& assetName, bool loadIfNoExists) {
  YARV_HOTFIX("UIManager.GetLuaModule", this, assetName, loadIfNoExists);
  if (Get(assetName, loadIfNoExists)) LogUtils::LogError("临时修改!报错改回来!");
  return Value();
}

// ---------------------------------------------------------------------------------------------
// Getting and opening

void UIManager::GetAsync(const std::string& assetName, PanelCallback callback, bool loadIfNoExists, bool isPreload,
                         std::vector<Value> args) {
  YARV_HOTFIX_VOID("UIManager.GetAsync", this, assetName, callback, loadIfNoExists, isPreload, args);
  // The callback is passed as a copy and used in one of two places. If BaseGet returns a panel
  // that already exists, it is called below; if a load has been started, BaseGet returns null and
  // OnAsyncLoaded calls it later.
  UIBase* panel = BaseGet(GetConstAssetBundleName(assetName), assetName, loadIfNoExists, true, callback, isPreload,
                          std::move(args));
  if (panel && callback) callback(panel);
}

UIBase* UIManager::Get(const std::string& assetName, bool loadIfNoExists) {
  YARV_HOTFIX("UIManager.Get", this, assetName, loadIfNoExists);
  return BaseGet(GetConstAssetBundleName(assetName), assetName, loadIfNoExists, false, nullptr, false, {});
}

// Common path of Get and GetAsync. A registered panel is returned at once, and opened first if it
// was closed and this is no preload. Otherwise the synchronous path returns the new panel, while
// the asynchronous one returns null and delivers the panel through access.
UIBase* UIManager::BaseGet(const std::string& assetBundleName, const std::string& assetName, bool loadIfNoExists,
                           bool async, PanelCallback access, bool isPreload, std::vector<Value> args) {
  YARV_HOTFIX("UIManager.BaseGet", this, assetBundleName, assetName, loadIfNoExists, async, access, isPreload, args);
  LoaderWatch::Begin(assetName);
  const std::string loadInfo = CreateLoadInfo(assetName);
  // For a repeatable panel only a closed instance is taken, so while all are open a new one is
  // loaded. For other panels any instance not yet destroyed will do.
  if (UIBase* panel = GetFromExists(assetName, IsRepeatableUI(assetName))) {
    if (panel->uiState == UIState::Closed && !isPreload) OpenAndSortUI(panel, args);
    return panel;
  }
  if (!loadIfNoExists || assetBundleName.empty() || assetName.empty()) return nullptr;
  if (async) {
    // Bundle and asset name together mark a load under way. While the mark stands, another
    // asynchronous request for the same panel starts no second load.
    const std::string holeName = assetBundleName + assetName;
    if (std::find(mOnLoadingAssetName.begin(), mOnLoadingAssetName.end(), holeName) != mOnLoadingAssetName.end())
      return nullptr;
    mOnLoadingAssetName.push_back(holeName);
    // The frame of the request (outside a frame: the one before the next).
    auto& eng = engine::Engine::Current();
    // Requested inside frame 10, the value is 10 and the panel may arrive from frame 11 on.
    // Requested outside a frame while the counter shows 10, it is 9, so frame 10 itself may
    // deliver.
    const int64_t requestFrame = eng.Time().frameCount - (eng.InFrame() ? 0 : 1);
    // Shared with the callback to tell the two cases apart: it is true while LoadResourceAsync is
    // still running and is cleared once that call has returned.
    auto inRequest = std::make_shared<bool>(true);
    ResourceLoadManager::Instance()->LoadResourceAsync(
        assetBundleName, assetName,
        [holeName, assetName, isPreload, requestFrame, inRequest, access = std::move(access),
         args = std::move(args)](engine::AnyRef made) {
          engine::Ref<engine::SceneObject> instance = made.As<engine::SceneObject>();
          auto finish = [holeName, assetName, isPreload, access, args, instance] {
            // The manager can be gone by the time the load ends. The instance then has no owner,
            // so it is destroyed here.
            if (!Singleton<UIManager>::Inited()) {
              if (engine::SceneObject* obj = instance.get()) engine::Engine::Current().Destroy(obj);
              return;
            }
            UIManager::Instance()->OnAsyncLoaded(holeName, assetName, instance.get(), isPreload, access, args);
          };
          // An answer that comes after the request has returned is already late enough and is
          // finished directly.
          if (!*inRequest) {
            finish();
            return;
          }
          // A bundle that is loaded already answers inside the request: the panel still
          // arrives in a later frame.
          engine::Engine::Current().AddPoll([requestFrame, finish] {
            // Returning false keeps the poll waiting; true ends it, so finish runs once.
            if (engine::Engine::Current().Time().frameCount <= requestFrame) return false;
            finish();
            return true;
          });
        },
        std::string(), true);
    *inRequest = false;
    return nullptr;
  }
  engine::AnyRef made = ResourceLoadManager::Instance()->LoadResource(assetBundleName, assetName, true, std::string());
  engine::SceneObject* instance = made.As<engine::SceneObject>().get();
  // OnLoaded registers and initializes the panel before it is opened, because OpenAndSortUI works
  // with its layer and depth.
  UIBase* panel = OnLoaded(loadInfo, instance);
  if (panel && !isPreload) OpenAndSortUI(panel, args);
  if (!panel) LogUtils::LogError(Format("FAILED Load UI With Info [{0}]", loadInfo));
  return panel;
}

// Ends an asynchronous load: clears the loading mark, settles which instance is the panel, opens
// it unless this was a preload, and reports to the requester. The requester is also called on
// failure, with null, so it must test its argument.
void UIManager::OnAsyncLoaded(const std::string& holeName, const std::string& assetName, engine::SceneObject* instance,
                              bool isPreload, const PanelCallback& access, const std::vector<Value>& args) {
  YARV_HOTFIX_VOID("UIManager.OnAsyncLoaded", this, holeName, assetName, instance, isPreload, access, args);
  auto it = std::find(mOnLoadingAssetName.begin(), mOnLoadingAssetName.end(), holeName);
  // The mark is removed before any hook or callback runs, so these can request the same panel
  // again and IsLoading already answers false.
  if (it != mOnLoadingAssetName.end()) mOnLoadingAssetName.erase(it);
  UIBase* panel = nullptr;
  // A synchronous get may have built the panel meanwhile: that instance is the panel.
  if (!IsRepeatableUI(assetName)) panel = GetFromExists(assetName, false);
  if (panel) {
    // The registered panel wins. The instance just loaded was not registered or initialized, so it
    // is destroyed directly instead of going through Delete.
    if (instance) {
      engine::Engine::Current().Destroy(instance);
      ResourceLoadManager::Instance()->UnloadBundle(GetConstAssetBundleName(assetName));
    }
  } else {
    panel = OnLoaded(CreateLoadInfo(assetName), instance);
  }
  // A panel that a synchronous get has opened in the meantime is not opened a second time.
  if (panel && !isPreload && panel->uiState != UIState::Opened) OpenAndSortUI(panel, args);
  if (access) access(panel);
}

// Turns a loaded object into a registered panel: it needs a UIBase, enters the list of its key,
// moves under the root named by mRootType and is initialized. It is not opened here; that is left
// to the caller.
UIBase* UIManager::OnLoaded(const std::string& loadInfo, engine::SceneObject* instance) {
  YARV_HOTFIX("UIManager.OnLoaded", this, loadInfo, instance);
  if (!instance) {
    LogUtils::LogError(Format("FAILED Load UI GameObject With Info [{0}]", loadInfo.empty() ? "NULL" : loadInfo));
    return nullptr;
  }
  UIBase* panel = instance->GetComponent<UIBase>();
  if (!panel) {
    LogUtils::LogError(Format("FAILED Load UI Component With Info [{0}]:[{1}]", loadInfo, UIBase::kTypeName));
    return nullptr;
  }
  // Registered before InitUI, so a lookup made during initialization finds this panel and does not
  // load another.
  ListOf(loadInfo, true)->Add(engine::Ref<UIBase>(panel));
  engine::SceneObject* parent = nullptr;
  switch (panel->mRootType) {
    case UIBase::RootType::UIRoot: parent = m_uiRoot.get(); break;
    case UIBase::RootType::UIModelRoot: parent = uiModelRoot.get(); break;
    case UIBase::RootType::UI3DRoot: parent = ui3dRoot.get(); break;
  }
  // The world position is kept on the move. A root that did not load gives a null parent, and the
  // panel then stays at the top level.
  instance->GetTransform()->SetParent(parent ? parent->GetTransform() : nullptr, true);
  panel->InitUI();
  return panel;
}

// Returns the first usable instance of a name. With inActiveOnly set only closed ones qualify,
// which is how BaseGet finds a repeatable panel to reuse. More than one instance of a
// single-instance panel is logged, and the search goes on.
UIBase* UIManager::GetFromExists(const std::string& assetName, bool inActiveOnly) {
  YARV_HOTFIX("UIManager.GetFromExists", this, assetName, inActiveOnly);
  UIList* list = ListOf(CreateLoadInfo(assetName), false);
  if (!list) return nullptr;
  // Drops references whose panels are gone, so the count checked next covers living instances.
  list->FastTrimNullObject();
  if (list->Count() > 1 && !IsRepeatableUI(assetName))
    LogUtils::LogWarning(Format("This UI [{0}] was registed as Singleton, but is more than 1 instance in the Scene, "
                                "Count[{1}] Please Check it!!",
                                UIBase::kTypeName, list->Count()));
  for (int32_t i = 0; i < list->Count(); ++i) {
    UIBase* ui = (*list)[i].get();
    if (!ui || ui->uiState == UIState::Destroied) continue;
    if (inActiveOnly && ui->uiState != UIState::Closed) continue;
    return ui;
  }
  return nullptr;
}

UIBase* UIManager::GetExistsUI(const std::string& assetName) {
  YARV_HOTFIX("UIManager.GetExistsUI", this, assetName);
  return GetFromExists(assetName, IsRepeatableUI(assetName));
}

bool UIManager::IsWinOpen(const std::string& assetName) {
  YARV_HOTFIX("UIManager.IsWinOpen", this, assetName);
  UIBase* ui = GetExistsUI(assetName);
  return ui && ui->uiState == UIState::Opened;
}

// True when the panel is open and no other open, active panel of its layer has the same depth or a
// higher one; equal depth counts as covered. Instances of the same class are left out of the
// comparison.
bool UIManager::IsTopOnLayer(const std::string& assetName) {
  YARV_HOTFIX("UIManager.IsTopOnLayer", this, assetName);
  UIBase* self = GetExistsUI(assetName);
  if (!self || self->uiState != UIState::Opened) return false;
  for (const auto& ref : Snapshot()) {
    UIBase* ui = ref.get();
    if (!ui || ui->GetUIClassName() == assetName || ui->uiLayer != self->uiLayer) continue;
    if (ui->uiState == UIState::Opened && ui->Object()->ActiveSelf() && ui->Depth() >= self->Depth()) return false;
  }
  return true;
}

UIBase* UIManager::getCurTopUI(UILayer layer) {
  YARV_HOTFIX("UIManager.getCurTopUI", this, layer);
  UIBase* top = nullptr;
  int best = 0;
  for (const auto& ref : Snapshot()) {
    UIBase* ui = ref.get();
    if (!ui || ui->uiLayer != layer || ui->uiState != UIState::Opened) continue;
    if (ui->Depth() > best) best = ui->Depth(), top = ui;
  }
  return top;
}

// Knows asynchronous loads only. The key must be put together exactly as in BaseGet, bundle first
// and then asset name, or the mark is not found.
bool UIManager::IsLoading(const std::string& assetName) const {
  YARV_HOTFIX("UIManager.IsLoading", this, assetName);
  const std::string holeName = GetConstAssetBundleName(assetName) + assetName;
  return std::find(mOnLoadingAssetName.begin(), mOnLoadingAssetName.end(), holeName) != mOnLoadingAssetName.end();
}

// Moves the one shared background effect to the given depth and shows it. Callers pass a depth two
// below that of the panel, so the effect lies directly behind it.
void UIManager::ShowBgEffect(int depth, const UIBase::Offset& offset) {
  YARV_HOTFIX_VOID("UIManager.ShowBgEffect", this, depth, offset.x, offset.y);
  UIBase* fx = m_bgEffect.get();
  if (!fx) return;
  fx->Object()->SetActive(true);
  fx->SetDepth(depth);
  if (engine::SceneObject* particle = bgEffectParticleEffect.get())
    particle->GetTransform()->SetLocalPosition({offset.x, offset.y, 0});
}

void UIManager::HideBgEffect() {
  YARV_HOTFIX_VOID("UIManager.HideBgEffect", this);
  if (UIBase* fx = m_bgEffect.get()) fx->Object()->SetActive(false);
}

// Opens the shared title bar for a panel. The order of the arguments is a contract with the
// title's OpenWindow; the first one is left empty.
void UIManager::OpenTitleFor(UIBase* ui, int depth) {
  YARV_HOTFIX_VOID("UIManager.OpenTitleFor", this, ui, depth);
  UIBase* title = Get(std::string(kCommonTitle), true);
  if (!title) return;
  // Get may have just opened the title, which gives it a depth of its own through OpenAndSortUI.
  // The depth is therefore set after Get, or it would be overwritten.
  title->SetDepth(depth);
  const std::vector<Value> args{Value(),
                                Value(ui->titleIconPath),
                                Value(ui->titleTextId),
                                Value(ui->GetUIClassName()),
                                Value(ui->mExplainId),
                                Value(std::make_shared<TitleCurrencies>(ui->mCurrencyTypes))};
  title->OpenWindow(args);
}

// Opens a panel on top of its layer. The depth is settled before OpenWindow runs, so the panel's
// own code already finds its final place; the background effect and the title are arranged around
// it first.
void UIManager::OpenAndSortUI(UIBase* ui, Values args) {
  YARV_HOTFIX_VOID("UIManager.OpenAndSortUI", this, ui, args);
  if (!ui) return;
  // Hooks and the title handling below can destroy the panel, and this reference shows whether it
  // still lives. The name is copied for the same reason: it is needed after OpenWindow.
  engine::Ref<UIBase> keep(ui);
  const std::string name = ui->GetUIClassName();
  if (ui->isFullScreenUI && ui->uiLayer == UILayer::Middle) {
    // A full-screen panel covers the one below, so that one is switched off. Its state stays
    // Opened, and ReactivateTop can therefore find it and show it again.
    if (UIBase* below = getCurTopUI(UILayer::Middle)) below->Object()->SetActive(false);
    if (name == "SurveyUI") {
      // For this panel all open panels of the layer are hidden, not just the topmost. If the panel
      // itself is among them, it is switched on again below.
      for (const auto& ref : Snapshot())
        if (UIBase* other = ref.get(); other && other->uiState == UIState::Opened && other->uiLayer == ui->uiLayer)
          other->Object()->SetActive(false);
      if (!ui->needBgEffect) HideBgEffect();
    }
  }
  ui->Object()->SetActive(true);
  ui->BeforeOpenWindowSetState();
  int top = GetBaseOrder(ui->uiLayer);
  for (const auto& ref : Snapshot()) {
    UIBase* other = ref.get();
    if (!other || other == ui || other->uiLayer != ui->uiLayer) continue;
    // The main panel counts even when it is not open, so others still land above the depth it
    // holds.
    if (other->uiState == UIState::Opened || IsMain(other)) top = std::max(top, other->Depth());
  }
  // If the highest other panel of the layer lies at 150, this one gets 200, its background effect
  // 198 and its title 202. In an empty Top layer it gets 4000 + 50 = 4050.
  ui->SetDepth(top + 50);
  if (ui->needBgEffect) ShowBgEffect(top + 48, ui->BgEffectOffset);
  if (ui->uiLayer == UILayer::Middle) {
    // A Middle panel without a title closes the one left by its predecessor. The title itself is
    // exempt, or opening it would close it at once.
    if (ui->needTopTitle)
      OpenTitleFor(ui, top + 52);
    else if (name != kCommonTitle)
      Close(std::string(kCommonTitle));
  }
  if (!keep) return;  // a hook destroyed it
  ui->OpenWindow(args);
  if (CoroutineTool* tool = CoroutineTool::Instance()) tool->StartWWW(GuideCheckAfterTwoFrames());
  GuideTriggerSlot::Fire(GuideTriggerKey::OpenUI, std::vector<Value>{Value(name)});
}

// ---------------------------------------------------------------------------------------------
// Closing

void UIManager::Close(const std::string& uiname) {
  YARV_HOTFIX_VOID("UIManager.Close", this, uiname);
  UIBase* ui = GetExistsUI(uiname);
  if (ui && ui->uiState == UIState::Opened) Close(ui);
}

void UIManager::Close(UIBase* ui) {
  YARV_HOTFIX_VOID("UIManager.Close_UIBase", this, ui);
  if (!ui) return;
  engine::Ref<UIBase> target(ui);
  // Goes through the name's list but lets the check pass this one instance, so other instances of
  // a repeatable panel stay open.
  CloseAll(ui->GetUIClassName(), [target](UIBase* p) { return p == target.get(); });
}

// Closes the instances of a name that pass the check; an empty check passes all. Each one is
// closed, hidden and, unless it asks to stay in memory, deleted. The layer starts as Middle, so
// ReactivateTop also runs when nothing was closed.
void UIManager::CloseAll(const std::string& assetName, const PanelCheck& checkFunc) {
  YARV_HOTFIX_VOID("UIManager.CloseAll_Name", this, assetName, checkFunc);
  UILayer closedLayer = UILayer::Middle;
  std::vector<engine::Ref<UIBase>> list;
  // The references are copied because Delete takes entries out of the registered list during the
  // loop.
  if (UIList* registered = ListOf(CreateLoadInfo(assetName), false))
    for (int32_t i = 0; i < registered->Count(); ++i) list.push_back((*registered)[i]);
  for (const auto& ref : list) {
    UIBase* ui = ref.get();
    if (!ui || (checkFunc && !checkFunc(ui))) continue;
    closedLayer = ui->uiLayer;
    // Read before CloseWindow and Delete, after which the panel may no longer be used.
    const bool needBgEffect = ui->needBgEffect;
    ui->CloseWindow();
    if (!ref) continue;  // its close hook destroyed it
    ui->Object()->SetActive(false);
    if (!ui->needAlwaysInMemery) Delete(ui);
    if (needBgEffect) {
      // The effect is switched off first and comes back only if a remaining panel that needs it is
      // still showing.
      HideBgEffect();
      int v = 0;
      bool found = false;
      engine::Transform* rootTf = uiRootTrans();
      auto& lists = m_loadedUI.Values();
      for (int32_t i = 0; i < lists.Count(); ++i) {
        if (lists[i]->Count() == 0) continue;
        UIBase* first = (*lists[i])[0].get();
        if (!first || first->uiState == UIState::Destroied || !first->needBgEffect || !rootTf) continue;
        engine::Transform* child = nullptr;
        // Looks among the direct children of the UI root for an object named like the panel's
        // class, so panels under the model or 3D root do not bring the effect back.
        for (size_t c = 0; c < rootTf->ChildCount() && !child; ++c)
          if (rootTf->Child(c)->Object()->Name() == first->GetUIClassName()) child = rootTf->Child(c);
        if (!child || !child->Object()->ActiveSelf()) continue;
        found = true;
        if (first->Depth() > v) v = first->Depth() - 2;
      }
      if (found) {
        if (UIBase* fx = m_bgEffect.get()) {
          fx->SetDepth(v);
          fx->Object()->SetActive(true);
        }
      } else {
        HideBgEffect();
      }
    }
  }
  if (closedLayer == UILayer::Middle) ReactivateTop();
}

// Answers false while there is no state machine or it has no current state, so it can be asked
// early in start-up.
bool UIManager::InMainCity() const {
  YARV_HOTFIX("UIManager.InMainCity", this);
  const auto& fsm = YarvFsm::GameRunFsm();
  if (!fsm) return false;
  const auto* state = fsm->CurrentState();
  return state && state->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvMainCityGameState);
}

// Brings back the highest Middle panel after a close: shows it, restores its background effect and
// title, and refreshes it. Only panels with a depth above zero are candidates.
void UIManager::ReactivateTop() {
  YARV_HOTFIX_VOID("UIManager.ReactivateTop", this);
  const bool mainCity = InMainCity();
  UIBase* q = nullptr;
  int best = 0;
  for (const auto& ref : Snapshot()) {
    UIBase* ui = ref.get();
    if (!ui || ui->uiLayer != UILayer::Middle || ui->Depth() <= best) continue;
    // In the main city the main panel qualifies without being open, so it is there to return to
    // when the others have closed. Elsewhere it must be open like the rest.
    if (ui->uiState == UIState::Opened || (IsMain(ui) && mainCity)) best = ui->Depth(), q = ui;
  }
  if (!q) return;
  engine::Ref<UIBase> keep(q);
  // Same spacing as in OpenAndSortUI: effect two below, title two above, so a panel at 200 gets
  // 198 and 202. A panel with isRetainBgEffect that needs no effect leaves it as it is.
  if (q->needBgEffect)
    ShowBgEffect(q->Depth() - 2, q->BgEffectOffset);
  else if (!q->isRetainBgEffect)
    HideBgEffect();
  q->Object()->SetActive(true);
  // The main panel may have been chosen while closed; its state is brought in line with what is
  // shown.
  if (IsMain(q)) q->uiState = UIState::Opened;
  if (q->needTopTitle)
    OpenTitleFor(q, q->Depth() + 2);
  else if (q->uiLayer == UILayer::Middle && q->GetUIClassName() != kCommonTitle)
    Close(std::string(kCommonTitle));
  // Opening or closing the title runs panel code that may have destroyed this panel.
  if (!keep) return;
  q->Refresh();
  if (!EventCenter::Destroyed()) EventCenter::Instance()->SendNotify(EEventKey::GuideCheck, Values{});
}

// Destroys a panel for good. It leaves the registry first, so code run by DestroyWindow no longer
// finds it there. The same pass sweeps dead and destroyed entries out of all lists.
void UIManager::Delete(UIBase* ui) {
  YARV_HOTFIX_VOID("UIManager.Delete", this, ui);
  if (!ui) return;
  auto& lists = m_loadedUI.Values();
  for (int32_t i = 0; i < lists.Count(); ++i)
    lists[i]->FastRemoveAll([ui](const engine::Ref<UIBase>& r) {
      UIBase* p = r.get();
      return !p || p == ui || p->uiState == UIState::Destroied;
    });
  // The name comes from the panel, so the bundle is worked out before the panel is destroyed.
  const std::string bundle = GetConstAssetBundleName(ui->GetUIClassName());
  ui->DestroyWindow();
  ui->Object()->SetActive(false);
  engine::Engine::Current().Destroy(ui->Object());
  ResourceLoadManager::Instance()->UnloadBundle(bundle);
}

// Closes the open panels except the guide and the download waiting panel. Unlike closing by name
// it does not call ReactivateTop, so nothing hidden is brought back.
void UIManager::CloseAll() {
  YARV_HOTFIX_VOID("UIManager.CloseAll", this);
  for (const auto& ref : Snapshot()) {
    UIBase* ui = ref.get();
    if (!ui || ui->uiState != UIState::Opened) continue;
    const std::string name = ui->GetUIClassName();
    if (name == kGuideUI || name == kDownLoadingWaitUI) continue;
    ui->CloseWindow();
    if (!ref) continue;
    ui->Object()->SetActive(false);
    if (!ui->needAlwaysInMemery) Delete(ui);
  }
}

// Destroys the panels not named in _keepUis, whatever their state and even if they ask to stay in
// memory. The reopen cache is emptied too, so ReopenCachedUI finds nothing afterwards.
void UIManager::ForceCloseAll() {
  YARV_HOTFIX_VOID("UIManager.ForceCloseAll", this);
  std::vector<engine::Ref<UIBase>> doomed;
  auto& lists = m_loadedUI.Values();
  for (int32_t i = 0; i < lists.Count(); ++i) {
    UIList& list = *lists[i];
    std::vector<engine::Ref<UIBase>> spared;
    for (int32_t j = 0; j < list.Count(); ++j) {
      UIBase* ui = list[j].get();
      if (!ui) continue;
      if (OneOf(ui->GetUIClassName(), _keepUis))
        spared.push_back(list[j]);
      else
        doomed.push_back(list[j]);
    }
    list.Clear();
    for (auto& ref : spared) list.Add(ref);
  }
  // The lists are rebuilt first: a close hook that reaches the registry sees the spared ones.
  for (const auto& ref : doomed) {
    UIBase* ui = ref.get();
    if (!ui) continue;
    const std::string bundle = GetConstAssetBundleName(ui->GetUIClassName());
    ui->CloseWindow();
    // If the close hook has destroyed the panel, the remaining steps are skipped, including the
    // unloading of its bundle.
    if (!ref) continue;
    ui->Object()->SetActive(false);
    ui->DestroyWindow();
    engine::Engine::Current().Destroy(ui->Object());
    ResourceLoadManager::Instance()->UnloadBundle(bundle);
  }
  HideBgEffect();
  mReopenCache.clear();
}

void UIManager::ForceToClosebgEffect() {
  YARV_HOTFIX_VOID("UIManager.ForceToClosebgEffect", this);
  HideBgEffect();
}

// Closes the first instance of each list, except the main panel and the guide. The references are
// collected first because Close can delete panels and run ReactivateTop in between.
void UIManager::CloseAllButMain() {
  YARV_HOTFIX_VOID("UIManager.CloseAllButMain", this);
  std::vector<engine::Ref<UIBase>> firsts;
  auto& lists = m_loadedUI.Values();
  for (int32_t i = 0; i < lists.Count(); ++i) {
    if (lists[i]->Count() == 0) continue;
    UIBase* ui = (*lists[i])[0].get();
    if (!ui) continue;
    const std::string name = ui->GetUIClassName();
    if (name != UIBase::kMainUI && name != kGuideUI) firsts.push_back((*lists[i])[0]);
  }
  for (const auto& ref : firsts)
    if (UIBase* ui = ref.get()) Close(ui);
}

// Hides panels by scaling them to zero. State, depth and active flag stay untouched, so
// UnHideAllUI can show them again without reopening anything.
void UIManager::HideAllUI() {
  YARV_HOTFIX_VOID("UIManager.HideAllUI", this);
  for (const auto& ref : Snapshot()) {
    UIBase* ui = ref.get();
    if (!ui) continue;
    ui->StopAnimation();
    ui->GetTransform()->SetLocalScale(engine::Vec3::Zero());
  }
}

// Sets the scale to one whatever it was before, so a panel with another scale of its own does not
// get it back.
void UIManager::UnHideAllUI() {
  YARV_HOTFIX_VOID("UIManager.UnHideAllUI", this);
  for (const auto& ref : Snapshot())
    if (UIBase* ui = ref.get()) ui->GetTransform()->SetLocalScale(engine::Vec3::One());
}

void UIManager::OnReconnect() {
  YARV_HOTFIX_VOID("UIManager.OnReconnect", this);
  LogUtils::Log("OnReconnect");
  for (const auto& ref : Snapshot())
    if (UIBase* ui = ref.get()) ui->OnReconnect();
}

// ---------------------------------------------------------------------------------------------
// Reopen cache

void UIManager::SetCacheUI(const std::string& key) {
  YARV_HOTFIX_VOID("UIManager.SetCacheUI", this, key);
  auto& depths = mReopenCache[key];
  for (const auto& ref : Snapshot()) {
    UIBase* ui = ref.get();
    if (!ui) continue;
    const std::string name = ui->GetUIClassName();
    if (OneOf(name, kNotCached)) continue;
    if (!IsMain(ui) && !(ui->uiState == UIState::Opened && ui->Object()->ActiveSelf())) continue;
    // A depth can hold one name only. If two panels share a depth, the first is stored and closed,
    // and the second stays open.
    if (depths.ContainsKey(ui->Depth())) continue;
    (void)depths.Add(ui->Depth(), name);
    Close(name);
  }
}

// Removes the first entry with this name and stops there, so the change of the dictionary does not
// affect the index loop.
void UIManager::RemoveCacheUI(const std::string& key, const std::string& uiname) {
  YARV_HOTFIX_VOID("UIManager.RemoveCacheUI", this, key, uiname);
  auto it = mReopenCache.find(key);
  if (it == mReopenCache.end()) return;
  auto& depths = it->second;
  for (int32_t i = 0; i < depths.Count(); ++i) {
    std::string name;
    if (depths.TryGetElement(i, name) && name == uiname) {
      (void)depths.Remove(depths.Keys()[i]);
      return;
    }
  }
}

// Opens the panels stored by SetCacheUI and shows the topmost Middle panel again. Two are tracked
// on the way: the highest Middle panel and the highest that was full-screen when its turn came.
void UIManager::ReopenCachedUI(const std::string& key) {
  YARV_HOTFIX_VOID("UIManager.ReopenCachedUI", this, key);
  auto it = mReopenCache.find(key);
  if (it == mReopenCache.end()) return;
  // The walk uses a sorted copy, so hooks that change the cache during the loop do not disturb it.
  Container::Dictionary<int32_t, std::string> sorted;
  UIComponents::DictonarySort(it->second, sorted, true);
  const int32_t count = sorted.Count();
  // One below the lowest layer base, -2000, so any stored depth from there up can become the
  // maximum.
  int max = -2001;
  engine::Ref<UIBase> top, full;
  for (int32_t i = 0; i < count; ++i) {
    const int a = sorted.Keys()[i];
    std::string name;
    if (!sorted.TryGetElement(i, name)) continue;
    // Next to other panels the main panel is looked up but not requested through Get, so it is not
    // opened again. If it is the only entry, it takes the normal path.
    if (name == UIBase::kMainUI && count >= 2) {
      engine::Transform* tf = GetUITransByName(name);
      UIBase* main = tf ? tf->Object()->GetComponent<UIBase>() : nullptr;
      if (main && a > max && main->uiLayer == UILayer::Middle) {
        max = a;
        top = main;
        if (main->isFullScreenUI) full = main;
      }
      continue;
    }
    UIBase* q = Get(name, true);
    if (!q || q->GetUIClassName() == kGuideUI) continue;
    q->uiState = UIState::Opened;
    if (q->uiLayer == UILayer::Middle) {
      if (a > max) {
        if (q->needBgEffect) ShowBgEffect(a - 2, q->BgEffectOffset);
        max = a;
        top = q;
        if (q->isFullScreenUI) full = q;
      }
      // Full-screen panels are hidden for now; the one that should be seen is switched on after
      // the loop.
      if (q->isFullScreenUI) q->Object()->SetActive(false);
    }
  }
  // With a full-screen panel stored at 100 and a smaller one at 150, the second is the top and the
  // first must show behind it, so both are activated.
  if (UIBase* f = full.get(); f && f != top.get()) {
    f->Object()->SetActive(true);
    f->Refresh();
  }
  if (UIBase* t = top.get()) {
    if (t->needBgEffect)
      ShowBgEffect(max - 2, t->BgEffectOffset);
    else if (!t->isRetainBgEffect)
      HideBgEffect();
    if (t->needTopTitle)
      OpenTitleFor(t, max + 2);
    else if (t->GetUIClassName() != kCommonTitle)
      Close(std::string(kCommonTitle));
    // The title handling may have destroyed the panel, so the reference is tested again before the
    // pointer is used.
    if (top) {
      t->Object()->SetActive(true);
      t->Refresh();
    }
  }
  // The hooks above may have stored the key anew; it stays, emptied.
  mReopenCache[key].Clear();
}

bool UIManager::IsCached(const std::string& key, const std::string& uiName) const {
  YARV_HOTFIX("UIManager.IsCached", this, key, uiName);
  auto it = mReopenCache.find(key);
  if (it == mReopenCache.end()) return false;
  for (int32_t i = 0; i < it->second.Count(); ++i) {
    std::string name;
    if (it->second.TryGetElement(i, name) && name == uiName) return true;
  }
  return false;
}

// Queues a name for OpenCachedUI. A name already waiting is not added twice and keeps its place.
void UIManager::SetOpenCache(const std::string& uiName) {
  YARV_HOTFIX_VOID("UIManager.SetOpenCache", this, uiName);
  if (std::find(mOpenList.begin(), mOpenList.end(), uiName) == mOpenList.end()) mOpenList.push_back(uiName);
}

void UIManager::OpenCachedUI() {
  YARV_HOTFIX_VOID("UIManager.OpenCachedUI", this);
  std::vector<std::string> names;
  // The list is emptied before the panels open. Names queued by their hooks go into the fresh list
  // and wait for the next call, and the loop does not run over a vector that is growing.
  names.swap(mOpenList);
  for (const auto& name : names) (void)Get(name, true);
}

}  // namespace yarv::YarvGame
