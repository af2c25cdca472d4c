#pragma once
// The insertion-ordered dictionary: a hash index for lookups by key plus the keys (a BestList of
// pool kind None) and their values in insertion order, so that entries are also enumerated in a
// stable order, addressed by position and re-sorted. Enumeration and positional reads refill one
// pair object per dictionary instead of making new ones.
//
// Order rules: a new key goes to the end; replacing a value never moves its key; every removal
// closes the gap, the others keeping their order; sorting reorders positions only.
// Key identity is the key type's default equality (identity for engine handles). A null key
// (pointer-like key types) is refused with ArgumentNullException; a missing key read through
// the indexer raises KeyNotFoundException; a negative position raises IndexOutOfRangeException.
// Not thread-safe. Lookups, Add and Set (apart from growth), Remove, Clear, a whole enumeration
// pass and GetElement allocate nothing.
//
// Enumeration: the dictionary is its own enumerator (GetEnumerator, MoveNext, Current, Reset,
// Dispose on one cursor). A range-for pass starts at the cursor, walks with its own position and
// puts the cursor back to -1 when it ends, also when left early. The pair it yields is the
// dictionary's reused pair: valid until the dictionary refills it; writing to it changes nothing.

#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "containers/Array.h"
#include "containers/BestList.h"
#include "containers/CollectionExtention.h"
#include "containers/Compare.h"
#include "containers/Container.h"
#include "containers/Errors.h"
#include "containers/NullTraits.h"
#include "containers/ObjectAllocator.h"

namespace yarv::ContainerUtilities {

// A pooled position handle that indexes an ordered dictionary by position. Handles from Get,
// FromInt, FromFloat and the increment come from the process-wide KeySlot pool; the
// dictionary's slot indexer hands the slot back to it.
class KeySlot {
 public:
  KeySlot() = default;
  explicit KeySlot(int32_t _index) : index(_index) {}

  operator int32_t() const { return index; }
  static std::shared_ptr<KeySlot> Get(int32_t index) {
    auto slot = InternalModule::ObjectPool::GlobalThreadSafeAllocator<KeySlot>::Allocate();
    slot->index = index;
    return slot;
  }
  static std::shared_ptr<KeySlot> FromInt(int32_t index) { return Get(index); }
  // The float truncated toward zero.
  static std::shared_ptr<KeySlot> FromFloat(float value) { return Get(static_cast<int32_t>(value)); }
  bool operator<(int32_t comp) const { return index < comp; }
  bool operator>(int32_t comp) const { return index > comp; }
  // Adds 1 to this slot and returns a second pooled slot holding the new index.
  std::shared_ptr<KeySlot> operator++() {
    ++index;
    return Get(index);
  }
  std::string ToString() const { return std::to_string(index); }

  int32_t index = 0;
};

}  // namespace yarv::ContainerUtilities

namespace yarv::Container {

namespace detail {
template <class K>
struct KeyHash {
  size_t operator()(const K& k) const { return std::hash<K>{}(k); }
};
template <class T>
struct KeyHash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const { return std::hash<const void*>{}(r.Raw()); }
};
template <class K>
struct KeyEqual {
  bool operator()(const K& a, const K& b) const { return DefaultEquals(a, b); }
};
template <class T>
struct KeyEqual<engine::Ref<T>> {
  bool operator()(const engine::Ref<T>& a, const engine::Ref<T>& b) const { return a.Raw() == b.Raw(); }
};
}  // namespace detail

template <class TKey, class TValue>
class Dictionary {
  template <bool Const>
  class Pass;

 public:
  using Pair = ContainerUtilities::KeyValuePair<TKey, TValue>;
  using KeySlot = ContainerUtilities::KeySlot;

