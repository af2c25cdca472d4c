#pragma once
// Object pools: objects that are made and dropped again and again wait in a first-in first-out
// queue (at most 350) and are handed out again instead of new ones.
//   CommonAllocator<T>          used by one thread at a time;
//   ThreadSafeAllocator<T>      every operation under its own spin lock;
//   GlobalThreadSafeAllocator<T>  one thread-safe pool per type for the process.
// Objects are shared references. The pool never resets an object: whoever takes one sets what
// it relies on, and whoever hands one back stops using it at once. An object already waiting
// in the queue is not queued again.

#include <cstdint>
#include <functional>
#include <memory>

#include "containers/RingQueue.h"
#include "containers/ThreadLocker.h"

namespace yarv::InternalModule::ObjectPool {

template <class T>
class CommonAllocator {
 public:
  using Factory = std::function<std::shared_ptr<T>()>;
  static constexpr int32_t _maxHoldingSize = 350;

  virtual ~CommonAllocator() = default;
  // The oldest free object, or a new one (made with the parameterless constructor).
  virtual std::shared_ptr<T> Allocate() { return Allocate(Factory()); }
  virtual void DeAllocate(std::shared_ptr<T> ins);
  virtual void Clear() { _freeList.clear(); }
  // Keeps the leftCount oldest free objects; a negative count empties the pool.
  virtual void Trim(int32_t leftCount);
  // As Allocate(); a new object comes from the factory when one is given.
  virtual std::shared_ptr<T> Allocate(const Factory& factory);

  int32_t FreeCount() const { return static_cast<int32_t>(_freeList.size()); }

 protected:
  detail::RingQueue<std::shared_ptr<T>> _freeList;
};

template <class T>
void CommonAllocator<T>::DeAllocate(std::shared_ptr<T> ins) {
  if (_freeList.size() >= static_cast<size_t>(_maxHoldingSize)) return;
  for (size_t i = 0; i < _freeList.size(); ++i)
    if (_freeList[i] == ins) return;
  _freeList.push_back(std::move(ins));
}

template <class T>
void CommonAllocator<T>::Trim(int32_t leftCount) {
  if (leftCount < 0) {
    _freeList.clear();
  } else if (static_cast<size_t>(leftCount) < _freeList.size()) {
    _freeList.TruncateTo(static_cast<size_t>(leftCount));
  }
}

template <class T>
std::shared_ptr<T> CommonAllocator<T>::Allocate(const Factory& factory) {
  if (!_freeList.empty()) {
    std::shared_ptr<T> obj = _freeList.pop_front();
    if (obj) return obj;
  }
  return factory ? factory() : std::make_shared<T>();
}

template <class T>
class ThreadSafeAllocator final : public CommonAllocator<T> {
  using Base = CommonAllocator<T>;

 public:
  using typename Base::Factory;
  std::shared_ptr<T> Allocate() override { return Allocate(Factory()); }
  void DeAllocate(std::shared_ptr<T> ins) override {
    Threading::AccessGuard guard(_locker);
    Base::DeAllocate(std::move(ins));
  }
  void Clear() override {
    Threading::AccessGuard guard(_locker);
    Base::Clear();
  }
  void Trim(int32_t leftCount) override {
    Threading::AccessGuard guard(_locker);
    Base::Trim(leftCount);
  }
  std::shared_ptr<T> Allocate(const Factory& factory) override {
    Threading::AccessGuard guard(_locker);
    return Base::Allocate(factory);
  }
  int32_t FreeCount() {
    Threading::AccessGuard guard(_locker);
    return Base::FreeCount();
  }

  bool GetAccessToken(bool& shouldDoRelease) { return _locker.GetAccessToken(shouldDoRelease); }
  void ReleaseAccessToken() { _locker.ReleaseAccessToken(); }

 private:
  Threading::ThreadLocker _locker;
};

template <class T>
class GlobalThreadSafeAllocator {
 public:
  static ThreadSafeAllocator<T>& Instance() {
    static ThreadSafeAllocator<T>* const instance = new ThreadSafeAllocator<T>();  // never destroyed
    return *instance;
  }
  static std::shared_ptr<T> Allocate() { return Instance().Allocate(); }
  static void DeAllocate(std::shared_ptr<T> ins) { Instance().DeAllocate(std::move(ins)); }
  static void Clear() { Instance().Clear(); }
};

}  // namespace yarv::InternalModule::ObjectPool
