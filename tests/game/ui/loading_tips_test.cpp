#include <iterator>
#include <limits>
#include <sstream>

#include "engine/base/random.h"
#include "engine/scene/transform.h"
#include "engine/ui/text.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/ui/dialogs/status_screen_data.h"
#include "game/ui/loading/tips_service.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

/// The game booted to the menu, over which the tests open the loading screen and its tips.
class LoadingTipsTest : public GameTest {
 protected:
  void BootToTheMenu() {
    BootToRootScene("off");
    SkipTutorial();
    BootToUiScene("off");
    player.Wait(2);
    Get<ScreenManager>()->CloseAllWithExcept({});
  }
};

TEST_F(LoadingTipsTest, TheTipLineIsEmptyWhenNoTipFitsTheLevel) {
  BootToTheMenu();
  const auto shownTip = [this] {
    Get<ScreenManager>()->CloseScreen(ScreensNames::LoadingScreen);
    Get<ScreenManager>()->ShowScreen(ScreensNames::LoadingScreen, New<LoadingScreenData>("", 0.0f));
    player.Wait(0.5f);
    return Get<ScreenManager>()
        ->GetLoadedScreen(ScreensNames::LoadingScreen)
        ->GetTransform()
        ->Find("tip")
        ->GetComponent<Text>()
        ->GetText();
  };
  EXPECT_NE(shownTip(), "");
  for (Tip& tip : Get<TipsPreset>()->Tips) tip.MinPlayerLevel = 99;
  EXPECT_EQ(shownTip(), "");
}

// A tip is drawn from the stream of what only shows: however long a load lasts, and so however many tips it shows, the
// run's own draws come out as they would have.
TEST_F(LoadingTipsTest, TheTipsOfALongLoadLeaveTheRunsDrawsAlone) {
  BootToTheMenu();
  const RandomSource seed = Random::Source();
  CashedRandomGenerator::Init(100, 1000);
  Get<ScreenManager>()->ShowScreen(ScreensNames::LoadingScreen, New<LoadingScreenData>("", 0.0f));
  player.Wait(4 * Get<TipsPreset>()->ShowTime + 1);
  Get<ScreenManager>()->CloseScreen(ScreensNames::LoadingScreen);
  const float drawn = CashedRandomGenerator::RangeFloat(0, 1);

  Random::Source() = seed;
  CashedRandomGenerator::Init(100, 1000);
  EXPECT_EQ(drawn, CashedRandomGenerator::RangeFloat(0, 1));
}

// A word alone on the last line reads as an afterthought.
TEST_F(LoadingTipsTest, NoTipEndsOnALoneWord) {
  BootToTheMenu();
  Get<ScreenManager>()->ShowScreen(ScreensNames::LoadingScreen, New<LoadingScreenData>("", 0.0f));
  player.Wait(0.5f);
  const Ref<Text> label = Get<ScreenManager>()
                              ->GetLoadedScreen(ScreensNames::LoadingScreen)
                              ->GetTransform()
                              ->Find("tip")
                              ->GetComponent<Text>();
  int wrapped = 0;
  for (const Tip& tip : Get<TipsPreset>()->Tips) {
    label->SetText(Helpers::TryGetTranslation(tip.TipKey, "loading_hints"));
    const TextLayout& layout = label->Layout();
    if (layout.lineCount < 2) continue;
    ++wrapped;
    // Lines go down the box, the pen on each one's baseline; a glyph knows the character that it starts at.
    const float lastBaseline = std::ranges::min(layout.glyphs, {}, [](const PlacedGlyph& g) { return g.pen.y; }).pen.y;
    int lastLineStart = std::numeric_limits<int>::max();
    for (const PlacedGlyph& glyph : layout.glyphs) {
      if (glyph.pen.y == lastBaseline) lastLineStart = std::min(lastLineStart, glyph.character);
    }
    std::istringstream lastLine(label->PlainText().substr(lastLineStart));  // the tips are ASCII
    const auto words = std::distance(std::istream_iterator<std::string>(lastLine), {});
    EXPECT_GE(words, 2) << tip.TipKey << ": \"" << label->GetText() << "\"";
  }
  EXPECT_GT(wrapped, 0) << "no tip took two lines, so none was checked";
}

}  // namespace
}  // namespace torvane
