#pragma once
// A component's method called by name after a delay of game time. The method is reached through
// the component's own MessageReceiver side (engine/JavaBridge.h), with an empty value.

#include <string>

namespace engine {

class Component;

// Calls `method` of the host itself once `delay` seconds of scaled game time have passed: a
// routine on the host (engine/Routine.h), so the call comes after OnUpdate and never in the frame
// of this call, also while the host is disabled or its object inactive, and not at all once the
// host is destroyed or the call cancelled. A host that is no receiver of that method is logged as
// an error when the time comes. Several calls may wait at once. False, and nothing scheduled,
// without a live host on an object.
bool Invoke(Component* host, const std::string& method, float delay);
// Drops the waiting calls of that method on the host.
void CancelInvoke(Component* host, const std::string& method);

}  // namespace engine
