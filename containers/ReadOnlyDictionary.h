/*
 * Presents a shared map through the full dictionary contract while refusing changes. The view
 * shares ownership of the map, so the map lives at least as long as the view. Lookups and
 * iteration work directly on it, whereas Keys, Values and CopyTo produce copies that later changes
 * do not reach. No locking is added, so changes made elsewhere must not run at the same time as
 * reads.
 */
#pragma once
// A read-only view of another dictionary: every reading operation passes through to it (changes
// made to it elsewhere show at once), every changing operation fails with NotSupportedException
// "This dictionary is read-only" and leaves it untouched.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "containers/Array.h"
#include "containers/Compare.h"
#include "containers/Errors.h"

namespace yarv {

template <class TKey, class TValue, class Map = std::unordered_map<TKey, TValue>>
class ReadOnlyDictionary {
 public:
  using value_type = typename Map::value_type;
  static constexpr const char* kReadOnlyMessage = "This dictionary is read-only";

  // Refusing an empty pointer here lets every other method use the map without a check.
  explicit ReadOnlyDictionary(std::shared_ptr<const Map> dictionary) : _dictionary(std::move(dictionary)) {
    if (!_dictionary) throw ArgumentNullException("dictionary");
  }

  bool ContainsKey(const TKey& key) const { return _dictionary->find(key) != _dictionary->end(); }
  bool TryGetValue(const TKey& key, TValue& value) const {
    auto it = _dictionary->find(key);
    if (it == _dictionary->end()) {
      // A miss overwrites the caller's variable, so no value from an earlier lookup survives in
      // it.
      value = TValue();
      return false;
    }
    value = it->second;
    return true;
  }
  // A missing key fails as the wrapped dictionary fails.
  const TValue& operator[](const TKey& key) const { return _dictionary->at(key); }
  std::vector<TKey> Keys() const {
    std::vector<TKey> out;
    out.reserve(_dictionary->size());
    for (const auto& kv : *_dictionary) out.push_back(kv.first);
    return out;
  }
  std::vector<TValue> Values() const {
    std::vector<TValue> out;
    out.reserve(_dictionary->size());
    for (const auto& kv : *_dictionary) out.push_back(kv.second);
    return out;
  }
  // The key alone is not enough: the stored value must also equal the given one.
  bool Contains(const std::pair<TKey, TValue>& item) const {
    auto it = _dictionary->find(item.first);
    return it != _dictionary->end() && Container::detail::DefaultEquals(it->second, item.second);
  }
  void CopyTo(Array<std::pair<TKey, TValue>>& array, int32_t index) const {
    if (!array) throw ArgumentNullException("array");
    // An index equal to the length is accepted, so an empty dictionary can be copied to the very
    // end of an array.
    if (index < 0 || index > array.Length()) throw ArgumentOutOfRangeException("index");
    // Checked before the first write, so a short array is left untouched: length 5 with index 3
    // leaves room for 2, and three entries fail.
    if (array.Length() - index < static_cast<int32_t>(_dictionary->size()))
      throw ArgumentException("Destination array is not long enough to copy all the items in the collection.");
    for (const auto& kv : *_dictionary) array.Data()[index++] = {kv.first, kv.second};
  }
  int32_t Count() const { return static_cast<int32_t>(_dictionary->size()); }
  bool IsReadOnly() const { return true; }
  // These are the map's own iterators, so changes to the map elsewhere invalidate them by its
  // usual rules.
  auto begin() const { return _dictionary->begin(); }
  auto end() const { return _dictionary->end(); }

  // The changing operations of the dictionary contract: they always fail.
  void Add(const TKey&, const TValue&) { throw NotSupportedException(kReadOnlyMessage); }
  void Add(const std::pair<TKey, TValue>&) { throw NotSupportedException(kReadOnlyMessage); }
  bool Remove(const TKey&) { throw NotSupportedException(kReadOnlyMessage); }
  bool Remove(const std::pair<TKey, TValue>&) { throw NotSupportedException(kReadOnlyMessage); }
  void Set(const TKey&, const TValue&) { throw NotSupportedException(kReadOnlyMessage); }
  void Clear() { throw NotSupportedException(kReadOnlyMessage); }

 private:
  const std::shared_ptr<const Map> _dictionary;
};

}  // namespace yarv
