/*
 * These tests drive one archive layer through JSON, YAML and CSV text and through in-memory
 * cloning. Entry and TestKnot each list their fields once in Describe, and the writers and readers
 * are checked against that single listing. Values go out to text and come back, and the two must
 * agree exactly. Input that cannot be read must throw an error whose message leads to the place,
 * by file and line, by field path, or by both. The last group looks at how parsed YAML is held in
 * memory rather than at its values.
 */
#include <gmock/gmock.h>

#include "engine/base/date_time.h"
#include "engine/base/ordered_map.h"
#include "engine/base/type_registry.h"
#include "engine/serial/clone.h"
#include "engine/serial/csv.h"
#include "engine/serial/json.h"
#include "engine/serial/yaml.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The values are neither zero-based nor adjacent, so a writer that gave the position instead of
// the value would show: High is written as 5, not 1.
enum class Grade { Low = 1, High = 5 };
TORVANE_ENUM(Grade, Low, High);

struct Entry {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, OwnerId, _score, Rank, Note); }

  std::string OwnerId = "me";
  // This is 2^53 + 1, the first whole number that a double cannot hold. Any detour through
  // floating point would turn the final 3 into a 2.
  int64_t _score = 9007199254740993;
  Grade Rank = Grade::High;
  std::optional<float> Note;
};

// The two kinds of link matter here: owned holds its knots, while seen merely points at one. A
// clone has to copy the first and redirect the second.
struct TestKnot : Object {
  void Describe(Archive& archive) override { TORVANE_FIELDS(archive, counts, owned, seen); }

  OrderedMap<Grade, std::vector<float>> counts;
  std::vector<Shared<TestKnot>> owned;
  Ref<TestKnot> seen;
};
// TestLoop adds nothing to its base, so only its type tells it from a TestKnot. TestStranger is an
// Object but no knot, which makes it a wrong choice for a list of knots.
struct TestLoop : TestKnot {};
struct TestStranger : Object {};
TORVANE_TYPE(TestKnot);
TORVANE_TYPE(TestLoop);
TORVANE_TYPE(TestStranger);

using ArchiveTest = EngineTest;

TEST_F(ArchiveTest, EachDialectHasItsFormAndKeepsIntegersExact) {
  // The same entry in three dialects: the plain one leaves out the empty Note, the general one
  // writes it as null, and the server's uses snake case without the leading underscore and puts
  // the 64-bit number in quotes.
  const std::pair<JsonOptions, std::string> cases[] = {
      {kPlainJson, R"({"OwnerId":"me","_score":9007199254740993,"Rank":5})"},
      {kGeneralJson, R"({"OwnerId":"me","_score":9007199254740993,"Rank":5,"Note":null})"},
      {kServerJson, R"({"owner_id":"me","score":"9007199254740993","rank":5})"},
  };
  for (const auto& [options, text] : cases) {
    EXPECT_EQ(ToJson(Entry(), options), text);
    // The score and rank start out different from those in the text, so a reader that skipped
    // either field would fail the second comparison.
    Entry read{._score = 0, .Rank = Grade::Low};
    FromJsonOverwrite(text, read, options);
    EXPECT_EQ(ToJson(read, options), text);
  }
  // A key that no field claims is passed over in JSON, and a field that the text lacks keeps its
  // default. YAML is stricter, as a later test shows.
  EXPECT_EQ(FromJson<Entry>(R"({"Unknown":1,"Note":0.1})").OwnerId, "me");
  // A whole number that another's arithmetic left a hair off reads as the one that it means.
  const std::pair<const char*, int64_t> offByAHair[] = {{R"({"_score":56.99999999999999})", 57},
                                                        {R"({"_score":3.0})", 3},
                                                        {R"({"_score":-2.9999})", -3},
                                                        {R"({"_score":2.5})", 2}};
  // Plain truncation would give 56 and -2 for the first and third of these. 2.5 is not close to
  // any whole number and reads as 2.
  for (const auto& [text, score] : offByAHair) {
    EXPECT_EQ(FromJson<Entry>(text)._score, score) << text;
  }
  EXPECT_EQ(ToJson(DateTime(2024, 5, 1, 13, 45, 7)), R"("2024-05-01 13:45:07Z")");
}

