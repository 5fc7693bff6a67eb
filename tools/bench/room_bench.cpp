// A real room, as the game plays it: monsters think and walk on the navigation mesh, shells fly and hit, and the hero's
// weapon deals damage. Booted through the menu's play button, with the room drawn here.
#include <benchmark/benchmark.h>

#include "bench/chapter_start.h"
#include "drive/driver.h"
#include "drive/game_access.h"
#include "engine/app/application.h"
#include "engine/assets/asset_reference.h"
#include "engine/assets/assets.h"
#include "engine/base/strings.h"
#include "engine/render/gpu/gpu.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/level_info_data.h"
#include "game/battle/room/room_grids.h"
#include "game/battle/torvane_context.h"
#include "game/core/di_resolve.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/shells/shell_view.h"
#include "game/run/room/game_session_system.h"
#include "game/run/room_model.h"
#include "game/ui/screens/screens_names.h"

namespace torvane {
namespace {

constexpr int kMonsters = 50, kShells = 500, kObstacles = 20;
constexpr int kWidth = 9, kLength = 13, kLongestRoom = 21;
/// For one, two or three monsters on a cell: two symbols, so that archers and slimes take turns.
constexpr char kStacks[3][2] = {{'a', 's'}, {'p', 'p'}, {'t', 't'}};
constexpr char kLegend[] =
    "{s: moss_slime, a: thistle_archer, p: [thistle_archer, moss_slime], t: [thistle_archer, moss_slime, "
    "thistle_archer]}";
/// The hero's rows, and the far one by the gate, stay bare.
constexpr int kNearRows = 3;
constexpr float kToughness = 1e9f;
constexpr float kShellSpeed = 3;
constexpr int kVolley = 20;
constexpr char kArrow[] = "EnemyArrow";
/// How often, in steps, the volleys are topped up while the clock is stopped.
constexpr int kTopUpSteps = 5;
using bench::kScreenChange;

/// `scale` rooms' worth of monsters and obstacles, in a room `scale` times as long, but for the longest that has
/// scenery: there they stand two or three to a cell. Obstacles come on a lattice, and archers and slimes by turns.
std::string CrowdedGrid(int scale) {
  std::vector<std::string> rows(std::min(kLength * scale, kLongestRoom), std::string(kWidth, '.'));
  const int cells = (Count(rows) - kNearRows - 1) * kWidth;
  int obstacles = kObstacles * scale, monsters = kMonsters * scale;
  const int stack = (monsters + cells - obstacles - 1) / (cells - obstacles);
  const int spacing = std::max(cells / obstacles, 1);
  for (int z = 1, cell = 0; z < Count(rows) - kNearRows; ++z) {
    for (int x = 0; x < kWidth; ++x, ++cell) {
      char& symbol = rows[z][x];
      if (cell % spacing == spacing / 2 && obstacles > 0) {
        symbol = obstacles-- % 2 ? '#' : 'o';
      } else if (monsters > 0) {
        const int here = std::min(stack, monsters);
        symbol = kStacks[here - 1][monsters % 2];
        monsters -= here;
      }
    }
  }
  rows[Count(rows) - 2][kWidth / 2] = '@';
  return Join("\n", rows);
}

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

/// The archers fire slow rings of shells at once, until `count` are in the air.
void FireUntil(int count) {
  const Ref<EntityManager> entities = DiResolve::ResolveDependency<GameSessionSystem>()->GetEntityManager();
  const Ref<BaseEffectHelperLinks> links = DiResolve::ResolveDependency<BaseEffectHelperLinks>();
  const Shared<BaseEffect> shot = Assets::FindByName<BaseEffect>("effects", "MonsterShot");
  // Only archers fire.
  std::vector<Ref<Entity>> monsters = Monsters(entities);
  std::erase_if(monsters, [](const Ref<Entity>& monster) { return Numbers(monster).StringOr("ShellType") != kArrow; });
  int missing = count - Count(drive::LookAtRoom().shells);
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
    TorvaneContext::GetHooks().GetCustomLevelData = {
        kNoOwner, [scale] {
          return RoomGrids::Read("crowded_room", YamlNode().MakeScalar(CrowdedGrid(scale)), YamlNode::Parse(kLegend));
        }};
    bench::StartChapterFromMenu(player);
    // The first room of a chapter opens with a choice of abilities: the middle card is taken.
    if (!player.WaitUntil([this] {
          if (player.IsScreenOpen(ScreensNames::AbilityChoose)) player.TapAt({540, 960});
          return drive::LookAtRoom().heroMayMove && !player.IsScreenOpen(ScreensNames::AbilityChoose);
        })) {
      throw std::runtime_error("The crowded room did not start");
    }
    const Ref<LocalDataBase> run = DiResolve::ResolveDependency<LocalDataBase>();
    for (const char* key : {"health", "healthMax"}) Numbers(run->PlayerEntity).SetFloat(key, kToughness);
    const Ref<EntityManager> entities = DiResolve::ResolveDependency<GameSessionSystem>()->GetEntityManager();
    for (const Ref<Entity>& monster : Monsters(entities)) {
      for (const char* key : {"health", "healthMax"}) Numbers(monster).SetFloat(key, kToughness);
      Numbers(monster).SetFloat("ShellDegrees", 360);
      Numbers(monster).SetFloat("ShellSpeed", kShellSpeed);
      Numbers(monster).SetFloat("ShellRange", kLength * 2 * scale);
    }
    // The room pools as many arrows as its archers need at once; these need more.
    const Ref<GamePool> pools = DiResolve::ResolveDependency<BaseEffectHelperLinks>()->GamePool;
    const Task<> prewarm = pools->ShellViewPool->Prewarm(
        kArrow, AssetReference(fmt::format("prefabs/shells/{}", kArrow)), kShells * scale, false);
    if (!player.WaitUntil([&] { return prewarm.IsCompleted(); })) throw std::runtime_error("The arrows were not made");
    FireUntil(kShells * scale);
  }

  Application application;
  drive::Driver player;
};

void Measure(benchmark::State& state, int scale, bool draw) {
  CrowdedRoomGame game(scale);
  int steps = 0;
  const int64_t callsBefore = Gpu::DrawCallCount();
  for (auto _ : state) {
    game.application.RunFrame(draw);
    if (draw) Gpu::Finish();
    if (++steps % kTopUpSteps == 0) {
      state.PauseTiming();
      FireUntil(kShells * scale);
      state.ResumeTiming();
    }
  }
  const drive::Battlefield field = drive::LookAtRoom();
  state.counters["monsters"] = static_cast<double>(field.enemies.size());
  state.counters["shells"] = static_cast<double>(field.shells.size());
  if (draw) state.counters["drawCalls"] = static_cast<double>(Gpu::DrawCallCount() - callsBefore) / state.iterations();
}

void CrowdedRoom(benchmark::State& state) { Measure(state, static_cast<int>(state.range(0)), false); }
void CrowdedRoomDrawn(benchmark::State& state) { Measure(state, 1, true); }

BENCHMARK(CrowdedRoom)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdedRoomDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace torvane
