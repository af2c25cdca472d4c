#pragma once
// An asynchronous engine operation: a done flag and a progress value, completed by whoever
// produces it (on the main thread), with a one-shot completion event. Routines can wait on it.

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  using Callback = std::function<void(AsyncOperation&)>;

  virtual ~AsyncOperation() = default;

  bool isDone() const { return m_done; }
  float progress() const { return m_progress; }

  // Runs `cb` when the operation completes (at once when it already has).
  void OnCompleted(Callback cb) {
    if (m_done) {
      cb(*this);
      return;
    }
    m_callbacks.push_back(std::move(cb));
  }

  // --- producer side (main thread) ---
  void SetProgress(float p) { m_progress = p < 0 ? 0 : (p > 1 ? 1 : p); }
  void Complete() {
    if (m_done) return;
    m_done = true;
    m_progress = 1;
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    for (auto& cb : callbacks) cb(*this);
  }

 private:
  bool m_done = false;
  float m_progress = 0;
  std::vector<Callback> m_callbacks;
};

}  // namespace engine
