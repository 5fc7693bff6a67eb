/*
 * Checks how loot sheet expressions are evaluated, how chests draw their loot and how parametrised
 * keys are read. The calculator tests share a fixture with one set of parameters and one sheet: a
 * test fills the sheet through AddChest and hands it to a calculator, which reads the parameters
 * and can also write to them. Results are kept inside a calculator, so a test about keeping them
 * holds on to one object, while a new object starts with nothing kept. The key tests need no
 * fixture, as the parsing is static.
 */
#include "game/loot/calculator/loot_value_calculator.h"

#include "engine/base/random.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/loot/calculator/expression_evaluator.h"
#include "game/loot/calculator/loot_constants.h"
#include "game/loot/calculator/loot_value_calculator_service.h"
#include "game/loot/chests/directional_lootbox_config.h"
#include "support/engine_test.h"

namespace torvane {

namespace {

class LootCalculatorTest : public EngineTest {
 protected:
  // The fields are texts because the calculator evaluates them as expressions. A row that gives
  // just an id and a weight competes by that weight, since a chance of "0" counts as none, and
  // yields one piece.
  struct Row {
    std::string id, weight, chance = "0", count = "1", active = "1";
  };

  LootCalculatorTest() {
    _parameters->SetInt("LevelIndex", 4);
    _parameters->SetInt("LevelIndexMax", 9);
    // LevelIndex is also the beginning of LevelIndexMax, so the longer name has to be replaced
    // first: otherwise LevelIndexMax-LevelIndex would become 4Max-4 instead of 9-4.
    _parameters->SortParamsByLength();
    (*_parameters->StringArrays)["Words"] = "aa bbb c";
    // The handler gets the call with its arguments already worked out: with LevelIndex at 4,
    // Level=LevelIndex+1 arrives as Level=5. Its true then counts as 1 in the arithmetic around
    // the call.
    _parameters->FunctionArray[std::string("Is") + LootConstants::ParamsPattern] = [](const std::string& call) {
      return call == "Is{Item=KeyA}{Level=5}";
    };
  }

  void AddChest(const std::string& id, const std::vector<Row>& rows) {
    const auto chest = New<LootChest>(id);
    for (const Row& given : rows) {
      const auto row = New<LootRow>(given.id);
      row->weight = given.weight;
      row->chance = given.chance;
      // Equal bounds fix the amount, so the tests can compare counts exactly.
      row->minCount = row->maxCount = given.count;
      row->isActive = given.active;
      chest->AddData(row);
    }
    _sheet->AddData(chest);
  }

  LootValueCalculator Calculator() const { return LootValueCalculator(_parameters); }

