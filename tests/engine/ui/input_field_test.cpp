/*
 * Drives a text field with posted keys and text and checks what it holds, which characters are
 * selected and how the selection's rectangle shows. Keys and characters travel apart: a pressed
 * key edits or moves the caret, while letters are entered through Type. Focus comes before either,
 * as it fills the field and activates it, and a frame is stepped after each event so that the
 * field can act on it.
 */
#include "engine/ui/controls/input_field.h"

#include "engine/assets/prefabs.h"
#include "engine/input/device.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using Modifiers = KeyModifiers;
constexpr Modifiers kControl{.control = true};
constexpr Modifiers kShift{.shift = true};

class InputFieldTest : public EngineTest {
 protected:
  InputFieldTest() {
    Screen::SetSize({1080, 1920});
    // The selection starts inactive and without width, so a test that finds it active and wide
    // knows that the field did it.
    _screen = ShowCanvas(R"(
        {name: field, InputField: {}, size: [800, 120], children: [{name: area, margin: [20, 10], mask: true,
          children: [{name: inputText, text: "", size: fill, align: left, Text: {size: 44, wrap: false},
            children: [{name: selection, shape: flat, size: [0, 56], anchor: left, active: false},
                       {name: caret, shape: flat, size: [5, 56], anchor: left, active: false}]}]}]})");
    field = _screen->GetComponentInChildren<InputField>();
  }

  /// A focused field holding the text, its caret at the end.
  void Focus(const std::string& text) {
    field->SetText(text);
    field->ActivateInputField();
    Step();
  }

  void Type(const std::string& text) {
    Input::PostText(text);
    Step();
  }

  Ref<RectTransform> Selection() const {
    return _screen->GetTransform()->FindDescendant("selection").As<RectTransform>();
  }

  Ref<SceneObject> _screen;
  Ref<InputField> field;
};

TEST_F(InputFieldTest, ControlASelectsEverythingAndTypingReplacesIt) {
  Focus("Hero_885");
  PressKey(KeyCode::A, kControl);
  // The pair holds the two ends of the selection, here around all eight characters; equal ends
  // mean that nothing is selected.
  EXPECT_EQ(field->Selection(), std::pair(0, 8));
  EXPECT_TRUE(Selection()->GetSceneObject()->ActiveSelf());
  EXPECT_GT(Selection()->SizeDelta().x, 100);
  Type("Wanderer");
  EXPECT_EQ(field->GetText(), "Wanderer");
  EXPECT_FALSE(Selection()->GetSceneObject()->ActiveSelf());

  // An A without control is a letter like any other, and pasting also replaces the selection.
  PressKey(KeyCode::A, kControl);
  Device::SetClipboard("Rook");
  // The clipboard's text comes in as typed text and replaces the selected name, after which the
  // next letter lands behind it.
  Type(Device::Clipboard());
  Type("a");
  EXPECT_EQ(field->GetText(), "Rooka");
}

// On a layout whose A lies where Q lies on others, ctrl+A selects all by the letter on the key, not by its place.
TEST_F(InputFieldTest, ControlASelectsEverythingByTheLetterThatTheLayoutPrintsOnTheKey) {
  Focus("Hero_885");
  const auto press = [&](KeyCode place, KeyCode letter) {
    Input::PostKey(place, KeyPhase::Down, kControl, letter);
    Step();
    Input::PostKey(place, KeyPhase::Up, kControl, letter);
    Step();
  };
  // The key in A's place prints Q here, so the caret stays at the end, at 8, with nothing
  // selected.
  press(KeyCode::A, KeyCode::Q);
  EXPECT_EQ(field->Selection(), std::pair(8, 8));
  press(KeyCode::Q, KeyCode::A);
  EXPECT_EQ(field->Selection(), std::pair(0, 8));
}

TEST_F(InputFieldTest, EditingKeysActOnTheSelectionOrElseNextToTheCaret) {
  struct Case {
    std::vector<std::pair<KeyCode, Modifiers>> keys;
    std::string typed;
    std::string text;
  };
  // The caret starts at 6, behind the last letter. Two left arrows with shift select from 4 to 6,
  // so Backspace leaves "Hero"; with nothing selected it takes only the "s".
  const Case cases[] = {
      {{{KeyCode::Backspace, {}}}, "", "Heroe"},
      {{{KeyCode::Home, {}}, {KeyCode::Delete, {}}}, "", "eroes"},
      {{{KeyCode::Home, {}}, {KeyCode::RightArrow, {}}}, "_", "H_eroes"},
      {{{KeyCode::LeftArrow, kShift}, {KeyCode::LeftArrow, kShift}, {KeyCode::Backspace, {}}}, "", "Hero"},
      {{{KeyCode::Home, kShift}, {KeyCode::Delete, {}}}, "x", "x"},
      // Without shift an arrow drops the selection at its near end; ctrl+A then Home types in front.
      {{{KeyCode::A, kControl}, {KeyCode::LeftArrow, {}}}, ">", ">Heroes"},
      {{{KeyCode::A, kControl}, {KeyCode::RightArrow, {}}}, "!", "Heroes!"},
      {{{KeyCode::A, kControl}, {KeyCode::Home, {}}}, "The", "TheHeroes"},
      {{{KeyCode::Home, {}}, {KeyCode::End, kShift}, {KeyCode::Backspace, {}}}, "", ""},
  };
  for (const Case& test : cases) {
    // The field is shared by the cases, so each one sets the text and focus afresh.
    Focus("Heroes");
    for (const auto& [key, modifiers] : test.keys) PressKey(key, modifiers);
    if (!test.typed.empty()) Type(test.typed);
    EXPECT_EQ(field->GetText(), test.text) << test.text;
  }
}

TEST_F(InputFieldTest, ALimitedFieldKeepsItsLimitWhenASelectionIsReplaced) {
  field->characterLimit = 4;
  Focus("Abcd");
  PressKey(KeyCode::LeftArrow, kShift);
  // Replacing the selected "d" frees one place of the four, so "x" fits and "yz" is dropped.
  // Counting the room before the selection is removed would let nothing in.
  Type("xyz");
  EXPECT_EQ(field->GetText(), "Abcx");
}

}  // namespace
}  // namespace engine
