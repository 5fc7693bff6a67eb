/*
 * Fills the map scene with a chapter's monsters, the stands that show progress, the effect at its
 * town and the dressed player. Monsters, stands and the town effect are spawned through the scene
 * references, the player through the container, and each builder remembers what it spawned so that
 * it can remove it before the next. Monsters and player also work across waits: a generation
 * counter drops a monster spawn that a later one has overtaken, and a player's dressing is
 * cancelled when he is rebuilt.
 */
#include "game/ui/map/scene/map_scene_builders.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/battle/characters/dressing/wear_item_builders.h"
#include "game/battle/characters/hero/menu_player_view.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/config/player_prefabs_config.h"
#include "game/core/game_constants.h"
#include "game/data/levels/prefabs_config.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/save/save_game.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/map/scene/map_materials.h"
#include "game/ui/map/scene/map_scene_references.h"

namespace torvane {
namespace {

constexpr float kEffectSeconds = 5;

int ClampChapter(int index) { return Clamp(index, 0, GameConstants::MaxChapterIndex); }

}  // namespace

Task<> MapSceneEnemiesBuilder::TrySpawnNewEnemiesWithNewChapterAsync(SpawnEnemiesParams params) {
  // Only the kind of stop and the clamped index are compared. A change of hard mode, ghosts or
  // effects alone spawns nothing here and needs SpawnNewEnemiesWithNewChapterAsync.
  if (_previousSpawn == std::pair(params.IsChapter, ClampChapter(params.Index))) return {};
  return SpawnNewEnemiesWithNewChapterAsync(params);
}

Task<> MapSceneEnemiesBuilder::SpawnNewEnemiesWithNewChapterAsync(SpawnEnemiesParams params) {
  // Recorded before any wait, so that a repeated request for the same stop is skipped while its
  // monsters are still on their way.
  _previousSpawn = {params.IsChapter, ClampChapter(params.Index)};
  // Has to start before the spawn below, which remembers the generation that this call raises. It
  // is not awaited, so the old monsters leave while the new ones arrive.
  DestroyCurrentEnemiesAsync(params.UseVFX).Forget();
  return SpawnEnemiesWithStageIndexAsync(params);
}

Task<> MapSceneEnemiesBuilder::SpawnEnemiesWithStageIndexAsync(SpawnEnemiesParams params) {
  const int index = ClampChapter(params.Index);
  // A chapter past the hard ones plays as on the normal line, even with the switch on: its monsters look it.
  if (params.IsChapter && index >= HardModeManager::MaxHardModeChapter) params.IsHardMode = false;
  const MapEnemies& table = _config->mapEnemies;
  MapEnemies::EnemiesData enemies =
      At(params.IsChapter ? table.EnemiesInChapterRefs : table.EnemiesInPrologueRefs, index);
  // With chapter index 3 the last unlocked, index 3 shows its real monsters and index 4 shows
  // ghosts. The count stays the same, so each ghost takes the place of one monster.
  if (params.IsChapter && params.UseEnemyGhosts && _saveGame->LastUnlockedChapterIndex() < index)
    enemies.assign(enemies.size(), table.EnemyLockedGhostVfx);
  const std::vector<Ref<Transform>> points =
      At(_sceneReferences->GetChapterData(params.IsChapter), index).EnemySpawnPoints;

  if (params.UseVFX) {
    // Any later spawn or removal raises _generation during the delay. This spawn then ends without
    // showing anything, or its monsters would stand among those of the newer stop. Without effects
    // there is no wait, and nothing to compare.
    const int generation = _generation;
    for (const Ref<Transform>& point : points) PlayEffect(_config->enemiesVFX.Spawn, *point);
    co_await DelayRealtime(_config->enemiesVFX.Spawn.Delay);
    if (generation != _generation) co_return;
    if (!enemies.empty()) _soundManager->OneShotSound(_config->enemiesVFX.Spawn.Sound);
  }
  for (size_t i = 0; i < enemies.size(); ++i) Show(enemies[i], *At(points, i), params);
}

Task<> MapSceneEnemiesBuilder::DestroyCurrentEnemiesAsync(bool useVFX) {
  ++_generation;
  // The list is emptied before the wait: monsters shown meanwhile go into the fresh list and
  // survive the destruction below, and a second call cannot take the same holders again.
  const std::vector<Ref<Animator>> leaving = std::exchange(_spawnedEnemies, {});
  if (useVFX && !leaving.empty()) {
    for (const Ref<Animator>& holder : leaving) {
      // ActivateAnimators may have switched the animator off, and the leaving animation needs it
      // running.
      holder->SetEnabled(true);
      holder->SetTrigger("Off");
      PlayEffect(_config->enemiesVFX.Destroy, *holder->GetTransform());
    }
    _soundManager->OneShotSound(_config->enemiesVFX.Destroy.Sound);
    co_await DelayRealtime(_config->enemiesVFX.Destroy.Delay);
  }
  for (const Ref<Animator>& holder : leaving) Destroy(holder->GetSceneObject());
}

void MapSceneEnemiesBuilder::ActivateAnimators(bool isActive) {
  // Reaches only the monsters already shown; those still waiting out their spawn delay are not in
  // the list yet.
  for (const Ref<Animator>& holder : _spawnedEnemies) {
    for (const Ref<Animator>& animator : holder->GetComponentsInChildren<Animator>()) animator->SetEnabled(isActive);
  }
}

void MapSceneEnemiesBuilder::Show(const AssetReferenceGameObject& enemy, const Transform& point,
                                  const SpawnEnemiesParams& params) {
  // The monster becomes a child of this holder, whose animator plays the arrival and the leaving.
  // Destroying the holder therefore removes the monster too, and a holder left empty by a failed
  // load is cleared in the same way.
  const Ref<SceneObject> holder = _sceneReferences->Spawn(_config->enemiesVFX.SpawnDeSpawnAnimator.Load(), point);
  // Made through a handle, so that the monster's template goes with the map instead of staying for every chapter
  // that has been shown. A load that fails is logged, and leaves the stand empty.
  if (const Ref<SceneObject> monster = enemy.InstantiateAsync(holder->GetTransform()).WaitForCompletion()) {
    MapSceneExtension::MoveGameObjectToMapLayer(*monster);
    MapSceneExtension::ApplyNewShaderOnGameObject(*_sceneReferences, *monster);
  }
  // Comes after the monster is in place, because SetElite looks for its body among the holder's
  // children.
  if (const auto elite = holder->GetComponent<MapSceneEliteBoss>()) elite->SetElite(params.IsHardMode);

  const Ref<Animator> animator = holder->GetComponent<Animator>();
  if (params.UseVFX) animator->SetTrigger("On");
  _spawnedEnemies.push_back(animator);
}

void MapSceneEnemiesBuilder::PlayEffect(const EnemiesVFX::SpawnData& effect, const Transform& point) {
  // The effect is not kept in any list: it removes itself after its time, even if the monsters go
  // earlier.
  Destroy(_sceneReferences->Spawn(effect.VFX.Load(), point), kEffectSeconds);
}

void MapSceneEnemyStandsBuilder::GenerateStandsFromSaveGame(bool isCompletePrologues, int lastChapterIndex) {
  const int index = ClampChapter(lastChapterIndex);
  // The last level is not counted: a chapter of 21 levels gives a total of 20, and the top stage
  // is clamped to 0 through 20.
  const int total = static_cast<int>(At(_stageLevelsConfig->StageLevels, index).Levels.size()) - 1;
  GenerateStands(isCompletePrologues, index, total,
                 Clamp(_saveGame->CurrentChapterTopStageData().GetChapterTopStage(index), 0, total));
}

void MapSceneEnemyStandsBuilder::GenerateStands(bool isChapter, int lastChapterIndex, int totalStagesInLast,
                                                int topStageInLast) {
  DestroyAllStands();
  const std::vector<Ref<Transform>>& points =
      At(_sceneReferences->GetChapterData(isChapter), lastChapterIndex).EnemyStands;
  int threshold = 0;
  for (const Ref<Transform>& point : points) {
    // Each stand marks an equal share of the stages, rounded down. With a total of 20 and three
    // stands the thresholds are 6, 12 and 18, so a top stage of 12 completes the first two stands
    // and leaves the third as Current. Without points the loop never runs, so the division never
    // meets a zero.
    threshold += totalStagesInLast / static_cast<int>(points.size());
    const AssetReferenceGameObject& stand =
        topStageInLast < threshold ? _config->stands.Current : _config->stands.Completed;
    _previousStands.push_back(_sceneReferences->Spawn(stand.Load(), *point));
  }
}

void MapSceneEnemyStandsBuilder::DestroyAllStands() {
  for (const Ref<SceneObject>& stand : std::exchange(_previousStands, {})) Destroy(stand);
}

void MapSceneVFXSpawner::SpawnVFXOnChapterTown(const ChapterData& currentChapter) {
  // The old effect goes first, so a chapter without a point for it, or a config without an effect,
  // leaves the town bare.
  DestroyCurrentTownVFX();
  if (_config->CurrentTownVFX.IsEmpty() || !currentChapter.TowerSpawnVFXPoint) return;
  _currentTownVFXInstance = _sceneReferences->Spawn(_config->CurrentTownVFX.Load(), *currentChapter.TowerSpawnVFXPoint);
}

void MapSceneVFXSpawner::DestroyCurrentTownVFX() {
  if (_currentTownVFXInstance) Destroy(_currentTownVFXInstance);
}

void MapScenePlayerBuilder::OnInjected() {
  _inventoryManager->OnPutOnItem.Subscribe(this, &MapScenePlayerBuilder::BuildPlayer);
  _characterSkinManager->OnSkinChanged.Subscribe(this, &MapScenePlayerBuilder::BuildPlayer);
  _characterSkinManager->OnSelectedUseCharacterSkinChanged.Subscribe(this, &MapScenePlayerBuilder::BuildPlayer);
  // Has to exist before the first BuildPlayer, since Dress loads the worn items through it.
  _mapPlayerBuilder = _container->Create<MapPlayerInventoryWearItemBuilder>(
      PlayerBuildCallbacks{{_inventoryManager, &InventoryManager::GetWornItemByType}});
  BuildPlayer();
}

void MapScenePlayerBuilder::SetActualPosition() {
  // Needs a player already built, unlike ActivateAnimator, which does nothing without one.
  const Transform& place = *_mapSubScreen->GetLastUnlockedChapterData().EndPlayerPoint;
  _player->GetTransform()->SetPositionAndRotation(place.Position(), place.Rotation());
}

void MapScenePlayerBuilder::ActivateAnimator(bool isActive) {
  if (const Ref<Animator> animator = _player ? _player->GetComponentInChildren<Animator>() : nullptr)
    animator->SetEnabled(isActive);
}

void MapScenePlayerBuilder::BuildPlayer() {
  // The running dressing is cancelled before its player is destroyed, or it could resume after its
  // wait and work on an object that is gone.
  _dressing.Cancel();
  if (_player) Destroy(_player);
  const AssetReferenceGameObject prefab = _prefabsConfig->PlayerPrefabsConfig->GetMapMenuPlayerRootPrefabRef(
      _characterSkinManager->SelectedCharacterSkinKey());
  _player = _container->Instantiate(prefab.Load(), _mapSubScreen->SceneReferences()->PlayModeParent);
  SetActualPosition();
  _dressing = Dress(_player);
}

Task<> MapScenePlayerBuilder::Dress(Ref<SceneObject> player) {
  co_await _mapPlayerBuilder->TryLoadAllItemsAsync(player->GetComponent<MenuPlayerView>());
  // Shaders, layer and colliders wait until the items are loaded, because each step walks the
  // whole object; done earlier, it would miss whatever the items add.
  MapSceneExtension::ApplyNewShaderOnGameObject(*_mapSubScreen->SceneReferences(), *player);
  MapSceneExtension::MoveGameObjectToMapLayer(*player);
  for (const Ref<Collider>& collider : player->GetComponentsInChildren<Collider>(true)) collider->SetEnabled(false);
}

}  // namespace torvane
