/*
 * Plays a finger's touches into the input a frame at a time and checks which control answers, by
 * click counters or by a toggle's state. Stroke posts the phases of one touch and Tap is a stroke
 * that covers no distance. CentreOf gives them their points from the rectangles as laid out at
 * that moment, so a canvas has to be shown first, and a point must be asked for again once its
 * control has moved.
 */
#include "engine/ui/events/event_system.h"

#include "engine/input/input.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/toggle.h"
#include "support/controls_test.h"

namespace engine {
namespace {

class EventSystemTest : public ControlsTest {
 protected:
  Vector2 CentreOf(std::string_view name) const {
    return Find(name)->GetTransform().As<RectTransform>()->ScreenRect().Center();
  }

  /// A finger that goes down on one point, moves to the other over some frames, and lifts there.
  void Stroke(Vector2 from, Vector2 to) {
    constexpr int kSteps = 5;
    Input::PostTouch(0, TouchPhase::Began, from);
    Step();
    for (int step = 1; step <= kSteps; ++step) {
      // The cast keeps the division from being a whole-number one, which would give 0 until the
      // last step. From 0 to 200 the finger passes 40, 80, 120 and 160 and stands on 200 before it
      // lifts.
      Input::PostTouch(0, TouchPhase::Moved, from + (to - from) * (static_cast<float>(step) / kSteps));
      Step();
    }
    Input::PostTouch(0, TouchPhase::Ended, to);
    Step();
  }
  void Tap(Vector2 at) { Stroke(at, at); }
};

TEST_F(EventSystemTest, ATapClicksOnlyTheButtonThatItBothStartsAndEndsOn) {
  Show(R"({name: left, Button: {}, shape: flat, anchor: left, size: [500, 300]},
          {name: right, Button: {}, shape: flat, anchor: right, size: [500, 300]})");
  int left = 0, right = 0;
  Count("left", left);
  Count("right", right);

  Tap(CentreOf("left"));
  EXPECT_EQ(left, 1);
  Stroke(CentreOf("left"), CentreOf("right"));
  Stroke(CentreOf("right"), {540, 1800});
  EXPECT_EQ(left, 1) << "a finger that slides off a button lets it go";
  EXPECT_EQ(right, 0) << "nor does a button that a finger slides onto take the tap";
}

// A stroke begun on a button in a list scrolls the list; it is no tap, wherever it ends.
TEST_F(EventSystemTest, AStrokeOnAButtonInAListScrollsItAndClicksNothing) {
  // The content is 1200 taller than the list, more than these strokes travel. Without inertia it
  // stays where the finger left it, so the centres read afterwards hold.
  Show(R"({name: list, shape: flat, size: [600, 600], ScrollRect: {content: content, horizontal: false, inertia: false},
           children: [{name: content, anchor: top, size: [600, 1800],
                       children: [{name: row, Button: {}, shape: flat, anchor: top, size: [600, 300]}]}]})");
  int clicks = 0;
  Count("row", clicks);
  const Vector2 start = CentreOf("row");
  const float before = Find("content")->GetTransform()->LocalPosition().y;

  Stroke(start, start + Vector2(0, 200));
  EXPECT_GT(Find("content")->GetTransform()->LocalPosition().y, before + 100) << "the list followed the finger";
  // The row moved with the list, so its centre is read again rather than taken from the first
  // stroke's start.
  Stroke(CentreOf("row"), CentreOf("row") + Vector2(0, 200));
  Stroke(CentreOf("row") + Vector2(0, 200), CentreOf("row"));
  EXPECT_EQ(clicks, 0) << "even one that comes back to the button it began on";

  Tap(CentreOf("row"));
  EXPECT_EQ(clicks, 1) << "a tap still clicks it";
}

TEST_F(EventSystemTest, AToggleOfAGroupThatMustKeepOneOnStaysOnWhenTappedAgain) {
  Show(R"({ToggleGroup: {}, size: [1000, 300],
           children: [{name: first, Toggle: {isOn: true}, shape: flat, anchor: left, size: [400, 300]},
                      {name: second, Toggle: {}, shape: flat, anchor: right, size: [400, 300]}]})");
  const Ref<Toggle> first = Find("first")->GetComponent<Toggle>();
  const Ref<Toggle> second = Find("second")->GetComponent<Toggle>();

  // The first toggle starts on, so this tap would switch it off if the group did not hold it.
  Tap(CentreOf("first"));
  EXPECT_TRUE(first->IsOn());
  Tap(CentreOf("second"));
  EXPECT_TRUE(second->IsOn());
  EXPECT_FALSE(first->IsOn()) << "one on at a time";
}

}  // namespace
}  // namespace engine
