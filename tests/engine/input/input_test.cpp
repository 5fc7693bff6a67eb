#include "engine/input/input.h"

#include "engine/input/device.h"
#include "engine/input/mouse_button.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using InputTest = EngineTest;

TEST_F(InputTest, ATapWithinOneFrameIsSeenInFull) {
  Input::PostTouch(0, TouchPhase::Began, {10, 10});
  Input::PostTouch(0, TouchPhase::Ended, {14, 10});
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::AnyKeyDown());
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_EQ(Input::Touches().at(0).deltaPosition, Vector2(4, 0));
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, LosingFocusLeavesNothingHeld) {
  Input::PostKey(KeyCode::D, KeyPhase::Down);
  Input::PostTouch(0, TouchPhase::Began, {});
  Step(2);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 1);
  Input::PostFocusLost();
  Step();
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
  EXPECT_EQ(Input::Touches().at(0).phase, TouchPhase::Canceled);
}

// The button held as the window lost the focus and let go of elsewhere: the window hears no release, and the next click
// back in it comes as a release alone. That click is a whole one; a button still held on the return clicks nothing.
TEST_F(InputTest, TheFirstClickBackAfterAReleaseElsewhereIsWhole) {
  for (const bool heldOnReturn : {false, true}) {
    SCOPED_TRACE(heldOnReturn ? "still held" : "let go of elsewhere");
    MouseButton button;
    button.Press({10, 10});
    Step();
    Input::PostFocusLost();
    Step(2);
    ASSERT_EQ(Input::TouchCount(), 0);
    button.FocusGained(heldOnReturn);
    button.Release({40, 60});
    Step();
    if (heldOnReturn) {
      EXPECT_EQ(Input::TouchCount(), 0);
      continue;
    }
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::MousePosition(), Vector2(40, 60));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp());
    // The click after it is an ordinary one.
    button.Press({5, 5});
    button.Release({5, 5});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown());
    Step(2);
    EXPECT_EQ(Input::TouchCount(), 0);
  }
}

// A cast key pressed as the window loses focus still casts once, and is let go of in the frame after.
TEST_F(InputTest, AKeyPressedAsFocusGoesIsLetGoOfInTheNextFrame) {
  Input::PostKey(KeyCode::Alpha1, KeyPhase::Down);
  Input::PostFocusLost();
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Alpha1));
  Step();
  EXPECT_FALSE(Input::GetKey(KeyCode::Alpha1));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Alpha1));
}

// What is typed into a field must not also walk the hero or end a wait for any key; the field still reads it.
TEST_F(InputTest, KeysTypedIntoAFieldAreNoPresses) {
  Input::SetTextEntry(true);
  Input::PostKey(KeyCode::D, KeyPhase::Down);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
  EXPECT_FALSE(Input::AnyKeyDown());
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
  ASSERT_EQ(Input::Keystrokes().size(), 1);
  EXPECT_EQ(Input::Keystrokes()[0].key, KeyCode::D);
  // A tap is no typing.
  Input::PostTouch(0, TouchPhase::Began, {});
  Step();
  EXPECT_TRUE(Input::AnyKeyDown());
  Input::SetTextEntry(false);
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
}

// Twenty quick Backspaces and a letter after them, as a fast typist or a script sends them, reach the field in the next
// frame, in their order; outside a field, a key's second change waits for the next frame, so that both are seen.
TEST_F(InputTest, KeysTypedIntoAFieldAreReadInOneFrame) {
  const auto typeAll = [] {
    for (int i = 0; i < 20; ++i) {
      Input::PostKey(KeyCode::Backspace, KeyPhase::Down);
      Input::PostKey(KeyCode::Backspace, KeyPhase::Up);
    }
    Input::PostKey(KeyCode::A, KeyPhase::Down);
    Input::PostText("a");
    Input::PostKey(KeyCode::A, KeyPhase::Up);
  };
  Input::SetTextEntry(true);
  typeAll();
  Step();
  const std::vector<Input::Keystroke>& typed = Input::Keystrokes();
  ASSERT_EQ(typed.size(), 22u);
  EXPECT_EQ(std::ranges::count(typed, KeyCode::Backspace, &Input::Keystroke::key), 20);
  EXPECT_EQ(typed.back().text, "a");
  Step();
  EXPECT_TRUE(Input::Keystrokes().empty());

  Input::SetTextEntry(false);
  Input::PostKey(KeyCode::Backspace, KeyPhase::Down);
  Input::PostKey(KeyCode::Backspace, KeyPhase::Up);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Backspace));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::Backspace));
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Backspace));
}

TEST_F(InputTest, OnlyWebAndMailAddressesAreOpened) {
  for (const char* url : {"file:///etc/passwd", "/usr/bin/env", "--help", "https://example.com"}) Device::OpenUrl(url);
  EXPECT_EQ(Device::OpenedUrls(), std::vector<std::string>{"https://example.com"});
}

}  // namespace
}  // namespace engine
