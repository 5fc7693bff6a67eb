// The driver and the kit's controls, each tested through the other.

#include <gmock/gmock.h>

#include "drive/script.h"
#include "drive/visible_ui.h"
#include "engine/assets/prefabs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "support/engine_test.h"

namespace drive {
namespace {

using namespace engine;
using testing::HasSubstr;
using testing::Not;

// Each test spawns one screen, plays script text at it through the one driver, then checks the
// controls or the script's answer. The click total is shared by whatever buttons a test counts, so
// a test that counts two buttons sees only their sum.
class DriverTest : public EngineTest {
 protected:
  // The root is named Sample whatever prefab it comes from, so scripts and expected messages can
  // name the screen the same way in each test.
  void Show(const std::string& yaml = "{extends: ui/samples/controls}") {
    _screen = Spawn(yaml);
    _screen->name = "Sample";
  }

  template <class T>
  Ref<T> Find(std::string_view name) const {
    // The search starts at the shown screen, so an object spawned beside it is not found, even
    // under the same name. The name must exist below the screen, as the result is used unchecked.
    return _screen->GetTransform()->FindDescendant(name)->GetComponent<T>();
  }

  void CountClicks(std::string_view name) {
    Find<Button>(name)->OnClick.Subscribe(kNoOwner, [this] { ++_clicks; });
  }

  /// What the script prints, or why it fails. Its `relaunch` starts the engine again, on a clock that starts from
  /// nought, and shows that screen again.
  std::string Play(const std::string& text, const std::string& relaunchedYaml = {}) {
    // An empty answer means both that no command failed and that nothing was printed. On a failure
    // the message takes the place of what was printed before it.
    std::istringstream script(text);
    std::ostringstream output;
    const Relauncher relaunch = [&] {
      Restart();
      Show(relaunchedYaml);
    };
    try {
      // Without a yaml to show again the script gets an empty relauncher, and its relaunch command
      // then fails like any other bad line.
      RunScript(_player, script, output, relaunchedYaml.empty() ? Relauncher() : relaunch);
    } catch (const CommandError& error) {
      return error.what();
    }
    return output.str();
  }

