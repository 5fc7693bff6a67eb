#include <functional>
#include <iterator>
#include <map>
#include <ranges>
#include <sstream>
#include <string>
#include <vector>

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

  static void ShowLoadingScreen() {
    Get<ScreenManager>()->ShowScreen(ScreensNames::LoadingScreen, New<LoadingScreenData>("", 0.0f));
  }

  /// The loading screen's line of tips.
  static Ref<Text> TipLine() {
    return Get<ScreenManager>()
        ->GetLoadedScreen(ScreensNames::LoadingScreen)
        ->GetTransform()
        ->Find("tip")
        ->GetComponent<Text>();
  }
};

TEST_F(LoadingTipsTest, TheTipLineIsEmptyWhenNoTipFitsTheLevel) {
  BootToTheMenu();
  const auto shownTip = [this] {
    Get<ScreenManager>()->CloseScreen(ScreensNames::LoadingScreen);
    ShowLoadingScreen();
    player.Wait(0.5f);
    return TipLine()->GetText();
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
  ShowLoadingScreen();
  player.Wait(4 * Get<TipsPreset>()->ShowTime + 1);
  Get<ScreenManager>()->CloseScreen(ScreensNames::LoadingScreen);
  const float drawn = CashedRandomGenerator::RangeFloat(0, 1);

  Random::Source() = seed;
  CashedRandomGenerator::Init(100, 1000);
  EXPECT_EQ(drawn, CashedRandomGenerator::RangeFloat(0, 1));
}

// The words of each line of a laid-out text, top first. Lines go down the box, the pen on each one's baseline; a glyph
// knows the character that it starts at.
std::vector<std::vector<std::string>> LineWords(Text& label) {
  std::map<float, int, std::greater<>> lineStarts;  // by baseline, the highest first
  for (const PlacedGlyph& glyph : label.Layout().glyphs) {
    int& start = lineStarts.try_emplace(glyph.pen.y, glyph.character).first->second;
    start = std::min(start, glyph.character);
  }
  const std::string text = label.PlainText();  // the tips are ASCII
  std::vector<std::vector<std::string>> lines;
  for (auto line = lineStarts.begin(); line != lineStarts.end(); ++line) {
    const auto next = std::next(line);
    const std::size_t end = next == lineStarts.end() ? text.size() : static_cast<std::size_t>(next->second);
    std::istringstream words(text.substr(line->second, end - line->second));
    lines.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
  }
  return lines;
}

// A word alone on the last line reads as an afterthought; one alone at a line's end, the first of a sentence that the
// next line goes on with ("...a rhythm. Learn / it, and..."), as a stumble.
TEST_F(LoadingTipsTest, NoTipLeavesAWordAlone) {
  BootToTheMenu();
  ShowLoadingScreen();
  player.Wait(0.5f);
  const Ref<Text> label = TipLine();
  const auto endsASentence = [](const std::string& word) { return word.ends_with('.') || word.ends_with('?'); };
  int wrapped = 0;
  for (const Tip& tip : Get<TipsPreset>()->Tips) {
    label->SetText(Helpers::TryGetTranslation(tip.TipKey, "loading_hints"));
    const auto lines = LineWords(*label);
    if (lines.size() < 2) continue;
    ++wrapped;
    const std::string quoted = tip.TipKey + ": \"" + label->GetText() + "\"";
    EXPECT_GE(lines.back().size(), 2u) << quoted;
    for (const auto& line : lines | std::views::take(lines.size() - 1)) {
      const bool lastWordBeginsASentence = line.size() >= 2 && endsASentence(line[line.size() - 2]);
      EXPECT_FALSE(lastWordBeginsASentence) << quoted;
    }
  }
  EXPECT_GT(wrapped, 0) << "no tip took two lines, so none was checked";
}

}  // namespace
}  // namespace torvane
