/*
 * Lays out short scene descriptions on a small screen and checks which layout faults are found in
 * them. Each test hands its children to one helper, which wraps them in a full-screen canvas, runs
 * a frame, collects the faults and takes the screen down again. Clean screens must give an empty
 * list, and each faulty one exactly the fault it was built to show.
 */
#include "engine/ui/layout_faults.h"

#include <gmock/gmock.h>

#include "engine/assets/prefabs.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LayoutFaultsTest : public EngineTest {
 protected:
  // With the 1080 by 1920 reference used below, 540 by 960 draws the canvas at a scale of 0.5.
  LayoutFaultsTest() { Screen::SetSize({540, 960}); }

  // A leastCanvasScale of 0 leaves out the comparison with a plain screen, so only the checks on
  // the canvas itself apply.
  std::vector<std::string> FaultsOf(const std::string& children, float leastCanvasScale = 0) {
    const Ref<SceneObject> screen = Instantiate(Prefabs::Build(
        YamlNode::Parse("{anchor: fill, Canvas: {}, CanvasScaler: {referenceResolution: [1080, 1920]}, children: [" +
                        children + "]}")));
    // The frame lays the new screen out before its faults are sought.
    Step();
    std::vector<std::string> faults = FindLayoutFaults(kSmallestText, leastCanvasScale);
    Destroy(screen);
    // The second frame lets the destroyed screen go, so that it cannot add faults to the next
    // call's list.
    Step();
    return faults;
  }
};

// Each child comes close to a fault without being one. The page at margin -1200 is 600 wide, so it
// lies wholly off the screen and no edge cuts it. The panel spans 300 to 700 from the bottom and
// its edge passes behind the button at 645 to 755, but the button's own shape lies between that
// edge and the word "Paused".
TEST_F(LayoutFaultsTest, AFinishedScreenHasNone) {
  EXPECT_THAT(FaultsOf(R"({anchor: top, margin: 100, size: [900, fit], column: [
                            {text: "Your bag is full", style: title}, {text: "There is no room for new loot.", style: body},
                            {name: button, size: [400, 140], Button: {}, text: "Open bag"}]},
                          {name: offPage, anchor: left, margin: -1200, size: [600, 200], text: "Shop"},
                          {text: "Hidden", alpha: 0, anchor: top, margin: 100},
                          {text: "Shrunk away", scale: 0, anchor: top, margin: 400},
                          {anchor: bottom, margin: 300, size: [800, 400], shape: panel},
                          {anchor: bottom, margin: 645, size: [500, 110], shape: button,
                           children: [{text: "Paused", style: button, size: fill}]})"),
              IsEmpty());
  // A control of the screen below that the shade over it hides, and one that the text leaves aside.
  EXPECT_THAT(FaultsOf(R"({Canvas: {overrideSorting: true, sortingOrder: -1}, anchor: fill, children: [
                            {anchor: bottom, margin: 40, size: [400, 140], shape: button, Button: {}},
                            {anchor: top, margin: 40, size: [400, 140], shape: button, Button: {}}]},
                          {shape: dim},
                          {shape: flat, colour: ["#0e102400", "#0e1024"], anchor: bottom, height: 400},
                          {anchor: bottom, margin: 80, size: [500, 60], text: "Tap to continue"})"),
              IsEmpty());
  // A long list's rows that its well hides, under the words that follow it, and the row that it cuts in half.
  EXPECT_THAT(FaultsOf(R"({anchor: center, size: [800, 300], mask: true, children: [
                            {anchor: top, pos: [0, -200], size: [700, 200], shape: panel},
                            {anchor: top, pos: [0, -420], size: [700, 200], shape: panel}]},
                          {anchor: center, pos: [0, -250], size: [500, 60], text: "Tap to continue"})"),
              IsEmpty());
}

TEST_F(LayoutFaultsTest, FindsWhatAPlayerWouldSee) {
  // Every case must give one fault and no other, so a new check that also fires on one of these
  // scenes fails here. In the caption case, the panel's lower edge is 200 below the centre and the
  // words span 165 to 225, so the edge runs through them. In the edge case, 120 of the label's 300
  // units lie off the screen.
  const struct {
    const char* children;
    const char* fault;
  } cases[] = {
      {R"({name: squeezed, size: [120, 60], text: "Leave this run?", Text: {minSize: 40}})", "does not fit its box"},
      {R"({name: tiny, size: [600, 100], text: "Version 0.1", fontSize: 20})", "is 20 pixels high"},
      {R"({name: key, size: [600, 100], text: "menu/play"})", "the key \"menu/play\" shows"},
      {R"({name: snake, size: [600, 100], text: "inventory_is_full"})", "the key \"inventory_is_full\""},
      {R"({name: built, size: [600, 100], text: "tooltip_TalentPoints"})", "the key \"tooltip_TalentPoints\""},
      {R"({name: numbered, size: [600, 100], text: "Hard_16"})", "the key \"Hard_16\""},
      {R"({name: edge, anchor: left, margin: -120, size: [300, 100], text: "Settings"})", "the screen's edge cuts"},
      {R"({name: cut, Button: {}, anchor: right, margin: -80, size: [300, 140]})", "cuts a control"},
      {R"({name: a, anchor: center, size: [500, 100], text: "Gold"},
          {name: b, anchor: center, size: [500, 100], text: "Gems"})",
       "\"Gold\" and \"Gems\" lie over each other"},
      {R"({anchor: center, size: [800, 400], shape: panel},
          {name: caption, anchor: center, pos: [0, -195], size: [600, 60], text: "Tap to continue"})",
       "runs through \"Tap to continue\""},
      {R"({name: bar, Canvas: {overrideSorting: true, sortingOrder: -1}, anchor: bottom, margin: 40, size: [400, 140], shape: button, Button: {}},
          {shape: dim},
          {name: line, anchor: bottom, margin: 80, size: [500, 60], text: "Tap to continue"})",
       "lies over object/bar, which shows through"},
  };
  for (const auto& [children, fault] : cases) {
    EXPECT_THAT(FaultsOf(children), ElementsAre(HasSubstr(fault))) << children;
  }
}

// A screen whose canvas is taller than a plain one's draws its words smaller in the same window, however large they
// are on its canvas: here the plain screen's canvas would be drawn at 0.75 where this one is at 0.5.
TEST_F(LayoutFaultsTest, WordsDrawnSmallerThanOnAPlainScreen) {
  constexpr float kPlainScale = 0.75f;
  // The doubled braces are how fmt writes a single one; only the last pair takes the size.
  const auto version = [](int size) {
    return fmt::format(R"({{name: version, size: [600, 100], text: "Version 0.1", fontSize: {}}})", size);
  };
  // A size of 40 at 0.5 gives 20 pixels, below the 22.5 that the least size of 30 gives at 0.75.
  EXPECT_THAT(FaultsOf(version(40), kPlainScale),
              ElementsAre(HasSubstr(
                  "\"Version 0.1\" is 20.0 pixels high on the screen, where a plain screen's least is 22.5")));
  // A size of 46 gives 23 pixels, just over 22.5.
  EXPECT_THAT(FaultsOf(version(46), kPlainScale), IsEmpty());
  // The same 40 passes once no plain scale is given.
  EXPECT_THAT(FaultsOf(version(40)), IsEmpty());
}

}  // namespace
}  // namespace engine
