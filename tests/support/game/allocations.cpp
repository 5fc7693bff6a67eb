/*
 * Counts the blocks that the replaced `operator new` hands to each thread, for `AllocationsSoFar`
 * to read; under the thread sanitizer the count stays 0.
 */
#include "support/game/allocations.h"

#include <cstdlib>
#include <new>

namespace {

thread_local size_t allocations = 0;

}  // namespace

#if !__has_feature(thread_sanitizer)
void* operator new(size_t size) {
  ++allocations;
  // `malloc(0)` may return null, which would pass for a failure here.
  if (void* memory = std::malloc(size ? size : 1)) return memory;
  throw std::bad_alloc();
}
void* operator new(size_t size, const std::nothrow_t&) noexcept { return std::malloc(size ? size : 1); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#endif

namespace torvane {

size_t AllocationsSoFar() { return allocations; }

}  // namespace torvane
