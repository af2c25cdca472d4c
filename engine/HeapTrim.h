#pragma once
// The C heap keeps the pages of freed blocks: a heap whose use has fallen (a scene left, a fight
// over) stays at its high mark, and a freed block below a live one is never given back on its
// own. ReturnFreeHeapPages hands every whole free page of every heap back to the system (the
// blocks stay free for later use; their pages map again, zeroed, when touched). It takes the
// heap's lock once and walks its free lists: call it after a large phase ends, not per frame.
// LimitHeapArenas caps the heaps the threads allocate from: by default each thread that
// allocates (a link's socket thread, a web-request worker) may get a heap of its own, whose
// pages stay with the process however little it holds.

#include <cstddef>
#include <cstdio>

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <unistd.h>
#endif

namespace engine {

// True when pages went back (false where the C library offers no such call).
inline bool ReturnFreeHeapPages() {
#if defined(__GLIBC__)
  return ::malloc_trim(0) != 0;
#else
  return false;
#endif
}

// The process's resident bytes (every mapping's pages in memory), from /proc/self/statm: a
// constant-time read, unlike a walk of the heaps' free lists; 0 where the system does not tell.
inline size_t ResidentBytes() {
#if defined(__linux__)
  std::FILE* statm = std::fopen("/proc/self/statm", "re");
  if (!statm) return 0;
  unsigned long long pages = 0, resident = 0;
  const bool read = std::fscanf(statm, "%llu %llu", &pages, &resident) == 2;
  std::fclose(statm);
  const long pageBytes = ::sysconf(_SC_PAGESIZE);
  return read && pageBytes > 0 ? static_cast<size_t>(resident) * static_cast<size_t>(pageBytes) : 0;
#else
  return 0;
#endif
}

// At most `arenas` heaps for every thread (the main thread's one included); call it before
// any thread starts. False where the C library offers no such setting.
inline bool LimitHeapArenas(int arenas) {
#if defined(__GLIBC__)
  return ::mallopt(M_ARENA_MAX, arenas) != 0;
#else
  (void)arenas;
  return false;
#endif
}

}  // namespace engine
