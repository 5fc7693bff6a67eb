/*
 * Text goes through three stages here: markup is parsed into plain text with styles, shaped with a
 * font, and arranged into lines of placed glyphs. Most tests measure a text first and build the
 * box from that measure, so they hold for whatever widths the font has. Glyphs are addressed by
 * their index in the text, spaces included, and a smaller pen.y means a lower line. The last tests
 * turn to the fonts themselves: fallback, the list that names them, and glyph fields packed ahead
 * of time.
 */
#include "engine/text/text_layout.h"

#include <gmock/gmock.h>

#include "engine/assets/content.h"
#include "engine/text/font.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using TextTest = EngineTest;

ShapedText Shape(std::string_view markup) { return {RichText::Parse(markup), Font::Default()}; }

TEST_F(TextTest, TagsAreTakenOutAndAnythingElseStays) {
  // A closing tag with nothing left to close is still removed, but a known tag with a value that
  // cannot be read stays as text. A sprite leaves nothing in the plain text.
  const std::pair<const char*, const char*> cases[] = {
      {"<b>a</b><br><u>b</u>", "a\nb"},    {"<#4DD4FF>a</color></color>", "a"}, {"1 < 2 <b>> 0", "1 < 2 > 0"},
      {"<color=nope>a", "<color=nope>a"},  {"<size=big>a<", "<size=big>a<"},    {"<script>", "<script>"},
      {"<sprite=\"sheet\" index=8>5", "5"}};
  for (const auto& [markup, plain] : cases) EXPECT_EQ(RichText::Parse(markup).Plain(), plain) << markup;
  EXPECT_EQ(RichText::Literal("<b>a</b>").Plain(), "<b>a</b>");
}

TEST_F(TextTest, TagsNestByKind) {
  RichText::DefaultSpriteSheet() = "emoji";
  // Closing the colour leaves the size opened inside it in force. Closing the size of 60 then
  // returns to the 50% below it, so at a base of 40 the letter c has size 20.
  const RichText text = RichText::Parse(
      "<color=#f00><size=50%>a</color><size=60>b</size>c<sprite=\"sheet\" index=8><sprite index=3><sprite=coin>");
  EXPECT_EQ(text.StyleAt(0).color, Color::Red);
  EXPECT_FALSE(text.StyleAt(1).color);
  EXPECT_EQ(text.StyleAt(1).Size(40), 60);
  EXPECT_EQ(text.StyleAt(2).Size(40), 20);
  // A sprite given only an index takes the default sheet, while one given by name stands without a
  // sheet.
  EXPECT_THAT(text.sprites, testing::ElementsAre("sheet/8", "emoji/3", "coin"));
}

TEST_F(TextTest, WrapsAtSpacesButNotInsideNobr) {
  // The box is exactly as wide as "one two", so those words just fit and any third word must wrap.
  const Vector2 box{Shape("one two").Measure({}).x, 1000};
  EXPECT_EQ(Shape("one two").Arrange({}, box).lineCount, 1);
  const TextLayout wrapped = Shape("one two six").Arrange({}, box);
  EXPECT_EQ(wrapped.glyphs[0].pen.y, wrapped.glyphs[4].pen.y);
  EXPECT_EQ(wrapped.lineCount, 2);
  // The space where a line breaks, like one that ends the text, takes no room on its line, or centred text would lean.
  EXPECT_EQ(wrapped.extent.x, box.x);
  EXPECT_EQ(Shape("one two ").Measure({}).x, box.x);
  // Glyph 4 is the t of "two". The same words split after "two" above, but here the joined pair
  // moves down as a whole.
  const TextLayout joined = Shape("one <nobr>two six</nobr>").Arrange({}, box);
  EXPECT_GT(joined.glyphs[0].pen.y, joined.glyphs[4].pen.y);
}

