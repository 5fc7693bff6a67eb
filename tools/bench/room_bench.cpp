// A real room, as the game plays it: monsters think and walk on the navigation mesh, shells fly and hit, and the hero's
// weapon deals damage. Booted through the menu's play button into a room of content/rooms/bench.yaml.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>

#include "bench/chapter_start.h"
#include "drive/driver.h"
#include "drive/game_access.h"
#include "engine/app/application.h"
#include "engine/assets/assets.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/render/gpu/gpu.h"
#include "engine/render/graphics.h"
#include "engine/scene/scene.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/levels/level_info_data.h"
#include "game/config/shell_ref_data.h"
#include "game/core/di_resolve.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/shells/shells_config.h"
#include "game/run/room/game_session_system.h"
#include "game/run/room_model.h"
#include "game/ui/screens/catalogue/screens_names.h"

namespace torvane {
namespace {

constexpr int kShells = 500, kLength = 13;
/// Of content/rooms/bench.yaml: the room of 50 monsters and 20 obstacles, and the hall that is four of it end to end.
constexpr char kRoom[] = "crowded_room", kHall[] = "crowded_hall";
constexpr float kShellSpeed = 3;
/// A volley's spread that fires its shells all round.
constexpr float kAllRound = 360;
/// Twice the length of the room.
constexpr float kShellRange = 2 * kLength;
constexpr int kVolley = 20;
constexpr char kArrow[] = "EnemyArrow";
/// Five seconds of play, counted from when the room is full: every run times the same stretch of the fight, as the
/// monsters close in.
constexpr int kSteps = 250;
/// Fixes the cards that open the chapter, so that every run is offered the same; of them, the bench takes the one that
/// only raises the hero's health (his health is out of reach anyway), in both rooms, or else the middle one. Anything
/// that draws one more random number before the chapter starts can change the offer: the label says what was taken,
/// and a run that took the middle card is not comparable with one that took the health.
constexpr uint64_t kSeed = 10;
constexpr char kCard[] = "Stout Heart";
/// Where the middle card of a choice lies, in canvas pixels.
constexpr Vector2 kMiddleCard{540, 960};
using bench::kScreenChange;

ParametersDataCollection& Numbers(const Ref<Entity>& character) {
  return *CharacteristicsComponent::Of(character)->MainParams;
}

std::vector<Ref<Entity>> Monsters(const Ref<EntityManager>& entities) {
  std::vector<Ref<Entity>> monsters;
  for (const Ref<Entity>& character :
       entities->QueryEntities<CharacteristicsComponent>(EntityGroupNames::charactersEntityGroup).ToList()) {
    if (character != DiResolve::ResolveDependency<LocalDataBase>()->PlayerEntity) monsters.push_back(character);
  }
  return monsters;
}

/// The archers fire slow rings of shells at once, until `count` are in the air, of which `flying` are now.
void FireUntil(int count, int flying) {
  const Ref<EntityManager> entities = DiResolve::ResolveDependency<GameSessionSystem>()->GetEntityManager();
  const Ref<BaseEffectHelperLinks> links = DiResolve::ResolveDependency<BaseEffectHelperLinks>();
  const Shared<BaseEffect> shot = Assets::FindByName<BaseEffect>("effects", "MonsterShot");
  // Only archers fire.
  std::vector<Ref<Entity>> monsters = Monsters(entities);
  std::erase_if(monsters, [](const Ref<Entity>& monster) { return Numbers(monster).StringOr("ShellType") != kArrow; });
  int missing = count - flying;
  for (size_t next = 0; missing > 0 && !monsters.empty(); ++next) {
    const Ref<Entity>& monster = monsters[next % monsters.size()];
    const int volley = std::min(missing, kVolley);
    Numbers(monster).SetInt("ShellQuantity", volley);
    const Shared<BaseEffect> effect = links->BaseEffectFactory->Create(shot);
    effect->InitEffect(monster, entities);
    effect->DoAction(monster, entities);
    missing -= volley;
  }
}

/// Boots to the menu, starts the chapter, and plays until the crowded room is fighting.
struct CrowdedRoomGame {
  explicit CrowdedRoomGame(int scale) : application({.virtualClock = true}) {
    Random::InitState(kSeed);
    drive::UseRoom(scale == 1 ? kRoom : kHall);
    bench::StartChapterFromMenu(player);
    if (!player.WaitUntil([this] { return drive::LookAtRoom().heroMayMove || IsChoosing(); }))
      throw std::runtime_error("The crowded room did not start");
    // Before the choices, since the game plays on between them and the hero's weapon is out.
    ToughenAndSlowTheFight();
    TakeChoices();
    if (!drive::LookAtRoom().heroMayMove) throw std::runtime_error("The hero may not move");
    PoolArrows(kShells * scale);
    shells = SceneManager::FindObjectsOfType<ShellView>(true);
    FireUntil(kShells * scale, Flying());
  }

  /// The shells in the air, as the driver's look at the room lists them. Counted over the views gathered once the
  /// arrows are pooled: that look goes over every object of every scene, and taken before each step, it would leave
  /// the step a cache that holds the look's lines rather than the room's.
  int Flying() const {
    return static_cast<int>(std::ranges::count_if(
        shells, [](const Ref<ShellView>& view) { return view && view->GetSceneObject()->ActiveInHierarchy(); }));
  }

