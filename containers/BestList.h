#pragma once
// The pooled list: a growable list over one array whose length doubles (first array 2), taking
// its arrays from the pool kind chosen at construction and giving replaced ones back, so that
// steady use allocates nothing. Not thread-safe: a list belongs to one thread at a time; only
// the pools behind it are shared.
//
// Every array a list hands back to a pool is reset to default values first, so an array taken
// from a pool holds no earlier elements. Element equality is the element type's default
// equality (value equality for numbers, NaN equal to NaN; identity for handles and shared
// objects). Misuse raises IndexOutOfRangeException (indexer) or ArgumentOutOfRangeException
// (Insert, RemoveAt, FastRemoveAt); the list is then unchanged.
//
// Enumeration: the list is its own enumerator (GetEnumerator, MoveNext, Current, Reset, Dispose
// on one cursor). A range-for pass starts at the cursor, walks with its own position and puts
// the cursor back to -1 when it ends, also when it is left early.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>

#include "containers/Array.h"
#include "containers/ArrayAllocator.h"
#include "containers/ArrayAllocatorPool.h"
#include "containers/Compare.h"
#include "containers/Container.h"
#include "containers/Errors.h"
#include "containers/NullTraits.h"
#include "core/LogUtils.h"

namespace yarv::Container {

namespace detail {
template <class C, class T>
concept CountedCollection = requires(const C& c) {
  std::size(c);
  std::begin(c);
  std::end(c);
} && std::is_convertible_v<decltype(*std::begin(std::declval<const C&>())), const T&>;

struct EndOfPass {};
}  // namespace detail

template <class T>
class BestList {
  template <bool Const>
  class Pass;

 public:
  using value_type = T;
  static constexpr int32_t baseSize = 2;

  // The capacity is a hint that reserves nothing: no array is taken before the first insertion.
  BestList() : BestList(ListPoolType::GlobalPool) {}
  explicit BestList(int32_t /*capacity*/) : BestList(ListPoolType::GlobalPool) {}
  explicit BestList(ListPoolType cachePoolType) : _poolType(cachePoolType) {}
  BestList(ListPoolType cachePoolType, int32_t /*capacity*/) : _poolType(cachePoolType) {}
  template <class C>
    requires detail::CountedCollection<C, T>
  explicit BestList(const C& collection) : BestList(ListPoolType::GlobalPool) {
    AddRange(collection);
  }
  BestList(std::initializer_list<T> collection) : BestList(ListPoolType::GlobalPool) { AddRange(collection); }
  ~BestList() {
    try {
      Release();
    } catch (...) {
      LogUtils::LogCurrentException();
    }
  }
  // Takes the other list's elements and array; the other is left empty without array.
  BestList(BestList&& o) noexcept
      : _container(std::move(o._container)),
        _end(std::exchange(o._end, nullptr)),
        _capEnd(std::exchange(o._capEnd, nullptr)),
        _poolType(o._poolType) {
    o._index = -1;
  }
  BestList& operator=(BestList&& o) noexcept {
    if (this != &o) {
      Release();
      _container = std::move(o._container);
      _end = std::exchange(o._end, nullptr);
      _capEnd = std::exchange(o._capEnd, nullptr);
      _poolType = o._poolType;
      _index = -1;
      o._index = -1;
    }
    return *this;
  }
  BestList(const BestList&) = delete;
  BestList& operator=(const BestList&) = delete;

  // ---- size and access ----
  int32_t Count() const { return static_cast<int32_t>(_end - _container.Data()); }
  int32_t getRealSize() const { return static_cast<int32_t>(_capEnd - _container.Data()); }
  static constexpr GenericType getGenericType() { return _genericType; }
  bool IsReadOnly() const { return false; }
  ListPoolType PoolType() const { return _poolType; }
  // The backing array's first slot (null without array); slots at and beyond Count carry no
  // meaning.
  T* data() { return _container.Data(); }
  const T* data() const { return _container.Data(); }

