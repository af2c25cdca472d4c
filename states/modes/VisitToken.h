#pragma once
// One visit of a game-run state, from its entry to its leave. Work that a visit starts and that
// may call back later (scene loads, panel loads, message boxes, timers) is wrapped with Guard:
// the wrapped call does nothing once that visit is over, or once the state object is gone.

#include <memory>
#include <utility>

namespace yarv {

class VisitToken {
 public:
  // Starts a new visit; calls guarded in an earlier one stay dead.
  void Begin() {
    End();
    m_live = std::make_shared<bool>(true);
  }
  void End() {
    if (m_live) *m_live = false;
    m_live.reset();
  }
  [[nodiscard]] bool Active() const { return m_live && *m_live; }

  // `f` wrapped to run only while the current visit lasts. The wrapper keeps no reference to
  // the state: it may outlive it.
  template <class F>
  [[nodiscard]] auto Guard(F f) const {
    return [live = std::weak_ptr<bool>(m_live), f = std::move(f)](auto&&... args) {
      const std::shared_ptr<bool> alive = live.lock();
      if (!alive || !*alive) return;
      f(std::forward<decltype(args)>(args)...);
    };
  }

 private:
  std::shared_ptr<bool> m_live;
};

}  // namespace yarv
