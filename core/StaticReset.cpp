#include "core/StaticReset.h"

#include <vector>

namespace yarv {

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

void RegisterStaticReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void ResetStatics() {
  // Newest first: later state may refer to earlier state.
  auto& r = Resets();
  for (size_t i = r.size(); i-- > 0;) r[i]();
}

}  // namespace yarv
