/*
 * Delays a call by name with a routine that waits and then offers the name to the host. Invoke and
 * CancelInvoke meet through the routine name that InvokeName builds, so both must use it.
 */
#include "engine/Invoke.h"

#include <any>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/JavaBridge.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {

std::string InvokeName(const std::string& method) { return "Invoke:" + method; }

// The method name is taken by value so that the coroutine keeps its own copy across the wait; a
// reference could outlive the caller's string.
Routine InvokeLater(Component* host, std::string method, float delay) {
  co_yield WaitForSeconds{delay};
  auto* receiver = dynamic_cast<MessageReceiver*>(host);
  if (!receiver || !receiver->OnObjectMessage(method, std::any()))
    if (SceneObject* obj = host->Object())
      obj->GetEngine().Log().Error("Invoke: " + obj->Name() + " has no method " + method);
}

}  // namespace

bool Invoke(Component* host, const std::string& method, float delay) {
  if (!host || host->IsDestroyed() || !host->Object()) return false;
  Engine& engine = host->Object()->GetEngine();
  return static_cast<bool>(engine.Routines().Start(host, InvokeLater(host, method, delay), InvokeName(method)));
}

void CancelInvoke(Component* host, const std::string& method) {
  if (!host || !host->Object()) return;
  host->Object()->GetEngine().Routines().StopByName(host, InvokeName(method));
}

}  // namespace engine
