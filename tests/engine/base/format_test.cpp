/*
 * Covers turning values into text and reading them back: number patterns, composite format
 * strings, and the string helpers for splitting, searching, quoting, case and parsing. Format
 * leaves an item it can't fill as written, whereas ParseFloat throws and the TryParse functions
 * return nothing.
 */
#include "engine/base/format.h"

#include <gtest/gtest.h>

#include "engine/base/checked.h"
#include "engine/base/strings.h"

namespace engine {
namespace {

using Texts = std::vector<std::string>;

// Halves round away from zero, on the decimal digits as written: 1.005f is stored slightly below
// 1.005 and still gives 1.01. A negative that rounds to zero loses its sign, so -0.01 under
// "+0.#;-0.#" takes the first section and gives "+0".
TEST(FormatNumber, FollowsItsPattern) {
  const struct {
    float value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {0.1f, "", "0.1"},           {-0.0f, "", "0"},
      {1234567, "", "1234567"},    {1e8f, "", "1E+08"},
      {0.0001f, "", "0.0001"},     {1.5e-5f, "", "1.5E-05"},
      {2.5f, "f0", "3"},           {1.005f, "F2", "1.01"},
      {-0.004f, "f2", "0.00"},     {999.996f, "N2", "1,000.00"},
      {0.256f, "P0", "26 %"},      {7, "00", "07"},
      {1.5f, "0.##", "1.5"},       {2, "0.### ", "2 "},
      {0.5f, "#.#", ".5"},         {-1234567, "#,0", "-1,234,567"},
      {0.05f, "0.##", "0.05"},     {1.25f, "+0.#;-0.#", "+1.3"},
      {-3, "+0.#;-0.#", "-3"},     {-0.01f, "+0.#;-0.#", "+0"},
      {0, "0;-0;none", "none"},    {0.125f, "0.0%", "12.5%"},
      {0.1f, "G9", "0.100000001"}, {NAN, "0.0", "NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.pattern;
  // The lowest 64-bit integer can't be negated within its type, so its digits need care.
  EXPECT_EQ(FormatNumber(INT64_MIN, "N0"), "-9,223,372,036,854,775,808");
  EXPECT_EQ(FormatNumber(-5, "D3"), "-005");
  EXPECT_EQ(FormatNumber(255, "X4"), "00FF");
  EXPECT_EQ(FormatNumber(0.1 + 0.2), "0.3");
}

TEST(Format, FillsEachItemByItsIndexWidthAndPattern) {
  // A positive width pads on the left and a negative one on the right. Doubled braces stand for
  // one, so {{{3}}} is a literal brace, item 3 and a literal brace.
  EXPECT_EQ(Format("{1:00}:{0,3}|{2,-5}|{{{3}}}", "a", 5, true, 1.5f), "05:  a|True |{1.5}");
  EXPECT_EQ(Format(R"({0:mm\:ss} {1:u})", TimeSpan(0, 1, 5), DateTime::UnixEpoch()), "01:05 1970-01-01 00:00:00Z");
}

TEST(Format, LeavesBadItemsAsWritten) {
  // With one argument, {1} is out of range; the last index is also too large for a 32-bit integer.
  for (const char* text : {"{", "}", "{0", "{0:00", "{1}", "{name}", "{0x}", "{0,}", "{99999999999}"}) {
    EXPECT_EQ(Format(text, 7), text);
  }
  EXPECT_EQ(Format("{x} {0}", 7), "{x} 7");
}

TEST(Strings, SplitTrimUnquoteAndReplace) {
  EXPECT_EQ(Split("a,,b,", ','), (Texts{"a", "", "b", ""}));
  EXPECT_EQ(Split("", ','), Texts{""});
  EXPECT_EQ(SplitAny("a; b", "; ", SplitOptions::RemoveEmpty), (Texts{"a", "b"}));
  EXPECT_EQ(Trim(" \ta b\n"), "a b");
  EXPECT_EQ(Trim("  "), "");
  EXPECT_EQ(Unquoted("\"a b\""), "a b");
  EXPECT_EQ(Unquoted("\"a"), "\"a");
  EXPECT_EQ(Unquoted("\""), "\"");
  // Replaced text is not searched again, or this would never end.
  EXPECT_EQ(Replace("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Strings, ContainsFindsAPartOfATextAndAnElementOfAList) {
  const std::string text = "a ${b} c";
  EXPECT_TRUE(Contains(text, "${"));
  EXPECT_FALSE(Contains(text, "}$"));
  EXPECT_TRUE(Contains(std::string_view(text), std::string("b}")));
  EXPECT_TRUE(Contains(text, 'c'));
  EXPECT_TRUE(Contains(Texts{"a", "${"}, "${"));
  // In a list the whole element must match; a part of one is not enough.
  EXPECT_FALSE(Contains(Texts{"a ${"}, "${"));
  constexpr std::string_view kKeys[] = {"use", "extends"};
  EXPECT_TRUE(Contains(kKeys, std::string("use")));
  EXPECT_FALSE(Contains(kKeys, "us"));
}

TEST(Strings, AQuoteForTheLogIsOneLineAndCutBetweenCharacters) {
  EXPECT_EQ(QuoteForLog("one\r\n[error] two\x1b[0m\tthree\x7f"), R"(one\r\n[error] two\x1b[0m\tthree\x7f)");
  EXPECT_EQ(QuoteForLog("caf\u00e9", 5), "caf\u00e9");
  // The limit of 4 falls inside the two-byte é, so the cut moves back to 3 bytes; the count given
  // is that of the full text.
  EXPECT_EQ(QuoteForLog("caf\u00e9s", 4), "caf... (6 bytes)");
  EXPECT_EQ(QuoteForLog(std::string(1000, 'a')), std::string(300, 'a') + "... (1000 bytes)");
}

TEST(Strings, CaseGoesBeyondAsciiAndDecodingMarksBadBytes) {
  EXPECT_EQ(ToUpper("é ёж ß 😀"), "É ЁЖ ß 😀");
  EXPECT_TRUE(EqualsIgnoreCase("Ёж", "ёЖ"));
  // The four bad bytes give two marks, and the z after the cut-off sequence survives.
  EXPECT_EQ(DecodeUtf8("a\xC0\x80\xE2\x82z"), U"a\uFFFD\uFFFDz");
}

TEST(Strings, AsciiClassesKnowNoOtherByte) {
  // Where char is signed, bytes from 0x80 up are negative, which a class lookup must not trip
  // over.
  for (const char c : std::string_view("aZ09 _-\xC3\xA9\xFF")) {
    const bool isLetter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    EXPECT_EQ(IsAsciiLetter(c), isLetter) << int(c);
    EXPECT_EQ(IsAsciiLetterOrDigit(c), isLetter || (c >= '0' && c <= '9')) << int(c);
  }
  EXPECT_EQ(AsciiToLower('Q'), 'q');
  EXPECT_EQ(AsciiToLower('\xC3'), '\xC3');
  EXPECT_EQ(AsciiToLower('_'), '_');
}

TEST(Strings, ParseTrimmedTextWithADecimalPointAndRefuseAnythingElse) {
  EXPECT_EQ(TryParseInt(" +42 "), 42);
  EXPECT_EQ(TryParseFloat("-1.5e2"), -150.0f);
  EXPECT_EQ(TryParseBool(" TRUE"), true);
  // 2147483648 is one more than an int holds; it is refused, not wrapped or capped.
  for (const char* text : {"", "+", "+-1", "1.0", "2147483648", "1 2"}) EXPECT_FALSE(TryParseInt(text)) << text;
  EXPECT_THROW(ParseFloat("1,5"), FormatError);
}

}  // namespace
}  // namespace engine