  Dictionary() : _pair(std::make_shared<Pair>()) {}
  explicit Dictionary(int32_t /*capacity*/) : Dictionary() {}
  Dictionary(Dictionary&& o) noexcept
      : _keys(std::move(o._keys)),
        _vals(std::move(o._vals)),
        _values(std::move(o._values)),
        _pair(std::exchange(o._pair, std::make_shared<Pair>())),
        _slots(std::move(o._slots)),
        _capacity(std::exchange(o._capacity, 0)),
        _shift(o._shift) {
    o._index = -1;
  }
  Dictionary& operator=(Dictionary&& o) noexcept {
    if (this != &o) {
      _keys = std::move(o._keys);
      _vals = std::move(o._vals);
      _values = std::move(o._values);
      _pair = std::exchange(o._pair, std::make_shared<Pair>());
      _slots = std::move(o._slots);
      _capacity = std::exchange(o._capacity, 0);
      _shift = o._shift;
      _index = -1;
      o._index = -1;
    }
    return *this;
  }
  Dictionary(const Dictionary&) = delete;
  Dictionary& operator=(const Dictionary&) = delete;

  // ---- views ----
  int32_t Count() const { return _keys.Count(); }
  // The key list itself, live, in order.
  const BestList<TKey>& Keys() const { return _keys; }
  // One list, refilled on every call with the values in key order.
  BestList<TValue>& Values() {
    if (!_values) _values = std::make_unique<BestList<TValue>>(ListPoolType::GlobalPool);
    _values->Clear();
    for (int32_t i = 0; i < Count(); ++i) _values->Add(_vals[i]);
    return *_values;
  }
  bool IsReadOnly() const { return false; }

  // ---- keyed ----
  // False, changing nothing, when the key is present; else appends the entry.
  bool Add(const TKey& key, const TValue& value) {
    CheckKey(key);
    const uint32_t h = HashOf(key);
    if (FindSlot(key, h) >= 0) return false;
    Append(key, value, h);
    return true;
  }
  const TValue& operator[](const TKey& key) const { return _vals[IndexOrThrow(key)]; }
  const TValue& operator[](const TKey& key) { return _vals[IndexOrThrow(key)]; }
  // The indexer write: replaces the value of a present key in place, else appends.
  void Set(const TKey& key, const TValue& value) {
    CheckKey(key);
    const uint32_t h = HashOf(key);
    const int32_t s = FindSlot(key, h);
    if (s >= 0) {
      _vals[_slots[s].index] = value;
    } else {
      Append(key, value, h);
    }
  }
  // The entry at the slot's position as a new pair (which becomes the reused pair), or null
  // at or beyond Count. The slot goes back to the KeySlot pool: do not use it afterwards.
  std::shared_ptr<Pair> operator[](const std::shared_ptr<KeySlot>& slot) {
    if (!slot) return nullptr;
    const bool found = TryGetElement(slot->index, _pair);
    InternalModule::ObjectPool::GlobalThreadSafeAllocator<KeySlot>::DeAllocate(slot);
    return found ? _pair : nullptr;
  }
  // Adds every entry of the other dictionary (walked with its own cursor); present keys keep
  // their values.
  void AddRange(const Dictionary* collection) {
    if (!collection) return;
    Dictionary& other = const_cast<Dictionary&>(*collection);
    while (other.MoveNext()) {
      const Pair& p = other.Current();
      Add(p.Key, p.Value);
    }
    other.Dispose();
  }
  bool ContainsKey(const TKey& key) const {
    CheckKey(key);
    return FindSlot(key, HashOf(key)) >= 0;
  }
  bool ContainsValue(const TValue& value) const { return _vals.IndexOf(value) >= 0; }
  bool TryGetValue(const TKey& key, TValue& value) const {
    CheckKey(key);
    const int32_t s = FindSlot(key, HashOf(key));
    if (s < 0) {
      value = TValue();
      return false;
    }
    value = _vals[_slots[s].index];
    return true;
  }
  TValue TryGetValue(const TKey& key, const TValue& defaultValue) const {
    CheckKey(key);
    const int32_t s = FindSlot(key, HashOf(key));
    return s < 0 ? defaultValue : _vals[_slots[s].index];
  }
  int32_t IndexOfKey(const TKey& key) const {
    if (InternalModule::detail::IsPlainNull(key)) return -1;
    const int32_t s = FindSlot(key, HashOf(key));
    return s < 0 ? -1 : _slots[s].index;
  }
  bool Remove(const TKey& key) {
    CheckKey(key);
    const int32_t s = FindSlot(key, HashOf(key));
    if (s < 0) return false;
    RemovePosition(_slots[s].index, s);
    return true;
  }
  // Empties the dictionary; the key list keeps its storage.
  void Clear() {
    _keys.Clear();
    if constexpr (!std::is_trivially_destructible_v<TValue>) {
      for (int32_t i = 0; i < _vals.Count(); ++i) _vals[i] = TValue();
    }
    _vals.Clear();
    for (uint32_t i = 0; i < _capacity; ++i) _slots[i].index = -1;
  }

