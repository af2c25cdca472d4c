#pragma once
// A counted one-shot subscription to a client event: every once() stands for one outstanding
// request and is answered by exactly one raise of the event, oldest first. Two identical
// requests get two answers and no handler runs twice. While nothing is outstanding the
// subscription is not on the event at all.
//
//     CountedOnce<int32_t> onResult(client.OnCreate);
//     onResult.once([](int32_t result) { ... });   // then send the request
//
// Main thread only, like the events it sits on.

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "core/HotFix.h"
#include "engine/Event.h"

namespace yarv {

template <class... Args>
class CountedOnce {
 public:
  explicit CountedOnce(engine::Event<Args...>& event) : mEvent(&event) {
    mDelegate = engine::Delegate<Args...>::Lambda([this](Args... args) { fire(args...); });
  }
  ~CountedOnce() {
    if (!mPending.empty()) mEvent->Remove(mDelegate);
  }
  CountedOnce(const CountedOnce&) = delete;
  CountedOnce& operator=(const CountedOnce&) = delete;

  void once(std::function<void(Args...)> handler) {
    YARV_HOTFIX_VOID("CountedOnce.once", this);
    if (!handler) return;
    if (mPending.empty()) mEvent->Add(mDelegate);
    mPending.push_back(std::move(handler));
  }
  // Forgets the outstanding handlers (a request that will not be answered).
  void cancel() {
    YARV_HOTFIX_VOID("CountedOnce.cancel", this);
    if (!mPending.empty()) mEvent->Remove(mDelegate);
    mPending.clear();
  }
  size_t pending() const {
    YARV_HOTFIX("CountedOnce.pending", this);
    return mPending.size();
  }

 private:
  void fire(Args... args) {
    YARV_HOTFIX_VOID("CountedOnce.fire", this);
    if (mPending.empty()) return;
    auto handler = std::move(mPending.front());
    mPending.pop_front();
    if (mPending.empty()) mEvent->Remove(mDelegate);
    handler(args...);
  }

  engine::Event<Args...>* mEvent;
  engine::Delegate<Args...> mDelegate;
  std::deque<std::function<void(Args...)>> mPending;
};

}  // namespace yarv