TEST_F(ArchiveTest, ATypeTagChoosesTheClassButOnlyAmongTheExpectedOnes) {
  const auto knot = New<TestKnot>();
  knot->counts[Grade::High] = {0.1f};
  knot->owned = {New<TestLoop>()};
  const std::string text = ToJson(knot, kGeneralJson.WithTypeTags());
  // The reading options do not ask for tags, yet the tag in the text is still followed. Without it
  // the list's declared type would be all there is to go by.
  const auto read = FromJson<Shared<TestKnot>>(text, kGeneralJson);
  EXPECT_TRUE(read->owned.at(0).Is<TestLoop>());
  EXPECT_EQ(read->counts, knot->counts);
  // The tag names a registered class, so it is the check against the list's element type that must
  // refuse it. The path counts list items from zero.
  EXPECT_THAT([] { FromJson<Shared<TestKnot>>(R"({"owned":[{"$type":"TestStranger"}]})", kGeneralJson); },
              ThrowsMessage<JsonError>(HasSubstr("owned.0: TestStranger is not a TestKnot")));
}

TEST_F(ArchiveTest, AStoredFieldOfTheWrongKindNamesTheFileAndThePathToIt) {
  // The number 1e30 is whole but far above the int64_t limit of about 9.2e18, so it is refused and
  // not clamped. When the root itself is wrong there is no path, and the message follows the file
  // name directly.
  const std::pair<std::string, std::string> cases[] = {
      {R"({"_score":"lots"})", "save.json: _score: expected a whole number"},
      {R"({"_score":1e30})", "save.json: _score: expected a whole number"},
      {R"({"Rank":"Middle"})", "save.json: Rank: 'Middle' is not a Grade"},
      {R"({"OwnerId":[1]})", "save.json: OwnerId: expected a text"},
      {R"({"Note":{}})", "save.json: Note: expected a number"},
      {R"([1,2])", "save.json: expected an object"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { FromJson<Entry>(text, kPlainJson.From("save.json")); },
                ThrowsMessage<JsonError>(HasSubstr(message)))
        << text;
  }
  const auto knot = [](std::string text) { FromJson<Shared<TestKnot>>(text, kPlainJson.From("save.json")); };
  // A path through a map uses the key's name and then the item's index: 0.5 at index 0 is fine, so
  // the fault is at counts.High.1.
  EXPECT_THAT([&] { knot(R"({"counts":{"High":[0.5,"x"]}})"); },
              ThrowsMessage<JsonError>(HasSubstr("save.json: counts.High.1: expected a number")));
  EXPECT_THAT([&] { knot(R"({"owned":{"a":1}})"); },
              ThrowsMessage<JsonError>(HasSubstr("save.json: owned: expected an array")));
}

TEST_F(ArchiveTest, ACloneOwnsCopiesAndItsReferencesFollowThem) {
  const auto outsider = New<TestKnot>();
  const auto knot = New<TestKnot>();
  knot->owned = {New<TestLoop>(), New<TestKnot>()};
  // The first child is now held twice, at 0 and at 2. The clone must hold one copy twice, not two
  // copies.
  knot->owned.push_back(knot->owned[0]);
  knot->seen = knot->owned[1];
  // This points from a child back to the root, so the root's copy must be known by the time the
  // links are redirected.
  knot->owned[0]->seen = knot;
  // The outsider is reached only through seen and owned by nothing in the tree, so the clone must
  // go on pointing at the original.
  knot->owned[1]->seen = outsider;

  const auto copy = Clone(knot);
  EXPECT_NE(copy->owned.at(0), knot->owned[0]);
  EXPECT_EQ(copy->owned.at(0), copy->owned.at(2));
  EXPECT_EQ(copy->seen, copy->owned[1]);
  EXPECT_EQ(copy->owned[0]->seen, copy);
  EXPECT_EQ(copy->owned[1]->seen, outsider);
}

