#pragma once
// Array pools. Handed-back arrays wait in first-in first-out queues by length and are handed
// out again for requests of that length:
//   ArrayAllocator<T>            the pool itself, used by one thread at a time;
//   ThreadSafeArrayAllocator<T>  every operation under its own spin lock;
//   GlobalThreadSafeArrayAllocator<T>  one thread-safe pool per element type for the process.
//
// With forcePowerof2 a request is rounded up to a power of two (at least 2) and served from
// the queue of that length. Without it the array has exactly the requested length and comes
// from a queue only when that length is a power of two. A handed-back array is filed under
// its length when that is a power of two, else under the largest power of two below it (a
// 100-element array waits under 64 and may serve a request for 64). Arrays are never cleared:
// a reused one holds what its last user left. Every 3000 counted hand-backs the pool trims
// itself to at most 35 arrays per length up to 2048 and none of longer lengths.
//
// Arrays have one owner: DeAllocate takes the array, so it cannot be handed back twice or used
// after it went back.

#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "containers/Array.h"
#include "containers/MathLib.h"
#include "containers/RingQueue.h"
#include "containers/ThreadLocker.h"
#include "core/LogUtils.h"

namespace yarv::InternalModule::ObjectPool {

// Base of every array allocator, so that registries can own allocators of any element type.
class IArrayAllocator {
 public:
  virtual ~IArrayAllocator() = default;
};

template <class T>
class ArrayAllocator : public IArrayAllocator {
 public:
  using Queue = detail::RingQueue<Array<T>>;
  static constexpr int32_t _maxHoldingSize = 35;
  static constexpr int32_t _forceDisposeSize = 2048;
  static constexpr int32_t kTrimInterval = 3000;

  // An array of at least `size` elements (see above), or none (logged) for a size below 1.
  virtual Array<T> Allocate(int32_t size, bool forcePowerof2);
  // Takes an array back; with forcePowerof2 a length that is not a power of two is dropped.
  virtual void DeAllocate(Array<T> data, bool forcePowerof2);
  virtual void Trim() { ReleaseFreeListWithAliveNum(_maxHoldingSize); }
  virtual void ReleaseAllFreeBuffer() { ReleaseFreeListWithAliveNum(0); }
  // Keeps the `num` oldest arrays of each length up to 2048 and none above; a negative num
  // empties every queue.
  virtual void ReleaseFreeListWithAliveNum(int32_t num);

  // The array for an exact size: from its queue when the size is a power of two, else new.
  bool GetBufferFromFreeList(int32_t size, Array<T>& freeNode);
  // The queue for a power-of-two length, created empty when missing.
  Queue& CheckLinkedListIFreeDict(int32_t size);

  // Dequeues the oldest array filed under a power-of-two size, when there is one.
  bool TakeQueued(int32_t size, Array<T>& out) {
    Queue& q = CheckLinkedListIFreeDict(size);
    if (q.empty()) return false;
    out = q.pop_front();
    return true;
  }

  // Observation: free arrays filed under a power-of-two length; hand-backs since the last trim.
  int32_t FreeCount(int32_t lengthKey) const;
  int32_t AccessCount() const { return m_accessCount; }

 protected:
  static int KeyIndex(int32_t powerOfTwo) { return std::countr_zero(static_cast<uint32_t>(powerOfTwo)); }

