#pragma once

#include "game/battle/room/levels/level_info_data.h"
#include "game/core/ecs/base_system.h"

namespace torvane {

class EnemyGameCounterSystem;
class ISpawnWaveExecution;
class LocalDataBase;
class RotationalModeService;
class SaveGame;
class ScreenManager;
class WavePanel;

enum class WaveState { Playing, Paused };

/// Counts an arena's waves: the next one starts when its time has come, or when the room is empty.
class SpawnWavesSystem : public BaseSystem {
 public:
  void Start() override {}
  void Stop() override { _loop.Cancel(); }

  /// Takes up the new room's waves.
  void UpdateWithPlayerSpawn();
  /// False also for a room that was cleared before the run was resumed.
  bool IsLevelWithWaves() const;
  Task<> WaitSpawnFirstWave();

  /// The number of timed waves; one more follows them.
  int WavesCount() const { return static_cast<int>(_currentWaves.size()); }
  int CurrentWaveIndex() const { return _currentWaveIndex; }
  float CurrentTimer() const { return _waveTimer; }
  const Shared<ISpawnWaveExecution>& SpawnWaveExecution() const { return _spawnWaveExecution; }

  torvane::WaveState WaveState = torvane::WaveState::Playing;

 private:
  Task<> Run();
  void UpdateWaves();
  bool CurrentWaveHasRequests() const;
  Ref<WavePanel> FindWavePanel() const;

  Inject<SaveGame> _saveGame;
  Inject<LocalDataBase> _localDataBase;
  Inject<ScreenManager> _screenManager;
  Inject<EnemyGameCounterSystem> _enemyGameCounterSystem;
  Inject<Container> _container;
  Inject<RotationalModeService> _rotationalModeService;

  Ref<WavePanel> _wavePanel;
  std::vector<Wave> _currentWaves;
  Task<> _loop;
  Shared<ISpawnWaveExecution> _spawnWaveExecution;
  int _currentWaveIndex = 0;
  float _waveTimer = 0;
};

}  // namespace torvane
