#include "ui/UIManager.h"

#include <algorithm>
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
#include "frame/Global.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(UIManager);

namespace {
[[maybe_unused]] const bool kRepeatableReset = [] {
  RegisterStaticReset([] { UIManager::RepeatableUI.clear(); });
  return true;
}();

// The movie player (assets/) hides the full-screen black background "Bg" of the UI root.
[[maybe_unused]] const bool kBlackBackgroundSlot = [] {
  MovieManager::BlackBackground() = []() -> engine::SceneObject* {
    if (!UIManager::Inited()) return nullptr;
    engine::SceneObject* root = UIManager::Instance()->uiRoot();
    engine::Transform* bg = root ? root->GetTransform()->Find("Bg") : nullptr;
    return bg ? bg->Object() : nullptr;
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
}  // namespace

void UIManager::Initialize() {
  YARV_HOTFIX_VOID("UIManager.Initialize", this);
  auto& eng = engine::Engine::Current();
  engine::SceneObject* root = eng.CreateObject(std::string(kUIRootName));
  eng.KeepAcrossScenes(root);
  m_uiRoot = root;
  // The root's canvas and scaler: the design screen, matched by height.
  root->AddComponent<engine::RectTransform>();
  root->AddComponent<engine::Canvas>();
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {kDesignWidth, kDesignHeight};
  scaler->matchWidthOrHeight = 1;
  ApplyScreenFigures();
  inited = true;
}

void UIManager::Shutdown() {
  YARV_HOTFIX_VOID("UIManager.Shutdown", this);
  m_openPanels.clear();
  m_closedPanels.clear();
  m_loading.clear();
}

void UIManager::ApplyScreenFigures() {
  YARV_HOTFIX_VOID("UIManager.ApplyScreenFigures", this);
  engine::SceneObject* root = m_uiRoot.get();
  auto* scaler = root ? root->GetComponent<engine::CanvasScaler>() : nullptr;
  const auto& display = engine::Engine::Current().Dev().display;
  const float w = static_cast<float>(display.Width()), h = static_cast<float>(display.Height());
  if (!scaler || w <= 0 || h <= 0) return;
  const float scale =
      scaler->matchWidthOrHeight > 0.5f ? scaler->referenceResolution.y / h : scaler->referenceResolution.x / w;
  Global::screenScale = scale;
  Global::screenWidth = w * scale;
  Global::screenHeight = h * scale;
}

std::string UIManager::CreateLoadInfo(const std::string& assetName) {
  YARV_HOTFIX("UIManager.CreateLoadInfo", assetName);
  return GetConstAssetBundleName(assetName) + ":" + assetName;
}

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

void UIManager::RepeatableUIRegister(const std::string& uiName) {
  YARV_HOTFIX_VOID("UIManager.RepeatableUIRegister", uiName);
  RepeatableUI.insert(uiName);
}

bool UIManager::IsRepeatableUI(const std::string& uiName) {
  YARV_HOTFIX("UIManager.IsRepeatableUI", uiName);
  return RepeatableUI.count(uiName) > 0;
}

void UIManager::SetUIParam(const std::string& uiName, std::vector<Value> values) {
  YARV_HOTFIX_VOID("UIManager.SetUIParam", this, uiName, values);
  std::vector<Value>& list = mWinParams[uiName];
  list.clear();
  for (auto& v : values) list.push_back(std::move(v));
}

std::vector<Value> UIManager::GetUIParam(const std::string& uiName) const {
  YARV_HOTFIX("UIManager.GetUIParam", this, uiName);
  auto it = mWinParams.find(uiName);
  return it == mWinParams.end() ? std::vector<Value>() : it->second;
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

std::string UIManager::GetConstAssetBundleName(const std::string& assetName) {
  YARV_HOTFIX("UIManager.GetConstAssetBundleName", assetName);
  std::string bundle, asset;
  if (AssetBundleManager::TryGetAssetInfo("ui/" + assetName, bundle, asset)) return bundle;
  std::string lower = assetName;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return "ui/" + lower;
}

engine::SceneObject* UIManager::Find(std::map<std::string, engine::Ref<engine::SceneObject>>& panels,
                                     const std::string& assetName) {
  YARV_HOTFIX("UIManager.Find", this, assetName);
  auto it = panels.find(assetName);
  if (it == panels.end()) return nullptr;
  if (engine::SceneObject* obj = it->second.get()) return obj;
  panels.erase(it);  // destroyed by someone else
  return nullptr;
}

engine::SceneObject* UIManager::Build(const std::shared_ptr<engine::ObjectTemplate>& tpl, const std::string& assetName,
                                      bool open) {
  YARV_HOTFIX("UIManager.Build", this, tpl, assetName, open);
  if (!tpl) {
    LogUtils::LogError("UIManager", Format("No panel named {0} in bundle {1}", assetName,
                                           GetConstAssetBundleName(assetName)));
    return nullptr;
  }
  engine::SceneObject* root = m_uiRoot.get();
  if (!root) {
    LogUtils::LogError("UIManager", Format("No UI root for the panel {0}", assetName));
    return nullptr;
  }
  engine::SceneObject* panel = engine::Instantiate(*tpl, root->GetTransform());
  if (!panel) {
    LogUtils::LogError("UIManager", Format("Cannot instantiate the panel {0}", assetName));
    return nullptr;
  }
  panel->SetName(assetName);
  if (open) {
    m_openPanels[assetName] = panel;
  } else {
    panel->SetActive(false);
    m_closedPanels[assetName] = panel;
  }
  return panel;
}

engine::SceneObject* UIManager::Reopen(const std::string& assetName) {
  YARV_HOTFIX("UIManager.Reopen", this, assetName);
  engine::SceneObject* panel = Find(m_closedPanels, assetName);
  if (!panel) return nullptr;
  m_closedPanels.erase(assetName);
  panel->SetActive(true);
  m_openPanels[assetName] = panel;
  return panel;
}

void UIManager::GetAsync(const std::string& assetName, PanelCallback callback, bool loadIfNoExists, bool isPreload,
                         std::vector<Value> args) {
  YARV_HOTFIX_VOID("UIManager.GetAsync", this, assetName, callback, loadIfNoExists, isPreload, args);
  if (engine::SceneObject* open = Find(m_openPanels, assetName)) {
    if (callback) callback(open);
    return;
  }
  if (engine::SceneObject* closed = Find(m_closedPanels, assetName)) {
    if (!isPreload) closed = Reopen(assetName);
    if (callback) callback(closed);
    return;
  }
  if (!loadIfNoExists || m_loading.count(assetName)) return;
  std::string bundle = GetConstAssetBundleName(assetName);
  m_loading.insert(assetName);
  // The frame of the request (outside a frame: the one before the next).
  auto& eng = engine::Engine::Current();
  const int64_t requestFrame = eng.Time().frameCount - (eng.InFrame() ? 0 : 1);
  auto inRequest = std::make_shared<bool>(true);
  ResourceLoadManager::Instance()->LoadResourceAsync<engine::ObjectTemplate>(
      bundle, assetName,
      [assetName, isPreload, requestFrame, inRequest,
       callback = std::move(callback)](std::shared_ptr<engine::ObjectTemplate> tpl) {
        auto finish = [assetName, isPreload, callback, tpl] {
          // The manager may have gone while the load ran.
          if (!Singleton<UIManager>::Inited()) return;
          UIManager::Instance()->OnLoaded(assetName, tpl, isPreload, callback);
        };
        if (!*inRequest) {
          finish();
          return;
        }
        // A bundle that is loaded already answers inside the request: the panel still opens on
        // a later frame.
        engine::Engine::Current().AddPoll([requestFrame, finish] {
          if (engine::Engine::Current().Time().frameCount <= requestFrame) return false;
          finish();
          return true;
        });
      },
      false);
  *inRequest = false;
}

void UIManager::OnLoaded(const std::string& assetName, const std::shared_ptr<engine::ObjectTemplate>& tpl,
                         bool isPreload, const PanelCallback& callback) {
  YARV_HOTFIX_VOID("UIManager.OnLoaded", this, assetName, tpl, isPreload, callback);
  m_loading.erase(assetName);
  // A synchronous Get may have built it meanwhile.
  engine::SceneObject* panel = Find(m_openPanels, assetName);
  if (!panel) panel = Find(m_closedPanels, assetName);
  if (panel && !isPreload && !IsOpen(assetName)) panel = Reopen(assetName);
  if (!panel) panel = Build(tpl, assetName, !isPreload);
  // A failed load answers none; the panel may be asked for again.
  if (callback) callback(panel);
}

engine::SceneObject* UIManager::Get(const std::string& assetName, bool loadIfNoExists) {
  YARV_HOTFIX("UIManager.Get", this, assetName, loadIfNoExists);
  if (engine::SceneObject* open = Find(m_openPanels, assetName)) return open;
  if (engine::SceneObject* reopened = Reopen(assetName)) return reopened;
  if (!loadIfNoExists) return nullptr;
  auto tpl = ResourceLoadManager::Instance()->LoadResource<engine::ObjectTemplate>(
      GetConstAssetBundleName(assetName), assetName, false);
  return Build(tpl, assetName, true);
}

void UIManager::Close(const std::string& assetName) {
  YARV_HOTFIX_VOID("UIManager.Close", this, assetName);
  engine::SceneObject* panel = Find(m_openPanels, assetName);
  if (!panel) return;
  m_openPanels.erase(assetName);
  panel->SetActive(false);
  m_closedPanels[assetName] = panel;
}

void UIManager::CloseAll() {
  YARV_HOTFIX_VOID("UIManager.CloseAll", this);
  std::vector<std::string> names;
  for (const auto& [name, panel] : m_openPanels)
    if (name != kGuideUI && name != kDownLoadingWaitUI) names.push_back(name);
  for (const auto& name : names) Close(name);
}

void UIManager::ForceCloseAll() {
  YARV_HOTFIX_VOID("UIManager.ForceCloseAll", this);
  auto kept = [](const std::string& name) { return name == kGuideUI || name == kDownLoadingWaitUI; };
  for (auto* panels : {&m_openPanels, &m_closedPanels}) {
    for (auto it = panels->begin(); it != panels->end();) {
      if (kept(it->first)) {
        ++it;
        continue;
      }
      if (engine::SceneObject* panel = it->second.get()) engine::Engine::Current().Destroy(panel);
      it = panels->erase(it);
    }
  }
}

void UIManager::OnReconnect() {
  YARV_HOTFIX_VOID("UIManager.OnReconnect", this);
  std::vector<engine::Ref<engine::SceneObject>> panels;
  for (const auto* list : {&m_openPanels, &m_closedPanels})
    for (const auto& [name, panel] : *list) panels.push_back(panel);
  for (const auto& ref : panels) {
    engine::SceneObject* panel = ref.get();
    if (!panel) continue;
    for (IWindowReconnect* hook : panel->GetComponents<IWindowReconnect>()) hook->OnReconnect();
  }
}

bool UIManager::IsOpen(const std::string& assetName) const {
  YARV_HOTFIX("UIManager.IsOpen", this, assetName);
  auto it = m_openPanels.find(assetName);
  return it != m_openPanels.end() && it->second;
}

bool UIManager::IsLoading(const std::string& assetName) const {
  YARV_HOTFIX("UIManager.IsLoading", this, assetName);
  return m_loading.count(assetName) > 0;
}

}  // namespace yarv::YarvGame
