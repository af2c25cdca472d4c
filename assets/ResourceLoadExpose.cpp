// Script exposure of the resource loader: object templates loaded (and pooled) synchronously or
// asynchronously, despawns, pre-warming and bundle releases.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "assets/ResourceLoadManager.h"
#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SpawnPool.h"
#include "frame/GameModule.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

using YarvGame::ResourceLoadManager;

ResourceLoadManager* LoaderInstance() { return ResourceLoadManager::Instance(); }

// A missing or non-text argument becomes an empty name, which the manager takes as no pool.
std::string LoaderTextOr(const Value& v) { return v.Get<std::string>().value_or(std::string()); }

// LoaderLoadResource(assetPath, instantiate, poolName) or LoaderLoadResource(bundle, asset, instantiate,
// poolName): told apart by the second argument (a flag or a name).
Value LoaderLoadResource(ResourceLoadManager& m, const std::string& first, const Value& second, const Value& third,
                   const Value& fourth) {
  if (auto asset = second.Get<std::string>())
    return Value(m.LoadResource(first, *asset, third.Get<bool>().value_or(false), LoaderTextOr(fourth)));
  // In this shorter form the arguments shift by one: the pool name is the third and the fourth is
  // ignored. An absent flag asks for the template itself, not an instance.
  return Value(m.LoadResource(first, second.Get<bool>().value_or(false), LoaderTextOr(third)));
}

// LoaderLoadResourceAsync(assetPath, callback, poolName, instantiate) or
// LoaderLoadResourceAsync(bundle, asset, callback, poolName, instantiate).
void LoaderLoadResourceAsync(ResourceLoadManager& m, const std::string& first, const Value& second, const Value& third,
                       const Value& fourth, const Value& fifth) {
  auto callbackOf = [](const Value& v) -> ResourceLoadManager::ObjectCallback {
    engine::lua::Function f = lua::AsFunction(v);
    // Something that is not a function becomes an empty callback, which the manager tests for
    // before calling.
    if (!f) return {};
    // The token is taken when the load is requested and tested when it answers, so a script
    // callback disarmed in between is dropped instead of called.
    return [f, armed = engine::lua::CallbackArmed()](engine::AnyRef r) {
      if (engine::lua::Armed(armed)) f.Call(Value(std::move(r)));
    };
  };
  if (auto asset = second.Get<std::string>()) {
    m.LoadResourceAsync(first, *asset, callbackOf(third), LoaderTextOr(fourth), fifth.Get<bool>().value_or(false));
  } else {
    m.LoadResourceAsync(first, callbackOf(second), LoaderTextOr(third), fourth.Get<bool>().value_or(false));
  }
}

bool LoaderDespawn(ResourceLoadManager& m, const Value& object, std::optional<float> delay, std::optional<std::string> poolName,
             std::function<void(engine::SceneObject*)> despawned) {
  const float d = delay.value_or(0);
  const std::string pool = poolName.value_or(std::string());
  // The reference is unwrapped to a raw pointer that may be null; the manager answers false for
  // that. Only one of the branches runs, so despawned is moved once.
  if (auto t = object.Get<engine::Ref<engine::Transform>>()) return m.Despawn(t->get(), d, pool, std::move(despawned));
  if (auto o = object.Get<engine::Ref<engine::SceneObject>>()) return m.Despawn(o->get(), d, pool, std::move(despawned));
  // The cast picks the object overload, since a bare nullptr would fit both. The result is false
  // and despawned is not called.
  return m.Despawn(static_cast<engine::SceneObject*>(nullptr), d, pool, std::move(despawned));
}

std::string PoolNameOf(const engine::SpawnPool& p) { return p.poolName(); }

// LoadResource, LoadResourceAsync and Despawn are overloaded in the manager, so each is bound
// through one function that sorts out the arguments; the names bound straight to the manager need
// no such choice.
const engine::lua::Registration kResourceLoadExposed([] {
  lua::Class<engine::SpawnPool>("SpawnPool").Property<&PoolNameOf>("poolName");
  lua::Class<ResourceLoadManager>("YarvGame.ResourceLoadManager")
      .Base<IGameModule>()
      .Static<&LoaderInstance>("Instance")
      .Method<&LoaderLoadResource>("LoadResource")
      .Method<&LoaderLoadResourceAsync>("LoadResourceAsync")
      .Method<&ResourceLoadManager::GetTargetPool>("GetTargetPool")
      .Method<&LoaderDespawn>("Despawn")
      .Method<&ResourceLoadManager::PreWarmObject>("PreWarmObject")
      .Method<&ResourceLoadManager::UnloadBundle>("UnloadBundle");
});

}  // namespace
}  // namespace yarv
