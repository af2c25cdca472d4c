/*
 * Tracks the arrival of actor models by name and raises the ready event once no listed name is
 * outstanding. Requests list a name and start its load; the answer returns through OnLoadPrefab,
 * which marks the name and calls Check. Load callbacks reach the object through a shared cell
 * instead of a plain pointer, because they can outlive it.
 */
#include "states/modes/ActorReadyPrfabe.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "fightview/ActorManager.h"

ActorReadyPrfabe::ActorReadyPrfabe() : m_self(std::make_shared<ActorReadyPrfabe*>(this)) {}

// Callbacks hold the cell weakly, and one that has already locked it still sees null here.
ActorReadyPrfabe::~ActorReadyPrfabe() { *m_self = nullptr; }

void ActorReadyPrfabe::AddResource(const std::vector<std::string>& assetNameSet) {
  // Only this overload reads or sets the lock; single names can still be added afterwards.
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
    // Starts one load per distinct name: for "a", "b", "a" the third pass finds "a" in started and
    // skips it.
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
  // The actor manager names the model's bundle (lower case, actors category) and logs a failed
  // load. The instance its load makes is not kept: readiness needs the model loaded, and the
  // fight creates its actors itself.
  yarv::ActorManager::Instance()->LoadActorResourceAsync(assetName, [done = std::move(done)](engine::SceneObject* loaded) {
    // The instance is destroyed only after done returns, since OnLoadPrefab reads its name to
    // match the entry.
    const engine::Ref<engine::SceneObject> instance(loaded);
    done(engine::AnyRef(instance));
    if (engine::SceneObject* o = instance.get()) o->GetEngine().Destroy(o);
  });
}

void ActorReadyPrfabe::OnLoadPrefab(const std::string& _assetName, const engine::AnyRef& loaded) {
  const engine::EngineObject* object = loaded.get();
  const auto& names = prefabReadyDict.Keys();
  for (int32_t i = 0; i < names.Count(); ++i) {
    const std::string& name = names[i];
    // A failed load has no object, so only the requested name can match.
    if (name == _assetName || (object && name == object->Name())) {
      prefabReadyDict.Set(name, true);
      break;
    }
  }
  Check();
}

void ActorReadyPrfabe::Check() {
  // One name still outstanding ends the check without an event; an empty list passes straight
  // through.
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
