// Replaces the global allocation functions of this test binary with malloc-based ones that count
// allocations per thread. Deallocation stays paired with them (free), so the sanitizers see
// matching calls.

#include "tests/containers/AllocCounter.h"

#include <cstdlib>
#include <new>

namespace {
// Starts from a constant, so operator new can use it at any point in a thread's life without
// running an initializer. Being per thread, it ignores what other threads allocate.
thread_local int64_t t_allocations = 0;

void* Allocate(std::size_t size) {
  // Counted before the attempt, so a request that ends in bad_alloc is included.
  ++t_allocations;
  // malloc(0) may return null, which the next line would mistake for exhausted memory.
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  ++t_allocations;
  const std::size_t a = static_cast<std::size_t>(align);
  // aligned_alloc wants a size that is a multiple of the alignment: 40 bytes at alignment 32 give
  // (40 + 31) / 32 * 32 = 64. Size 0 stays 0 here and is raised to one full unit below.
  std::size_t rounded = (size + a - 1) / a * a;
  if (rounded == 0) rounded = a;
  if (void* p = std::aligned_alloc(a, rounded)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace yarv::testing {
int64_t ThreadAllocations() { return t_allocations; }
}  // namespace yarv::testing

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the process, so failure becomes the null
  // result that nothrow callers test for.
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// free accepts pointers from both malloc and aligned_alloc, so the aligned, sized and nothrow
// forms below can share the same body.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
