#include "states/modes/ActorReadyPrfabe.h"

#include "assets/AssetBundleUtility.h"
#include "assets/ResourceLoadManager.h"
#include "core/LogUtils.h"

ActorReadyPrfabe::ActorReadyPrfabe() : m_self(std::make_shared<ActorReadyPrfabe*>(this)) {}

ActorReadyPrfabe::~ActorReadyPrfabe() { *m_self = nullptr; }

void ActorReadyPrfabe::AddResource(const std::vector<std::string>& assetNameSet) {
  if (flagLock) return;
  flagLock = true;
  for (const std::string& name : assetNameSet)
    if (!prefabReadyDict.ContainsKey(name)) prefabReadyDict.Add(name, false);
  if (assetNameSet.empty()) {
    Check();
    return;
  }
  std::vector<std::string> started;
  for (const std::string& name : assetNameSet) {
    bool seen = false;
    for (const std::string& s : started) seen = seen || s == name;
    if (seen) continue;
    started.push_back(name);
    StartLoad(name);
  }
}

void ActorReadyPrfabe::AddResource(const std::string& _assetName) {
  if (prefabReadyDict.ContainsKey(_assetName)) return;
  prefabReadyDict.Add(_assetName, false);
  StartLoad(_assetName);
}

void ActorReadyPrfabe::StartLoad(const std::string& assetName) {
  std::weak_ptr<ActorReadyPrfabe*> self = m_self;
  LoadActorResource(assetName, [self, assetName](engine::AnyRef loaded) {
    auto alive = self.lock();
    if (alive && *alive) (*alive)->OnLoadPrefab(assetName, loaded);
  });
}

void ActorReadyPrfabe::LoadActorResource(const std::string& assetName, LoadCallback done) {
  // Actor models live in the actors category, one bundle per model.
  const std::string bundle =
      yarv::AssetBundles::Utility::FixAssetBundleName(assetName, yarv::AssetBundles::ResourcePathDefine::actors);
  yarv::YarvGame::ResourceLoadManager::Instance()->LoadResourceAsync(bundle, assetName, std::move(done), "", false);
}

void ActorReadyPrfabe::OnLoadPrefab(const std::string& _assetName, const engine::AnyRef& loaded) {
  const engine::EngineObject* object = loaded.get();
  const auto& names = prefabReadyDict.Keys();
  for (int32_t i = 0; i < names.Count(); ++i) {
    const std::string& name = names[i];
    if (name == _assetName || (object && name == object->Name())) {
      prefabReadyDict.Set(name, true);
      break;
    }
  }
  Check();
}

void ActorReadyPrfabe::Check() {
  for (int32_t i = 0; i < prefabReadyDict.Count(); ++i) {
    bool ready = false;
    if (!prefabReadyDict.TryGetElement(i, ready) || !ready) return;
  }
  const std::string label = group;  // a handler may destroy this object
  HandlerActorPrefabAllReady.Invoke(label);
}

bool ActorReadyPrfabe::IsReady(const std::string& name) const {
  bool ready = false;
  return prefabReadyDict.TryGetValue(name, ready) && ready;
}
