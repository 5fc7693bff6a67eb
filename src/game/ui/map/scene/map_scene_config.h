#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/ordered_map.h"
#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace torvane {

class MapChapterScreenSceneReferences;

/// A monster that stays on the map once the player is past its chapter.
class ISpawnStaticEnemy : public Object {
 public:
  /// Spawns it if it belongs on the map of that chapter.
  virtual bool CanSpawn(bool isChapter, int chapterIndex, const MapChapterScreenSceneReferences& sceneReferences) = 0;
  virtual void Release() = 0;
};

/// A monster that stands on one spot of a chapter's map once the player has gone past that chapter.
class SpawnEnemyOnLevel : public ISpawnStaticEnemy {
 public:
  void Describe(Archive& archive) override;
  bool CanSpawn(bool isChapter, int chapterIndex, const MapChapterScreenSceneReferences& sceneReferences) override;
  void Release() override;

 private:
  AssetReferenceGameObject _enemyRef;
  bool _isChapter = true;
  int _chapterIndex = 0;
  int _enemySpawnIndex = 0;
  Ref<SceneObject> _spawnedEnemy;
};

/// The monsters that stay on the map past their chapters, put there and taken away together.
struct MapCustomEnemyBuilder {
  void Describe(Archive& archive);
  void SpawnStaticEnemies(const MapChapterScreenSceneReferences& sceneReferences, bool isChapter,
                          int chapterIndex) const;
  void ReleaseAll() const;

  std::vector<Shared<ISpawnStaticEnemy>> _staticEnemies;
};

/// Who stands at each chapter.
struct MapEnemies {
  using EnemiesData = std::vector<AssetReferenceGameObject>;
  void Describe(Archive& archive);

  std::vector<EnemiesData> EnemiesInPrologueRefs;
  std::vector<EnemiesData> EnemiesInChapterRefs;
  torvane::MapCustomEnemyBuilder MapCustomEnemyBuilder;
  /// Stands in for each monster of a locked chapter.
  AssetReferenceGameObject EnemyLockedGhostVfx;
};

/// How the map's monsters come and go.
struct EnemiesVFX {
  struct SpawnData {
    void Describe(Archive& archive);

    /// Real seconds from the effect to the change.
    float Delay = 0;
    AssetReferenceGameObject VFX;
    std::string Sound;
  };
  void Describe(Archive& archive);

  /// Holds a monster, and shows or hides it on the triggers "On" and "Off".
  AssetReferenceGameObject SpawnDeSpawnAnimator;
  SpawnData Spawn;
  SpawnData Destroy;
};

/// What marks each chapter on the screen over the map: won, the newest, locked (with the hard mode's indicator), and
/// each rotational mode's own.
struct MapMarkers {
  void Describe(Archive& archive);

  AssetReferenceGameObject Completed;
  AssetReferenceGameObject Current;
  AssetReferenceGameObject Locked;
  AssetReferenceGameObject LockedAndIndicator;
  OrderedMap<RotationalModeType, AssetReferenceGameObject> RotationalModeMarker;
};

/// The two looks of a stage's stand.
struct CurrentCompleted {
  void Describe(Archive& archive);

  AssetReferenceGameObject Completed;
  AssetReferenceGameObject Current;
};

/// The hero's walk to a newly unlocked chapter: the camera's speed in world units a second, and how far it stays from
/// him along its view.
struct NewChapterMapTransitionData {
  void Describe(Archive& archive);

  float CameraSpeed = 30;
  float DistanceToPlayer = 40;
  /// The walking speed at which the run's clip plays as it was made.
  float PlayerAnimation1UnitSpeed = 8;
};

/// What the map's builders put on it.
class MapSceneConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  MapEnemies mapEnemies;
  EnemiesVFX enemiesVFX;
  MapMarkers mapMarkers;
  CurrentCompleted stands;
  /// Marks the town of the newest chapter.
  AssetReferenceGameObject CurrentTownVFX;
  /// Follows the hero on his walk to a new chapter.
  AssetReferenceGameObject StepClouds;
  NewChapterMapTransitionData newChapterMapTransition;
};

}  // namespace torvane
