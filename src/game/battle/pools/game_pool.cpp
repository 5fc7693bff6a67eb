/*
 * Builds the battle's pools on injection, hands most of them the scene or canvas root, and then
 * drives them as one group through the `IReleasePool` interface. The roots are kept per
 * application, not per `GamePool`, so they must be set first: the pools receive them as they are
 * created. Both the end of a room and the exit from battle go through `ForEachPool`, which differs
 * only in the operation passed. A low-memory signal merely sets a flag, which the next end of room
 * acts on.
 */
#include "game/battle/pools/game_pool.h"

#include "engine/app/application.h"
#include "engine/inject/container.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/dressing/game_player_builder.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/views/neutral_npc_view.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_sprite_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/environment/environment_scene_pool.h"
#include "game/effects/shells/shell_view.h"
#include "game/ui/run/bars/health_bar.h"

namespace torvane {
namespace {

/// Where the pools keep the copies that are put away: the scene's and the canvas's.
struct Roots {
  Ref<Transform> scene;
  Ref<Transform> canvas;
};

PerApp<Roots> roots;

}  // namespace

// Replaces both roots at once. Pools that are already built keep the root they were given, while
// `ForEachPool` and `RootPool` read the new one.
void GamePool::SetRoot(Ref<Transform> rootPool, Ref<Transform> canvasRootPool) {
  // The pools find their copies by key, never by place; a canvas draws its children in order.
  if (rootPool) rootPool->SetKeepsChildOrder(false);
  *roots = {std::move(rootPool), std::move(canvasRootPool)};
}

Ref<Transform> GamePool::RootPool() { return roots->scene; }

void GamePool::OnInjected() {
  _playerViewGameMigrate->SetRootPool(roots->scene);
  EnvironmentScenePool = _container->Create<torvane::EnvironmentScenePool>();
  NeutralNpcViewPool = _container->Create<NeutralNPCViewPool>(roots->scene);
  EnemyViewPool = _container->Create<torvane::EnemyViewPool>(roots->scene);
  AllyViewPool = _container->Create<torvane::AllyViewPool>(roots->scene);
  DamageScreenPool = _container->Create<torvane::DamageScreenPool>(roots->canvas);
  IndicatorZonePool = _container->Create<torvane::IndicatorZonePool>(roots->scene);
  ShellViewPool = _container->Create<torvane::ShellViewPool>(roots->scene);
  AimStateViewPool = _container->Create<torvane::AimStateViewPool>(roots->scene);
  LootItemPool = _container->Create<torvane::LootItemPool>(roots->scene);
  ObstaclePool = _container->Create<torvane::ObstaclePool>(roots->scene);
  BlobShadowForShellsPool = _container->Create<torvane::BlobShadowForShellsPool>(roots->scene);
  HpBarPool = _container->Create<HPBarPool>(roots->canvas);
  EffectPool = _container->Create<torvane::EffectPool>();
  GameSpritePool = _container->Create<torvane::GameSpritePool>();

  // Filled only after the pools above exist, since a reference copied earlier would be empty.
  // `VFXPool` is injected, not created here, yet is released with the rest. A pool added to the
  // class must be listed here too, or neither operation reaches it.
  _releasePools = {NeutralNpcViewPool,
                   EnemyViewPool,
                   AllyViewPool,
                   VFXPool,
                   DamageScreenPool,
                   IndicatorZonePool,
                   EffectPool,
                   ShellViewPool,
                   HpBarPool,
                   AimStateViewPool,
                   LootItemPool,
                   ObstaclePool,
                   EnvironmentScenePool,
                   BlobShadowForShellsPool,
                   GameSpritePool};
  // A subset of the list above: bars, loot, zones and the others left out keep their copies when
  // memory runs low.
  _releasePoolsOnLowMemory = {NeutralNpcViewPool, EnemyViewPool, AllyViewPool, VFXPool,
                              EffectPool,         ShellViewPool, ObstaclePool, GameSpritePool};
  Application::Current().LowMemory.Subscribe(this, &GamePool::SetLowMemoryAndReleaseUnusedPools);
}

void GamePool::DespawnGameAssets() {
  ForEachPool(&IReleasePool::DespawnAllOnSwitchLevel);
  // Reading the flag also clears it, so several signals in one room lead to a single release, and
  // later rooms keep their copies until a new signal comes.
  if (!std::exchange(_lowMemoryTriggered, false)) return;
  FirebaseAnalyticsWrapper::LogWarning("[GAME POOL] Release game assets and other with low memory");
  // Runs after the despawn above, so these pools have been told to take back their objects before
  // they destroy them.
  for (const Ref<IReleasePool>& pool : _releasePoolsOnLowMemory) pool->ReleaseAllPoolsOnExitGame();
}

void GamePool::ReleaseGameAssets() { ForEachPool(&IReleasePool::ReleaseAllPoolsOnExitGame); }

void GamePool::ForEachPool(void (IReleasePool::*operation)()) {
  for (const Ref<IReleasePool>& pool : _releasePools) std::invoke(operation, *pool);
  std::invoke(operation, *_playerViewGameMigrate);
  // Without a scene root there are no components to search, but the listed pools and the hero's
  // view have been handled by now.
  if (!roots->scene) return;
  for (const Ref<IReleasePool>& pool : roots->scene->GetComponentsInChildren<IReleasePool>(true)) {
    if (pool) std::invoke(operation, *pool);
  }
}

// Frees nothing itself, because the room may still be using the copies; `DespawnGameAssets` does
// the work.
void GamePool::SetLowMemoryAndReleaseUnusedPools() {
  _lowMemoryTriggered = true;
  FirebaseAnalyticsWrapper::LogError("[GAME POOL] Low memory on device registered");
}

Task<Ref<PlayerView>> GamePool::CreatePlayerView(Action<float> onPercentsComplete) {
  return _playerViewGameMigrate->CreatePlayerView(std::move(onPercentsComplete));
}

Task<Ref<PlayerView>> GamePool::CreatePlayerView(std::vector<Shared<SerializableItem>>) {
  return _playerViewGameMigrate->CreatePlayerView({});
}

Ref<PlayerView> GamePool::GetPlayerView(bool) const { return _playerViewGameMigrate->GetPlayerView(); }

}  // namespace torvane
