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

}  // namespace rt
