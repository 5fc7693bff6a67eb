#pragma once

#include "game/battle/systems/spawn_wave_execution.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

class BaseScheduler;
class Entity;
class EntityManager;
class GamePool;
class ISoundManager;
class LocalDataBase;
class RoomBuildCreateCharacterRequests;

/// An arena's waves, which begin when the hero crosses the middle of the room.
class DefaultGameWavesExecution : public Object, public ISpawnWaveExecution {
 public:
  static constexpr const char* VFXArenaStartKey = VfxNames::ArenaStart;
  static constexpr const char* VFXArenaHitKey = VfxNames::ArenaHit;

  Task<> WaitForSpawnFirstWave() override;
  bool NeedActivateWavePanel() const override { return true; }
  bool IsEndWaves(int currentWaveIndex, int lastWaveIndex) const override { return currentWaveIndex > lastWaveIndex; }
  int ModifyWave(int currentWaveIndex, int) override { return currentWaveIndex; }

 private:
  Inject<GamePool> _gamePool;
  Inject<ISoundManager> _soundManager;
  Inject<LocalDataBase> _localDataBase;
};

/// The waves of a portal's boss room: its mobs come again and again until the bosses are dead.
class PortalBossWavesExecution : public Object, public ISpawnWaveExecution {
 public:
  PortalBossWavesExecution(Ref<EntityManager> entityManager, Ref<BaseScheduler> scheduler)
      : _entityManager(std::move(entityManager)), _scheduler(std::move(scheduler)) {}

  Task<> WaitForSpawnFirstWave() override;
  bool NeedActivateWavePanel() const override { return false; }
  bool IsEndWaves(int, int) const override { return _isDeadBoss; }
  int ModifyWave(int currentWaveIndex, int lastWaveIndex) override;

 private:
  /// Waits for the bosses to come, and then watches them go.
  Task<> WatchBosses();
  /// Once the last boss has gone, takes back every request still waiting and ends the waves.
  void OnEntityRemoved(const Ref<Entity>& removed);
  std::vector<int> BossIds() const;

  Ref<EntityManager> _entityManager;
  Ref<BaseScheduler> _scheduler;
  Inject<RoomBuildCreateCharacterRequests> _roomBuildCreateCharacterRequests;
  Inject<LocalDataBase> _localDataBase;
  /// Those still standing.
  std::vector<int> _bosses;
  bool _isDeadBoss = false;
};

}  // namespace torvane
