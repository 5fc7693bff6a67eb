/*
 * Checks translation lookup, text compression and searching within a range of a string, with each
 * case small enough to follow by hand.
 */
#include "engine/assets/content.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/core/text/string_builder_extensions.h"
#include "game/core/text/string_compression.h"
#include "support/engine_test.h"

namespace torvane {
namespace {

using TextTest = EngineTest;

TEST_F(TextTest, AGroupFallsBackToTheBareKeyAndThatToItself) {
  Content::AddFile("text/zz_test.csv", "Key,English [en]\ng/t_a,Grouped\nt_a,Bare\nt_b,{[n]} left\n");
  EXPECT_EQ(Helpers::TryGetTranslation("t_a", "g"), "Grouped");
  EXPECT_EQ(Helpers::TryGetTranslation("t_a", "other"), "Bare");
  // There is no g/t_b, so the bare key is used, and the parameter n fills its placeholder.
  EXPECT_EQ(Helpers::TryGetTranslation("t_b", "g", {{"n", 2}}), "2 left");
  EXPECT_EQ(Helpers::TryGetTranslation("t_c", "g"), "t_c");
  EXPECT_FALSE(Helpers::TranslationExists("t_c", "g"));
  EXPECT_TRUE(Helpers::TranslationExists("t_a", "other"));
  // A blank key gives empty text instead of coming back as itself.
  EXPECT_EQ(Helpers::TryGetTranslation(" "), "");
}

TEST_F(TextTest, ZippedTextComesBack) {
  for (const std::string text : {"", "Привет"}) EXPECT_EQ(StringCompression::Unzip(StringCompression::Zip(text)), text);
}

TEST_F(TextTest, AMatchMustLieInsideTheRange) {
  // The range covers only xxa, while the match at 2 needs index 3 as well. The next search covers
  // xab, and its result counts from the start of the text.
  EXPECT_EQ(StringBuilderExtensions::IndexOf("xxab", "ab", 0, 3), -1);
  EXPECT_EQ(StringBuilderExtensions::IndexOf("xxab", "AB", 1, 3, true), 2);
  EXPECT_EQ(StringBuilderExtensions::LastIndexOf("abca", "a"), 3);
}

}  // namespace
}  // namespace torvane