  std::array<std::unique_ptr<Queue>, 31> _freeList;  // by log2 of the length key
  int32_t m_trimCounter = kTrimInterval;
  int32_t m_accessCount = 0;
};

template <class T>
Array<T> ArrayAllocator<T>::Allocate(int32_t size, bool forcePowerof2) {
  const int32_t requested = size;
  if (forcePowerof2) size = MathLib::NextPowerOfTwo(size);
  Array<T> out;
  if (!GetBufferFromFreeList(size, out)) {
    LogUtils::LogErrorFormat("Can't got [{0}]size buffer, are u miss the param forcePowerof2 or size Error ?", requested);
    return {};
  }
  return out;
}

template <class T>
bool ArrayAllocator<T>::GetBufferFromFreeList(int32_t size, Array<T>& freeNode) {
  if (size < 1) {
    freeNode = nullptr;
    return false;
  }
  if (MathLib::IsPowerOfTwo(size)) {
    Queue& q = CheckLinkedListIFreeDict(size);
    freeNode = q.empty() ? Array<T>(size) : q.pop_front();
    return true;
  }
  freeNode = Array<T>(size);
  return true;
}

template <class T>
typename ArrayAllocator<T>::Queue& ArrayAllocator<T>::CheckLinkedListIFreeDict(int32_t size) {
  auto& slot = _freeList[static_cast<size_t>(KeyIndex(size))];
  if (!slot) slot = std::make_unique<Queue>();
  return *slot;
}

template <class T>
void ArrayAllocator<T>::DeAllocate(Array<T> data, bool forcePowerof2) {
  if (!data) return;
  const int32_t length = data.Length();
  if (forcePowerof2 && !MathLib::IsPowerOfTwo(length)) return;
  const int32_t key = MathLib::CloseToPreviouPowerOfTwo(length);
  if (key >= 1) CheckLinkedListIFreeDict(key).push_back(std::move(data));
  if (++m_accessCount >= m_trimCounter) {
    m_accessCount = 0;
    Trim();
  }
}

template <class T>
void ArrayAllocator<T>::ReleaseFreeListWithAliveNum(int32_t num) {
  for (size_t i = 0; i < _freeList.size(); ++i) {
    Queue* q = _freeList[i].get();
    if (!q) continue;
    const int32_t key = int32_t{1} << i;
    const int32_t keep = (num < 0 || key > _forceDisposeSize) ? 0 : num;
    if (q->size() > static_cast<size_t>(keep)) q->TruncateTo(static_cast<size_t>(keep));
  }
}

template <class T>
int32_t ArrayAllocator<T>::FreeCount(int32_t lengthKey) const {
  if (!MathLib::IsPowerOfTwo(lengthKey)) return 0;
  const Queue* q = _freeList[static_cast<size_t>(KeyIndex(lengthKey))].get();
  return q ? static_cast<int32_t>(q->size()) : 0;
}

template <class T>
class ThreadSafeArrayAllocator final : public ArrayAllocator<T> {
  using Base = ArrayAllocator<T>;

 public:
  // The same rules as the base; only the queue work runs under the lock, a new array is made
  // after it is released.
  Array<T> Allocate(int32_t size, bool forcePowerof2) override {
    const int32_t rounded = forcePowerof2 ? MathLib::NextPowerOfTwo(size) : size;
    if (rounded < 1) {
      Threading::AccessGuard guard(_locker);
      return Base::Allocate(size, forcePowerof2);
    }
    if (MathLib::IsPowerOfTwo(rounded)) {
      Array<T> out;
      {
        Threading::AccessGuard guard(_locker);
        if (Base::TakeQueued(rounded, out)) return out;
      }
    }
    return Array<T>(rounded);
  }
  void DeAllocate(Array<T> data, bool forcePowerof2) override {
    if (!data || (forcePowerof2 && !MathLib::IsPowerOfTwo(data.Length()))) return;
    Threading::AccessGuard guard(_locker);
    Base::DeAllocate(std::move(data), forcePowerof2);
  }
  void Trim() override { ReleaseFreeListWithAliveNum(Base::_maxHoldingSize); }
  void ReleaseAllFreeBuffer() override { ReleaseFreeListWithAliveNum(0); }
  void ReleaseFreeListWithAliveNum(int32_t num) override {
    Threading::AccessGuard guard(_locker);
    Base::ReleaseFreeListWithAliveNum(num);
  }
  int32_t FreeCount(int32_t lengthKey) {
    Threading::AccessGuard guard(_locker);
    return Base::FreeCount(lengthKey);
  }

