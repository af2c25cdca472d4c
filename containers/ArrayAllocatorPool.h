#pragma once
// The registry of private array allocators: one ArrayAllocator<T> per holder object and element
// type, for pooled lists that keep their own arrays. Holders are told apart by identity. The
// registry's map is guarded by its own re-entrant spin lock; the allocators it hands out are
// not thread-safe: a holder uses its allocator from one thread at a time and does not dispose
// it while it is in use elsewhere.

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "containers/ArrayAllocator.h"
#include "containers/CollectionExtention.h"
#include "containers/ThreadLocker.h"

namespace yarv::InternalModule::ObjectPool {

class ArrayAllocatorPool {
 public:
  // The holder's allocator for T, created with the holder's entry when missing.
  template <class T>
  static ArrayAllocator<T>& Get(const void* holder);
  // Empties the holder's allocator for T and forgets the holder (its allocators of other
  // element types go with it). Nothing for a holder without an entry.
  template <class T>
  static void Dispose(const void* holder);

  static bool GetAccessToken(bool& shouldDoRelease) { return S().lock.GetAccessToken(shouldDoRelease); }
  static void ReleaseAccessToken() { S().lock.ReleaseAccessToken(); }
  // Observation: holders with an entry.
  static size_t HolderCount();

 private:
  using InnerMap = std::unordered_map<std::type_index, std::shared_ptr<IArrayAllocator>>;
  struct State {
    Threading::ThreadLocker lock;
    std::unordered_map<const void*, std::shared_ptr<InnerMap>> pool;
  };
  static State& S();
};

template <class T>
ArrayAllocator<T>& ArrayAllocatorPool::Get(const void* holder) {
  State& s = S();
  Threading::AccessGuard guard(s.lock);
  std::shared_ptr<InnerMap>& inner = CollectionExtention::GetValue(s.pool, holder);
  if (!inner) inner = std::make_shared<InnerMap>();
  std::shared_ptr<IArrayAllocator>& slot = (*inner)[std::type_index(typeid(T))];
  if (!slot) slot = std::make_shared<ArrayAllocator<T>>();
  return static_cast<ArrayAllocator<T>&>(*slot);
}

template <class T>
void ArrayAllocatorPool::Dispose(const void* holder) {
  State& s = S();
  Threading::AccessGuard guard(s.lock);
  std::shared_ptr<InnerMap> inner = CollectionExtention::TryGetNullableValue(s.pool, holder);
  if (!inner) return;
  auto it = inner->find(std::type_index(typeid(T)));
  if (it != inner->end() && it->second) static_cast<ArrayAllocator<T>&>(*it->second).ReleaseAllFreeBuffer();
  s.pool.erase(holder);
}

}  // namespace yarv::InternalModule::ObjectPool
