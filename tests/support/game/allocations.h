#pragma once

#include <cstddef>

namespace torvane {

/// The game's tests count every `operator new` of the thread that calls it, to show that a frame's steady work
/// allocates nothing. The thread sanitizer's own allocator cannot be replaced, so under it nothing is counted.
#if __has_feature(thread_sanitizer)
inline constexpr bool kCountsAllocations = false;
#else
inline constexpr bool kCountsAllocations = true;
#endif

/// How many blocks this thread has been given so far.
size_t AllocationsSoFar();

}  // namespace torvane
