#pragma once
// Class-wide state (module list, singleton instances) lives for the whole process. Tests start
// each case afresh: every owner of such state registers how to clear it, and ResetStatics()
// clears it all. The running client never calls it.

#include <functional>

namespace yarv {

void RegisterStaticReset(std::function<void()> reset);
void ResetStatics();

}  // namespace yarv