  bool GetAccessToken(bool& shouldDoRelease) { return _locker.GetAccessToken(shouldDoRelease); }
  void ReleaseAccessToken() { _locker.ReleaseAccessToken(); }

 private:
  Threading::ThreadLocker _locker;
};

// One thread-safe allocator per element type, created on first use and kept for the process.
//
// In front of it each thread keeps a small cache: up to kCacheDepth arrays of each power-of-two
// length up to kCacheMaxLength, handed back and taken again by that thread without touching the
// shared lock, oldest first. What does not fit goes to the shared allocator, where the rules
// above apply (first in, first out across threads; trims). ReleaseAllFreeBuffer empties every
// thread's cache as well; a thread's cache passes its arrays to the shared allocator when the
// thread ends.
template <class T>
class GlobalThreadSafeArrayAllocator {
 public:
  static constexpr int32_t kCacheDepth = 4;
  static constexpr int32_t kCacheMaxLength = ArrayAllocator<T>::_forceDisposeSize;

  static ThreadSafeArrayAllocator<T>& Instance() {
    static ThreadSafeArrayAllocator<T>* const instance = new ThreadSafeArrayAllocator<T>();  // never destroyed
    return *instance;
  }
  static Array<T> Allocate(int32_t size, bool forcePowerof2) {
    const int32_t rounded = forcePowerof2 ? MathLib::NextPowerOfTwo(size) : size;
    if (Cacheable(rounded)) {
      Array<T> out;
      if (ThreadCache* cache = LocalCache(); cache && cache->Take(rounded, out)) return out;
    }
    return Instance().Allocate(size, forcePowerof2);
  }
  static void DeAllocate(Array<T> data, bool forcePowerof2) {
    if (!data || (forcePowerof2 && !MathLib::IsPowerOfTwo(data.Length()))) return;
    if (Cacheable(data.Length())) {
      if (ThreadCache* cache = LocalCache(); cache && cache->Put(data)) return;
    }
    Instance().DeAllocate(std::move(data), forcePowerof2);
  }
  static void Trim() { Instance().Trim(); }
  static void ReleaseAllFreeBuffer() {
    Instance().ReleaseAllFreeBuffer();
    Caches& all = AllCaches();
    Threading::AccessGuard guard(all.lock);
    for (ThreadCache* c : all.list) c->Clear();
  }
  // Observation: free arrays of a power-of-two length, in the shared allocator and every cache.
  static int32_t FreeCount(int32_t lengthKey) {
    int32_t n = Instance().FreeCount(lengthKey);
    Caches& all = AllCaches();
    Threading::AccessGuard guard(all.lock);
    for (ThreadCache* c : all.list) n += c->Count(lengthKey);
    return n;
  }

  // Replaces the array by one of exactly setSize elements, keeping the leading elements;
  // returns the previous length (-1 without array). A negative or unchanged size changes
  // nothing; size 0 logs the allocation error and leaves no array.
  static int32_t ResizeArray(Array<T>& inoutArray, int32_t setSize);
  // Grows by enlargeSize elements; returns the previous length (0 without array).
  static int32_t EnlargeArray(Array<T>& inoutArray, int32_t enlargeSize);
  // Appends the elements of enlargeArray; returns the index where they start.
  static int32_t EnlargeArray(Array<T>& inoutArray, const Array<T>& enlargeArray);

 private:
  static constexpr int kLengths = std::countr_zero(static_cast<uint32_t>(kCacheMaxLength)) + 1;

  static bool Cacheable(int32_t length) { return length <= kCacheMaxLength && MathLib::IsPowerOfTwo(length); }

