#pragma once
// The allocation-conscious container family: the pool kinds of the pooled list, the kinds of
// element types, the comparer adapter, and the mutable key-value pair that the ordered
// dictionary hands out. BestList<T> is in containers/BestList.h, Dictionary<K,V> in
// containers/Dictionary.h.

#include <cstdint>
#include <memory>
#include <utility>

#include "containers/Compare.h"
#include "containers/InterHelperTypes.h"
#include "containers/NullTraits.h"

namespace yarv::Container {

// Where a pooled list takes its arrays from and gives them back to.
enum class ListPoolType : int32_t {
  GlobalPool = 0,  // the process-wide thread-safe array allocator of the element type
  LocalPool = 1,   // a private allocator registered for the list in ArrayAllocatorPool
  None = 2,        // plain new arrays, dropped when replaced (any other value behaves so)
};

// The kind of an element type.
enum class GenericType : int32_t { ReferenceType = 0, ValueType = 1, NullableType = 2 };

template <class T>
constexpr GenericType GenericTypeOf() {
  if constexpr (InternalModule::InterHelper::IsNullableType<T>()) {
    return GenericType::NullableType;
  } else if constexpr (InternalModule::InterHelper::IsNotNullType<T>()) {
    return GenericType::ValueType;
  } else {
    return GenericType::ReferenceType;
  }
}

// The comparer interface of the sorts.
template <class T>
class IComparer {
 public:
  virtual ~IComparer() = default;
  virtual int Compare(const T& x, const T& y) const = 0;
};

// A comparison function as a comparer object; compares everything equal without one.
template <class T>
class ListCompare : public IComparer<T> {
 public:
  static std::shared_ptr<ListCompare> Create() { return std::make_shared<ListCompare>(); }
  int Compare(const T& x, const T& y) const override { return comparison ? comparison(x, y) : 0; }

  Comparison<T> comparison;
};

template <class T>
class BestList;
template <class TKey, class TValue>
class Dictionary;

}  // namespace yarv::Container

namespace yarv::ContainerUtilities {

namespace Container = ::yarv::Container;

// The mutable pair that the ordered dictionary refills and hands out; writing to it changes
// nothing in the dictionary.
template <class T, class V>
class KeyValuePair {
 public:
  KeyValuePair() = default;
  KeyValuePair(T key, V value) : Key(std::move(key)), Value(std::move(value)) {}
  KeyValuePair& Set(const T& setKey, const V& setValue) {
    Key = setKey;
    Value = setValue;
    return *this;
  }

  T Key{};
  V Value{};
};

}  // namespace yarv::ContainerUtilities
