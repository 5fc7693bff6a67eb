#pragma once

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TORVANE_KEEPS_MEMORY 0
#endif
#endif
#ifndef TORVANE_KEEPS_MEMORY
#define TORVANE_KEEPS_MEMORY 1
#endif

namespace engine {

/// False under the sanitizers, whose own heap takes every block: no scope then sends one to the kept heap, and what the
/// allocator tells of itself (`ReadMemory`) is not the game's.
inline constexpr bool kKeepsMemory = TORVANE_KEEPS_MEMORY;

/// While one is open on a thread, what that thread makes with `new` goes to a heap of its own, kept for what lasts as
/// long as the game: definitions parsed and texts and sprites remembered the first time they are asked for, which is
/// often in the middle of a room. Made among the room's own blocks, each would keep a page of the main heap in use
/// once the room has gone; here they lie together, and each size on pages of its own, where what is freed is used
/// again by the next of its size. Scopes nest. Blocks are freed as any other, from any thread.
///
/// Under the sanitizers, and in a program that replaces `operator new` itself, everything stays on the main heap.
class KeptMemoryScope {
 public:
  KeptMemoryScope();
  ~KeptMemoryScope();
  KeptMemoryScope(const KeptMemoryScope&) = delete;
  KeptMemoryScope& operator=(const KeptMemoryScope&) = delete;
};

/// Whether a block lies in the kept heap.
bool IsKeptMemory(const void* block);
/// The bytes of the kept heap's blocks in use, each counted at the size of its class.
size_t KeptMemoryInUse();

}  // namespace engine
