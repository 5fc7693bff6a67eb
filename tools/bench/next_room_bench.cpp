// From the hero's step into the open gate to the next room being playable: its layout, scenery, obstacles, navigation
// mesh and pools, as the game builds them. The clock is virtual, so the game's own timed waits (fades, the room's
// entrance) cost only the frames that they last, not their seconds. Booted through the menu's play button; not drawn.
// And from the menu's play button to the chapter's first room, in a run after the first, as a player who comes back
// from a run meets it.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <array>
#include <chrono>

#include "bench/chapter_start.h"
#include "drive/autoplay.h"
#include "drive/driver.h"
#include "drive/game_access.h"
#include "engine/app/application.h"
#include "engine/async/time.h"
#include "game/core/di_resolve.h"
#include "game/data/local_data_base.h"
#include "game/run/room_model.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {
namespace {

using Clock = std::chrono::steady_clock;

using bench::kScreenChange;
using bench::kSettle;
/// The bot's moves between looks at the hero, while it clears a room and walks to the gate.
constexpr float kStride = 0.1f;
constexpr float kLongestRoom = 300;
/// How long the menu is left to itself once it stands alone, as after a player's return from a run.
constexpr float kMenuAtRest = 5;

/// The screens of a room being played, and the loading screen between two.
constexpr std::array<std::string_view, 5> kRoomScreens = {ScreensNames::Joystick, ScreensNames::HudAuto2,
                                                          ScreensNames::HPBars, ScreensNames::Damage,
                                                          ScreensNames::AbilityIconsViewScreen};

/// Where the player has something to do again: the next room is loaded and its hero may be steered, or a choice or an
/// encounter waits for him.
bool IsPlayable() {
  const std::vector<std::string> screens = drive::OpenScreens();
  if (Contains(screens, ScreensNames::SecondLoadingScreen)) return false;
  const bool waitsForPlayer =
      std::ranges::any_of(screens, [](const std::string& screen) { return !Contains(kRoomScreens, screen); });
  return waitsForPlayer || drive::LookAtRoom(screens).heroMayMove;
}

struct ChapterGame {
  ChapterGame() : application({.virtualClock = true}) { bench::StartChapterFromMenu(player); }

  /// The bot plays, with a hero who cannot die, until the room is cleared and he is on his way through the gate.
  /// Tells how long the last of its strides took: the one in which he stepped in.
  Clock::duration PlayToGate() {
    for (float played = 0; played < kLongestRoom; played += kStride) {
      const drive::Battlefield field = drive::LookAtRoom();
      if (field.heroMayMove) bench::MakeTough(DiResolve::ResolveDependency<LocalDataBase>()->PlayerEntity);
      const Clock::time_point begun = Clock::now();
      player.Autoplay(kStride);
      const Clock::duration stride = Clock::now() - begun;
      if (field.heroMayMove && field.gate && !IsPlayable()) return stride;
    }
    throw std::runtime_error("The bot did not reach the gate");
  }

  Application application;
  drive::Driver player;
};

void NextRoom(benchmark::State& state) {
  ChapterGame game;
  int rooms = 0;
  for (auto _ : state) {
    const Clock::duration stepIn = game.PlayToGate();
    const Clock::time_point begun = Clock::now();
    if (!game.player.WaitUntil(IsPlayable, kLongestRoom))
      throw std::runtime_error("The next room never started: " + drive::GameState().Dump());
    state.SetIterationTime(std::chrono::duration<double>(stepIn + (Clock::now() - begun)).count());
    ++rooms;
  }
  state.counters["rooms"] = rooms;
}

// The first chapter has more rooms than this, so each one is a room of it.
BENCHMARK(NextRoom)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Lets the bot take the choices that open the run, and leaves it from its pause once the fight is on and no choice
/// is open, then the result for the menu, which settles with what it shows on the return answered by the bot.
void GiveUp(drive::Driver& player) {
  const auto fightIsOn = [&player] {
    return DiResolve::ResolveDependency<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle &&
           !player.IsScreenOpen(ScreensNames::AbilityChoose);
  };
  constexpr int kMostTurns = 60;
  for (int turns = 0; turns < kMostTurns && !fightIsOn(); ++turns) player.Autoplay(1);
  if (!fightIsOn()) throw std::runtime_error("The fight never began: " + drive::GameState().Dump());
  for (const char* target : {"pauseButton", "homeButton", "negativeButton"}) {
    player.Tap(target);
    player.Wait(kSettle);
  }
  player.WaitScreen(ScreensNames::RewardDialogScreen);
  if (!player.WaitUntil([&player] { return player.CanTap("continueButton"); }))
    throw std::runtime_error("The result's continue button never took taps");
  player.Wait(kSettle);
  player.Tap("continueButton");
  player.WaitScreen(ScreensNames::Menu);
  const std::vector<std::string> atRest = {std::string(ScreensNames::Menu), "rewardParticles"};
  for (int turns = 0; turns < kMostTurns && drive::OpenScreens() != atRest; ++turns) {
    player.Autoplay(kStride);
    player.Wait(kSettle);
  }
  player.Wait(kMenuAtRest);
}

/// The first room of a run, with its first choice, or its hero free to move.
bool IsFirstRoomPlayable(const drive::Driver& player) {
  return player.IsScreenOpen(ScreensNames::Joystick) && IsPlayable();
}

/// The first run after the boot is given up at once, and each timed one after it: the menu's play button is pressed
/// from a menu that has seen a run, as a returning player's is. Counts the game's own seconds too, its waits and fades.
void FirstRoom(benchmark::State& state) {
  Application application({.virtualClock = true});
  drive::Driver player;
  bench::StartChapterFromMenu(player);
  if (!player.WaitUntil([&player] { return IsFirstRoomPlayable(player); }, kLongestRoom))
    throw std::runtime_error("The first run never started: " + drive::GameState().Dump());
  GiveUp(player);
  double gameSeconds = 0;
  for (auto _ : state) {
    player.Tap("startButton");
    player.Wait(kScreenChange);
    const double gameBegun = Time::Precise().unscaledNow;
    const Clock::time_point begun = Clock::now();
    // Under `valgrind --tool=callgrind --collect-atstart=no` only the timed starts are counted.
    CALLGRIND_TOGGLE_COLLECT;
    player.Tap("playNormalGame");
    const bool started = player.WaitUntil([&player] { return IsFirstRoomPlayable(player); }, kLongestRoom);
    CALLGRIND_TOGGLE_COLLECT;
    if (!started) throw std::runtime_error("The run never started: " + drive::GameState().Dump());
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - begun).count());
    gameSeconds += Time::Precise().unscaledNow - gameBegun;
    GiveUp(player);
  }
  state.counters["gameSeconds"] = benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
}

BENCHMARK(FirstRoom)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
