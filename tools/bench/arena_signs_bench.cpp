// The signs beyond an arena's line, placed off the room's props that would hide them from the camera: once as the line
// shows, and again in each frame in which the camera has moved, as a squat window's does while it slides sideways after
// the hero. In the arenas whose props cost the placing the most, booted through the menu's play button into the room
// in the look of a stage that dresses it; not drawn.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <stdexcept>

#include "bench/chapter_start.h"
#include "drive/driver.h"
#include "engine/app/application.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/battle/room/levels/room_grids.h"
#include "game/battle/torvane_context.h"
#include "game/core/di_resolve.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/presentation/camera/game_multi_camera.h"
#include "game/presentation/vfx/arena_signs.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {
namespace {

/// The arenas whose props cost the signs the most: the cloister's ruins, the saws of the ripsaw yard, each a copy of
/// its mesh at every place along its rail, and the horn camp's tents of crates.
constexpr const char* kCloister = "room_forest_spiked_cloister";
constexpr const char* kRipsawYard = "room_volcano_ripsaw_yard";
constexpr const char* kHornCamp = "room_frost_horn_camp";
/// The game's own window, in which the camera stands still over a room of 17 rows.
constexpr Vector2Int kTallWindow{540, 960};
/// A squat window, whose camera, lifted high enough to show a room of 17 rows whole, slides sideways after the hero.
constexpr Vector2Int kSquatWindow{1024, 768};
/// How far the hero walks to either side of his start before he turns.
constexpr float kToAndFro = 4;

/// The room as the game loads it, in the first look that a stage dresses it in.
Shared<LevelInfoData> Dressed(std::string_view name) {
  const Shared<LevelInfoData> room = RoomGrids::Unpacked(name);
  const auto looks = RoomGrids::Looks();
  if (const auto dressed = looks.find(name); dressed != looks.end() && !dressed->second.empty())
    room->EnvironmentType = *dressed->second.begin();
  return room;
}

/// The first room of the chapter is the arena, its line showing, the hero at his start and the chapter's choices taken.
struct ArenaGame {
  ArenaGame(std::string_view room, Vector2Int window) : application({.virtualClock = true}) {
    Screen::SetSize(window);
    const Shared<LevelInfoData> arena = Dressed(room);
    TorvaneContext::GetHooks().GetCustomLevelData = {kNoOwner, [arena] { return arena; }};
    bench::StartChapterFromMenu(player);
    const auto lineShows = [this] {
      if (player.CanTap("card1")) player.Tap("card1");
      const std::vector<Ref<ArenaSigns>> found = SceneManager::FindObjectsOfType<ArenaSigns>();
      signs = found.empty() ? nullptr : found.front();
      return signs && !player.IsScreenOpen(ScreensNames::AbilityChoose);
    };
    // The chapter opens with choices, one after another.
    constexpr int kMostChoices = 10;
    bool shown = false;
    for (int choices = 0; choices < kMostChoices && !shown; ++choices) {
      if (!player.WaitUntil(lineShows)) throw std::runtime_error(fmt::format("The line of {} never showed", room));
      player.Wait(bench::kScreenChange);
      shown = lineShows();
    }
    if (!shown) throw std::runtime_error(fmt::format("The choices before the line of {} never ended", room));
    camera = DiResolve::ResolveDependency<GameMultiCamera>()->GameCamera();
    hero = DiResolve::ResolveDependency<LocalDataBase>()->PlayerEntity->GameObjectController->GetTransform();
  }

  ~ArenaGame() { TorvaneContext::GetHooks().GetCustomLevelData = {}; }

  Application application;
  drive::Driver player;
  Ref<ArenaSigns> signs;
  Ref<Camera> camera;
  Ref<Transform> hero;
};

/// One placing of the signs for the camera where it stands, the room's props already found, as each frame in which the
/// camera has moved places them.
void ArenaSignsPlaced(benchmark::State& state, const char* room) {
  ArenaGame game(room, kTallWindow);
  for (auto _ : state) {
    CALLGRIND_TOGGLE_COLLECT;
    game.signs->PlaceInSight(*game.camera);
    CALLGRIND_TOGGLE_COLLECT;
  }
}

/// A frame of the game in a squat window while the hero walks to and fro across the arena before its line: the window
/// shows a room of 17 rows whole, and the camera slides sideways after him. He turns, outside the timing, each time he
/// comes that far from his start. The counter is the share of the timed frames in which the camera moved.
void ArenaSignsSliding(benchmark::State& state, const char* room) {
  ArenaGame game(room, kSquatWindow);
  const float start = game.hero->Position().x;
  KeyCode way = KeyCode::D;
  Input::PostKey(way, KeyPhase::Down);
  int moved = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const float from = game.hero->Position().x - start;
    if ((way == KeyCode::D && from > kToAndFro) || (way == KeyCode::A && from < -kToAndFro)) {
      Input::PostKey(way, KeyPhase::Up);
      way = way == KeyCode::D ? KeyCode::A : KeyCode::D;
      Input::PostKey(way, KeyPhase::Down);
    }
    const Vector3 before = game.camera->GetTransform()->Position();
    state.ResumeTiming();
    CALLGRIND_TOGGLE_COLLECT;
    game.application.RunFrame(FrameDrawing::Skip);
    CALLGRIND_TOGGLE_COLLECT;
    if (game.camera->GetTransform()->Position() != before) ++moved;
  }
  Input::PostKey(way, KeyPhase::Up);
  if (moved == 0) throw std::runtime_error(fmt::format("The camera never moved over {}", room));
  state.counters["moved"] = static_cast<double>(moved) / static_cast<double>(state.iterations());
}

BENCHMARK_CAPTURE(ArenaSignsPlaced, cloister, kCloister)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ArenaSignsPlaced, ripsaw_yard, kRipsawYard)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ArenaSignsPlaced, horn_camp, kHornCamp)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ArenaSignsSliding, cloister, kCloister)->Iterations(600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ArenaSignsSliding, ripsaw_yard, kRipsawYard)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
