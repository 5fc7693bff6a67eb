// What the driver does to the game's start, which only holds before the game has chosen where it opens.

#include <gmock/gmock.h>

#include <sstream>

#include "drive/script.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using testing::HasSubstr;

class DriverStartTest : public GameTest {
 protected:
  /// Why the script fails, or nothing.
  std::string FailureOf(const std::string& text) {
    std::istringstream script(text);
    std::ostringstream output;
    try {
      drive::RunScript(player, script, output);
    } catch (const drive::CommandError& error) {
      return error.what();
    }
    return "";
  }
};

// Given once the tutorial is open, the skip would change the save under a room in play and the script would go on as
// though the game had opened on the menu: it fails instead, and says why. A player through the tutorial already has
// nothing to skip, so on the menu it changes nothing and goes on.
TEST_F(DriverStartTest, SkippingTheTutorialFailsOnceTheGameHasOpenedIt) {
  BootToUiScene();
  EXPECT_THAT(FailureOf("wait 1\nskip-tutorial\n"),
              HasSubstr("line 2: skip-tutorial: the game has opened the tutorial or the menu already"));
}

TEST_F(DriverStartTest, SkippingTheTutorialOnTheMenuOfAPlayerThroughItGoesOn) {
  BootToRootScene();
  EXPECT_EQ(FailureOf("skip-tutorial\n"), "");
  BootToUiScene();
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(FailureOf("wait 1\nskip-tutorial\n"), "");
  EXPECT_TRUE(player.IsScreenOpen(ScreensNames::Menu));
}

}  // namespace
}  // namespace torvane