TEST_F(TextTest, ABalancedTextLeavesNoWordAloneOnItsLastLine) {
  const ShapedText text = Shape("one two six ten red");
  // The box holds four of the five words, so filling lines greedily leaves "red" by itself.
  const Vector2 box{Shape("one two six ten").Measure({}).x, 1000};
  const TextLayout plain = text.Arrange({}, box);
  const TextLayout balanced = text.Arrange({.balance = true}, box);
  ASSERT_EQ(plain.lineCount, 2);
  EXPECT_EQ(balanced.lineCount, 2);
  // "red" alone below, or "ten red" below "one two six".
  const auto lineOf = [](const TextLayout& layout, size_t glyph) { return layout.glyphs[glyph].pen.y; };
  // Glyph 12 is the t of "ten", the word that balancing moves down to join "red".
  EXPECT_EQ(lineOf(plain, 12), lineOf(plain, 0));
  EXPECT_LT(lineOf(balanced, 12), lineOf(balanced, 0));
  EXPECT_LT(balanced.extent.x, plain.extent.x);

  const ShapedText word = Shape("Extraordinary");
  EXPECT_EQ(word.Arrange({.balance = true}, {1000, 1000}).lineCount, 1) << "a line alone stays as it is";
}

TEST_F(TextTest, ShrinksBeforeItSplitsAWordAndThenCutsOff) {
  const ShapedText word = Shape("Extraordinary");
  const float width = word.Measure({.size = 60}).x;
  // Fitting 0.7 of the width takes a size of about 42, which is above the minimum of 30, so the
  // word shrinks and stays whole.
  const TextLayout shrunk = word.Arrange({.size = 60, .minSize = 30}, {width * 0.7f, 500});
  EXPECT_EQ(shrunk.lineCount, 1);
  EXPECT_LT(shrunk.size, 60);

  // A quarter of the width would need a size of about 15. The size stops at 30 instead, and what
  // does not fit is cut; the right edge of the last glyph left must still lie inside the box.
  const TextLayout cut = word.Arrange({.size = 60, .minSize = 30, .wrap = false, .ellipsis = true}, {width / 4, 500});
  EXPECT_EQ(cut.size, 30);
  EXPECT_LE(cut.glyphs.back().pen.x + cut.glyphs.back().advance, width / 4);
}

// A title in a narrow place: shrunk on one line while it reads at 60 or more, and past that in two lines at 60, as
// tall as its box must then be.
TEST_F(TextTest, ATextKeptToOneLineWrapsOnlyBelowItsOneLineSize) {
  const ShapedText title = Shape("Sunbaked Dunes");
  const TextFormat format{.size = 80, .minSize = 40, .oneLineMinSize = 60, .balance = true};
  // The widths below are shares of this one. At 0.8 a single line needs a size of about 64, which
  // the one-line minimum of 60 allows; at 0.6 it would need about 48, so the title wraps.
  const float width = title.Measure({.size = 80}).x;
  const float lineHeight = title.Measure({.size = 80}).y;

  const float roomy = width * 0.8f;
  EXPECT_EQ(title.Measure(format, roomy).y, lineHeight) << "a box that fits it holds one line";
  const TextLayout shrunk = title.Arrange(format, {roomy, lineHeight});
  EXPECT_EQ(shrunk.lineCount, 1);
  EXPECT_LE(shrunk.extent.x, roomy);
  EXPECT_GE(shrunk.size, 60);

  const float narrow = width * 0.6f;
  // The height comes from Measure with the same format and width, so Arrange has to reach the same
  // two lines at 60 or the text would not fit the box made for it.
  const Vector2 box{narrow, title.Measure(format, narrow).y};
  EXPECT_GT(box.y, lineHeight * 1.2f) << "a box that fits it holds two lines";
  const TextLayout wrapped = title.Arrange(format, box);
  EXPECT_EQ(wrapped.lineCount, 2);
  EXPECT_EQ(wrapped.size, 60);
  EXPECT_LE(wrapped.extent.x, narrow);
  EXPECT_LE(wrapped.extent.y, box.y);

  // Without it, the same text wraps at its own size as soon as one line is too long; and one that may not wrap keeps
  // to its line whatever it is given.
  EXPECT_EQ(title.Arrange({.size = 80, .minSize = 40}, {roomy, 1000}).size, 80);
  EXPECT_EQ(title.Arrange({.size = 80, .minSize = 40}, {roomy, 1000}).lineCount, 2);
  TextFormat oneLine = format;
  // With wrapping off, the title may go below 60 towards its minimum of 40, and about 48 is enough
  // for the narrow box.
  oneLine.wrap = false;
  EXPECT_EQ(title.Arrange(oneLine, {narrow, lineHeight}).lineCount, 1);
}

