// One write of the run's file, as a room's start and each choice or encounter in it write it: the hero and the run's
// state made into its stored form, encrypted and written whole to the data folder. Taken in a chapter's first fight,
// reached through the menu's play button; not drawn.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/chapter_start.h"
#include "drive/driver.h"
#include "engine/app/application.h"
#include "engine/base/log.h"
#include "game/core/di_resolve.h"
#include "game/data/local_data_base.h"
#include "game/run/player_progress_manager.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

void RunFileWrite(benchmark::State& state) {
  Application application({.virtualClock = true});
  drive::Driver player;
  bench::StartChapterFromMenu(player);
  const auto fightIsOn = [] {
    return DiResolve::ResolveDependency<LocalDataBase>()->RoomModel->gameStage >= GameStage::Battle;
  };
  constexpr int kMostTurns = 60;
  for (int turns = 0; turns < kMostTurns && !fightIsOn(); ++turns) player.Autoplay(1);
  if (!fightIsOn()) throw std::runtime_error("The chapter's first fight never began");
  const Ref<PlayerProgressManager> progress = DiResolve::ResolveDependency<PlayerProgressManager>();
  // The game logs a write that fails and plays on: timed, it would pass for a fast one.
  std::string failure;
  {
    const LogListener failures([&failure](LogLevel level, std::string_view line) {
      if (level >= LogLevel::Error && failure.empty()) failure = line;
    });
    for (auto _ : state) progress->SaveGameSession();
  }
  if (!failure.empty()) throw std::runtime_error("The run's file could not be written: " + failure);
  std::error_code unwritten;
  const std::uintmax_t bytes = std::filesystem::file_size(PlayerProgressManager::FilePath(), unwritten);
  if (unwritten) {
    throw std::runtime_error(fmt::format("The run's file was not written to {}: {}",
                                         PlayerProgressManager::FilePath().string(), unwritten.message()));
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(RunFileWrite)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
