#pragma once
// A singleton reached from code that may run during shutdown.

namespace yarv {

// The singleton S, created on first use; null once it has been destroyed for good (shutdown),
// so callers answer their defaults instead of reaching a dead instance. The pointer lives until
// S is destroyed: use it within the call, never keep it.
template <class S>
S* LiveInstance() {
  return S::Destroyed() ? nullptr : S::Instance();
}

}  // namespace yarv
