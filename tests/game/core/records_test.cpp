/*
 * Checks the small value types that hold configuration, and the helper that sums file sizes in a
 * folder. The tests share no state beyond the engine fixture.
 */
#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "engine/serial/json.h"
#include "game/core/assets/directory_helper.h"
#include "game/core/records/feature.h"
#include "game/core/records/flattened_array.h"
#include "game/core/records/range.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

using RecordsTest = EngineTest;

// A table that configuration stores row after row: its places must come back where they were written.
TEST_F(RecordsTest, AFlattenedTableKeepsEachElementInItsPlace) {
  FlattenedArray<float> table(2, 3);
  for (int x = 0; x < 2; ++x) {
    // The value encodes its place, so a swapped index shows at once. Elements lie row after row:
    // (1, 2) is at 1 * 3 + 2 = 5 and holds 12.
    for (int y = 0; y < 3; ++y) table.SetElementAtPosition(static_cast<float>(10 * x + y), x, y);
  }
  EXPECT_EQ(table.Length(), 6);
  EXPECT_EQ(table[5], 12);

  FlattenedArray<float> copy = table.Clone();
  copy(0, 0) = 99;
  EXPECT_EQ(table(0, 0), 0);
  const auto read = FromJson<FlattenedArray<float>>(ToJson(table));
  EXPECT_EQ(read(1, 2), 12);
  EXPECT_EQ(read(1, 0), 10);
  EXPECT_THROW(read(2, 0), std::out_of_range);
  EXPECT_THROW(FlattenedArray<float>(-1, 3), RangeError);
}

TEST_F(RecordsTest, RangesHoldTheirEndsAndAnOverrideCountsOnlyWhenOn) {
  const Range<int> range{1, 5};
  EXPECT_TRUE(range.IsInsideRange(1) && range.IsInsideRange(5));
  EXPECT_FALSE(range.IsInsideRange(0) || range.IsInsideRange(6));
  // A float is compared with the integer ends unrounded: 4.5 is inside, and 5.0001 is already
  // outside.
  EXPECT_TRUE(RangeExtensions::IsInsideRange(range, 4.5f));
  EXPECT_FALSE(RangeExtensions::IsInsideRange(range, 5.0001f));
  // The tolerance at 1 lies between 0.00005 and 0.0002.
  EXPECT_TRUE(FloatExtensions::Approximately(1, 1.00005f));
  EXPECT_FALSE(FloatExtensions::Approximately(1, 1.0002f));

  // The stored 2.5 is withheld while the flag is off.
  auto scale = FromJson<FeatureStruct<float>>(R"({"_enabled": false, "_value": 2.5})");
  EXPECT_EQ(scale.Get(), std::nullopt);
  scale.Set(2.5f, true);
  EXPECT_EQ(scale.Get(), 2.5f);
}

TEST_F(RecordsTest, AFolderMeasuresTheFilesUnderIt) {
  const std::filesystem::path folder = PersistentPath("measured");
  WriteFileAtomically(folder / "a.bin", std::string(1000, 'a'));
  WriteFileAtomically(folder / "inner" / "b.bin", std::string(24, 'b'));
  // 1000 + 24 bytes, so the nested folder counts too. In megabytes this comes out as 0.
  EXPECT_EQ(DirectoryHelper::GetDirSize(folder), 1024);
  EXPECT_EQ(DirectoryHelper::GetDirSizeInMB(folder), 0);
  EXPECT_ANY_THROW(DirectoryHelper::GetDirSize(folder / "missing"));
}

}  // namespace
}  // namespace torvane
