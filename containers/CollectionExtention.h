#pragma once
// Extension operations on the standard containers: get-or-create and value-or-nothing lookups,
// unordered list removal, null trimming, and one-pass queue filters. The forms for the
// insertion-ordered dictionary are in containers/Dictionary.h. No state, no locks: use them
// where the container itself is used by one thread at a time.
//
// A queue here is any first-in first-out container with size(), front(), pop_front() and
// push_back() (std::deque, and the allocators' ring queues). Each queue operation that does
// anything makes exactly one rotation pass over the elements present when it starts: each is
// taken from the head once and, unless removed, put back at the tail, so the survivors keep
// their order.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "containers/Compare.h"
#include "containers/Errors.h"
#include "containers/NullTraits.h"

namespace yarv::CollectionExtention {

namespace detail {
template <class V>
struct IsSharedPtr : std::false_type {};
template <class V>
struct IsSharedPtr<std::shared_ptr<V>> : std::true_type {};
template <class V>
struct IsUniquePtr : std::false_type {};
template <class V>
struct IsUniquePtr<std::unique_ptr<V>> : std::true_type {};

// A new value of a dictionary's value type: a new object for shared and unique pointers.
template <class V>
V MakeValue() {
  if constexpr (IsSharedPtr<V>::value) {
    return std::make_shared<typename V::element_type>();
  } else if constexpr (IsUniquePtr<V>::value) {
    return std::make_unique<typename V::element_type>();
  } else {
    return V();
  }
}

// What a value-or-nothing lookup hands out: the value itself, or the raw pointer of a
// uniquely owned one.
template <class V>
struct Nullable {
  using type = V;
  static type Of(const V& v) { return v; }
};
template <class V>
struct Nullable<std::unique_ptr<V>> {
  using type = V*;
  static type Of(const std::unique_ptr<V>& v) { return v.get(); }
};

template <class Q>
auto PopFront(Q& q) {
  if constexpr (requires { q.pop_front(); } && !std::is_void_v<decltype(q.pop_front())>) {
    return q.pop_front();
  } else {
    auto v = std::move(q.front());
    q.pop_front();
    return v;
  }
}
}  // namespace detail

// ---- dictionary lookups ----

// Get-or-create by presence: the stored value (null included) when the key is present, else a
// new value stored under the key.
template <class K, class V, class H, class E, class A>
V& GetValue(std::unordered_map<K, V, H, E, A>& dict, const K& key) {
  auto it = dict.find(key);
  if (it != dict.end()) return it->second;
  return dict.emplace(key, detail::MakeValue<V>()).first->second;
}

// The stored value when the key is present, the value is not null and the predicate (when
// given) accepts it; null otherwise. Never adds an entry.
template <class K, class V, class H, class E, class A>
typename detail::Nullable<V>::type TryGetNullableValue(const std::unordered_map<K, V, H, E, A>& dict, const K& key) {
  auto it = dict.find(key);
  if (it == dict.end() || InternalModule::detail::IsPlainNull(it->second)) return {};
  return detail::Nullable<V>::Of(it->second);
}
template <class K, class V, class H, class E, class A, class P>
typename detail::Nullable<V>::type TryGetNullableValue(const std::unordered_map<K, V, H, E, A>& dict, const K& key,
                                                      P&& predicate) {
  auto it = dict.find(key);
  if (it == dict.end() || InternalModule::detail::IsPlainNull(it->second)) return {};
  auto value = detail::Nullable<V>::Of(it->second);
  if (!InternalModule::detail::IsPlainNull(predicate) && !predicate(value)) return {};
  return value;
}

// ---- lists ----

// Removes the element at index by moving the last element into its slot; the order of the
// others changes.
template <class T, class A>
T FastRemoveAt(std::vector<T, A>& list, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= list.size()) throw ArgumentOutOfRangeException("index out of array range");
  T out = std::move(list[static_cast<size_t>(index)]);
  if (static_cast<size_t>(index) + 1 != list.size()) list[static_cast<size_t>(index)] = std::move(list.back());
  list.pop_back();
  return out;
}

