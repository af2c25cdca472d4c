#pragma once
// Default equality and natural order of element types, and the in-place sort that the
// containers use. The sort is not stable and stays within its range even when a caller's
// comparison is inconsistent (the order is then unspecified, but nothing is read or written
// outside the elements being sorted).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Math.h"

namespace yarv::Container {

// A comparison of two elements: negative when the first goes first, 0 when equal.
template <class T>
using Comparison = std::function<int(const T&, const T&)>;

namespace detail {

template <class F>
bool FloatEquals(F a, F b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// The element type's default equality: value equality for numbers (NaN equals NaN), enums
// and vectors (component by component), the type's own == otherwise.
template <class T>
bool DefaultEquals(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    return FloatEquals(a, b);
  } else if constexpr (std::is_same_v<T, engine::Vec2>) {
    return FloatEquals(a.x, b.x) && FloatEquals(a.y, b.y);
  } else if constexpr (std::is_same_v<T, engine::Vec3>) {
    return FloatEquals(a.x, b.x) && FloatEquals(a.y, b.y) && FloatEquals(a.z, b.z);
  } else if constexpr (std::is_same_v<T, engine::Quat>) {
    return FloatEquals(a.x, b.x) && FloatEquals(a.y, b.y) && FloatEquals(a.z, b.z) && FloatEquals(a.w, b.w);
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return FloatEquals(a.r, b.r) && FloatEquals(a.g, b.g) && FloatEquals(a.b, b.b) && FloatEquals(a.a, b.a);
  } else {
    return a == b;
  }
}

// The natural order of T as a three-way result. Floating-point values order NaN before every
// number and equal to itself, so the order is total.
template <class T>
int NaturalCompare(const T& a, const T& b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    const bool na = std::isnan(a), nb = std::isnan(b);
    return na == nb ? 0 : (na ? -1 : 1);
  } else {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
  }
}

template <class T, class Less>
void InsertionSort(T* a, std::ptrdiff_t lo, std::ptrdiff_t hi, Less& less) {
  for (std::ptrdiff_t i = lo + 1; i < hi; ++i) {
    T tmp = std::move(a[i]);
    std::ptrdiff_t j = i;
    while (j > lo && less(tmp, a[j - 1])) {
      a[j] = std::move(a[j - 1]);
      --j;
    }
    a[j] = std::move(tmp);
  }
}

}  // namespace detail

// Sorts a[0..n) by `less` (an ordering returning true when the first goes first).
template <class T, class Less>
void SafeSort(T* a, std::ptrdiff_t n, Less less) {
  if (!a || n < 2) return;
  int depth = 0;
  for (std::ptrdiff_t m = n; m > 1; m >>= 1) depth += 2;
  struct Range {
    std::ptrdiff_t lo, hi;
    int depth;
  };
  Range stack[128];
  int top = 0;
  stack[top++] = {0, n, depth};
  while (top > 0) {
    Range r = stack[--top];
    while (r.hi - r.lo > 16) {
      if (r.depth-- <= 0 || top >= 126) {
        std::make_heap(a + r.lo, a + r.hi, less);
        std::sort_heap(a + r.lo, a + r.hi, less);
        r.hi = r.lo;
        break;
      }
      const std::ptrdiff_t lo = r.lo, hi = r.hi, mid = lo + (hi - lo) / 2;
      // Median of three to the front as the pivot.
      if (less(a[mid], a[lo])) std::swap(a[mid], a[lo]);
      if (less(a[hi - 1], a[mid])) {
        std::swap(a[hi - 1], a[mid]);
        if (less(a[mid], a[lo])) std::swap(a[mid], a[lo]);
      }
      std::swap(a[lo], a[mid]);
      std::ptrdiff_t i = lo + 1, j = hi - 1;
      for (;;) {
        while (i <= j && less(a[i], a[lo])) ++i;
        while (i <= j && less(a[lo], a[j])) --j;
        if (i >= j) break;
        std::swap(a[i], a[j]);
        ++i;
        --j;
      }
      std::swap(a[lo], a[j]);
      // Continue with the larger side; the smaller one waits on the stack.
      if (j - lo < hi - (j + 1)) {
        stack[top++] = {lo, j, r.depth};
        r.lo = j + 1;
      } else {
        stack[top++] = {j + 1, hi, r.depth};
        r.hi = j;
      }
    }
    if (r.hi - r.lo > 1) detail::InsertionSort(a, r.lo, r.hi, less);
  }
}

}  // namespace yarv::Container
