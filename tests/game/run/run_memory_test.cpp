#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/object.h"
#include "engine/base/random.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/room_model.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "support/game/game_test.h"

namespace torvane {
namespace {

using Counts = std::map<std::string, int>;

class RunMemoryTest : public GameTest {
 protected:
  static constexpr uint64_t kRunSeed = 11;
  static constexpr int kPoolSize = 100'000;
  static constexpr int kPoolResolution = 1'000'000;

  /// Starts a run from the menu, gives it up from the pause, and is back in the menu once it has settled. Each run
  /// draws the same numbers, so that it meets the same room and offers as the one before.
  void PlayAndGiveUp(int chapter = 0) {
    Get<LocalDataBase>()->LevelModel()->SetCurrentStageIndex(chapter);
    Random::InitState(kRunSeed);
    CashedRandomGenerator::Init(kPoolSize, kPoolResolution);
    Get<SessionManagerGameLauncher>()->StartGameInNormalMode().Forget();
    player.WaitScreen(ScreensNames::AbilityChoose);
    TakeTheMiddleCards();
    ASSERT_TRUE(player.WaitUntil([] { return Get<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle; }));
    GiveUpTheRun();
    LeaveResult();
    player.WaitScreen(ScreensNames::Menu);
    player.Wait(5);
  }

  static Counts CountObjects() {
    Counts counts;
    for (auto& [type, count] : Object::CountByType()) counts.emplace(std::move(type), count);
    return counts;
  }
};

// The first run fills what lasts (configurations, sounds, the menu's caches); any run after it that brings nothing
// home must leave the menu with exactly the objects it had, class by class.
TEST_F(RunMemoryTest, ARunThatBringsNothingHomeLeavesNothingBehind) {
  BootToMenu();
  PlayAndGiveUp();
  const Counts before = CountObjects();
  PlayAndGiveUp();
  EXPECT_EQ(CountObjects(), before);
}

// A chapter's biome comes with its first room and goes with its scene: after a run in the second chapter, whose
// meadow has models of its own, a run in the first leaves the menu as the one before did. The second chapter is open
// from the start, and the first return shows its unlock dialog, so the count is taken after a second run.
TEST_F(RunMemoryTest, ARunInAnotherBiomeLeavesNoneOfItsModelsBehind) {
  BootToMenu();
  Get<LocalDataBase>()->LevelModel()->LastUnlockedChapterIndex = 1;
  PlayAndGiveUp();
  PlayAndGiveUp();
  const Counts before = CountObjects();
  PlayAndGiveUp(/*chapter=*/1);
  PlayAndGiveUp();
  Counts expected = before;
  // The meadow's colours and the names of its models: a configuration, which stays.
  ++expected["Biome"];
  EXPECT_EQ(CountObjects(), expected);
}

// The menu's start-up chain runs again on each return to the menu, and times only that run of it: one timing kept for
// them all would grow with each run and log every earlier return again.
TEST_F(RunMemoryTest, EachReturnToTheMenuLogsOnlyItsOwnStartUpTimes) {
  constexpr std::string_view kFullTime = "[ROOT INIT] Full time";
  std::mutex mutex;
  std::vector<std::string> timings;
  const LogListener listener{[&](LogLevel, std::string_view text) {
    const std::lock_guard lock(mutex);
    if (text.find(kFullTime) != std::string_view::npos) timings.emplace_back(text);
  }};
  BootToMenu();
  PlayAndGiveUp();
  PlayAndGiveUp();
  const std::lock_guard lock(mutex);
  // The splash chain's, and the menu's on its first opening and on each return.
  ASSERT_EQ(timings.size(), 4u);
  for (const std::string& timing : timings) EXPECT_EQ(timing.find(kFullTime), timing.rfind(kFullTime)) << timing;
}

}  // namespace
}  // namespace torvane