// Removes every element the predicate accepts, without keeping the order; every element is
// offered exactly once.
template <class T, class A, class P>
void FastRemoveAll(std::vector<T, A>& list, P&& predicateRemove) {
  if (InternalModule::detail::IsPlainNull(predicateRemove) || list.empty()) return;
  size_t n = list.size(), last = n - 1, kept = 0, removed = 0, i = 0;
  while (i < n) {
    if (predicateRemove(list[i])) {
      if (i != last) list[i] = std::move(list[last]);
      --last;
      --n;
      ++removed;
    } else {
      ++kept;
      ++i;
    }
  }
  if (removed > 0) list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

// Removes every empty reference; the others keep their order.
template <class T, class A>
void TrimNull(std::vector<T, A>& list) {
  for (size_t i = list.size(); i-- > 0;)
    if (InternalModule::detail::IsPlainNull(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// Removes every empty reference and every destroyed engine object.
template <class T, class A>
void TrimNullObject(std::vector<T, A>& list) {
  for (size_t i = list.size(); i-- > 0;)
    if (InternalModule::detail::IsNullObject(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}

// Stores data at index, first appending default (null) elements up to it.
template <class T, class A, class U>
void PushTo(std::vector<T, A>& list, int32_t index, U&& data) {
  if (index < 0) throw ArgumentOutOfRangeException("index");
  if (static_cast<size_t>(index) >= list.size()) list.resize(static_cast<size_t>(index) + 1);
  list[static_cast<size_t>(index)] = std::forward<U>(data);
}

// ---- queues ----

// Removes every element for which predicate(element, index) is true; index is the element's
// position when the pass began.
template <class Q, class P>
  requires std::is_invocable_r_v<bool, P&, decltype(std::declval<Q&>().front())&, int32_t>
void RemoveAll(Q& queue, P&& predicate) {
  if (InternalModule::detail::IsPlainNull(predicate)) return;
  const size_t n = queue.size();
  for (size_t i = 0; i < n; ++i) {
    auto e = detail::PopFront(queue);
    if (!predicate(e, static_cast<int32_t>(i))) queue.push_back(std::move(e));
  }
}

// The same with one extra argument passed to every call: predicate(element, extra, index).
template <class Q, class X, class P>
void RemoveAll_Ex(Q& queue, const X& ExtraParam, P&& predicate) {
  if (InternalModule::detail::IsPlainNull(predicate)) return;
  const size_t n = queue.size();
  for (size_t i = 0; i < n; ++i) {
    auto e = detail::PopFront(queue);
    if (!predicate(e, ExtraParam, static_cast<int32_t>(i))) queue.push_back(std::move(e));
  }
}

// Removes every element equal to ins (ins's own equality); nothing for a null ins.
template <class Q, class T>
  requires(!std::is_invocable_v<T&, decltype(std::declval<Q&>().front())&, int32_t>)
void RemoveAll(Q& queue, const T& ins) {
  if (InternalModule::detail::IsPlainNull(ins)) return;
  const size_t n = queue.size();
  for (size_t i = 0; i < n; ++i) {
    auto e = detail::PopFront(queue);
    if (!(ins == e)) queue.push_back(std::move(e));
  }
}

// Keeps the first `index` elements; nothing when index >= size; a negative index empties it.
template <class Q>
void RemoveFrom(Q& queue, int32_t index) {
  if (index >= 0 && static_cast<size_t>(index) >= queue.size()) return;
  const size_t n = queue.size();
  for (size_t i = 0; i < n; ++i) {
    auto e = detail::PopFront(queue);
    if (index >= 0 && i < static_cast<size_t>(index)) queue.push_back(std::move(e));
  }
}

// True when some element equals ins by the element type's default equality (identity for
// references). One full rotation pass: the queue is unchanged afterwards.
template <class Q, class T>
bool EqualContains(Q& queue, const T& ins) {
  bool found = false;
  const size_t n = queue.size();
  for (size_t i = 0; i < n; ++i) {
    auto e = detail::PopFront(queue);
    if (Container::detail::DefaultEquals<std::remove_cvref_t<decltype(e)>>(e, ins)) found = true;
    queue.push_back(std::move(e));
  }
  return found;
}

// ---- sets ----

// Adds every element of the collection (a null collection is ignored); returns the set.
template <class T, class H, class E, class A, class C>
std::unordered_set<T, H, E, A>& AddRange(std::unordered_set<T, H, E, A>& hashSet, const C* collection) {
  if (collection)
    for (const auto& v : *collection) hashSet.insert(v);
  return hashSet;
}

}  // namespace yarv::CollectionExtention
