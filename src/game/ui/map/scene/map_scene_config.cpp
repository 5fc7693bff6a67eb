/*
 * Decides which monsters stay on the map past their chapters, and ties the map's settings to the
 * archive. SpawnStaticEnemies offers the current chapter to each entry, which judges for itself
 * and keeps its own copy; ReleaseAll goes through the same entries to take the copies away.
 */
#include "game/ui/map/scene/map_scene_config.h"

#include "engine/scene/scene_object.h"
#include "game/ui/map/scene/map_scene_references.h"

namespace torvane {

TORVANE_TYPE(SpawnEnemyOnLevel);
TORVANE_TYPE(MapSceneConfig);

void SpawnEnemyOnLevel::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _enemyRef, _isChapter, _chapterIndex, _enemySpawnIndex);
}

// Only the latest copy is remembered, so Release has to come before another call, or the earlier
// copy stays in the scene with nothing left to remove it.
bool SpawnEnemyOnLevel::CanSpawn(bool isChapter, int chapterIndex,
                                 const MapChapterScreenSceneReferences& sceneReferences) {
  // On a chapter's map a prologue monster skips the index test, since the two lists are counted
  // separately. Otherwise the index must be strictly lower: a chapter monster with index 2 is
  // absent at chapter 2 and stands there from chapter 3.
  const bool isPastPrologue = isChapter && !_isChapter;
  if (!isPastPrologue && _chapterIndex >= chapterIndex) return false;

  const ChapterData& chapter = At(sceneReferences.GetChapterData(_isChapter), _chapterIndex);
  _spawnedEnemy = sceneReferences.Spawn(_enemyRef.Load(), *At(chapter.EnemySpawnPoints, _enemySpawnIndex));
  return true;
}

void SpawnEnemyOnLevel::Release() {
  // An entry that did not qualify holds no copy.
  if (_spawnedEnemy) Destroy(_spawnedEnemy);
}

void MapCustomEnemyBuilder::Describe(Archive& archive) { TORVANE_FIELDS(archive, _staticEnemies); }

void MapCustomEnemyBuilder::SpawnStaticEnemies(const MapChapterScreenSceneReferences& sceneReferences, bool isChapter,
                                               int chapterIndex) const {
  for (const Shared<ISpawnStaticEnemy>& enemy : _staticEnemies)
    enemy->CanSpawn(isChapter, chapterIndex, sceneReferences);
}

void MapCustomEnemyBuilder::ReleaseAll() const {
  for (const Shared<ISpawnStaticEnemy>& enemy : _staticEnemies) enemy->Release();
}

void MapEnemies::Describe(Archive& archive) {
  // These two keys differ from the members' names, so they are spelled out.
  archive.Field("_enemiesInPrologues", EnemiesInPrologueRefs);
  archive.Field("_enemiesInChapters", EnemiesInChapterRefs);
  TORVANE_FIELDS(archive, MapCustomEnemyBuilder, EnemyLockedGhostVfx);
}

void EnemiesVFX::SpawnData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Delay, VFX);
  TORVANE_KEYS(archive, "sound", Sound);
}

void EnemiesVFX::Describe(Archive& archive) { TORVANE_FIELDS(archive, SpawnDeSpawnAnimator, Spawn, Destroy); }

void MapMarkers::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, Completed, Current, Locked, LockedAndIndicator, RotationalModeMarker);
}

void CurrentCompleted::Describe(Archive& archive) { TORVANE_FIELDS(archive, Completed, Current); }

void NewChapterMapTransitionData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, CameraSpeed, DistanceToPlayer, PlayerAnimation1UnitSpeed);
}

void MapSceneConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, mapEnemies, enemiesVFX, mapMarkers, stands, CurrentTownVFX, StepClouds,
                 newChapterMapTransition);
}

}  // namespace torvane
