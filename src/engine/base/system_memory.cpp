#include "engine/base/system_memory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

void ReturnFreeMemoryToSystem() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace engine