  // ---- positional ----
  bool TryGetKey(int32_t index, TKey& key) const {
    CheckPosition(index);
    if (index >= Count()) return false;
    key = _keys[index];
    return true;
  }
  bool TryGetElement(int32_t index, TValue& value) const {
    CheckPosition(index);
    if (index >= Count()) return false;
    value = _vals[index];
    return true;
  }
  // The value at index read in place (no copy), or null at or beyond Count; valid until the
  // dictionary changes.
  const TValue* PeekElement(int32_t index) const {
    CheckPosition(index);
    return index < Count() ? &_vals[index] : nullptr;
  }
  // Stores a new pair of the entry at index into kvPair.
  bool TryGetElement(int32_t index, std::shared_ptr<Pair>& kvPair) const {
    CheckPosition(index);
    if (index >= Count()) return false;
    kvPair = std::make_shared<Pair>(_keys[index], _vals[index]);
    return true;
  }
  // The reused pair, refilled with the entry at index when there is one.
  Pair& GetElement(int32_t index) {
    CheckPosition(index);
    if (index < Count()) _pair->Set(_keys[index], _vals[index]);
    return *_pair;
  }
  // Replaces the entry at index (key and value) in place; nothing at or beyond Count. An entry
  // of the same key at another position is removed first.
  void SetElement(int32_t index, const TKey& key, const TValue& value) {
    CheckPosition(index);
    if (index >= Count()) return;
    CheckKey(key);
    const uint32_t h = HashOf(key);
    const int32_t other = FindSlot(key, h);
    if (other >= 0) {
      const int32_t at = _slots[other].index;
      if (at == index) {
        _vals[index] = value;
        return;
      }
      RemovePosition(at, other);
      if (at < index) --index;
    }
    const TKey& old = _keys[index];
    EraseSlot(FindSlot(old, HashOf(old)));
    _keys[index] = key;
    _vals[index] = value;
    InsertSlot(h, index);
  }
  // False for a position outside 0 .. Count-1; else removes that entry.
  bool RemoveAt(int32_t index) {
    if (index < 0 || index >= Count()) return false;
    const TKey& key = _keys[index];
    const int32_t s = FindSlot(key, HashOf(key));
    if (s < 0) return false;
    RemovePosition(index, s);
    return true;
  }

