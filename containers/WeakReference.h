#pragma once
// A typed weak reference that does not keep its target alive, and a cache of weak references to
// loaded assets keyed by the asset's unique name, so that an asset still alive elsewhere can be
// found again without keeping it alive. Entries whose target died stay until RemoveAll.

#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "containers/Dictionary.h"
#include "containers/NullTraits.h"

namespace yarv::InternalModule {

template <class T>
class WeakReference {
 public:
  WeakReference() = default;
  explicit WeakReference(const std::shared_ptr<T>& target) : _reference(target) {}

  // The target while it is alive (a destroyed engine object counts as dead), else null.
  std::shared_ptr<T> Target() const {
    std::shared_ptr<T> p = _reference.lock();
    return detail::IsNullObject(p) ? nullptr : p;
  }
  void SetTarget(const std::shared_ptr<T>& target) { _reference = target; }
  // The target without the liveness test of engine objects.
  std::shared_ptr<void> BaseTarget() const { return _reference.lock(); }
  void Reset() { _reference.reset(); }

 private:
  std::weak_ptr<T> _reference;
};

template <class T>
class WeakReferencePool {
 public:
  using Entry = std::shared_ptr<WeakReference<T>>;

  // The unique name of an asset: the bundle name in lower case, then ":" and the asset name
  // (case kept) when there is one.
  static std::string FixedUniqueAssetName(std::string_view assetBundleName, std::string_view assetName) {
    std::string out(assetBundleName);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!assetName.empty()) {
      out += ':';
      out += assetName;
    }
    return out;
  }

  // True, with the target in `value`, when the entry exists and its target is alive; else
  // false and `value` unchanged.
  bool LoadFromPool(std::string_view assetBundleName, std::string_view assetName, std::shared_ptr<T>& value) const {
    const Entry entry = CollectionExtention::TryGetNullableValue(m_pool, FixedUniqueAssetName(assetBundleName, assetName));
    if (!entry) return false;
    std::shared_ptr<T> target = entry->Target();
    if (!target) return false;
    value = std::move(target);
    return true;
  }
  // Stores a weak reference to the value under its unique name, replacing an earlier one in place.
  void Add(std::string_view assetBundleName, std::string_view assetName, const std::shared_ptr<T>& value) {
    m_pool.Set(FixedUniqueAssetName(assetBundleName, assetName), std::make_shared<WeakReference<T>>(value));
  }
  // Removes every entry that predicate(uniqueName, entry) accepts.
  template <class P>
  void RemoveAll(P&& predicate) {
    m_pool.RemoveAll(std::forward<P>(predicate));
  }
  bool TargetExists(const std::string& uniqueName) const {
    const Entry entry = CollectionExtention::TryGetNullableValue(m_pool, uniqueName);
    return entry && entry->Target() != nullptr;
  }
  int32_t Count() const { return m_pool.Count(); }

 private:
  Container::Dictionary<std::string, Entry> m_pool;
};

}  // namespace yarv::InternalModule
