#pragma once
// The C heap keeps the pages of freed blocks: a heap whose use has fallen (a scene left, a fight
// over) stays at its high mark, and a freed block below a live one is never given back on its
// own. ReturnFreeHeapPages hands every whole free page of every heap back to the system (the
// blocks stay free for later use; their pages map again, zeroed, when touched). It takes the
// heap's lock once and walks its free lists: call it after a large phase ends, not per frame.

#if defined(__GLIBC__)
#include <malloc.h>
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

}  // namespace engine
