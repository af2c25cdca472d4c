/*
 * Loads the stages that a set of skills leads to ahead of their use and holds them until
 * UnloadAll. Preload turns skill ids into usage types, matches those against the stage settings
 * for the current scene, and passes each match to PreloadStage, which loads the stage and then the
 * resources its configuration lists. Both kinds go through LoadAndPark, which needs the root made
 * by Initialize. Results and bundle references pile up in member lists over repeated calls until
 * UnloadAll empties them.
 */
#include "states/PreloadManager.h"

#include <algorithm>

#include "assets/AssetBundleManager.h"
#include "assets/Preloadcfg.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "fight/FightSingletons.h"
#include "fightview/ActorTimeLineStage.h"
#include "fightview/CombatDataDispatcher.h"
#include "frame/YarvFsm.h"
#include "states/YarvGameStates.h"
#include "tables/FightTables.h"
#include "tables/SkillTables.h"
#include "tables/SoundTables.h"

namespace yarv {

YARV_REGISTER_TYPE(PreloadManager);

void PreloadManager::Initialize() {
  YARV_HOTFIX_VOID("PreloadManager.Initialize", this);
  engine::SceneObject* root = engine::Engine::Current().CreateObject("Root");
  root->GetTransform()->SetParent(CachedTransform(), false);
  root->GetTransform()->SetLocalScale(engine::Vec3::One());
  m_root = root->GetTransform();
}

int PreloadManager::Priority() const {
  YARV_HOTFIX("PreloadManager.Priority", this);
  return m_priority;
}
void PreloadManager::SetPriority(int value) {
  YARV_HOTFIX_VOID("PreloadManager.SetPriority", this, value);
  m_priority = value;
}
int PreloadManager::ShutDownPriority() const {
  YARV_HOTFIX("PreloadManager.ShutDownPriority", this);
  return m_shutDownPriority;
}
void PreloadManager::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("PreloadManager.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}
bool PreloadManager::EnableUpdate() const {
  YARV_HOTFIX("PreloadManager.EnableUpdate", this);
  return m_enableUpdate;
}
void PreloadManager::SetEnableUpdate(bool value) {
  YARV_HOTFIX_VOID("PreloadManager.SetEnableUpdate", this, value);
  m_enableUpdate = value;
}
void PreloadManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("PreloadManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}
void PreloadManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("PreloadManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
}
void PreloadManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("PreloadManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}
// Does not release what was preloaded; that is the work of UnloadAll.
void PreloadManager::Shutdown() { YARV_HOTFIX_VOID("PreloadManager.Shutdown", this); }

std::vector<std::string> PreloadManager::CollectStageUsageTypes(const std::vector<int32_t>& skillIds) {
  YARV_HOTFIX_AS(std::vector<std::string>, "PreloadManager.CollectStageUsageTypes", skillIds);
  std::vector<std::string> types;
  auto add = [&types](const std::string& t) {
    // A linear search keeps the order in which the types were first met, which a set would lose.
    if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
  };
  auto* skills = DataBase::skills::Instance();
  if (!skills || !skills->m_cachedDataTable) return types;
  for (int32_t id : skillIds) {
    if (id == -1) continue;
    auto it = skills->m_cachedDataTable->find(id);
    // An unknown id or a null row is skipped, and the remaining skills still count.
    if (it == skills->m_cachedDataTable->end() || !it->second) continue;
    const auto& row = *it->second;
    // The two branches treat a missing definition differently: here it adds nothing, while the
    // other branch falls back to the StageDefine text itself.
    if (row.SkillType == 5) {
      auto* aoe = DataBase::aoestagedefine::Instance();
      if (const auto* entries = aoe ? aoe->GetData(row.StageDefine) : nullptr)
        for (const auto& [count, entry] : *entries)
          if (entry) add(entry->Stage);
    } else {
      auto* human = DataBase::HumanBattleStageDefine::Instance();
      const auto* table = human ? human->m_cachedDataTable.get() : nullptr;
      // Tested with count first because at throws on a missing key.
      const auto* entries = table && table->count(row.StageDefine) ? &table->at(row.StageDefine) : nullptr;
      if (!entries) {
        // With no entry in the table, StageDefine is itself the usage type. If it had entries
        // whose stages were "a", "b" and "a", the result would gain "a" and "b" instead.
        add(row.StageDefine);
        continue;
      }
      for (const auto& [size, entry] : *entries)
        if (entry) add(entry->Stage);
    }
  }
  return types;
}

void PreloadManager::Preload(const std::vector<int32_t>& skillIds) {
  YARV_HOTFIX_VOID("PreloadManager.Preload", this, skillIds);
  // These calls are made for their side effect, as the returned instances are dropped: whatever is
  // not up yet is brought up during the preload.
  if (!FightCalculateUtility::Inited()) FightCalculateUtility::Instance();
  if (!FightSkillManager::Inited()) FightSkillManager::Instance();
  if (!FightStateManager::Inited()) FightStateManager::Instance();
  if (!DataBase::GorunBattleStageDefine::Inited()) DataBase::GorunBattleStageDefine::Instance();
  if (!CombatDataDispatcher::Inited()) CombatDataDispatcher::Instance();
  if (!DataBase::SoundEffectsLibrary::Inited()) DataBase::SoundEffectsLibrary::Instance();

  const std::vector<std::string> types = CollectStageUsageTypes(skillIds);
  // Stays empty when there is no game-run machine or its current state is not a GameRunState; the
  // usage match then runs with an empty scene name.
  std::string sceneName;
  if (const auto& fsm = YarvFsm::GameRunFsm())
    if (auto* state = dynamic_cast<GameRunState*>(fsm->CurrentState())) sceneName = state->SceneName;
  // Stages are not compared across types: one that is usable for two types is loaded and recorded
  // twice, and UnloadAll gives back both.
  for (const std::string& type : types) PreloadByUsage(type, sceneName);
}

void PreloadManager::PreloadByUsage(const std::string& usageType, const std::string& sceneName) {
  YARV_HOTFIX_VOID("PreloadManager.PreloadByUsage", this, usageType, sceneName);
  const std::shared_ptr<StageUsageSetting> setting = ActorTimeLineStage::stageUsageSetting();
  if (!setting) return;
  std::vector<std::pair<std::string, std::string>> stages;
  // Names and usages are paired by index, so the shorter list sets the limit: five names with four
  // usages give four pairs.
  const size_t n = std::min(setting->stageNames.size(), setting->stageUsages.size());
  for (size_t i = 0; i < n; ++i) {
    const StageUsage& usage = setting->stageUsages[i];
    if (usage.UsableFor(usageType, sceneName)) stages.emplace_back(setting->stageNames[i], usage.m_preloadCfgName);
  }
  for (const auto& [stage, cfgName] : stages) PreloadStage(stage, cfgName);
}

// A template comes back as an inactive instance in object, any other asset in asset. Both stay
// empty when the path is unknown or the load fails.
PreloadManager::LoadedObject PreloadManager::LoadAndPark(const std::string& loadPath) {
  YARV_HOTFIX_AS(LoadedObject, "PreloadManager.LoadAndPark", this, loadPath);
  LoadedObject out;
  std::string bundle, asset;
  if (!AssetBundleManager::TryGetAssetInfo(loadPath, bundle, asset)) return out;
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  std::shared_ptr<engine::Asset> loaded = loader ? loader->LoadResource<engine::Asset>(bundle, asset, true) : nullptr;
  if (!loaded) return out;
  // Recorded as soon as the load succeeds, so the reference is given back even if no instance
  // comes out of the template. A failed load returns earlier and records nothing.
  m_heldBundles.push_back(bundle);
  if (auto* objectTemplate = dynamic_cast<engine::ObjectTemplate*>(loaded.get())) {
    engine::SceneObject* obj = engine::Instantiate(*objectTemplate);
    if (obj) {
      obj->SetName(asset);
      obj->SetActive(false);
      obj->GetTransform()->SetParent(m_root.get(), false);
      obj->GetTransform()->SetLocalScale(engine::Vec3::One());
      out.object = obj;
    }
  } else {
    out.asset = std::move(loaded);
  }
  return out;
}

void PreloadManager::PreloadStage(const std::string& stagePath, const std::string& preloadCfgName) {
  YARV_HOTFIX_VOID("PreloadManager.PreloadStage", this, stagePath, preloadCfgName);
  LoadedObject stage = LoadAndPark(stagePath);
  // A stage that did not load enters neither the stage list nor the object list, and its
  // configuration is not tried.
  if (!stage.object && !stage.asset) {
    LogUtils::LogErrorFormat("stageName:{0}文件加载出错!", stagePath);
    return;
  }
  m_loadedCfgs.push_back(stagePath);
  m_loadedObjects.push_back(std::move(stage));

  std::string cfgName = preloadCfgName;
  // Without a configured name the last part of the stage path is used: "ui/stage/intro" has its
  // last slash at index 8, which gives "intro". A path without a slash has no configuration, and
  // the stage stays loaded.
  if (cfgName.empty()) {
    const size_t slash = stagePath.rfind('/');
    if (slash == std::string::npos) return;
    cfgName = stagePath.substr(slash + 1);
  }
  auto* manager = AssetBundleManager::GetInstance();
  // A stage without a configuration is an ordinary case and ends here without a log line.
  if (!manager || !manager->HasAssetBundle("settings", cfgName)) return;
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  std::shared_ptr<engine::DataAsset> data = loader->LoadResource<engine::DataAsset>("settings", cfgName, true);
  std::shared_ptr<Preloadcfg> cfg;
  if (data) {
    // Recorded before parsing, so an unreadable configuration still has its reference given back.
    m_heldBundles.push_back("settings");
    std::string error;
    cfg = Preloadcfg::FromAsset(*data, error);
    if (!cfg) LogUtils::LogError("preload configuration " + cfgName + " unreadable: " + error);
  }
  // Covers both an asset that did not load and one that could not be parsed; the second case has
  // already logged its own reason.
  if (!cfg) {
    LogUtils::LogError("没有对应的预读配置:" + cfgName);
    return;
  }
  // The configuration is this load's own copy: normalising its entries changes no shared one.
  for (const std::string& entry : cfg->m_abResList) {
    if (entry.empty()) continue;
    // An entry that fails to load is still added, with both fields empty, so the list can be
    // longer than the number of loaded resources.
    m_loadedObjects.push_back(LoadAndPark(Preloadcfg::NormaliseEntry(entry)));
  }
}

void PreloadManager::UnloadAll() {
  YARV_HOTFIX_VOID("PreloadManager.UnloadAll", this);
  auto& eng = engine::Engine::Current();
  // Instances go first and bundle references last, so that no parked object is left using a bundle
  // already given back. Handles that are empty or whose object is gone are skipped.
  for (auto& loaded : m_loadedObjects)
    if (engine::SceneObject* obj = loaded.object.get()) eng.Destroy(obj);
  m_loadedObjects.clear();
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  // Repeated names are intended, one per reference: two stages that each loaded a configuration
  // leave "settings" in the list twice, and it is unloaded twice.
  for (const std::string& bundle : m_heldBundles)
    if (loader) loader->UnloadBundle(bundle);
  // Clearing the list keeps a second UnloadAll from giving the same references back again.
  m_heldBundles.clear();
  m_loadedCfgs.clear();
}

}  // namespace yarv
