#include <map>

#include "engine/base/object.h"
#include "engine/base/random.h"
#include "game/core/cashed_random_generator.h"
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
  void PlayAndGiveUp() {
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

}  // namespace
}  // namespace torvane
