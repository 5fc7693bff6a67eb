#include <algorithm>

#include "engine/serial/json.h"
#include "game/config/downloads/free_space_checker.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using StatusScreensTest = GameTest;

// The checker hands the dialog what is missing, not the whole need: a player who clears that much can go on.
TEST_F(StatusScreensTest, TheStorageDialogAsksForAsMuchMoreRoomAsTheGameLacks) {
  BootToMenu();
  Get<FreeSpaceChecker>()->ViewStorageSpaceErrorScreen(60, {});
  player.WaitScreen(ScreensNames::StorageSpaceErrorScreen);
  player.Wait(1);
  const Json ui = player.Ui();
  EXPECT_TRUE(std::ranges::any_of(ui.Items(), [](const Json& element) {
    return element["text"].AsString().starts_with("The game needs 60 MB more free space.");
  }));
}

}  // namespace
}  // namespace torvane
