#pragma once

#include "game/prelude.h"

namespace torvane {

class AimStateViewPool;
class AllyViewPool;
class BlobShadowForShellsPool;
class DamageScreenPool;
class EffectPool;
class EnemyViewPool;
class EnvironmentScenePool;
class GameSpritePool;
class HPBarPool;
class IReleasePool;
class IndicatorZonePool;
class LootItemPool;
class NeutralNPCViewPool;
class ObstaclePool;
class PlayerView;
class PlayerViewGameMigrate;
class SerializableItem;
class ShellViewPool;
class VFXPool;

/// Owns every object pool of a battle (most are in view_pools.h), and the hero's view. A pool never grows during a
/// fight: what a room needs is counted and made before it starts, by `GamePoolPrewarmParser`.
class GamePool : public Object {
 public:
  /// Where idle objects wait. Call it before the pool is made.
  static void SetRoot(Ref<Transform> rootPool, Ref<Transform> canvasRootPool);
  static Ref<Transform> RootPool();

  void OnInjected() override;

  /// At the end of a room: every object goes back to its pool.
  void DespawnGameAssets();
  /// On leaving the battle: every object is destroyed.
  void ReleaseGameAssets();
  /// The heavy pools are freed at the end of this room.
  void SetLowMemoryAndReleaseUnusedPools();

  /// These build the hero's view, unless the run has one already.
  Task<Ref<PlayerView>> CreatePlayerView(Action<float> onPercentsComplete);
  Task<Ref<PlayerView>> CreatePlayerView(std::vector<Shared<SerializableItem>> items);
  Ref<PlayerView> GetPlayerView(bool activate = true) const;

  Shared<NeutralNPCViewPool> NeutralNpcViewPool;
  Shared<torvane::EnemyViewPool> EnemyViewPool;
  Shared<torvane::AllyViewPool> AllyViewPool;
  Shared<torvane::DamageScreenPool> DamageScreenPool;
  Shared<torvane::IndicatorZonePool> IndicatorZonePool;
  Shared<torvane::ShellViewPool> ShellViewPool;
  Shared<torvane::AimStateViewPool> AimStateViewPool;
  Shared<HPBarPool> HpBarPool;
  Shared<torvane::LootItemPool> LootItemPool;
  Shared<torvane::ObstaclePool> ObstaclePool;
  Shared<torvane::GameSpritePool> GameSpritePool;
  Shared<torvane::BlobShadowForShellsPool> BlobShadowForShellsPool;
  Inject<torvane::VFXPool> VFXPool;
  Shared<torvane::EffectPool> EffectPool;
  Shared<torvane::EnvironmentScenePool> EnvironmentScenePool;

 private:
  /// The pools, the hero, and the components under the root that keep pools of their own.
  void ForEachPool(void (IReleasePool::*operation)());

  Inject<Container> _container;
  Inject<PlayerViewGameMigrate> _playerViewGameMigrate;
  std::vector<Ref<IReleasePool>> _releasePools;
  std::vector<Ref<IReleasePool>> _releasePoolsOnLowMemory;
  bool _lowMemoryTriggered = false;
};

}  // namespace torvane
