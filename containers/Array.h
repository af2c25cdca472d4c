#pragma once
// A fixed-length array on the heap with exactly one owner: the counterpart of a managed array.
// It is empty ("no array") or holds Length() elements. Moving hands the array on; the pools
// take arrays by value, so an array handed back is no longer its giver's. A new array is
// default-filled (zeros, empty references).

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "containers/Errors.h"

namespace yarv {

template <class T>
class Array {
 public:
  using value_type = T;

  Array() = default;
  Array(std::nullptr_t) {}
  // A new array of `length` default-filled elements (length >= 0).
  explicit Array(int32_t length) : m_data(length > 0 ? new T[static_cast<size_t>(length)]() : new T[0]()), m_length(std::max(length, 0)) {}
  Array(std::initializer_list<T> items) : Array(static_cast<int32_t>(items.size())) {
    std::copy(items.begin(), items.end(), m_data.get());
  }
  Array(Array&& o) noexcept : m_data(std::move(o.m_data)), m_length(std::exchange(o.m_length, 0)) {}
  Array& operator=(Array&& o) noexcept {
    m_data = std::move(o.m_data);
    m_length = std::exchange(o.m_length, 0);
    return *this;
  }
  Array& operator=(std::nullptr_t) {
    m_data.reset();
    m_length = 0;
    return *this;
  }
  Array(const Array&) = delete;
  Array& operator=(const Array&) = delete;

  int32_t Length() const { return m_length; }
  T* Data() { return m_data.get(); }
  const T* Data() const { return m_data.get(); }
  explicit operator bool() const { return m_data != nullptr; }
  bool operator==(std::nullptr_t) const { return m_data == nullptr; }
  // Identity: the same array (or both none).
  bool operator==(const Array& o) const { return m_data == o.m_data; }

  // Checked element access, as a managed array checks it.
  T& operator[](int32_t i) {
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(m_length)) throw IndexOutOfRangeException();
    return m_data[static_cast<size_t>(i)];
  }
  const T& operator[](int32_t i) const {
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(m_length)) throw IndexOutOfRangeException();
    return m_data[static_cast<size_t>(i)];
  }

  T* begin() { return m_data.get(); }
  T* end() { return m_data.get() + m_length; }
  const T* begin() const { return m_data.get(); }
  const T* end() const { return m_data.get() + m_length; }
  std::span<T> Span() { return {m_data.get(), static_cast<size_t>(m_length)}; }
  std::span<const T> Span() const { return {m_data.get(), static_cast<size_t>(m_length)}; }

 private:
  std::unique_ptr<T[]> m_data;
  int32_t m_length = 0;
};

}  // namespace yarv