  // ---- bulk ----
  // Offers every entry, last to first, to predicate(key, value) or predicate(key, value,
  // position) and removes those it accepts.
  template <class P>
  void RemoveAll(P&& predicate) {
    if (InternalModule::detail::IsPlainNull(predicate) || Count() == 0) return;
    for (int32_t i = Count() - 1; i >= 0; --i) {
      if (i >= Count()) continue;  // the predicate removed entries
      // Position i is held (checked above): unchecked reads. The key is a copy, as the
      // predicate may change the dictionary.
      const TKey key = _keys.data()[i];
      if (Offer(predicate, key, _vals.data()[i], i)) RemoveKeyIfPresent(key);
    }
  }
  // The same walk first to last.
  template <class P>
  void RemoveAllInQueue(P&& predicate) {
    if (InternalModule::detail::IsPlainNull(predicate)) return;
    int32_t i = 0;
    while (i < Count()) {
      const TKey key = _keys[i];
      if (Offer(predicate, key, _vals[i], i) && RemoveKeyIfPresent(key)) continue;
      ++i;
    }
  }
  // Calls accesFunc(key, value) or accesFunc(key, value, position) for each entry, first to
  // last; each entry's pair is new and becomes the reused pair.
  template <class F>
  void ForEach(F&& accesFunc) {
    if (InternalModule::detail::IsPlainNull(accesFunc)) return;
    for (int32_t i = 0; i < Count(); ++i) {
      auto p = std::make_shared<Pair>(_keys[i], _vals[i]);
      _pair = p;
      if constexpr (std::is_invocable_v<F&, const TKey&, const TValue&, int32_t>) {
        accesFunc(std::as_const(p->Key), std::as_const(p->Value), i);
      } else {
        accesFunc(std::as_const(p->Key), std::as_const(p->Value));
      }
    }
  }

  // ---- sorting: positions only, not stable ----
  void Sort(const std::function<int(const Pair&, const Pair&)>& sortFunc) {
    if (!sortFunc) return;
    Permute([this, &sortFunc](int32_t a, int32_t b) {
      const Pair pa(_keys[a], _vals[a]), pb(_keys[b], _vals[b]);
      return sortFunc(pa, pb) < 0;
    });
  }
  Dictionary& SortByKey(const Comparison<TKey>& sortAllMehod) {
    if (sortAllMehod) Permute([this, &sortAllMehod](int32_t a, int32_t b) { return sortAllMehod(_keys[a], _keys[b]) < 0; });
    return *this;
  }
  Dictionary& SortByKey(const IComparer<TKey>* comparer) {
    if (comparer) Permute([this, comparer](int32_t a, int32_t b) { return comparer->Compare(_keys[a], _keys[b]) < 0; });
    return *this;
  }

  // ---- enumeration on the dictionary's cursor ----
  Dictionary& GetEnumerator() { return *this; }
  bool MoveNext() { return ++_index < Count(); }
  // The reused pair refilled with the entry at the cursor.
  Pair& Current() { return _pair->Set(_keys[_index], _vals[_index]); }
  void Reset() { _index = -1; }
  void Dispose() { _index = -1; }
  int32_t Cursor() const { return _index; }

  Pass<false> begin() { return Pass<false>(this); }
  Pass<true> begin() const { return Pass<true>(this); }
  detail::EndOfPass end() const { return {}; }

  // A new reused pair, the key list's storage dropped, the map emptied; stays usable.
  void Release() {
    _pair = std::make_shared<Pair>();
    _keys.Release();
    _vals.Release();
    _slots.reset();
    _capacity = 0;
  }

  // ---- the standard pair-collection contract: pairs are told apart by key only ----
  void Add(const std::pair<TKey, TValue>& item) { Add(item.first, item.second); }
  bool Contains(const std::pair<TKey, TValue>& item) const { return ContainsKey(item.first); }
  bool Remove(const std::pair<TKey, TValue>& item) { return Remove(item.first); }

 private:
  struct Slot {
    uint32_t hash;
    int32_t index;  // position of the key; -1 for an empty slot
  };

  template <bool Const>
  class Pass {
    using Dict = std::conditional_t<Const, const Dictionary, Dictionary>;

   public:
    explicit Pass(Dict* d) : m_dict(d), m_pos(d->_index + 1) {}
    Pass(Pass&& o) noexcept : m_dict(std::exchange(o.m_dict, nullptr)), m_pos(o.m_pos) {}
    Pass(const Pass&) = delete;
    ~Pass() {
      if (m_dict) m_dict->_index = -1;
    }
    Pair& operator*() const { return m_dict->_pair->Set(m_dict->_keys[m_pos], m_dict->_vals[m_pos]); }
    Pass& operator++() {
      ++m_pos;
      return *this;
    }
    bool operator!=(detail::EndOfPass) const { return m_pos < m_dict->Count(); }