  Shared<ParametersDataCollection> _parameters = New<ParametersDataCollection>();
  Shared<DirectionalLootboxConfig> _sheet = New<DirectionalLootboxConfig>();
};

TEST_F(LootCalculatorTest, EvaluatesNumbersArithmeticComparisonsLogicWordsAndItems) {
  // AND binds tighter than OR: 1>0 OR 1>0 AND 0>1 is 1, where reading from left to right would
  // give 0. Contains looks for whole words, so bb is not found in bbb. A power stays one operand
  // when it is expanded: 1/(2)^2 is 1/4, not 1/2*2, which would be 1. The expected values are
  // exact in binary, so they can be compared without a tolerance.
  const std::pair<const char*, float> cases[] = {
      {"3,5", 3.5f},
      {" -1e3 ", -1000},
      {"LevelIndexMax-LevelIndex", 5},
      {"7/2+-1", 2.5f},
      {"(1>0) AND NOT 2<1", 1},
      {"0>1 OR 2>1", 1},
      {"0>1 OR 1<0", 0},
      {"1<=1", 1},
      {"2<=1", 0},
      {"1>=1", 1},
      {"1>=2", 0},
      {"1<>1", 0},
      {"1=1", 1},
      {"0>1 AND 1>0 OR 1>0", 1},
      {"1>0 OR 1>0 AND 0>1", 1},
      {"(Words Contains bbb)", 1},
      {"(Words Contains bb)", 0},
      {"(Words NoContains bb)", 1},
      {"(Words Contains c)", 0},
      {"(1+1)^2*3", 12},
      {"1/(2)^2", 0.25f},
      {"((3)^2)", 9},
      {"(5)^1", 5},
      {"(5)^0", 1},
      {"2*Is{Item=KeyA}{Level=LevelIndex+1}", 2},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(Calculator().EvaluateExpression(text), value) << text;
}

TEST_F(LootCalculatorTest, ABadExpressionIsLoggedAndGivesZero) {
  ExpectError("ExpressionError");
  // In order: no text, a comparison used as a number, an unknown name, a power that is no number,
  // an open bracket, a division by zero and a group without a value.
  for (const std::string text : {"", "(1>0)*5", "Unknown", "(2)^x", "(1", "1/0", "Is{Item}"}) {
    ExpectError("Can't resolve expression " + text);
    EXPECT_EQ(Calculator().EvaluateExpression(text), 0);
  }
  // With a power, the log names the text as it stood before that was expanded, the parameters' values in it.
  ExpectError("Can't resolve expression (4)^2*Unknown");
  EXPECT_EQ(Calculator().EvaluateExpression("(LevelIndex)^2*Unknown"), 0);
}

// The quiet form tells a text that is no expression over these parameters without logging it; a fault in the rewriting
// of the text is the content's, and is still thrown.
TEST_F(LootCalculatorTest, TheQuietFormGivesNothingForATextThatIsNoExpression) {
  LootValueCalculator calculator = Calculator();
  EXPECT_EQ(calculator.TryEvaluate("LevelIndex+1"), 5);
  EXPECT_EQ(calculator.TryEvaluate("(Words NoContains bb) AND LevelIndex=4"), 1);
  for (const std::string text : {"", "KeyA", "(1>0)*5", "(1", "1/0", "LevelIndex*Unknown"})
    EXPECT_EQ(calculator.TryEvaluate(text), std::nullopt) << text;
  EXPECT_THROW(calculator.TryEvaluate("(2)^x"), ExpressionError);

  // The loud form still says what it expected, and where.
  try {
    // The message quotes what is left of the text at the fault, after the spaces were taken out
    // and the letters raised: "x)" is reported as "X)".
    EvaluateInfix("1 + (2 * x)");
    ADD_FAILURE() << "No failure";
  } catch (const ExpressionError& error) {
    EXPECT_STREQ(error.what(), "Expected a number before \"X)\"");
  }
}

// A chest keeps one calculator while it opens: a value it has read stays until the parameter behind it is dropped,
// and a text that failed is tried, and reported, again.
TEST_F(LootCalculatorTest, AResultHoldsUntilItsParameterIsDroppedAndAFailureIsNeverKept) {
  LootValueCalculator calculator = Calculator();
  EXPECT_EQ(calculator.EvaluateExpression("LevelIndex*2"), 8);
  EXPECT_EQ(calculator.EvaluateExpression("LevelIndexMax"), 9);
  // The calculator is not told of these changes, so it goes on answering with the old 4*2 = 8.
  _parameters->SetInt("LevelIndex", 5);
  _parameters->SetInt("LevelIndexMax", 20);
  EXPECT_EQ(calculator.EvaluateExpression("LevelIndex*2"), 8);

  // Dropping the parameter also drops the results worked out from it, so the same text now gives
  // 5*2 = 10.
  calculator.RemoveParamFromCache("LevelIndex");
  EXPECT_EQ(CountLogged("---LevelIndex"), 1);
  EXPECT_EQ(calculator.EvaluateExpression("LevelIndex*2"), 10);
  EXPECT_EQ(calculator.EvaluateExpression("LevelIndexMax"), 9) << "The longer name never depended on the shorter";

  ExpectError("ExpressionError");
  ExpectError("Can't resolve expression Unknown");
  EXPECT_EQ(calculator.EvaluateExpression("Unknown"), 0);
  EXPECT_EQ(calculator.EvaluateExpression("Unknown"), 0);
  // Two entries for two calls show that the second call evaluated the text again instead of
  // returning a kept 0.
  EXPECT_EQ(CountLogged("Can't resolve expression Unknown"), 2);
}

TEST_F(LootCalculatorTest, DrawsFollowWeightsAndChances) {
  // Light and Heavy share the weighted pick 1 to 3, so Heavy should come in about 3000 of 4000
  // draws. Off is inactive, and its weight of 50 must not count. Lucky has a chance, so it rolls
  // apart from the others, about 800 hits, and its weight of 9 plays no part.
  AddChest("Chest", {{"Light", "1"}, {"Heavy", "3"}, {"Off", "50", "0", "1", "0"}, {"Lucky", "9", "0.2"}});
  constexpr int kDraws = 4000;
  LootCounts totals;
  for (int i = 0; i < kDraws; ++i) {
    for (const auto& [key, count] : Calculator().GetLoot("Chest", _sheet)) totals[key] += count;
  }
  // The weighted pick gives exactly one of the two per draw, so this sum needs no tolerance.
  EXPECT_EQ(totals["Light"] + totals["Heavy"], kDraws);
  EXPECT_NEAR(totals["Heavy"], 0.75 * kDraws, 100);
  EXPECT_NEAR(totals["Lucky"], 0.2 * kDraws, 100);
}

// The order of the draws is part of a chest's behaviour: one that can give nothing draws nothing.
TEST_F(LootCalculatorTest, AChestOfNoChancesAndNoWeightsGrantsNothingAndDrawsNothing) {
  // The weights come to 0 in different ways: as a plain number, with a decimal comma and as an
  // expression, 4-4.
  AddChest("Empty", {{"Sword", "0"}, {"Axe", "0,00", ""}, {"Gold", "0", "0"}, {"Gems", "LevelIndex-4"}});
  // Puts the generator back to the same start, so that the first value after it is known. If the
  // chest took even one value, the last check would meet the second value instead.
  const auto firstDraw = [] {
    Random::InitState(7);
    CashedRandomGenerator::Init(100, 1000);
  };
  firstDraw();
  const float expected = CashedRandomGenerator::RangeFloat(0, 1);
  firstDraw();
  EXPECT_TRUE(Calculator().GetLoot("Empty", _sheet).empty());
  EXPECT_EQ(CashedRandomGenerator::RangeFloat(0, 1), expected) << "the chest drew";
}

// A chance written as the number 0, in any of the forms that a sheet may give it, is none: its row is picked by weight
// with the others. An expression is a chance, even where it comes to 0.
TEST_F(LootCalculatorTest, AChanceWrittenAsZeroLeavesTheRowToItsWeight) {
  for (const char* chance : {"", "0", "0.0", " 0 ", "0,00", "-0", "LevelIndex-4"}) {
    SCOPED_TRACE(chance);
    // A new sheet for each form keeps the chest of the round before, which has the same name, out
    // of the draw.
    _sheet = New<DirectionalLootboxConfig>();
    AddChest("Chest", {{"Light", "1", chance}, {"Heavy", "1"}});
    LootCounts totals;
    constexpr int kDraws = 200;
    for (int i = 0; i < kDraws; ++i) {
      for (const auto& [key, count] : Calculator().GetLoot("Chest", _sheet)) totals[key] += count;
    }
    // LevelIndex-4 comes to 0 but is no written number, so Light rolls against a chance of 0 and
    // never comes, and Heavy takes all 200 draws. In the other cases both weigh 1, and 200 draws
    // without Light are next to impossible.
    const bool isWeighed = std::string_view(chance) != "LevelIndex-4";
    EXPECT_EQ(totals["Light"] + totals["Heavy"], kDraws);
    EXPECT_EQ(totals["Light"] > 0, isWeighed);
  }
}

TEST_F(LootCalculatorTest, NestedChestsRepeatOnlyConsumables) {
  // Inner is opened twice. The gold adds up to 2*5 = 10, while the sword, which is no consumable,
  // is given once.
  AddChest("Outer", {{"Inner", "1", "0", "2"}});
  AddChest("Inner", {{"Sword", "1"}, {"Gold", "0", "1", "5"}});
  const LootCounts loot = Calculator().GetLoot("Outer", _sheet);
  EXPECT_EQ(loot.at("Sword"), 1);
  EXPECT_EQ(loot.at("Gold"), 10);

  // The index counts from 0 over the entries of the tree. It finds the gold of a single opening,
  // 5, not the sum of 10 that GetLoot reports.
  const std::optional<LootAtIndex> second = Calculator().GetLootAsTree("Outer", _sheet)->TryGetLootByIndex(1);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Entry, LootEntry("Gold", 5));
  EXPECT_EQ(second->Chests, (std::vector<std::string>{"Outer", "Outer", "Inner", "Inner"}));
}

/// The gold that the nodes of a tree give, all together.
int TreeGold(const LootTreeLeaf& node) {
  int gold = node.Loot.GetOr("Gold", 0);
  for (const Shared<LootTreeLeaf>& child : node.Children) gold += TreeGold(*child);
  return gold;
}

TEST_F(LootCalculatorTest, ASharperDealsACardThatIsAChestOnlyOnce) {
  (*_parameters->StringArrays)[LootConstants::ViewSharpList] = "";
  // The row is active only while the list of shown cards lacks Fake. Dealing the card adds it to
  // that list in the shared parameters.
  const std::string unseen = std::string("(") + LootConstants::ViewSharpList + " NoContains Fake)";
  AddChest("Deal", {{"SlotA", "0", "1"}, {"SlotB", "0", "1"}});
  for (const char* slot : {"SlotA", "SlotB"}) AddChest(slot, {{"Fake", "0", "1", "1", unseen}});
  AddChest("Fake", {{"Gold", "0", "1"}});

  // Both slots read the same condition through one calculator. A result kept from the first slot
  // would deal the card again and make the gold 2, so the kept value has to go when the list
  // changes.
  const Shared<LootTreeLeaf> dealt = Calculator().GetLootAsTree("Deal", _sheet);
  EXPECT_EQ(TreeGold(*dealt), 1) << "The second slot dealt the card that the first had shown";
  EXPECT_EQ((*_parameters->StringArrays)[LootConstants::ViewSharpList], " Fake ");
}

TEST_F(LootCalculatorTest, SurvivesCyclesEqualKeysAndWeightlessPreviews) {
  ExpectError("reaches itself");
  // The row that names its own chest is reported and gives nothing, while the others still count.
  // With LevelIndex at 4 both axe keys evaluate to Axe{Level=4}, so GetLoot merges them into 1+2 =
  // 3, and the list with duplicates keeps them apart.
  AddChest("Loop", {{"Loop", "0", "1"}, {"Axe{Level=LevelIndex}", "0", "1"}, {"Axe{Level=2+2}", "0", "1", "2"}});
  EXPECT_EQ(Calculator().GetLoot("Loop", _sheet).at("Axe{Level=4}"), 3);
  EXPECT_EQ(Calculator().GetLootWithDuplicates("Loop", _sheet),
            (std::vector<LootEntry>{{"Axe{Level=4}", 1}, {"Axe{Level=4}", 2}}));
  EXPECT_EQ(Calculator().GetLootAsTree("Loop", _sheet)->Children.at(0)->Loot.size(), 2);
  // The weights add up to 0, so a plain division for the share would be 0/0. The preview has to
  // give 0 instead.
  EXPECT_EQ(Calculator().GetLootProbabilities("Loop", _sheet).at(0).Probability, 0);
}

// Keys write rarities from 1 to 5 and levels from 1 to 70; a group that does not read as a number reads as 0.
TEST(LootKeyTest, ReadsTheGroupsOfAKey) {
  const auto parse = &LootValueCalculatorService::ParseParametrizedFunction;
  const CalculatorFunctionResult item = parse("KeyA{Rarity=3}{Level=12}{Slot=Head}").value();
  EXPECT_EQ(item.FunctionName, "KeyA");
  // Rarity is stored from 0, one less than the key writes, while a level stays as written.
  EXPECT_EQ(item.IntParams.at("Rarity"), 2);
  EXPECT_EQ(item.IntParams.at("Level"), 12);
  EXPECT_EQ(item.StringParams.at("Slot"), "Head");

  // Values outside the range are moved to its nearest end before use: Rarity=9 becomes 5 and is
  // stored as 4, Level=80 becomes 70. A count is rounded, 2,5 to 3.
  const std::tuple<const char*, const char*, int> groups[] = {
      {"KeyA{Rarity=9}", "Rarity", 4}, {"KeyA{Rarity=0}", "Rarity", 0}, {"KeyA{Level=0}", "Level", 1},
      {"KeyA{Level=80}", "Level", 70}, {"KeyA{Count=2,5}", "Count", 3}, {"KeyA{Rarity=x}", "Rarity", 0},
      {"KeyA{Count=x}", "Count", 0},
  };
  for (const auto& [key, group, value] : groups) EXPECT_EQ(parse(key).value().IntParams.at(group), value) << key;

  // A key without groups is no error: the result is just empty, so a caller has to check it before
  // use.
  EXPECT_FALSE(parse("KeyA"));
  try {
    parse("KeyA{Colour=red}");
    ADD_FAILURE() << "an unknown group was read";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Param Colour doesn't added to LootValueCalculatorService");
  }
  // A group given twice and a group without a value are both refused.
  EXPECT_ANY_THROW(parse("KeyA{Level=1}{Level=2}"));
  EXPECT_ANY_THROW(parse("KeyA{Level}"));
}

}  // namespace

}  // namespace torvane
