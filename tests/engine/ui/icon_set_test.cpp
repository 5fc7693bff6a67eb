/*
 * Writes a small collection of icons to disk, loads it and compares the SVG text that comes out
 * for icons and aliases. Names that lead to no drawing give nothing, while a broken file throws on
 * loading.
 */
#include "engine/ui/drawing/icon_set.h"

#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "support/engine_test.h"

namespace engine {
namespace {

/// A collection laid out as the packages lay theirs, with tabs.
constexpr std::string_view kIcons =
    "{\n\t\"prefix\": \"test\",\n\t\"icons\": {\n"
    "\t\t\"dot\": {\n\t\t\t\"body\": \"<circle r=\\\"1\\\"/>\"\n\t\t},\n"
    "\t\t\"bar\": {\n\t\t\t\"body\": \"<rect fill=\\\"currentColor\\\"/>\",\n\t\t\t\"width\": 24\n\t\t}\n\t},\n"
    "\t\"aliases\": {\n\t\t\"dash\": {\n\t\t\t\"parent\": \"bar\",\n\t\t\t\"hFlip\": true\n\t\t},\n"
    "\t\t\"ring\": {\n\t\t\t\"parent\": \"loop\"\n\t\t},\n\t\t\"loop\": {\n\t\t\t\"parent\": \"ring\"\n\t\t}\n\t},\n"
    "\t\"width\": 16,\n\t\"height\": 16\n}\n";

class IconSetTest : public EngineTest {
 protected:
  static std::filesystem::path Written(std::string_view text) {
    const std::filesystem::path path = PersistentPath("icons.json");
    WriteFileAtomically(path, text);
    return path;
  }
};

TEST_F(IconSetTest, GivesIconsAndAliasesAndRefusesACircleOfAliasesOrAFileCutShort) {
  const IconSet icons(Written(kIcons));
  // The dot has no size of its own and takes the collection's 16 by 16.
  EXPECT_EQ(icons.Svg("dot"), R"(<svg width="16" height="16" viewBox="0 0 16 16"><circle r="1"/></svg>)");
  // The dash takes the bar's body and its width of 24, with the collection's height. The flip
  // sends x to 24 - x, which keeps the drawing inside its view box.
  EXPECT_EQ(icons.Svg("dash"), R"(<svg width="24" height="16" viewBox="0 0 24 16">)"
                               R"svg(<g transform="translate(24 0) scale(-1 1)"><rect fill="#fff"/></g></svg>)svg");
  EXPECT_EQ(icons.Svg("none"), std::nullopt);
  EXPECT_EQ(icons.Svg("ring"), std::nullopt) << "two aliases that name each other";

  // As a download that broke off inside its last icon leaves it.
  const std::string_view cut = kIcons.substr(0, kIcons.find("\"parent\""));
  // The text ends inside the first alias, after both icons are complete, and is still refused.
  EXPECT_THROW(IconSet{Written(cut)}, FileError);
}

}  // namespace
}  // namespace engine
