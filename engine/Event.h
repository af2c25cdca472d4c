#pragma once
// Callbacks with identity and multicast events built from them.
//
// A Delegate is one callback. Two delegates are equal when they call the same function on the
// same target: Bind<&C::M>(obj) twice gives equal delegates, as do two copies of one delegate
// made from a lambda. An Event holds an immutable chain of delegates: adding or removing builds
// a new chain, so a raise walks the chain it started with (handlers added during the raise run
// from the next raise on; handlers removed during it still run in it). The chain is counted
// without atomics: an event is used on one thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Delegate {
 public:
  Delegate() = default;

  // A member function on a target object.
  template <auto Method, class C>
  static Delegate Bind(C* target) {
    Delegate d;
    d.m_target = target;
    d.m_fnId = reinterpret_cast<const void*>(&MemberThunk<Method, C>);
    d.m_thunk = &MemberThunk<Method, C>;
    return d;
  }
  // A free function.
  static Delegate Function(void (*fn)(Args...)) {
    Delegate d;
    d.m_target = reinterpret_cast<void*>(fn);
    d.m_fnId = reinterpret_cast<const void*>(&FreeThunk);
    d.m_thunk = &FreeThunk;
    return d;
  }
  // Any callable; the delegate and its copies are equal to each other only.
  template <class F>
  static Delegate Lambda(F&& f) {
    auto holder = std::make_shared<std::function<void(Args...)>>(std::forward<F>(f));
    Delegate d;
    d.m_target = holder.get();
    d.m_fnId = reinterpret_cast<const void*>(&CallableThunk);
    d.m_thunk = &CallableThunk;
    d.m_keep = std::move(holder);
    return d;
  }
  // Any callable with an identity chosen by the caller (a script function: its registry id).
  template <class F>
  static Delegate WithIdentity(F&& f, const void* target, const void* fnId) {
    Delegate d = Lambda(std::forward<F>(f));
    d.m_identityTarget = target;
    d.m_fnId = fnId;
    return d;
  }

  explicit operator bool() const { return m_thunk != nullptr; }
  void operator()(Args... args) const { m_thunk(m_target, std::forward<Args>(args)...); }
  bool operator==(const Delegate& o) const {
    return m_fnId == o.m_fnId && IdentityTarget() == o.IdentityTarget();
  }

 private:
  using Thunk = void (*)(void*, Args...);
  template <auto Method, class C>
  static void MemberThunk(void* t, Args... args) {
    (static_cast<C*>(t)->*Method)(std::forward<Args>(args)...);
  }
  static void FreeThunk(void* t, Args... args) {
    reinterpret_cast<void (*)(Args...)>(t)(std::forward<Args>(args)...);
  }
  static void CallableThunk(void* t, Args... args) {
    (*static_cast<std::function<void(Args...)>*>(t))(std::forward<Args>(args)...);
  }
  const void* IdentityTarget() const { return m_identityTarget ? m_identityTarget : m_target; }

  void* m_target = nullptr;
  const void* m_identityTarget = nullptr;
  const void* m_fnId = nullptr;
  Thunk m_thunk = nullptr;
  std::shared_ptr<void> m_keep;
};

template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  Event() = default;
  // Copies share the chain; it is immutable, so either may change afterwards on its own.
  Event(const Event& o) : m_chain(o.m_chain) { Retain(m_chain); }
  Event(Event&& o) noexcept : m_chain(std::exchange(o.m_chain, nullptr)) {}
  Event& operator=(const Event& o) {
    Retain(o.m_chain);
    Release(std::exchange(m_chain, o.m_chain));
    return *this;
  }
  Event& operator=(Event&& o) noexcept {
    if (this != &o) Release(std::exchange(m_chain, std::exchange(o.m_chain, nullptr)));
    return *this;
  }
  ~Event() { Release(m_chain); }

  // Appends a handler (the same one may stand several times). An empty handler changes nothing.
  void Add(const Handler& h) {
    if (!h) return;
    auto* next = m_chain ? new Chain(*m_chain) : new Chain();
    next->handlers.push_back(h);
    Release(std::exchange(m_chain, next));
  }
  // Removes the last occurrence of an equal handler; true when one was removed.
  bool Remove(const Handler& h) {
    if (!m_chain) return false;
    const auto& handlers = m_chain->handlers;
    for (size_t i = handlers.size(); i-- > 0;) {
      if (handlers[i] == h) {
        Chain* next = nullptr;
        if (handlers.size() > 1) {
          next = new Chain(*m_chain);
          next->handlers.erase(next->handlers.begin() + static_cast<std::ptrdiff_t>(i));
        }
        Release(std::exchange(m_chain, next));
        return true;
      }
    }
    return false;
  }
  void Clear() { Release(std::exchange(m_chain, nullptr)); }
  bool Empty() const { return !m_chain; }
  size_t Count() const { return m_chain ? m_chain->handlers.size() : 0; }
  bool Contains(const Handler& h) const {
    if (!m_chain) return false;
    for (const auto& x : m_chain->handlers)
      if (x == h) return true;
    return false;
  }

  // Calls every handler of the chain as it stood when the raise began; an exception from a
  // handler leaves the raise at once. The raise holds the chain, so a handler may change or even
  // destroy the event. Events belong to one thread: the chain's count is not atomic.
  template <class... A>
  void Invoke(A&&... args) const {
    if (!m_chain) return;
    const Hold hold(m_chain);
    for (const auto& h : hold.chain->handlers) h(args...);
  }

 private:
  struct Chain {
    std::vector<Handler> handlers;
    uint32_t refs = 1;
    Chain() = default;
    Chain(const Chain& o) : handlers(o.handlers) {}
  };
  struct Hold {
    explicit Hold(Chain* c) : chain(c) { ++chain->refs; }
    ~Hold() { Release(chain); }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    Chain* chain;
  };
  static void Retain(Chain* c) {
    if (c) ++c->refs;
  }
  static void Release(Chain* c) {
    if (c && --c->refs == 0) [[unlikely]]
      Destroy(c);
  }
  // Out of line, so that a raise's release stays a decrement and a branch.
  [[gnu::noinline]] static void Destroy(Chain* c) { delete c; }

  Chain* m_chain = nullptr;
};

}  // namespace engine
