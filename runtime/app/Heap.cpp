#include "runtime/app/Heap.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace rt {

void Heap::returnFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);  // 0: keep no slack at the top; every arena, and the free pages inside them
#endif
}

void Heap::mapLargeBlocksApart() {
#if defined(__GLIBC__)
  static const bool fixed = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
  (void)fixed;
#endif
}

}  // namespace rt
