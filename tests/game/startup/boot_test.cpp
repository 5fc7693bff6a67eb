#include "game/startup/boot.h"

#include <gmock/gmock.h>

#include "engine/app/background_loading.h"
#include "engine/assets/content.h"
#include "engine/base/data_folder.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/save/json_save_game_manager.h"
#include "game/ui/menu/menu_screen_background_loader.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/settings/settings_config.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using BootTest = GameTest;

TEST_F(BootTest, TheLaunchSceneHasItsOwnContainerAndGivesWayToTheRoot) {
  Boot("off");
  Step();
  const Ref<SceneContext> launch = DiResolve::GetSceneContext(kLaunchScene);
  ASSERT_TRUE(launch);
  EXPECT_TRUE(launch->GetContainer());
  EXPECT_FALSE(DiResolve::GetSceneContext(DiResolve::kRootScene));

  ASSERT_TRUE(StepUntil([] { return bool(DiResolve::GetSceneContext(DiResolve::kRootScene)); }, 1));
  EXPECT_FALSE(DiResolve::GetSceneContext(kLaunchScene));
}

// Rather than wait on the splash or on the loading bar for ever, without a word to the window or the driver.
TEST_F(BootTest, AContentFileThatTheRootTheUiOrTheChestSceneNeedsStopsTheGameWithItsReason) {
  const struct {
    const char* file;
    const char* text;
    const char* reason;
  } cases[] = {
      {"config/server/connection.yaml", "type: StorageSettings\n", "ContentError: 'config/server/connection'"},
      {"scenes/UIScene.yaml", "objects: [\n", "ContentError: scenes/UIScene.yaml:2"},
      {"scenes/Chests.yaml", "objects: [\n", "ContentError: scenes/Chests.yaml:2"},
  };
  for (const auto& [file, text, reason] : cases) {
    Restart();
    Content::AddFile(file, text);
    Boot("off");
    try {
      StepSeconds(10);
      ADD_FAILURE() << "The game went on without " << file;
    } catch (const std::runtime_error& failure) {
      EXPECT_THAT(failure.what(), testing::HasSubstr(fmt::format("The game could not start: {}", reason)));
    }
  }
}

TEST_F(BootTest, APauseWritesTheSaveAndTheSettingsAndResumingWritesNothing) {
  BootToRootScene();
  const std::filesystem::path files[] = {PersistentPath(JSONSaveGameManager::kFileName), SettingsConfig::GetPath()};
  const auto removeAll = [&] {
    for (const std::filesystem::path& file : files) std::filesystem::remove(file);
  };

  removeAll();
  App().SetPaused(true);
  for (const std::filesystem::path& file : files) EXPECT_TRUE(std::filesystem::exists(file)) << file;

  removeAll();
  App().SetPaused(false);
  Step();
  for (const std::filesystem::path& file : files) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

TEST_F(BootTest, ClosingWhileTheMenuLoadsLogsNothingAndTheNextLaunchOpensIt) {
  // The first frames of the menu's loading wait on the hero's preview stages, whose loads the closing cancels.
  constexpr int kFramesTried = 6;
  for (int frames = 0; frames < kFramesTried; ++frames) {
    BootToRootScene();
    SkipTutorial();
    BootToUiScene();
    const Ref<MenuScreenBackgroundLoader> loader = Get<MenuScreenBackgroundLoader>();
    ASSERT_TRUE(StepUntil([&] { return loader->IsActiveLoading(); }));
    Step(frames);
    ASSERT_TRUE(loader->IsActiveLoading()) << "The menu had loaded after " << frames << " frames";
    Restart();
  }
  BootToUiScene();
  player.WaitScreen(ScreensNames::Menu);
}

// The loads behind the loading screens take the frames, from the UI scene's to the end of the menu's preload, and from
// a run's start to the end of its first room's build; the menu and the room then keep their frame rate.
TEST_F(BootTest, TheMenuAndARunLoadAtHighPriorityAndArePlayedAtLow) {
  BootToRootScene();
  SkipTutorial();
  BootToUiScene();
  const Ref<MenuScreenBackgroundLoader> loader = Get<MenuScreenBackgroundLoader>();
  ASSERT_TRUE(StepUntil([&] { return loader->IsActiveLoading(); }));
  EXPECT_EQ(BackgroundLoading::Priority(), ThreadPriority::High);
  player.WaitScreen(ScreensNames::Menu);
  EXPECT_EQ(BackgroundLoading::Priority(), ThreadPriority::Low);

  Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
  ASSERT_TRUE(StepUntil([] { return BackgroundLoading::Priority() == ThreadPriority::High; }));
  player.WaitScreen(ScreensNames::AbilityChoose);
  EXPECT_EQ(BackgroundLoading::Priority(), ThreadPriority::Low);
}

}  // namespace
}  // namespace torvane