   private:
    Dict* m_dict;
    int32_t m_pos;
  };

  static void CheckKey(const TKey& key) {
    if constexpr (InternalModule::detail::NullTraits<TKey>::kReference) {
      if (InternalModule::detail::IsPlainNull(key)) throw ArgumentNullException("key");
    }
  }
  static void CheckPosition(int32_t index) {
    if (index < 0) throw IndexOutOfRangeException();
  }
  static uint32_t HashOf(const TKey& key) {
    const uint64_t h = static_cast<uint64_t>(detail::KeyHash<TKey>{}(key)) * 0x9E3779B97F4A7C15ull;
    return static_cast<uint32_t>(h >> 32);
  }
  uint32_t Home(uint32_t h) const { return h >> _shift; }

  int32_t FindSlot(const TKey& key, uint32_t h) const {
    if (_capacity == 0) return -1;
    const uint32_t mask = _capacity - 1;
    const TKey* keys = _keys.data();
    for (uint32_t i = Home(h);; i = (i + 1) & mask) {
      const Slot& s = _slots[i];
      if (s.index < 0) return -1;
      if (s.hash == h && detail::KeyEqual<TKey>{}(keys[s.index], key)) return static_cast<int32_t>(i);
    }
  }
  int32_t IndexOrThrow(const TKey& key) const {
    CheckKey(key);
    const int32_t s = FindSlot(key, HashOf(key));
    if (s < 0) throw KeyNotFoundException();
    return _slots[s].index;
  }

  // Room for `count` keys at a load of at most one half.
  void Reserve(int32_t count) {
    const uint64_t needed = static_cast<uint64_t>(count) * 2;
    if (needed <= _capacity) return;
    uint32_t cap = _capacity ? _capacity : 8;
    while (cap < needed) cap *= 2;
    std::unique_ptr<Slot[]> next(new Slot[cap]);
    for (uint32_t i = 0; i < cap; ++i) next[i] = {0, -1};
    std::unique_ptr<Slot[]> old = std::exchange(_slots, std::move(next));
    const uint32_t oldCap = std::exchange(_capacity, cap);
    _shift = 32 - std::countr_zero(cap);
    for (uint32_t i = 0; i < oldCap; ++i)
      if (old[i].index >= 0) InsertSlot(old[i].hash, old[i].index);
  }
  void InsertSlot(uint32_t h, int32_t index) {
    const uint32_t mask = _capacity - 1;
    uint32_t i = Home(h);
    while (_slots[i].index >= 0) i = (i + 1) & mask;
    _slots[i] = {h, index};
  }
  // Empties a slot and moves later entries of its probe run back, so every run stays unbroken.
  void EraseSlot(int32_t slot) {
    const uint32_t mask = _capacity - 1;
    uint32_t hole = static_cast<uint32_t>(slot);
    _slots[hole].index = -1;
    for (uint32_t k = (hole + 1) & mask; _slots[k].index >= 0; k = (k + 1) & mask) {
      const uint32_t home = Home(_slots[k].hash);
      const bool stays = hole < k ? (hole < home && home <= k) : (hole < home || home <= k);
      if (stays) continue;
      _slots[hole] = _slots[k];
      _slots[k].index = -1;
      hole = k;
    }
  }

  // Appends an absent key. Everything that may fail happens before the index changes, so the
  // index and the lists always agree.
  void Append(const TKey& key, const TValue& value, uint32_t h) {
    Reserve(Count() + 1);
    _keys.Add(key);
    try {
      _vals.Add(value);
    } catch (...) {
      _keys.RemoveAt(_keys.Count() - 1);
      throw;
    }
    InsertSlot(h, _keys.Count() - 1);
  }

