#pragma once
// Loads a set of actor models (object templates) asynchronously and raises one event when all
// of them have arrived.
//
// The set-wise request works once per object: it first lists every name (arrived: false), then
// starts their loads, so a load that answers within the request cannot report readiness while
// names are still to be asked. Each arrival marks the first listed name equal to the requested
// name or to the loaded object's name, then checks: when every name has arrived the event is
// raised (again after any later arrival). A load that fails answers with none and counts as
// arrived (the loader has logged it). An empty set raises the event at once.
//
// Each model loads through ActorManager::LoadActorResourceAsync. A name for which the actor
// manager finds no bundle (an empty one) never answers, so its set never becomes ready. Load
// answers that come after the object is gone are ignored.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "containers/Dictionary.h"
#include "engine/Event.h"
#include "engine/Object.h"

class ActorReadyPrfabe {
 public:
  // (group)
  using PHandlerActorPrefabAllReady = engine::Delegate<const std::string&>;
  using LoadCallback = std::function<void(engine::AnyRef)>;

  ActorReadyPrfabe();
  virtual ~ActorReadyPrfabe();
  ActorReadyPrfabe(const ActorReadyPrfabe&) = delete;
  ActorReadyPrfabe& operator=(const ActorReadyPrfabe&) = delete;

  engine::Event<const std::string&> HandlerActorPrefabAllReady;
  // Handed to the event; the mode states set "FightModule".
  std::string group = "default";

  // The set-wise request (duplicates count once); does nothing after the first.
  void AddResource(const std::vector<std::string>& assetNameSet);
  // One more name; a name already listed is ignored.
  void AddResource(const std::string& _assetName);
  // The arrival of one model; `loaded` is none for a failed load.
  void OnLoadPrefab(const std::string& _assetName, const engine::AnyRef& loaded);
  // Raises the event when every listed name has arrived (also when none is listed).
  void Check();

  // Whether `name` is listed and has arrived.
  [[nodiscard]] bool IsReady(const std::string& name) const;
  [[nodiscard]] int Count() const { return prefabReadyDict.Count(); }

 protected:
  // Starts the load of one actor model; `done` must run exactly once, with none on failure.
  virtual void LoadActorResource(const std::string& assetName, LoadCallback done);

 private:
  void StartLoad(const std::string& assetName);

  yarv::Container::Dictionary<std::string, bool> prefabReadyDict;
  bool flagLock = false;
  std::shared_ptr<ActorReadyPrfabe*> m_self;
};
