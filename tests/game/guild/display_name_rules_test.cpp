/*
 * Checks what a player may be called, and which characters a text field lets through while he
 * types. One test holds the validator against a table of names, and the next draws many generated
 * names and puts each to that same validator. The last builds a small form of its own and feeds it
 * text, stepping the game after each piece.
 */
#include "game/guild/profile/display_name_rules.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/input_field.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using DisplayNameRulesTest = GameTest;

TEST_F(DisplayNameRulesTest, ANameNeedsTwoToSixteenCharactersAndNoRudeWord) {
  BootToRootScene();
  const Ref<INameValidator> validator = Get<INameValidator>();
  // Sixteen ü take 32 bytes and still pass. The emoji is one character but two units, so with
  // fifteen letters it makes 17 and fails. A rude word is no fault inside a longer one, as in
  // Assassin.
  const std::pair<std::string, bool> cases[] = {
      {"ab", true},
      {"a", false},
      {std::string(16, 'a'), true},
      {std::string(17, 'a'), false},
      {"", false},
      {"   ", false},
      // Counted as the server counts, in UTF-16 units rather than bytes.
      {"üüüüüüüüüüüüüüüü", true},
      {std::string(15, 'a') + "\U0001F600", false},
      {"Assassin", true},
      {"big butt", false},
  };
  for (const auto& [name, valid] : cases) EXPECT_EQ(validator->IsValid(name), valid) << '"' << name << '"';
}

TEST_F(DisplayNameRulesTest, AGeneratedNameIsABaseNameAndFourSymbolsThatPassTheRules) {
  BootToRootScene();
  const Ref<INameGenerator> generator = Get<INameGenerator>();
  const std::vector<std::string>& baseNames = Get<RandomNameGeneratorSettings>()->Names;
  std::set<int> letterCounts;
  for (int draw = 0; draw < 100; ++draw) {
    const std::string name = generator->GenerateName();
    // The last underscore parts the name, so a base name may hold underscores of its own.
    const size_t underscore = name.rfind('_');
    ASSERT_NE(underscore, std::string::npos) << name;
    EXPECT_TRUE(Contains(baseNames, name.substr(0, underscore))) << name;
    const std::string symbols = name.substr(underscore + 1);
    ASSERT_EQ(symbols.size(), 4) << name;
    EXPECT_TRUE(std::islower(symbols[0])) << name;
    const int letters = static_cast<int>(std::ranges::count_if(symbols, [](char c) { return std::islower(c); }));
    EXPECT_EQ(std::ranges::count_if(symbols, [](char c) { return std::isdigit(c); }), 4 - letters) << name;
    letterCounts.insert(letters);
    EXPECT_TRUE(Get<INameValidator>()->IsValid(name)) << name;
  }
  // Both counts have to turn up within the hundred draws, and no third.
  EXPECT_EQ(letterCounts, (std::set{1, 2}));
}

TEST_F(DisplayNameRulesTest, ATextFieldTakesOnlyTheCharactersThatItsPatternMatches) {
  const Ref<SceneObject> form = ShowCanvas(R"(
      {name: form, TmpInputValidator: {_inputField: form/field, _regex: "[a-z0-9_]"}, children: [
        {name: field, InputField: {}, size: [800, 120], children: [{name: area, margin: [20, 10], children: [
          {name: inputText, text: "", size: fill, align: left, Text: {size: 44, wrap: false}}]}]}]})");
  const Ref<InputField> field = form->GetComponentInChildren<InputField>();
  field->ActivateInputField();
  Step();
  // The pattern is put to each character by itself: R and ! are dropped, while the rest of their
  // strings goes in.
  for (const char* typed : {"Rook", "_9!", "z"}) {
    Input::PostText(typed);
    Step();
  }
  EXPECT_EQ(field->GetText(), "ook_9z");
}

}  // namespace
}  // namespace torvane
