/*
 * Decides when a room's first wave may come and when its waves are over. The arena's version holds
 * the first wave until the hero passes the middle, then lets the index run past the last wave. The
 * portal's version begins at once: a coroutine collects the bosses' ids, removals strike them off,
 * and the empty list sets the flag that ends the waves and stops ModifyWave from sending more
 * mobs.
 */
#include "game/battle/systems/wave_executions.h"

#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/room/build/room_build_create_character_requests.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/sound/sounds_variables.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

constexpr float kArenaHitLifetime = 2;

}  // namespace

Task<> DefaultGameWavesExecution::WaitForSpawnFirstWave() {
  // The grid's second axis becomes z: a grid of 10 by 20 cells has its centre 5 cells along x and
  // 10 along z from the room's offset.
  const Vector3 center =
      Helpers::EnvironmentSceneOffset() + _localDataBase->RoomModel->GridSize.ToVector2().ToXZ() * kCellSize / 2;
  const Ref<VFXView> line = _gamePool->VFXPool->TrySpawn(VFXArenaStartKey, center, Quaternion::Identity, nullptr);
  const Ref<Transform> player = TransformOf(_localDataBase->PlayerEntity);
  co_await WaitUntil([&] { return player->Position().z > center.z; });

  // The pool may have given no line, and then there is none to return.
  if (line) _gamePool->VFXPool->Despawn(VFXArenaStartKey, line);
  _soundManager->OneShotSound(SoundsVariables::ArenaStart);
  _gamePool->VFXPool->SpawnAndDestroy(VFXArenaHitKey, kArenaHitLifetime, center);
}

Task<> PortalBossWavesExecution::WaitForSpawnFirstWave() {
  _isDeadBoss = false;
  // Started and not awaited, since the first wave would otherwise wait until a boss is present.
  _scheduler->StartCoroutine(WatchBosses());
  co_return;
}

Task<> PortalBossWavesExecution::WatchBosses() {
  // The ids are taken once, on the first check that finds a boss; one that appears later is not
  // counted.
  co_await WaitWhile([this] { return (_bosses = BossIds()).empty(); });
  _entityManager->EntityRemoved.Subscribe(this, &PortalBossWavesExecution::OnEntityRemoved);
}

void PortalBossWavesExecution::OnEntityRemoved(const Ref<Entity>& removed) {
  // With bosses 7 and 9, removing 7 leaves one and returns here; removing 9 goes on. Entities that
  // are not bosses erase nothing and return as well.
  if (std::erase(_bosses, removed->Id) == 0 || !_bosses.empty()) return;
  _entityManager->EntityRemoved.Unsubscribe(this, &PortalBossWavesExecution::OnEntityRemoved);
  // As the last boss falls, not a frame later: until the mobs still to come are taken back the room is not clear, and
  // what he had loose would strike the hero who has won it.
  for (const Ref<Entity>& request :
       _entityManager->QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup))
    _entityManager->RemoveEntity(request->Id);
  _isDeadBoss = true;
}

std::vector<int> PortalBossWavesExecution::BossIds() const {
  std::vector<int> ids;
  for (const Ref<Entity>& character :
       _entityManager->QueryEntities<TagComponent>(EntityGroupNames::charactersEntityGroup)) {
    if (Helpers::IsBossEntity(character)) ids.push_back(character->Id);
  }
  return ids;
}

// While a boss lives, passing the last wave orders the mobs again and steps the index back: with a
// last index of 3, index 4 becomes 1.
int PortalBossWavesExecution::ModifyWave(int currentWaveIndex, int lastWaveIndex) {
  if (currentWaveIndex <= lastWaveIndex || _isDeadBoss) return currentWaveIndex;
  _roomBuildCreateCharacterRequests->CreateEnemyRequests(_localDataBase->LevelModel()->CurrentLevelData, _entityManager,
                                                         SpawnEnemyType::OnlyMobs);
  // With a single timed wave, 1 is already past the last, and the mobs would be sent in every frame.
  return std::min(1, lastWaveIndex);
}

}  // namespace torvane
