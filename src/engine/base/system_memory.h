#pragma once

#include <cstddef>

namespace engine {

/// Hands the pages that the heap holds free back to the system, so that the process's resident memory falls after a
/// large part of the game has gone. It takes a millisecond or two; nothing that is in use moves.
void ReturnFreeMemoryToSystem();

/// Where the process's memory lies at one moment, in bytes: what the allocator holds (all its arenas together) and
/// what of the address space is resident, by kind of mapping. Zero where the platform cannot tell.
struct MemoryReading {
  /// The allocator's arenas: the bytes they span, those in live blocks, those free among them, and the large
  /// blocks that it maps one by one.
  size_t heapSpan = 0;
  size_t heapInUse = 0;
  size_t heapFree = 0;
  size_t heapMapped = 0;
  /// The kept heap's blocks in use (`KeptMemoryScope`).
  size_t keptInUse = 0;
  /// Resident: the main heap's pages (`[heap]`), the other anonymous mappings (the other threads' arenas, the large
  /// blocks, the kept heap, stacks), and what is mapped from files (the program, its libraries, drivers' buffers).
  size_t residentHeap = 0;
  size_t residentAnonymous = 0;
  size_t residentFiles = 0;
  size_t resident = 0;
};

/// Reads it; it walks the process's mappings, which takes a few milliseconds, so it is for tools, not for frames.
MemoryReading ReadMemory();

}  // namespace engine
