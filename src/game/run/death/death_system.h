#pragma once

#include <set>

#include "game/core/ecs/base_system.h"
#include "game/prelude.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

class BaseGameObjectController;
class DamageInRangeOperationsFactory;
class Entity;
class GamePool;
class GameSessionSystem;
class HPBarsManager;
class MonsterCharacteristicsContainer;
class MonsterSoundsController;
class PlayerDeath;
class ShowDamageFactory;
class SuicideMonstersInGameSystem;

/// Turns a character without health into what follows: its death effects, its removal, and the end of its summons.
/// What follows for the hero is `PlayerDeath`'s part.
class DeathSystem : public BaseSystem {
 public:
  static constexpr const char* DeathVFXName = VfxNames::EnemyDeath;

  void OnInjected() override;
  void Start() override {}
  void Stop() override;

  void DestroyEntity(Ref<Entity> entity);

  /// With the seconds until the boss's view has gone.
  Event<float> OnBossDead;
  /// With a dead enemy that has been removed from the room; loot drops on it.
  Event<Ref<Entity>> OnEnemyDeathEndProcessed;

 private:
  void KillCharacter(const Ref<Entity>& entity);
  void ProcessEnemyDeath(const Ref<Entity>& entity);
  void ProcessAllyDeath(const Ref<Entity>& entity);
  void AnnounceDeath(const Ref<Entity>& entity);
  void KillSummoned(int ownerId);
  /// Takes it out of the room, and answers its enemy type name.
  std::string KillEntity(const Ref<Entity>& entity);
  void KillEntityGo(const std::string& enemyTypeName, const Ref<BaseGameObjectController>& view);
  void DespawnView(const Ref<BaseGameObjectController>& view);
  Task<> RemoveWithDelay(Ref<Entity> entity, float delay);
  Task<> AfterDeathExplosion(Ref<Entity> entity, std::vector<std::string> effectNames, float delay, float radius);
  Task<> ShowCountdown(Vector3 position, float seconds);

  Inject<HPBarsManager> _hpBarsManager;
  Inject<GameSessionSystem> _gameSessionSystem;
  Inject<MonsterSoundsController> _monsterSoundController;
  Inject<MonsterCharacteristicsContainer> _monsterCharacteristicsContainer;
  Inject<ShowDamageFactory> _showDamageFactory;
  Inject<GamePool> _gamePool;
  Inject<DamageInRangeOperationsFactory> _damageInRangeOperationsFactory;
  Inject<SuicideMonstersInGameSystem> _suicideMonstersInGameSystem;
  Inject<PlayerDeath> _playerDeath;

  std::vector<Task<>> _coroutines;
  std::set<int> _diedBosses;
};

}  // namespace torvane