  void RemovePosition(int32_t index, int32_t slot) {
    EraseSlot(slot);
    _keys.RemoveAt(index);
    _vals.RemoveAt(index);
    // Keys behind the removed one moved up a place.
    const int32_t moved = Count() - index;
    if (moved == 0) return;
    if (static_cast<uint64_t>(moved) * 4 < _capacity) {
      for (int32_t j = index; j < Count(); ++j) {
        const uint32_t h = HashOf(_keys[j]);
        const uint32_t mask = _capacity - 1;
        for (uint32_t i = Home(h);; i = (i + 1) & mask) {
          if (_slots[i].index == j + 1) {
            _slots[i].index = j;
            break;
          }
        }
      }
    } else {
      for (uint32_t i = 0; i < _capacity; ++i)
        if (_slots[i].index > index) --_slots[i].index;
    }
  }
  bool RemoveKeyIfPresent(const TKey& key) {
    const int32_t s = FindSlot(key, HashOf(key));
    if (s < 0) return false;
    RemovePosition(_slots[s].index, s);
    return true;
  }

  template <class P>
  static bool Offer(P& predicate, const TKey& key, TValue& value, int32_t index) {
    if constexpr (std::is_invocable_v<P&, const TKey&, TValue&, int32_t>) {
      return predicate(key, value, index);
    } else {
      return predicate(key, value);
    }
  }

  // Sorts the positions by `less` over positions and moves keys and values accordingly.
  template <class Less>
  void Permute(Less less) {
    const int32_t n = Count();
    if (n < 2) return;
    Array<int32_t> order(n);
    for (int32_t i = 0; i < n; ++i) order.Data()[i] = i;
    SafeSort(order.Data(), n, less);
    Array<TKey> keys(n);
    Array<TValue> vals(n);
    Array<int32_t> where(n);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t from = order.Data()[i];
      keys.Data()[i] = std::move(_keys[from]);
      vals.Data()[i] = std::move(_vals[from]);
      where.Data()[from] = i;
    }
    for (int32_t i = 0; i < n; ++i) {
      _keys[i] = std::move(keys.Data()[i]);
      _vals[i] = std::move(vals.Data()[i]);
    }
    for (uint32_t i = 0; i < _capacity; ++i)
      if (_slots[i].index >= 0) _slots[i].index = where.Data()[_slots[i].index];
  }

  BestList<TKey> _keys{ListPoolType::None};
  BestList<TValue> _vals{ListPoolType::None};  // the values, at their keys' positions
  std::unique_ptr<BestList<TValue>> _values;
  std::shared_ptr<Pair> _pair;
  mutable int32_t _index = -1;
  std::unique_ptr<Slot[]> _slots;
  uint32_t _capacity = 0;  // 0 or a power of two >= 8
  int _shift = 32;
};

}  // namespace yarv::Container

namespace yarv::CollectionExtention {

// Get-or-create: the stored value when it is not null; else a new value stored through the
// indexer write (a missing key goes to the end, a present one keeps its place).
template <class K, class V>
V GetValue(Container::Dictionary<K, V>& dict, const K& key) {
  V value{};
  if (dict.TryGetValue(key, value) && !InternalModule::detail::IsPlainNull(value)) return value;
  V created = detail::MakeValue<V>();
  dict.Set(key, created);
  return created;
}

// The stored value when present, not null and accepted by the predicate (when given); else null.
template <class K, class V>
V TryGetNullableValue(const Container::Dictionary<K, V>& dict, const K& key) {
  V value{};
  if (!dict.TryGetValue(key, value) || InternalModule::detail::IsPlainNull(value)) return V{};
  return value;
}
template <class K, class V, class P>
V TryGetNullableValue(const Container::Dictionary<K, V>& dict, const K& key, P&& predicate) {
  V value = TryGetNullableValue(dict, key);
  if (InternalModule::detail::IsPlainNull(value)) return V{};
  if (!InternalModule::detail::IsPlainNull(predicate) && !predicate(value)) return V{};
  return value;
}

// Removes every entry whose key is an empty reference (the plain null test).
template <class K, class V>
void TrimNullKey(Container::Dictionary<K, V>& dict) {
  dict.RemoveAll([](const K& key, V&) { return InternalModule::detail::IsPlainNull(key); });
}

}  // namespace yarv::CollectionExtention
