/*
 * Checks which allocations land in the kept heap: small blocks made while a KeptMemoryScope is
 * open, and the definitions that Content parses. The tests ask IsKeptMemory about addresses and
 * compare KeptMemoryInUse before and after. A scope decides only where new blocks go, so a block
 * may outlive it and be freed later, on another thread too.
 */
#include "engine/base/kept_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/content.h"

namespace engine {
namespace {

class KeptMemoryTest : public testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so no test here needs its own check.
    if (!kKeepsMemory) GTEST_SKIP() << "under the sanitizers everything stays on the main heap";
  }
};

// Each step of a size class, and the largest that the kept heap takes.
constexpr size_t kSmall = 40;
constexpr size_t kLargest = 4096;

TEST_F(KeptMemoryTest, BlocksMadeInAScopeLieInTheKeptHeapAndAreFreedAsAnyOther) {
  const auto outside = std::make_unique<char[]>(kSmall);
  EXPECT_FALSE(IsKeptMemory(outside.get()));

  // Other code may hold kept blocks already, so the counts below are relative to this one.
  const size_t before = KeptMemoryInUse();
  // Declared outside the scopes so that the blocks are still alive when they are looked at.
  std::unique_ptr<char[]> kept, nested, afterNested, large, tooLarge;
  {
    const KeptMemoryScope scope;
    kept = std::make_unique<char[]>(kSmall);
    {
      const KeptMemoryScope inner;
      nested = std::make_unique<char[]>(kSmall);
    }
    afterNested = std::make_unique<char[]>(kSmall);
    large = std::make_unique<char[]>(kLargest);
    tooLarge = std::make_unique<char[]>(kLargest + 1);
  }
  const auto afterwards = std::make_unique<char[]>(kSmall);
  EXPECT_TRUE(IsKeptMemory(kept.get()));
  EXPECT_TRUE(IsKeptMemory(nested.get()));
  EXPECT_TRUE(IsKeptMemory(afterNested.get())) << "an inner scope's end leaves the outer one open";
  EXPECT_TRUE(IsKeptMemory(large.get()));
  EXPECT_FALSE(IsKeptMemory(tooLarge.get())) << "a block of whole pages goes to the main heap";
  EXPECT_FALSE(IsKeptMemory(afterwards.get()));
  // Sizes are rounded up to their class: 40 to 48.
  EXPECT_EQ(KeptMemoryInUse(), before + 3 * 48 + kLargest);

  // Kept only to compare addresses; the block itself is freed on the next line.
  char* const freedPlace = nested.get();
  nested.reset();
  EXPECT_EQ(KeptMemoryInUse(), before + 2 * 48 + kLargest);
  {
    const KeptMemoryScope scope;
    // 40 + 8 is 48, exactly the class of the freed block, so a different request size can still
    // reuse its place.
    nested = std::make_unique<char[]>(kSmall + 8);
  }
  EXPECT_EQ(nested.get(), freedPlace) << "a freed block is used again by the next of its size";
}

TEST_F(KeptMemoryTest, BlocksAreAlignedForAnyType) {
  const KeptMemoryScope scope;
  std::vector<std::unique_ptr<char[]>> blocks;
  for (size_t size : {1, 15, 17, 100, 300, 1000, 3000}) {
    blocks.push_back(std::make_unique<char[]>(size));
    EXPECT_TRUE(IsKeptMemory(blocks.back().get()));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(blocks.back().get()) % alignof(std::max_align_t), 0u) << size;
  }
}

TEST_F(KeptMemoryTest, AnotherThreadFreesAKeptBlock) {
  std::unique_ptr<std::string> text;
  {
    const KeptMemoryScope scope;
    // A hundred characters don't fit inside the string object, so its text is a block of its own,
    // made in this scope as well.
    text = std::make_unique<std::string>(100, 'x');
  }
  ASSERT_TRUE(IsKeptMemory(text->data()));
  const size_t before = KeptMemoryInUse();
  std::thread([&] { text.reset(); }).join();
  // The string object and its text are both freed, but their exact sizes depend on the library, so
  // only a drop is expected.
  EXPECT_LT(KeptMemoryInUse(), before);
}

TEST_F(KeptMemoryTest, ContentKeepsTheDefinitionsItParsesInTheKeptHeap) {
  // Long enough to lie outside the string object; a short text would be stored within it, and its
  // address would say nothing about a separate block.
  const std::string longText(64, 'a');
  Content::AddFile("test/kept_definition.yaml", "name: " + longText + "\nitems: [one, two]\n");
  // No scope is open in this test, so Content must open one itself.
  const YamlNode definition = Content::Definition("test/kept_definition");
  EXPECT_EQ(definition.At("name").Text(), longText);
  EXPECT_TRUE(IsKeptMemory(definition.At("name").Text().data()));
  EXPECT_TRUE(IsKeptMemory(definition.At("items").Items().data()));
  // Parsed anywhere else, a node is as short-lived as whoever holds it.
  const YamlNode parsed = YamlNode::Parse("name: " + longText);
  EXPECT_FALSE(IsKeptMemory(parsed.At("name").Text().data()));
}

}  // namespace
}  // namespace engine