TEST_F(TextTest, FallsBackToAFontThatHasTheLetter) {
  const TextLayout layout = Shape("AЖ").Arrange({}, {500, 100});
  EXPECT_NE(layout.glyphs.at(0).typeface, layout.glyphs.at(1).typeface);
  // Glyph 0 is a font's mark for a missing letter, so a different typeface alone would not prove
  // that the letter was found.
  EXPECT_NE(layout.glyphs.at(1).id, 0);
}

TEST_F(TextTest, AFontListThatCannotBeReadTellsItsFileAndLine) {
  const std::string file = R"("node_modules/@fontsource/rubik/files/rubik-latin-500-normal.woff2")";
  // Broken JSON is reported by line. A well-formed list with an incomplete entry is reported by
  // the font's number, counted from one: the second has no files, the third case no name.
  const std::pair<std::string, std::string> cases[] = {
      {"[\n  {\"name\": \"body\",\n   \"files\": }\n]", "fonts.json:3: "},
      {"[{\"name\": \"body\", \"files\": [" + file + "]},\n {\"name\": \"bare\"}]", "fonts.json: font 2 "},
      {"[{\"files\": [" + file + "]}]", "fonts.json: font 1 "},
  };
  for (const auto& [list, where] : cases) {
    EXPECT_THAT([&] { Font::ReadList(list, "fonts.json"); }, ThrowsMessage<std::runtime_error>(HasSubstr(where)))
        << list;
  }
  // The same entry with both its name and its files is accepted, so the failures above come from
  // what was left out.
  EXPECT_EQ(Font::ReadList("[{\"name\": \"body\", \"files\": [" + file + "]}]", "fonts.json").size(), 1u);
}

TEST_F(TextTest, FieldsThatTheBuildMadeAreTheFieldsThatWouldBeMade) {
  const std::filesystem::path file =
      Content::Folder() / "node_modules/@fontsource/lilita-one/files/lilita-one-latin-400-normal.woff2";
  const Typeface fresh(file);
  const std::string fields = fresh.PackFields(U"Ag .");
  const Typeface packed(file, fields);
  // 'Z' was not packed, so it is made on the spot.
  for (const Typeface::Glyph& glyph : fresh.Shape(U"Ag .Z")) {
    // One side is rendered now and the other comes from the typeface that was given packed fields;
    // size, offsets and distances must all match.
    const GlyphField made = fresh.RenderField(glyph.id), taken = packed.Field(glyph.id);
    EXPECT_EQ(std::tie(taken.width, taken.height, taken.left, taken.top, taken.distances),
              std::tie(made.width, made.height, made.left, made.top, made.distances))
        << glyph.id;
  }
  // Two empty fields would also compare equal, so this makes sure that a letter really yields
  // data.
  EXPECT_GT(fresh.RenderField(fresh.Shape(U"A").at(0).id).distances.size(), 100u);

  const std::string cut = fresh.PackFields(U"A");
  // Packed data that is a single byte short must be refused on construction, not when a glyph is
  // first drawn.
  EXPECT_THROW(Typeface(file, std::string_view(cut).substr(0, cut.size() - 1)), ContentError);
}

}  // namespace
}  // namespace engine
