#pragma once
// A pool of reusable objects on a stack, and one shared pool of lists per element type on top
// of it. Not thread-safe: a shared ListPool is used from one thread at a time.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace yarv {

template <class T>
class Pool {
 public:
  using Action = std::function<void(T&)>;
  static constexpr const char* kAlreadyReleased =
      "Internal error. Trying to destroy object that is already released to pool.";

  explicit Pool(Action actionOnGet = {}, Action actionOnRecycle = {})
      : _actionOnGet(std::move(actionOnGet)), _actionOnRecycle(std::move(actionOnRecycle)) {}

  // The most recently returned idle object, or a new one; then the get callback.
  std::shared_ptr<T> Get() {
    std::shared_ptr<T> element;
    if (_stack.empty()) {
      element = std::make_shared<T>();
      ++m_count;
    } else {
      element = std::move(_stack.back());
      _stack.pop_back();
    }
    if (_actionOnGet) _actionOnGet(*element);
    return element;
  }
  // Gives an object back: the recycle callback, then onto the stack. An object that is already
  // idle in the pool (anywhere on the stack) is refused with an error, so that it can never be
  // handed to two users; an empty reference is refused too.
  void Recycle(std::shared_ptr<T> element) {
    if (!element) throw std::invalid_argument("Trying to release an empty reference to pool.");
    for (const auto& idle : _stack)
      if (idle == element) throw std::runtime_error(kAlreadyReleased);
    if (_actionOnRecycle) _actionOnRecycle(*element);
    _stack.push_back(std::move(element));
  }
  // Drops the idle objects; objects still handed out are forgotten.
  void Clear() {
    _stack.clear();
    m_count = 0;
  }

  int32_t count() const { return m_count; }
  int32_t inactiveCount() const { return static_cast<int32_t>(_stack.size()); }
  int32_t activeCount() const { return m_count - inactiveCount(); }

 private:
  std::vector<std::shared_ptr<T>> _stack;
  Action _actionOnGet;
  Action _actionOnRecycle;
  int32_t m_count = 0;
};

// One shared pool of lists per element type; a list from Get is always empty.
template <class T>
class ListPool {
 public:
  static std::shared_ptr<std::vector<T>> Get() { return ListPoolOf().Get(); }
  static void Recycle(std::shared_ptr<std::vector<T>> list) { ListPoolOf().Recycle(std::move(list)); }

 private:
  static Pool<std::vector<T>>& ListPoolOf() {
    static Pool<std::vector<T>> _listPool({}, [](std::vector<T>& l) { l.clear(); });
    return _listPool;
  }
};

}  // namespace yarv
