#pragma once
// Callbacks with identity and multicast events built from them.
//
// A Delegate is one callback. Two delegates are equal when they call the same function on the
// same target: Bind<&C::M>(obj) twice gives equal delegates, as do two copies of one delegate
// made from a lambda. An Event holds an immutable chain of delegates: adding or removing builds
// a new chain, so a raise walks the chain it started with (handlers added during the raise run
// from the next raise on; handlers removed during it still run in it).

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
  using Chain = std::vector<Handler>;

  // Appends a handler (the same one may stand several times). An empty handler changes nothing.
  void Add(const Handler& h) {
    if (!h) return;
    auto next = m_chain ? std::make_shared<Chain>(*m_chain) : std::make_shared<Chain>();
    next->push_back(h);
    m_chain = std::move(next);
  }
  // Removes the last occurrence of an equal handler; true when one was removed.
  bool Remove(const Handler& h) {
    if (!m_chain) return false;
    for (size_t i = m_chain->size(); i-- > 0;) {
      if ((*m_chain)[i] == h) {
        auto next = std::make_shared<Chain>(*m_chain);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
        m_chain = next->empty() ? nullptr : std::move(next);
        return true;
      }
    }
    return false;
  }
  void Clear() { m_chain.reset(); }
  bool Empty() const { return !m_chain || m_chain->empty(); }
  size_t Count() const { return m_chain ? m_chain->size() : 0; }
  bool Contains(const Handler& h) const {
    if (!m_chain) return false;
    for (const auto& x : *m_chain)
      if (x == h) return true;
    return false;
  }

  // Calls every handler of the chain as it stood when the raise began; an exception from a
  // handler leaves the raise at once.
  template <class... A>
  void Invoke(A&&... args) const {
    if (!m_chain) return;
    std::shared_ptr<const Chain> chain = m_chain;
    for (const auto& h : *chain) h(args...);
  }

 private:
  std::shared_ptr<const Chain> m_chain;
};

}  // namespace engine