  Driver _player;
  Ref<SceneObject> _screen;
  int _clicks = 0;
};

TEST_F(DriverTest, TapsByNameOrTextUnlessCovered) {
  Show();
  CountClicks("playButton");
  CountClicks("lockedButton");
  // Two clicks from three taps: the name and the label each reach the play button, while the
  // locked button accepts the tap without a click.
  EXPECT_EQ(Play("# comment\nwait-screen Sample\ntap playButton\ntap PLAY\ntap lockedButton"), "");
  EXPECT_EQ(_clicks, 2);
  // The dialog lies over the button, so the same tap that worked above now fails instead of
  // landing on the dialog.
  Instantiate(Prefabs::Get("ui/samples/reward_dialog"));
  EXPECT_THAT(Play("tap playButton"), HasSubstr("is covered by"));
}

TEST_F(DriverTest, TapsPastAHolderOfTheSameNameThatShowsNothing) {
  Show();
  CountClicks("playButton");
  // Over every screen, as the reward particles keep the point where they spawn.
  Spawn(
      "{anchor: fill, Canvas: {overrideSorting: true, sortingOrder: 850}, CanvasScaler: {}, "
      "children: [{name: playButton, size: 10, anchor: bottom}]}");
  // The bare holder sorts above the sample but draws nothing, so both commands must pass over it
  // to the real button.
  EXPECT_EQ(Play("see playButton\ntap playButton"), "");
  EXPECT_EQ(_clicks, 1);
}

TEST_F(DriverTest, TapsAHolderThroughWhatItHolds) {
  // As a card's slot, which draws nothing of its own and holds the card that takes the touch.
  Show(
      "{anchor: fill, Canvas: {}, CanvasScaler: {}, "
      "children: [{name: slot, size: 300, children: [{name: card, use: ui/kit/button, text: Take, anchor: fill}]}]}");
  CountClicks("card");
  EXPECT_EQ(Play("see slot\ntap slot"), "");
  EXPECT_EQ(_clicks, 1);
}

TEST_F(DriverTest, AFailureTellsItsLineAndTheOpenScreens) {
  Show();
  // The valid first line makes the expected number 2, which shows that lines are counted and not
  // just reported as the first. The last entry, relaunch, fails because this call gives no yaml to
  // show again.
  for (const char* line : {"tap nothing", "wait soon", "wait -1", "wait 1 2", "drag 1 2 3", "key nope", "dance",
                           "wait-screen Other 0.1", "screenshot /dev/null/a.png", "see nothing", "expect screens []",
                           "expect nowhere 1", "expect screens [", "relaunch"}) {
    const std::string failure = Play(std::string("wait 0\n") + line);
    EXPECT_THAT(failure, HasSubstr("line 2"));
    EXPECT_THAT(failure, HasSubstr("open screens: Sample"));
  }
  EXPECT_THAT(Play("load-save config/save/nowhere"),
              HasSubstr("line 1: load-save config/save/nowhere: there is no save"));
  EXPECT_THAT(Play("room room_nowhere"), HasSubstr("line 1: room room_nowhere: there is no room"));
  // 1e40 is beyond a float, whose largest value is about 3.4e38, and 1e400 is beyond a double too.
  // Infinity counts as out of range, while nan, trailing letters and hexadecimal below are not
  // numbers at all.
  for (const char* number : {"1e40", "-1e40", "inf", "1e400"})
    EXPECT_THAT(Play(fmt::format("drag 0 {} 1 1", number)), HasSubstr(fmt::format("\"{}\" is out of range", number)));
  for (const char* word : {"nan", "1x", "0x10"})
    EXPECT_THAT(Play(fmt::format("wait {}", word)), HasSubstr(fmt::format("\"{}\" is not a number", word)));
  // Too small for a float is no error, unlike too large: the wait is accepted.
  EXPECT_EQ(Play("wait 1e-50"), "");
}

TEST_F(DriverTest, AGameThatQuitsItselfEndsTheScriptAtTheLineThatQuitIt) {
  Show();
  Find<Button>("playButton")->OnClick.Subscribe(kNoOwner, [this] {
    ++_clicks;
    Application::RequestQuit();
  });
  // The script is run directly, not through Play, so that the quit can be caught by its own type
  // and its message compared whole. The second tap must never run, which the single click proves.
  std::istringstream script("wait-screen Sample\ntap playButton\ntap playButton\n");
  std::ostringstream output;
  try {
    RunScript(_player, script, output);
    ADD_FAILURE() << "the script played on after the quit";
  } catch (const GameQuit& quit) {
    EXPECT_STREQ(quit.what(), "line 2: tap playButton: the game quit itself");
  }
  EXPECT_EQ(_clicks, 1);
}

TEST_F(DriverTest, ListsWhatIsVisibleInCanvasPixels) {
  Show(
      R"({extends: ui/kit/screen, children: [{name: a, use: ui/kit/pressable, anchor: top-left, size: [200, 100], margin: 10},
                                              {name: faded, text: b, alpha: 0}]})");
  // The rectangle is left, top, width and height: the margin of 10 moves the 200 by 100 element
  // off the corner. The text with alpha 0 is left out.
  EXPECT_EQ(Play("ui"), R"([{"name":"a","text":"","rect":[10,10,200,100],"interactable":true}])"
                        "\n");
  EXPECT_THAT(Play("state"), HasSubstr(R"("screens":["Sample"])"));
  EXPECT_EQ(Play("see a\nexpect screens [\"Sample\"]\nexpect settings null"), "");
  // A string keeps its quotes, as any JSON value does.
  EXPECT_THAT(Play("expect screens \"Sample\""), HasSubstr(R"(screens is ["Sample"], not "Sample")"));
  EXPECT_THAT(Play("objects"), HasSubstr(R"("SceneObject":)"));
  // The number is beyond a 64-bit integer and still accepted; nothing is left to list, so the
  // object is empty.
  EXPECT_EQ(Play("objects 1e20"), "{}\n");
}

// The bot asks one look many questions in a turn. One that it kept past a tap, over a screen that the tap closed,
// would read rectangles that have been freed.
TEST_F(DriverTest, ALookAtTheUiIsReadOnlyInTheFrameThatItWasTakenIn) {
  Show();
  const VisibleUi ui;
  // The iterator points into the look's own list, so it stays usable after the screen is gone; it
  // is the questions asked with it that are refused.
  const auto button = std::ranges::find(ui.Elements(), "playButton", &VisibleElement::name);
  ASSERT_NE(button, ui.Elements().end());
  EXPECT_FALSE(ui.FindCover(*button));
  EXPECT_TRUE(_player.IsScreenOpen("Sample", ui));

  Destroy(_screen);
  // The wait runs the game on past the frame of the look. From then on the old look throws, and
  // only a new one can tell that the screen has closed.
  _player.Wait(0.1f);
  EXPECT_THROW(ui.FindCover(*button), std::logic_error);
  EXPECT_THROW(_player.IsScreenOpen("Sample", ui), std::logic_error);
  EXPECT_FALSE(_player.IsScreenOpen("Sample", VisibleUi()));
}

