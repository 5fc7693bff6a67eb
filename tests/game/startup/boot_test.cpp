#include "game/startup/boot.h"

#include "engine/base/data_folder.h"
#include "game/save/json_save_game_manager.h"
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

}  // namespace
}  // namespace torvane