  /// The monsters standing, as the driver's look at the room counts them.
  static int Standing() {
    const Ref<EntityManager> entities = DiResolve::ResolveDependency<GameSessionSystem>()->GetEntityManager();
    return static_cast<int>(std::ranges::count_if(Helpers::GetAllEnemies(entities), [](const Ref<Entity>& monster) {
      return monster->GameObjectController && Numbers(monster).FloatOr(CharacteristicsNames::Health) > 0;
    }));
  }

  /// No one falls, and every monster fires its shells all round, slowly and no further than the room's length twice.
  static void ToughenAndSlowTheFight() {
    bench::MakeTough(DiResolve::ResolveDependency<LocalDataBase>()->PlayerEntity);
    const Ref<EntityManager> entities = DiResolve::ResolveDependency<GameSessionSystem>()->GetEntityManager();
    for (const Ref<Entity>& monster : Monsters(entities)) {
      bench::MakeTough(monster);
      Numbers(monster).SetFloat("ShellDegrees", kAllRound);
      Numbers(monster).SetFloat("ShellSpeed", kShellSpeed);
      // The same in the hall: its shells are the room's, four times over, and fly no further.
      Numbers(monster).SetFloat("ShellRange", kShellRange);
    }
  }

  /// The room pools as many arrows as its archers need at once; these need more.
  void PoolArrows(int count) {
    const Ref<BaseEffectHelperLinks> links = DiResolve::ResolveDependency<BaseEffectHelperLinks>();
    const ShellRefData* arrow = links->PrefabsConfig->ShellRefsConfig->TryGetShellData(kArrow);
    if (!arrow) throw std::runtime_error(fmt::format("There is no shell {}", kArrow));
    const Task<> prewarm = links->GamePool->ShellViewPool->Prewarm(kArrow, arrow->ShellRef, count, false);
    if (!player.WaitUntil([&] { return prewarm.IsCompleted(); })) throw std::runtime_error("The arrows were not made");
  }

  /// The first room of a chapter opens with choices of abilities, one after another, and the game pauses under each:
  /// `kCard` is taken where it is offered, else the middle card, until none comes.
  void TakeChoices() {
    while (player.WaitUntil([this] { return IsChoosing(); }, kScreenChange)) {
      // The cards take taps only once they have popped in.
      bool offered = false;
      const bool closed = player.WaitUntil([&] {
        if (!IsChoosing()) return true;
        if (player.CanTap(kCard)) {
          offered = true;
          player.Tap(kCard);
        } else if (!offered) {
          player.TapAt(kMiddleCard);
        }
        return false;
      });
      taken.emplace_back(offered ? kCard : "the middle card");
      if (!closed) throw std::runtime_error("The choice of abilities did not close");
    }
  }

  bool IsChoosing() const { return player.IsScreenOpen(ScreensNames::AbilityChoose); }

  Application application;
  drive::Driver player;
  /// What each choice took.
  std::vector<std::string> taken;
  /// Every shell's view, pooled or flying.
  std::vector<Ref<ShellView>> shells;
};

/// Every step starts with the room full: the shells that hit or flew out in the last one are fired again, with the
/// clock stopped. The counters are the means over the timed steps of what each left alive: the monsters, and the
/// shells in the air (a volley's shells take flight in the step after it is fired, so this is what the step flew).
void Measure(benchmark::State& state, int scale, FrameDrawing drawing) {
  CrowdedRoomGame game(scale);
  double monsters = 0, shells = 0;
  const auto count = [&](int flying) {
    monsters += CrowdedRoomGame::Standing();
    shells += flying;
  };
  bool first = true;
  const bool draw = drawing == FrameDrawing::Draw;
  // The first picture uploads every mesh and compiles the programs, which the game does once.
  if (draw) {
    game.application.RunFrame(drawing);
    Gpu::Finish();
  }
  const int64_t callsBefore = Gpu::DrawCallCount();
  for (auto _ : state) {
    state.PauseTiming();
    if (game.IsChoosing()) game.TakeChoices();
    const int flying = game.Flying();
    FireUntil(kShells * scale, flying);
    if (!first) count(flying);
    first = false;
    state.ResumeTiming();
    // Under `valgrind --tool=callgrind --collect-atstart=no` only the timed steps are counted.
    CALLGRIND_TOGGLE_COLLECT;
    game.application.RunFrame(drawing);
    if (draw) Gpu::Finish();
    CALLGRIND_TOGGLE_COLLECT;
  }
  const drive::Battlefield field = drive::LookAtRoom();
  // A view made after they were gathered, by a pool that grew, would be missed.
  if (game.Flying() != Count(field.shells) || CrowdedRoomGame::Standing() != std::ssize(field.enemies))
    throw std::runtime_error("The bench's counts of shells and monsters differ from the room's");
  count(game.Flying());
  const double steps = static_cast<double>(state.iterations());
  state.counters["monsters"] = monsters / steps;
  state.counters["shells"] = shells / steps;
  state.SetLabel(fmt::format("took {}", fmt::join(game.taken, ", ")));
  if (!draw) return;
  state.counters["drawCalls"] = static_cast<double>(Gpu::DrawCallCount() - callsBefore) / state.iterations();
  // The picture after the last timed step, to tell whether a change to drawing shows.
  if (const char* path = std::getenv("TORVANE_BENCH_PICTURE")) Graphics::Screenshot().SavePng(path);
}

void CrowdedRoom(benchmark::State& state) { Measure(state, static_cast<int>(state.range(0)), FrameDrawing::Skip); }
void CrowdedRoomDrawn(benchmark::State& state) { Measure(state, 1, FrameDrawing::Draw); }

BENCHMARK(CrowdedRoom)->Arg(1)->Arg(4)->Iterations(kSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdedRoomDrawn)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