TEST_F(DriverTest, CountsTheObjectsUnderEachPathWithSiblingsOfOneNameTogether) {
  Show("{extends: ui/kit/screen, children: [{name: cell}, {name: cell}, {name: lone}]}");
  const std::string tree = Play("objects-tree 1");
  // A lone object counts as 2 here, so the two cells, sharing one path, come to 4. The argument is
  // the depth: with 0 nothing below the screen is listed.
  EXPECT_THAT(tree, HasSubstr(R"(:Sample/cell":4,)"));
  EXPECT_THAT(tree, HasSubstr(R"(:Sample/lone":2)"));
  EXPECT_THAT(Play("objects-tree 0"), Not(HasSubstr("Sample/")));
  // The sample's prefab is an asset that no scene holds.
  EXPECT_THAT(Play("objects-outside"), HasSubstr(R"("SceneObject":)"));
}

TEST_F(DriverTest, TellsTheMemoryByKindInPartsThatAddUpToWhatIsResident) {
  const engine::Json memory = engine::Json::Parse(Play("memory"));
  // Checked apart from the sum, which would also hold if no file memory were found.
  EXPECT_GT(memory["residentFiles"].AsInt64(), 0);
  EXPECT_NEAR(
      memory["resident"].AsInt64(),
      memory["residentHeap"].AsInt64() + memory["residentAnonymous"].AsInt64() + memory["residentFiles"].AsInt64(), 3);
}

TEST_F(DriverTest, ADragScrollsTheListAndPressesNoButton) {
  Show(R"({extends: ui/kit/screen, children: [{name: list, use: ui/kit/scroll,
           content: [{name: row, use: ui/kit/button, height: 6000}]}]})");
  CountClicks("row");
  const Ref<ScrollRect> list = Find<ScrollRect>("list");
  // The finger moves up by 500, so the list moves down from its top at 1. It starts on the row's
  // button, yet the drag must not count as a click.
  _player.Drag({540, 1500}, {540, 1000}, 0.3f);
  const float released = list->VerticalNormalizedPosition();
  EXPECT_LT(released, 0.95f);
  _player.Wait(0.5f);
  // The list was let go while moving and carries on by itself, so its position falls further after
  // the release.
  EXPECT_LT(list->VerticalNormalizedPosition(), released);
  EXPECT_EQ(_clicks, 0);

  list->SetVerticalNormalizedPosition(1);
  // Pulling down from the top drags the list past its end, above 1, and the wait gives it time to
  // spring back.
  _player.Drag({540, 500}, {540, 1500}, 0.3f);
  EXPECT_GT(list->VerticalNormalizedPosition(), 1);
  _player.Wait(2);
  EXPECT_FLOAT_EQ(list->VerticalNormalizedPosition(), 1);
}

TEST_F(DriverTest, AScriptedDragMovesTheContentAsFarAsTheFinger) {
  Show(R"({extends: ui/kit/screen, children: [{name: view, ScrollRect: {vertical: false, inertia: false}, children: [
           {name: content, anchor: left, height: fill, gap: 0, row: [{width: 1080}, {width: 1080}]}]}]})");
  for (int swipe = 1; swipe <= 2; ++swipe) {
    Play("drag 900 900 600 900 0.2\nwait 1");
    // With inertia off nothing is added after the release: 900 to 600 moves the content by -300,
    // and the second swipe brings it to -600.
    EXPECT_FLOAT_EQ(Find<RectTransform>("content")->AnchoredPosition().x, -300 * swipe);
  }
}

// A walk to a gate lasts as long as the way: the finger lets go as the room changes, or as a screen opens, not after a
// time that would have to match it to the frame.
TEST_F(DriverTest, ADragHeldUntilAScreenOpensLetsGoAsItDoes) {
  Show(R"({extends: ui/kit/screen, children: [{name: view, ScrollRect: {vertical: false, inertia: false}, children: [
           {name: content, anchor: left, height: fill, gap: 0, row: [{width: 1080}, {width: 1080}]}]}]})");
  const Ref<RectTransform> content = Find<RectTransform>("content");
  // The condition already holds at the start, so the finger is let go before it moves anything.
  EXPECT_EQ(Play("drag 900 900 600 900 0.2 until Sample"), "");
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, 0) << "the screen was open as the finger came down";

  EXPECT_THAT(Play("drag 900 900 600 900 0.2 until Other"), HasSubstr("line 1: drag 900 900 600 900 0.2 until Other: "
                                                                      "the screen Other did not open"));
  EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -300) << "it held on where it was drawn to, and let go";
  EXPECT_THAT(Play("drag 900 900 600 900 0.2 till Sample"), HasSubstr("drag takes X1 Y1 X2 Y2 SECONDS [until"));
}

