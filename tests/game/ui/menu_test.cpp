#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/save/save_game.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/screen_manager.h"
#include "game/ui/screens/screens_names.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

class MenuTest : public GameTest {
 protected:
  static constexpr float kFlightSeconds = 1.5f;

  void SetUp() override {
    GameTest::SetUp();
    BootToMenu();
    player.Wait(kFlightSeconds);
  }

  void TapAndWait(const std::string& target) {
    player.Tap(target);
    player.Wait(kFlightSeconds);
  }

  static bool IsOpen(const char* screen) { return Get<ScreenManager>()->GetLoadedScreen(screen)->IsActive(); }
};

TEST_F(MenuTest, OpensOnTheChaptersAndKeepsTheOtherTabsLocked) {
  const auto menu = Get<ScreenManager>()->GetLoadedScreen<MenuScreen>(ScreensNames::Menu);
  EXPECT_EQ(menu->CurrentScreenId(), MenuScreen::ChapterSelectScreenId);

  player.Drag({900, 1830}, {100, 1830}, 0.3f);
  player.Wait(kFlightSeconds);
  EXPECT_EQ(menu->CurrentScreenId(), MenuScreen::ChapterSelectScreenId);
}

TEST_F(MenuTest, ALockedChapterCanBeLookedAtButNotStarted) {
  TapAndWait("startButton");
  ASSERT_TRUE(IsOpen(ScreensNames::MapSelectChapterScreen));

  TapAndWait("nextChapterButton");
  TapAndWait("playNormalGame");
  EXPECT_FALSE(Get<LocalDataBase>()->InGame);
  EXPECT_EQ(Get<LocalDataBase>()->LevelModel()->CurrentStageIndex, 0);
}

TEST_F(MenuTest, TheWayBackFromAChapterLeadsToAMenuThatWorks) {
  TapAndWait("startButton");
  TapAndWait("backToMenu");
  EXPECT_FALSE(IsOpen(ScreensNames::MapSelectChapterScreen));

  TapAndWait("settingsButton");
  EXPECT_TRUE(IsOpen(ScreensNames::SettingsScreen));
}

}  // namespace
}  // namespace torvane
