#pragma once
// Which dotted names the script bridge binds, from its registry: a test lists the names its
// feature gives scripts, so that a binding dropped or renamed later fails it.

#include <string>
#include <vector>

namespace yarv::testing {

// The names among `names` that nothing binds, in their order. "A.B.C" is bound when a class is
// registered as "A.B.C", or when the class "A.B" (or one of its bases) has a method, static,
// property, static property, event or constant "C".
std::vector<std::string> UnboundScriptNames(const std::vector<std::string>& names);

}  // namespace yarv::testing
