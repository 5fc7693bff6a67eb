/*
 * The exact text that Json::Dump writes is pinned here, first for single values and then for
 * nested ones. Both the compact and the indented form are compared with literal strings, and the
 * nested value is also parsed back.
 */
#include "engine/serial/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

// The text is what the save files and the server have always been given, to the byte.
TEST(JsonTest, DumpsEachKindOfValueAsItAlwaysHas) {
  struct Case {
    Json value;
    std::string_view text;
  };
  // A float is written with the digits it needs as a float: widened to double, 0.1f would come out
  // as 0.10000000149011612. 3.0 keeps its point so that it still reads as a fraction type, and NaN
  // and infinity, which JSON cannot express, become null. A byte that is not valid UTF-8 is
  // replaced by U+FFFD.
  const Case cases[] = {
      {Json(), "null"},
      {true, "true"},
      {false, "false"},
      {0, "0"},
      {-1, "-1"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<int64_t>::max(), "9223372036854775807"},
      {0.1f, "0.1"},
      {3.0, "3.0"},
      {-0.0, "-0.0"},
      {1e20, "1e+20"},
      {1e-7, "1e-07"},
      {123456789012.5, "123456789012.5"},
      {-2.5e300, "-2.5e+300"},
      {std::nan(""), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {"plain text", R"("plain text")"},
      {"a longer plain text, with a \x7f in it", "\"a longer plain text, with a \x7f in it\""},
      // Each of these has its one escape among eight bytes that are tested at once.
      {"only a \x1f control", R"("only a \u001f control")"},
      {"only a \" quote here", R"("only a \" quote here")"},
      {"only a \\ backslash", R"("only a \\ backslash")"},
      {"only an \xc3\xa9 accent", "\"only an \xc3\xa9 accent\""},
      {"", R"("")"},
      {R"(a "quote" and a \ slash)", R"("a \"quote\" and a \\ slash")"},
      {"tab\tline\nreturn\rfeed\fback\b", R"("tab\tline\nreturn\rfeed\fback\b")"},
      {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
      {"h\xc3\xa9llo", "\"h\xc3\xa9llo\""},
      {"bad \xff byte", "\"bad \xef\xbf\xbd byte\""},
  };
  // Indenting affects only containers, so a single value must come out the same both ways.
  for (const Case& each : cases) {
    EXPECT_EQ(each.value.Dump(), each.text);
    EXPECT_EQ(each.value.Dump(/*pretty=*/true), each.text);
  }
}

TEST(JsonTest, DumpsNestedValuesCompactOrIndented) {
  // The empty key stands second and must stay there: members keep the order they were given in,
  // where sorting would put it first.
  const Json value = Json::Object{
      {"a", Json::Array{1, Json::Object{{"b", Json::Array{}}}, Json::Object{}}},
      {"", "x"},
      {"c \"d\"", Json::Object{{"e", Json()}}},
  };
  EXPECT_EQ(value.Dump(), R"({"a":[1,{"b":[]},{}],"":"x","c \"d\"":{"e":null}})");
  // Empty arrays and objects stay closed on one line even when indented.
  EXPECT_EQ(value.Dump(/*pretty=*/true), R"({
    "a": [
        1,
        {
            "b": []
        },
        {}
    ],
    "": "x",
    "c \"d\"": {
        "e": null
    }
})");
  EXPECT_EQ(Json::Parse(value.Dump()), value);
}

}  // namespace
}  // namespace engine