  T& operator[](int32_t index) {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(Count())) throw IndexOutOfRangeException();
    return _container.Data()[index];
  }
  const T& operator[](int32_t index) const {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(Count())) throw IndexOutOfRangeException();
    return _container.Data()[index];
  }

  // ---- adding ----
  void Add(const T& item) {
    if (_end != _capEnd) [[likely]] {
      *_end = item;
      ++_end;
      return;
    }
    T copy(item);  // the item may live in this list's array
    FitSize(Count() + 1);
    *_end = std::move(copy);
    ++_end;
  }
  void Add(T&& item) {
    if (_end != _capEnd) [[likely]] {
      *_end = std::move(item);
      ++_end;
      return;
    }
    T moved(std::move(item));
    FitSize(Count() + 1);
    *_end = std::move(moved);
    ++_end;
  }
  T AddItem(T item) {
    Add(item);
    return item;
  }
  void Insert(int32_t index, T item) {
    if (index < 0 || index > Count()) throw ArgumentOutOfRangeException();
    FitSize(Count() + 1);
    T* d = _container.Data();
    std::move_backward(d + index, _end, _end + 1);
    d[index] = std::move(item);
    ++_end;
  }
  template <class C>
    requires detail::CountedCollection<C, T>
  void AddRange(const C& collection) {
    const auto n = static_cast<int32_t>(std::size(collection));
    if (n <= 0) return;
    FitSize(Count() + n);
    _end = std::copy_n(std::begin(collection), n, _end);
  }
  void AddRange(const BestList& collection) {
    const int32_t n = collection.Count();
    if (n <= 0) return;
    if (&collection == this) {  // adding a list to itself: copy the elements first
      Array<T> copy = CopyCurrentArray();
      FitSize(Count() + n);
      _end = std::move(copy.begin(), copy.end(), _end);
    } else {
      FitSize(Count() + n);
      _end = std::copy_n(collection.data(), n, _end);
    }
  }
  // A null collection adds nothing.
  template <class C>
  void AddRange(const C* collection) {
    if (collection) AddRange(*collection);
  }
  void AddRange(std::initializer_list<T> collection) { AddRange<std::initializer_list<T>>(collection); }

  // ---- removing, order kept ----
  void RemoveAt(int32_t index) {
    if (static_cast<uint32_t>(index) >= static_cast<uint32_t>(Count())) throw ArgumentOutOfRangeException();
    T* d = _container.Data();
    std::move(d + index + 1, _end, d + index);
    --_end;
    *_end = T();
  }
  bool Remove(const T& item) {
    if (!_container) return false;
    const int32_t i = IndexOf(item);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }
  void RemoveAll(const T& item) {
    const T needle(item);  // the item may live in this list's array
    for (int32_t i = Count() - 1; i >= 0; --i)
      if (detail::DefaultEquals(_container.Data()[i], needle)) RemoveAt(i);
  }
  // Removes empty references and destroyed engine objects; nothing for value types.
  void TrimNullObject() {
    if constexpr (_genericType != GenericType::ValueType) {
      for (int32_t i = Count() - 1; i >= 0; --i)
        if (InternalModule::detail::IsNullObject(_container.Data()[i])) RemoveAt(i);
    }
  }

  // ---- removing, order not kept: the freed slot takes the current last element ----
  T FastRemoveAt(int32_t index) {
    if (index < 0 || index >= Count()) throw ArgumentOutOfRangeException("index out of array range");
    T out = std::move(_container.Data()[index]);
    MoveLastInto(index);
    return out;
  }
  template <class P>
  void FastRemoveAll(P&& predicateRemove) {
    if (InternalModule::detail::IsPlainNull(predicateRemove) || Count() == 0) return;
    for (int32_t i = Count() - 1; i >= 0; --i)
      if (predicateRemove(_container.Data()[i])) MoveLastInto(i);
  }
  void FastTrimNullObject() {
    if constexpr (_genericType != GenericType::ValueType) {
      for (int32_t i = Count() - 1; i >= 0; --i)
        if (InternalModule::detail::IsNullObject(_container.Data()[i])) MoveLastInto(i);
    }
  }

  // ---- whole list ----
  // Count 0; the array and its slots stay.
  void Clear() { _end = _container.Data(); }
  bool Contains(const T& item) const { return _container && IndexOf(item) >= 0; }
  int32_t IndexOf(const T& item) const {
    const T* d = _container.Data();
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i)
      if (detail::DefaultEquals(d[i], item)) return i;
    return -1;
  }
  // Copies as many elements as fit from arrayIndex on; nothing when there is no target, no
  // array, or arrayIndex is at or beyond the target's length.
  void CopyTo(Array<T>& array, int32_t arrayIndex) const {
    if (!array || !_container || arrayIndex >= array.Length()) return;
    if (arrayIndex < 0) throw ArgumentOutOfRangeException("arrayIndex");
    const int32_t n = std::min(array.Length() - arrayIndex, Count());
    std::copy_n(_container.Data(), n, array.Data() + arrayIndex);
  }
  // A new array of exactly Count elements; none when the list is empty.
  Array<T> CopyCurrentArray() const {
    if (Count() < 1) return {};
    Array<T> out(Count());
    CopyTo(out, 0);
    return out;
  }
  // Sorts by the natural order of T (not stable).
  void Sort() {
    if (!_container || Count() == 0) return;
    SafeSort(_container.Data(), Count(), [](const T& a, const T& b) { return detail::NaturalCompare(a, b) < 0; });
  }
  BestList& Sort(const IComparer<T>* comparer) {
    if (comparer && _container)
      SafeSort(_container.Data(), Count(), [comparer](const T& a, const T& b) { return comparer->Compare(a, b) < 0; });
    return *this;
  }
  BestList& Sort(const Comparison<T>& sortAllMehod) {
    if (sortAllMehod && _container)
      SafeSort(_container.Data(), Count(), [&sortAllMehod](const T& a, const T& b) { return sortAllMehod(a, b) < 0; });
    return *this;
  }
  void Reverse() {
    if (_container && Count() > 0) std::reverse(_container.Data(), _end);
  }
  // Count 0 and the array back to its pool (a private pool is disposed); the list stays usable.
  void Release() {
    _end = _capEnd = nullptr;
    if (_container) DoDeAllocate(std::move(_container));
    if (_poolType == ListPoolType::LocalPool) InternalModule::ObjectPool::ArrayAllocatorPool::Dispose<T>(this);
  }

  // ---- enumeration on the list's cursor ----
  BestList& GetEnumerator() { return *this; }
  bool MoveNext() const { return ++_index < Count(); }
  T& Current() {
    if (static_cast<uint32_t>(_index) >= static_cast<uint32_t>(getRealSize())) throw IndexOutOfRangeException();
    return _container.Data()[_index];
  }
  const T& Current() const {
    if (static_cast<uint32_t>(_index) >= static_cast<uint32_t>(getRealSize())) throw IndexOutOfRangeException();
    return _container.Data()[_index];
  }
  void Reset() const { _index = -1; }
  void Dispose() const { _index = -1; }
  int32_t Cursor() const { return _index; }

  Pass<false> begin() { return Pass<false>(this); }
  Pass<true> begin() const { return Pass<true>(this); }
  detail::EndOfPass end() const { return {}; }

 private:
  static constexpr GenericType _genericType = GenericTypeOf<T>();

  template <bool Const>
  class Pass {
    using List = std::conditional_t<Const, const BestList, BestList>;
    using Ref = std::conditional_t<Const, const T&, T&>;

   public:
    explicit Pass(List* list) : m_list(list), m_pos(list->_index + 1) {}
    Pass(Pass&& o) noexcept : m_list(std::exchange(o.m_list, nullptr)), m_pos(o.m_pos) {}
    Pass(const Pass&) = delete;
    ~Pass() {
      if (m_list) m_list->_index = -1;
    }
    Ref operator*() const { return m_list->_container.Data()[m_pos]; }
    Pass& operator++() {
      ++m_pos;
      return *this;
    }
    bool operator!=(detail::EndOfPass) const { return m_pos < m_list->_end - m_list->_container.Data(); }

   private:
    List* m_list;
    std::ptrdiff_t m_pos;
  };

  void MoveLastInto(int32_t index) {
    T* d = _container.Data();
    T* last = _end - 1;
    if (d + index != last) d[index] = std::move(*last);
    *last = T();
    _end = last;
  }

  // Grows until the array holds requestSize elements. A failure is logged and raised: the
  // item that needed the room is never dropped silently, and the list keeps its contents.
  void FitSize(int32_t requestSize) {
    try {
      while (getRealSize() < requestSize) AllocateMore();
    } catch (const std::exception& e) {
      LogUtils::LogError(e.what());
      throw;
    }
  }

  void AllocateMore() {
    const int64_t wanted = _container ? int64_t{getRealSize()} * 2 : baseSize;
    if (wanted > (int64_t{1} << 30)) throw std::length_error("list capacity overflow");
    Array<T> next = DoAllocate(static_cast<int32_t>(wanted));
    if (!next) throw std::bad_alloc();
    const int32_t count = Count();
    if (_container) {
      T* from = _container.Data();
      T* to = next.Data();
      for (int32_t i = 0; i < count; ++i) to[i] = std::move_if_noexcept(from[i]);
      DoDeAllocate(std::move(_container));
    }
    _container = std::move(next);
    _end = _container.Data() + count;
    _capEnd = _container.Data() + _container.Length();
  }

  Array<T> DoAllocate(int32_t length) {
    using namespace InternalModule::ObjectPool;
    switch (_poolType) {
      case ListPoolType::GlobalPool: return GlobalThreadSafeArrayAllocator<T>::Allocate(length, true);
      case ListPoolType::LocalPool: return ArrayAllocatorPool::Get<T>(this).Allocate(length, true);
      default: return Array<T>(length);
    }
  }

  void DoDeAllocate(Array<T> array) {
    using namespace InternalModule::ObjectPool;
    if (!array) return;
    switch (_poolType) {
      case ListPoolType::GlobalPool:
        std::fill(array.begin(), array.end(), T());
        GlobalThreadSafeArrayAllocator<T>::DeAllocate(std::move(array), true);
        break;
      case ListPoolType::LocalPool:
        std::fill(array.begin(), array.end(), T());
        ArrayAllocatorPool::Get<T>(this).DeAllocate(std::move(array), true);
        break;
      default: break;  // dropped
    }
  }

  // Elements are the slots [data, _end); the array ends at _capEnd. The ends are pointers,
  // which an element store cannot alias, so the hot paths keep them in registers.
  Array<T> _container;
  T* _end = nullptr;
  T* _capEnd = nullptr;
  mutable int32_t _index = -1;
  ListPoolType _poolType = ListPoolType::GlobalPool;
};

}  // namespace yarv::Container
