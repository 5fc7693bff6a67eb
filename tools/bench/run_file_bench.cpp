// One write of the run's file, as a room's start and each choice or encounter in it write it: the hero and the run's
// state made into its stored form, encrypted and written whole to the data folder. Taken in a chapter's first fight,
// reached through the menu's play button; not drawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "bench/chapter_start.h"
#include "drive/driver.h"
#include "engine/app/application.h"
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
  for (auto _ : state) progress->SaveGameSession();
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(PlayerProgressManager::FilePath()));
}

BENCHMARK(RunFileWrite)->Iterations(50)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
