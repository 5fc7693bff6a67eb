/*
 * Checks memory readings against allocations of known size. One test fills the heap with about 8
 * MB of small blocks, frees them and compares the readings before, during and after; the other
 * allocates inside a kept memory scope and expects the growth in the kept figure instead of the
 * main heap's.
 */
#include "engine/base/system_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/base/kept_memory.h"

namespace engine {
namespace {

constexpr size_t kMegabyte = 1024 * 1024;
// Blocks small enough for the heap's arenas, not mapped one by one, as most of the game's are.
constexpr size_t kBlock = 2000;
// Rounds down to 4194 blocks, or 8,388,000 bytes, 608 short of 8 MB; the test's bound of a full 8
// MB in use relies on the heap's own overhead per block.
constexpr size_t kBlocks = 8 * kMegabyte / kBlock;

std::vector<std::unique_ptr<char[]>> TouchedBlocks() {
  std::vector<std::unique_ptr<char[]>> blocks;
  for (size_t i = 0; i < kBlocks; ++i) {
    blocks.push_back(std::make_unique<char[]>(kBlock));
    std::memset(blocks.back().get(), 1, kBlock);
  }
  return blocks;
}

TEST(MemoryReadingTest, TellsTheLiveBlocksAndTheResidentPagesThatTheyTakeAndGiveBack) {
  if (!kKeepsMemory) GTEST_SKIP() << "the sanitizers keep a heap of their own";
  // Gives back pages left free by earlier work, so that the new blocks have to raise the resident
  // figure.
  ReturnFreeMemoryToSystem();
  const MemoryReading before = ReadMemory();
  EXPECT_GT(before.residentFiles, 0u) << "the program itself is mapped from its file";
  EXPECT_EQ(before.resident, before.residentHeap + before.residentAnonymous + before.residentFiles);

  auto blocks = TouchedBlocks();
  const MemoryReading filled = ReadMemory();
  EXPECT_GE(filled.heapInUse, before.heapInUse + 8 * kMegabyte);
  // Some may land on pages that were resident already, among blocks that are still live.
  EXPECT_GE(filled.resident, before.resident + 6 * kMegabyte);
  EXPECT_GE(filled.heapSpan, filled.heapInUse);

  blocks.clear();
  ReturnFreeMemoryToSystem();
  const MemoryReading emptied = ReadMemory();
  EXPECT_LT(emptied.heapInUse, before.heapInUse + kMegabyte);
  EXPECT_GE(emptied.heapFree + emptied.heapInUse, 8 * kMegabyte) << "the span stays, its pages go";
  EXPECT_LT(emptied.resident, filled.resident - 6 * kMegabyte) << "the trimmed pages are no longer resident";
}

TEST(MemoryReadingTest, CountsTheKeptHeapApartFromTheMainOne) {
  if (!kKeepsMemory) GTEST_SKIP() << "under the sanitizers everything stays on the main heap";
  const MemoryReading before = ReadMemory();
  std::vector<std::unique_ptr<char[]>> kept;
  {
    const KeptMemoryScope scope;
    // About 1 MB goes to the kept heap; had it landed on the main one, the limit of 100,000 bytes
    // below would be passed.
    for (int i = 0; i < 1000; ++i) kept.push_back(std::make_unique<char[]>(1000));
  }
  const MemoryReading after = ReadMemory();
  EXPECT_GE(after.keptInUse, before.keptInUse + 1000 * 1000);
  EXPECT_LT(after.heapInUse, before.heapInUse + 100 * 1000);
}

}  // namespace
}  // namespace engine
