#pragma once
// A hash map of integer keys in one array of slots: linear probing at a load of at most one
// half, erase by moving the rest of a probe run back (no tombstones). No node per entry, so
// filling it with thousands of keys costs a few array growths instead of an allocation each.
//
// The lookup calls read like the standard map's (find / end / count / try_emplace / emplace /
// erase), but an iterator is a plain entry pointer (null is end()) and stays valid only until
// the next insert or erase. There is no walk over the entries: the order is the hash's.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace yarv {

template <class K, class V>
class FlatIndex {
  static_assert(std::is_integral_v<K>, "FlatIndex keys are integers");
  static_assert(std::is_default_constructible_v<V>, "empty slots hold a default value");

 public:
  struct Entry {
    K first{};
    V second{};
  };
  using iterator = Entry*;
  using const_iterator = const Entry*;

  [[nodiscard]] size_t size() const { return m_size; }
  [[nodiscard]] bool empty() const { return m_size == 0; }
  [[nodiscard]] iterator end() { return nullptr; }
  [[nodiscard]] const_iterator end() const { return nullptr; }

  [[nodiscard]] iterator find(K key) { return const_cast<iterator>(std::as_const(*this).find(key)); }
  [[nodiscard]] const_iterator find(K key) const {
    if (m_size == 0) return nullptr;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = Home(key);; i = (i + 1) & mask) {
      const Slot& s = m_slots[i];
      if (!s.used) return nullptr;
      if (s.first == key) return &s;
    }
  }
  [[nodiscard]] size_t count(K key) const { return find(key) ? 1 : 0; }

  // Adds key with a value made from args unless the key is held; the entry and whether it was added.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(K key, Args&&... args) {
    if ((m_size + 1) * 2 > m_slots.size()) Grow(m_size + 1);
    const size_t mask = m_slots.size() - 1;
    size_t i = Home(key);
    for (; m_slots[i].used; i = (i + 1) & mask)
      if (m_slots[i].first == key) return {&m_slots[i], false};
    Slot& s = m_slots[i];
    s.first = key;
    s.second = V(std::forward<Args>(args)...);
    s.used = true;
    ++m_size;
    return {&s, true};
  }
  std::pair<iterator, bool> emplace(K key, V value) { return try_emplace(key, std::move(value)); }

  // Removes the key's entry; 1 when there was one.
  size_t erase(K key) {
    iterator it = find(key);
    if (!it) return 0;
    erase(it);
    return 1;
  }
  // Removes the entry `it` points to (an entry of this map).
  void erase(iterator it) {
    const size_t mask = m_slots.size() - 1;
    size_t hole = static_cast<size_t>(static_cast<Slot*>(it) - m_slots.data());
    for (size_t k = (hole + 1) & mask; m_slots[k].used; k = (k + 1) & mask) {
      const size_t home = Home(m_slots[k].first);
      // An entry whose home lies cyclically in (hole, k] is still reachable from its home.
      const bool stays = hole < k ? (hole < home && home <= k) : (hole < home || home <= k);
      if (stays) continue;
      static_cast<Entry&>(m_slots[hole]) = std::move(static_cast<Entry&>(m_slots[k]));
      hole = k;
    }
    m_slots[hole].used = false;
    static_cast<Entry&>(m_slots[hole]) = Entry{};
    --m_size;
  }

  void clear() {
    m_slots.clear();
    m_size = 0;
  }
  // Room for n entries without a growth.
  void reserve(size_t n) {
    if (n * 2 > m_slots.size()) Grow(n);
  }

 private:
  // An entry pointer handed out is the base of its slot.
  struct Slot : Entry {
    bool used = false;
  };

  [[nodiscard]] size_t Home(K key) const {
    const uint64_t h = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> m_shift);
  }
  // A power-of-two slot count of at least twice n (16 at least), the entries placed anew.
  void Grow(size_t n) {
    size_t cap = m_slots.empty() ? 16 : m_slots.size() * 2;
    while (cap < n * 2) cap *= 2;
    std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(cap));
    m_shift = 64;
    for (size_t c = cap; c > 1; c >>= 1) --m_shift;
    const size_t mask = cap - 1;
    for (Slot& s : old) {
      if (!s.used) continue;
      size_t i = Home(s.first);
      while (m_slots[i].used) i = (i + 1) & mask;
      static_cast<Entry&>(m_slots[i]) = std::move(static_cast<Entry&>(s));
      m_slots[i].used = true;
    }
  }

  std::vector<Slot> m_slots;
  size_t m_size = 0;
  unsigned m_shift = 64;
};

}  // namespace yarv
