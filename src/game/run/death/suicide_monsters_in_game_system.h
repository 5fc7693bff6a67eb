#pragma once

#include "engine/base/ordered_set.h"
#include "game/core/ecs/base_system.h"
#include "game/prelude.h"

namespace torvane {

class DeathFactory;
class EnemyGameCounterSystem;
class Entity;
class EntitySpawningRequestFactory;
class GamePool;

/// Two monster mechanics: "addDeathSpawn" releases monsters where one dies, and "addSuicide" monsters die as soon as no
/// other kind of enemy is left.
class SuicideMonstersInGameSystem : public BaseSystem {
 public:
  void Start() override { _suicideEntities.clear(); }
  void Stop() override {}

  void EnemySpawned(const Ref<Entity>& enemyEntity);
  /// Called for every death, before it is processed.
  void EnemyKilled(const Ref<Entity>& entity);

 private:
  /// Answers whether the character names any monster to release.
  bool ReleaseDeathSpawn(const Ref<Entity>& entity);

  Inject<EntitySpawningRequestFactory> _entitySpawningRequestFactory;
  Inject<DeathFactory> _deathFactory;
  Inject<GamePool> _gamePool;
  Inject<EnemyGameCounterSystem> _enemyGameCounter;
  OrderedSet<int> _suicideEntities;
};

}  // namespace torvane