  // One thread's arrays, under a lock of its own that only ReleaseAllFreeBuffer and FreeCount
  // of other threads ever contend for.
  class ThreadCache {
   public:
    explicit ThreadCache(bool* gone) : m_gone(gone) {
      Caches& all = AllCaches();
      Threading::AccessGuard guard(all.lock);
      all.list.push_back(this);
    }
    ~ThreadCache() {
      *m_gone = true;
      {
        Caches& all = AllCaches();
        Threading::AccessGuard guard(all.lock);
        std::erase(all.list, this);
      }
      for (auto& slot : m_slots)
        for (int32_t i = 0; i < slot.count; ++i)
          Instance().DeAllocate(std::move(slot.arrays[(slot.head + i) % kCacheDepth]), true);
    }
    bool Take(int32_t length, Array<T>& out) {
      Threading::AccessGuard guard(m_lock);
      Slot& s = m_slots[static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(length)))];
      if (s.count == 0) return false;
      out = std::move(s.arrays[s.head]);
      s.head = (s.head + 1) % kCacheDepth;
      --s.count;
      return true;
    }
    bool Put(Array<T>& data) {
      Threading::AccessGuard guard(m_lock);
      Slot& s = m_slots[static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(data.Length())))];
      if (s.count == kCacheDepth) return false;
      s.arrays[(s.head + s.count) % kCacheDepth] = std::move(data);
      ++s.count;
      return true;
    }
    void Clear() {
      Threading::AccessGuard guard(m_lock);
      for (auto& slot : m_slots) {
        for (auto& a : slot.arrays) a = nullptr;
        slot.head = slot.count = 0;
      }
    }
    int32_t Count(int32_t length) {
      if (!Cacheable(length)) return 0;
      Threading::AccessGuard guard(m_lock);
      return m_slots[static_cast<size_t>(std::countr_zero(static_cast<uint32_t>(length)))].count;
    }

   private:
    struct Slot {
      Array<T> arrays[kCacheDepth];
      int32_t head = 0;
      int32_t count = 0;
    };
    bool* m_gone;
    Threading::ThreadLocker m_lock;
    Slot m_slots[kLengths];
  };

  struct Caches {
    Threading::ThreadLocker lock;
    std::vector<ThreadCache*> list;
  };
  static Caches& AllCaches() {
    static Caches* const caches = new Caches();  // never destroyed
    return *caches;
  }
  // The calling thread's cache; none once it has been destroyed (objects released while the
  // thread or the process ends go straight to the shared allocator).
  static ThreadCache* LocalCache() {
    thread_local bool gone = false;
    if (gone) return nullptr;
    thread_local ThreadCache cache(&gone);
    return &cache;
  }
};

template <class T>
int32_t GlobalThreadSafeArrayAllocator<T>::ResizeArray(Array<T>& inoutArray, int32_t setSize) {
  const int32_t previous = inoutArray ? inoutArray.Length() : -1;
  if (setSize == previous || setSize < 0) return previous;
  Array<T> next = Allocate(setSize, false);
  if (next && inoutArray) {
    const int32_t n = std::min(inoutArray.Length(), next.Length());
    for (int32_t i = 0; i < n; ++i) next.Data()[i] = inoutArray.Data()[i];
    DeAllocate(std::move(inoutArray), true);
  }
  inoutArray = std::move(next);
  return previous;
}

template <class T>
int32_t GlobalThreadSafeArrayAllocator<T>::EnlargeArray(Array<T>& inoutArray, int32_t enlargeSize) {
  const int32_t previous = inoutArray ? inoutArray.Length() : 0;
  if (enlargeSize > 0) ResizeArray(inoutArray, previous + enlargeSize);
  return previous;
}

template <class T>
int32_t GlobalThreadSafeArrayAllocator<T>::EnlargeArray(Array<T>& inoutArray, const Array<T>& enlargeArray) {
  const int32_t start = inoutArray ? inoutArray.Length() : 0;
  if (!enlargeArray || enlargeArray.Length() == 0) return start;
  ResizeArray(inoutArray, start + enlargeArray.Length());
  if (!inoutArray) return start;
  for (int32_t i = 0; i < enlargeArray.Length(); ++i) inoutArray.Data()[start + i] = enlargeArray.Data()[i];
  return start;
}

}  // namespace yarv::InternalModule::ObjectPool
