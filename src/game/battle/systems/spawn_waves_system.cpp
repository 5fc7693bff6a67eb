/*
 * Counts the waves of a room and shows them on the HUD panel. It spawns nothing itself:
 * SpawningSystem holds back requests whose wave number is above CurrentWaveIndex, so raising the
 * index releases the next wave. UpdateWithPlayerSpawn must come first, as it loads the waves and
 * picks the ISpawnWaveExecution that WaitSpawnFirstWave awaits; that in turn starts the loop that
 * steps UpdateWaves.
 */
#include "game/battle/systems/spawn_waves_system.h"

#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "game/battle/components/spawning_request.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/battle/systems/wave_executions.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/modes/i_rotational_mode.h"
#include "game/modes/rotational_mode_service.h"
#include "game/run/room_model.h"
#include "game/save/save_game.h"
#include "game/ui/run/hud/hud_screen.h"
#include "game/ui/run/hud/wave_panel.h"
#include "game/ui/screens/manager/screen_manager.h"

namespace torvane {

void SpawnWavesSystem::UpdateWithPlayerSpawn() {
  const auto mode = _rotationalModeService->GetRotationalModeDecorator<IRotationalModeCustomSpawnWaveExecution>();
  _spawnWaveExecution = mode ? mode->CreateSpawnWaveExecution(_container, EntityManager, Scheduler) : nullptr;
  if (!_spawnWaveExecution) _spawnWaveExecution = _container->Create<DefaultGameWavesExecution>();
  EntityManager->RoomScope->Adopt(_spawnWaveExecution);

  _currentWaves = _localDataBase->LevelModel()->CurrentLevelData->Waves;
  _currentWaveIndex = 0;
  _waveTimer = 0;
  if (const Ref<WavePanel> panel = FindWavePanel(); panel && !IsLevelWithWaves()) panel->ChangeWaveObjectState(false);
}

bool SpawnWavesSystem::IsLevelWithWaves() const { return !_currentWaves.empty() && !_saveGame->LastLevelComplited(); }

Task<> SpawnWavesSystem::WaitSpawnFirstWave() {
  co_await _spawnWaveExecution->WaitForSpawnFirstWave();
  _wavePanel = FindWavePanel();
  // The counting runs without a panel too, when the HUD is not loaded.
  if (_wavePanel) {
    if (_localDataBase->RoomModel->gameStage != GameStage::AfterBattle && _spawnWaveExecution->NeedActivateWavePanel())
      _wavePanel->ChangeWaveObjectState(true);
    _wavePanel->UpdateWavesCountWithMax(_currentWaveIndex, WavesCount());
  }
  _enemyGameCounterSystem->SetCustomEnemyChecker({this, &SpawnWavesSystem::CurrentWaveHasRequests});
  _loop = Scheduler->StartCoroutine(Run());
}

Task<> SpawnWavesSystem::Run() {
  while (true) {
    // Pausing freezes both the timer and the index.
    if (WaveState == WaveState::Playing) UpdateWaves();
    co_await NextFrame();
  }
}

void SpawnWavesSystem::UpdateWaves() {
  _currentWaveIndex = _spawnWaveExecution->ModifyWave(_currentWaveIndex, WavesCount() - 1);
  if (_spawnWaveExecution->IsEndWaves(_currentWaveIndex, WavesCount() - 1)) return;

  _waveTimer += Time::DeltaTime();
  const bool isTimed = _currentWaveIndex < WavesCount();
  // With 3 timed waves the indices 0 to 2 have a delay. Index 3 has none, and reading
  // _currentWaves there would run past its end.
  const float timeLeft = isTimed ? At(_currentWaves, _currentWaveIndex).WaveDelay - _waveTimer : 0;
  if (_wavePanel) _wavePanel->UpdateWaveTime(RoundToInt(std::max(timeLeft, 0.f)));
  // A timed wave ends when its delay is up, even with enemies left, or sooner once the room is
  // empty: with a delay of 10, a room emptied at 4 moves on at 4. The untimed one waits for the
  // empty room alone.
  if (!(isTimed && timeLeft <= 0) && _enemyGameCounterSystem->EnemyExistsInRoom()) return;

  ++_currentWaveIndex;
  _waveTimer = 0;
  if (_wavePanel) _wavePanel->UpdateWavesCountWithMax(_currentWaveIndex, WavesCount());
}

// Looks only at the current wave, so requests held for later waves do not count.
bool SpawnWavesSystem::CurrentWaveHasRequests() const {
  for (const Ref<Entity>& request :
       EntityManager->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup)) {
    const auto enemy = request->GetComponent<EntitySpawningRequestComponent>()->Data.As<EnemySpawningRequestData>();
    if (enemy && enemy->WaveNumber == _currentWaveIndex) return true;
  }
  return false;
}

Ref<WavePanel> SpawnWavesSystem::FindWavePanel() const {
  const Ref<HUDScreen> hud = HUDScreen::FindLoaded(*_screenManager);
  return hud ? hud->GetWavePanel() : nullptr;
}

}  // namespace torvane
