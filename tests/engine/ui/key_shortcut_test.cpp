/*
 * Builds small scenes from text, presses keys and counts clicks to show when a shortcut key
 * presses its button: only where a tap at the same spot would land on it. The count runs on
 * through a test, so each stage is judged by whether the next press moves it.
 */
#include "engine/ui/controls/key_shortcut.h"

#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "support/controls_test.h"

namespace engine {
namespace {

class KeyShortcutTest : public ControlsTest {};

TEST_F(KeyShortcutTest, ItPressesItsButtonOnlyWhereATapWouldReachIt) {
  Show(R"({name: pause, Button: {}, shape: flat, anchor: top-left, size: 100, KeyShortcut: {key: escape},
           children: [{name: icon, shape: flat, size: 60}]},
          {name: cover, shape: flat, anchor: top-left, size: 200, active: false})");
  int clicks = 0;
  Count("pause", clicks);

  // Escape adds the one click and Space none, so a count of 1 covers both presses.
  PressKey(KeyCode::Escape);
  PressKey(KeyCode::Space);
  EXPECT_EQ(clicks, 1) << "its own icon takes the touch for it, and only its key counts";

  Find("pause")->GetComponent<Button>()->SetInteractable(false);
  PressKey(KeyCode::Escape);
  // The button is made interactable again before the cover appears, so the next press can fail
  // only because of the cover, whose 200 square hides the button's 100.
  Find("pause")->GetComponent<Button>()->SetInteractable(true);
  Find("cover")->SetActive(true);
  Step();
  PressKey(KeyCode::Escape);
  EXPECT_EQ(clicks, 1) << "neither a greyed button nor a covered one is pressed";

  // The cover goes first, so that hiding the button is the only thing left to stop the press.
  Find("cover")->SetActive(false);
  Find("pause")->SetActive(false);
  Step();
  PressKey(KeyCode::Escape);
  EXPECT_EQ(clicks, 1) << "nor a hidden one";
}

TEST_F(KeyShortcutTest, OnePressPressesOneButtonEvenIfItUncoversAnother) {
  // A window's close button over the button that opens it: closing it must not open it again at once.
  Show(R"({name: open, Button: {}, shape: flat, anchor: top-left, size: 100, KeyShortcut: {key: escape}},
          {name: window, shape: flat, anchor: top-left, size: 300,
           children: [{name: close, Button: {}, shape: flat, size: 100, KeyShortcut: {key: escape}}]})");
  int opened = 0;
  int closed = 0;
  Count("open", opened, [this] { Find("window")->SetActive(true); });
  Count("close", closed, [this] { Find("window")->SetActive(false); });

  // While the window is up, its 300 square covers the open button, so the key reaches close alone.
  // Close hides the window during that press, and only the second press may reach open.
  PressKey(KeyCode::Escape);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(opened, 0);
  PressKey(KeyCode::Escape);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Find("window")->ActiveSelf());
}

TEST_F(KeyShortcutTest, ABackgroundThatItsWindowCoversInTheMiddleIsReachedWhereItSays) {
  // The `at` pair moves the tested point from the middle to near a corner, outside the centred 800
  // by 600 window.
  Show(R"({name: background, Button: {}, shape: flat, anchor: fill, KeyShortcut: {key: escape, at: [0.02, 0.02]}},
          {name: window, shape: flat, size: [800, 600]},
          {name: dialogAbove, shape: flat, anchor: fill, active: false})");
  int closes = 0;
  Count("background", closes);

  PressKey(KeyCode::Escape);
  EXPECT_EQ(closes, 1) << "its window covers its middle, and its corner is free";
  Find("dialogAbove")->SetActive(true);
  Step();
  PressKey(KeyCode::Escape);
  EXPECT_EQ(closes, 1) << "another window's dim above it covers the corner too";
}

TEST_F(KeyShortcutTest, AKeyThatNamesNothingIsReported) {
  // The error is expected before Show, because building the scene is what raises it.
  ExpectError("no key is called \"esc\"");
  Show("{name: pause, Button: {}, shape: flat, KeyShortcut: {key: esc}}");
}

}  // namespace
}  // namespace engine