TEST_F(DriverTest, TabsSwitchesAndSlidersFollowTaps) {
  Show();
  // The second tap on the chosen tab must not switch it off, whereas one tap turns the sound
  // toggle off. The slider is tapped in its middle, which gives half.
  EXPECT_EQ(Play("tap shopTab\ntap shopTab\ntap soundToggle\ntap volumeSlider"), "");
  EXPECT_TRUE(Find<Toggle>("shopTab")->IsOn());
  EXPECT_FALSE(Find<Toggle>("gearTab")->IsOn());
  EXPECT_FALSE(Find<Toggle>("soundToggle")->IsOn());
  EXPECT_NEAR(Find<Slider>("volumeSlider")->Value(), 0.5f, 0.01f);
}

TEST_F(DriverTest, AFieldEditsValidatesAndShowsTagsLiterally) {
  Show();
  const Ref<InputField> field = Find<InputField>("nameField");
  field->characterLimit = 6;
  field->onValidateInput = [](const std::string&, int, char32_t typed) { return typed == '!' ? U'\0' : typed; };
  // The first word is lost, as no field has focus. Then "!" is refused by the validator and "к" by
  // the limit of 6, which counts characters, not bytes, leaving "<b>Ёжи". Left puts the caret
  // before "и", and backspace removes "ж".
  Play("type lost\ntap nameField\ntype <b>!Ёжик\nkey left\nkey backspace");
  EXPECT_EQ(field->GetText(), "<b>Ёи");
  EXPECT_TRUE(_player.CanTap("<b>Ёи"));
  Play("tap playButton");
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(DriverTest, TheBotFailsWhereItsScreenNeverOpensOrNothingMovesOn) {
  Show("{extends: ui/kit/screen}");
  EXPECT_THAT(Play("autoplay 10 until Menu"), HasSubstr("the screen Menu did not open in 10 s"));
  // The standstill carries over from one script to the next: 10 and 100 seconds stay under 180,
  // and the next 100 pass it.
  EXPECT_EQ(Play("autoplay 100"), "");
  EXPECT_THAT(Play("autoplay 100"), HasSubstr("nothing has moved on for 180 s"));
}

// A relaunched game's clock starts again from nought: the standstill is counted from the bot's first look at it, not
// from a time of the game before.
TEST_F(DriverTest, TheBotCountsAStandstillAfterARelaunchFromItsFirstLook) {
  constexpr char kEmpty[] = "{extends: ui/kit/screen}";
  Show(kEmpty);
  // The wait of 300 comes before the bot's first look and does not count. After the relaunch 170
  // seconds are still under 180, and the 20 below make 190. Measured from a time near 300 on the
  // old clock, the standstill would not show by then.
  EXPECT_EQ(Play("wait 300\nautoplay 10\nrelaunch\nautoplay 170", kEmpty), "");
  EXPECT_THAT(Play("autoplay 20"), HasSubstr("nothing has moved on for 180 s"));
}

// As the settings' name dialog is for the name that the player has already: its save stays off, and tapping it would
// do nothing for ever.
TEST_F(DriverTest, TheBotClosesANameDialogThatTakesNeitherNameOffered) {
  Show(R"({extends: ui/kit/page, title: Your name, body: [{name: nameInputField, use: ui/kit/text_field},
           {name: applyButton, use: ui/kit/button, text: Save, Button: {interactable: false}}]})");
  CountClicks("closeButton");
  // The two questions differ on a disabled button: it can be touched, but not pressed.
  EXPECT_FALSE(_player.CanPress("applyButton"));
  EXPECT_TRUE(_player.CanTap("applyButton"));
  EXPECT_EQ(Play("autoplay 3"), "");
  // The bot has typed a name before giving up on the dialog, and the click counted is on the close
  // button.
  EXPECT_EQ(Find<InputField>("nameInputField")->GetText(), "Autoplayer");
  EXPECT_GT(_clicks, 0);
}

TEST_F(DriverTest, TheMonkeyReachesControlsAndBreaksNothing) {
  Show();
  CountClicks("playButton");
  // An empty answer means that a minute of play raised no failure. The click check keeps the test
  // from passing when no tap reaches the button.
  EXPECT_EQ(Play("monkey 60"), "");
  EXPECT_GT(_clicks, 0);
}

}  // namespace
}  // namespace drive