// Content keeps what it parses until the game ends, so each list and map holds its own children and no spare room (a
// list grown by doubling would keep up to half its buffer empty). Keys repeat freely in different maps.
TEST_F(ArchiveTest, ParsedYamlKeepsEachNodeWithExactlyItsChildren) {
  // The list behind the alias has five items, which a buffer grown by doubling would keep in room
  // for eight. The name k appears at several depths, so children filed under the wrong map would
  // be noticed.
  const YamlNode root = YamlNode::Parse(
      "a: {k: 1, l: [1, 2, 3]}\n"
      "b:\n"
      "  - {k: 2}\n"
      "  - [x, [y, z], {k: 3, m: &m [4, 5, 6, 7, 8]}]\n"
      "  - *m\n"
      "k: 9\n",
      "x.yaml");
  ASSERT_EQ(root.Entries().size(), 3u);
  EXPECT_EQ(root.At("a").At("l").As<std::vector<int>>(), (std::vector{1, 2, 3}));
  const YamlNode& b = root.At("b");
  ASSERT_EQ(b.Items().size(), 3u);
  EXPECT_EQ(b.Items()[0].At("k").As<int>(), 2);
  const YamlNode& inner = b.Items()[1];
  ASSERT_EQ(inner.Items().size(), 3u);
  EXPECT_EQ(inner.Items()[1].As<std::vector<std::string>>(), (std::vector<std::string>{"y", "z"}));
  EXPECT_EQ(inner.Items()[2].At("k").As<int>(), 3);
  EXPECT_EQ(b.Items()[2].As<std::vector<int>>(), (std::vector{4, 5, 6, 7, 8}));
  EXPECT_EQ(root.At("k").Where(), "x.yaml:6: k");

  // A lambda cannot name itself, so it receives itself as an argument in order to recurse. Scalars
  // are neither list nor map and end the descent.
  const auto exact = [](const YamlNode& node, const auto& self) -> void {
    if (node.IsList()) {
      EXPECT_EQ(node.Items().capacity(), node.Items().size()) << node.Where();
      for (const YamlNode& item : node.Items()) self(item, self);
    } else if (node.IsMap()) {
      EXPECT_EQ(node.Entries().capacity(), node.Entries().size()) << node.Where();
      for (const YamlNode::Entry& entry : node.Entries()) self(entry.value, self);
    }
  };
  exact(root, exact);
}

TEST_F(ArchiveTest, MalformedTextTellsFileAndLine) {
  struct Malformed {
    const char* what;
    std::function<void()> parse;
    std::string where;
  };
  // The brackets of a text nest nothing, and the deep list begins on the second line.
  const std::string deepBelowText = "{\"a\": \"[{\\\"[\",\n\"b\": " + std::string(200, '[');
  const Malformed cases[] = {
      {"a JSON object cut short", [] { Json::Parse("{\n\"a\": 1,\n\"b\": }", "x.json"); }, "x.json:3: "},
      {"empty JSON", [] { Json::Parse("", "x.json"); }, "x.json:1: "},
      {"JSON nested too deep", [] { Json::Parse(std::string(100'000, '['), "x.json"); }, "x.json:1: "},
      {"JSON nested too deep below a text of brackets", [&] { Json::Parse(deepBelowText, "x.json"); }, "x.json:2: "},
      {"a YAML list closed by a brace", [] { YamlNode::Parse("a: 1\nb: [1, 2}\n", "x.yaml"); }, "x.yaml:2: "},
      {"a YAML key given twice", [] { YamlNode::Parse("a: 1\na: 2\n", "x.yaml"); }, "x.yaml:2: "},
      {"a YAML key given twice beside a nested key of its name",
       [] { YamlNode::Parse("a: {k: 1}\nk: 2\nk: 3\n", "x.yaml"); }, "x.yaml:3: "},
      {"a YAML alias inside its own anchor", [] { YamlNode::Parse("a: &x [*x]\n", "x.yaml"); }, "x.yaml:1: "},
      {"YAML nested too deep", [] { YamlNode::Parse(std::string(10'000, '['), "x.yaml"); }, "x.yaml:1: "},
      {"an enumeration's unknown name", [] { YamlNode::Parse("score: 1\nrank: Middle\n", "x.yaml").As<Entry>(); },
       "x.yaml:2: rank: "},
      {"a misspelt field", [] { YamlNode::Parse("score: 1\nscroe: 2\n", "x.yaml").As<Entry>(); },
       "x.yaml:2: scroe: unknown field"},
      {"a quote inside an unquoted CSV cell", [] { ParseCsv("a,b\n\n1,x\"y\n", "x.csv"); }, "x.csv:3: "},
      {"a CSV quote left open", [] { ParseCsv("a,b\n1,\"open\nend\n", "x.csv"); }, "x.csv:2: "},
  };
  for (const auto& [what, parse, where] : cases)
    EXPECT_THAT(parse, ThrowsMessage<std::runtime_error>(HasSubstr(where))) << what;
}

}  // namespace
}  // namespace engine
