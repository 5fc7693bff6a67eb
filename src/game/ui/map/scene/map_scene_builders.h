#pragma once

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "game/ui/map/scene/map_scene_config.h"

/// What puts the monsters, their stands, the hero and the town's glow on the map.
namespace engine {
class Animator;
}

namespace torvane {

class CharacterSkinManager;
class InventoryManager;
class ISoundManager;
class MapInMenuSubScreen;
class MapPlayerInventoryWearItemBuilder;
class PrefabsConfig;
class SaveGame;
class StageLevelsConfig;
struct ChapterData;

/// The config and the scene, which every builder needs.
class MapSceneBuilder : public Object {
 public:
  MapSceneBuilder(Ref<MapSceneConfig> config, Ref<MapChapterScreenSceneReferences> sceneReferences)
      : _config(std::move(config)), _sceneReferences(std::move(sceneReferences)) {}

 protected:
  Ref<MapSceneConfig> _config;
  Ref<MapChapterScreenSceneReferences> _sceneReferences;
};

/// Shows the monsters of one chapter at a time.
class MapSceneEnemiesBuilder : public MapSceneBuilder {
 public:
  struct SpawnEnemiesParams {
    int Index = 0;
    bool IsChapter = true;
    bool UseVFX = false;
    bool IsHardMode = false;
    /// A locked chapter keeps its monsters a secret.
    bool UseEnemyGhosts = false;
  };

  using MapSceneBuilder::MapSceneBuilder;

  /// Unless they are the ones that were last asked for.
  Task<> TrySpawnNewEnemiesWithNewChapterAsync(SpawnEnemiesParams params);
  /// The old ones leave while the new ones come.
  Task<> SpawnNewEnemiesWithNewChapterAsync(SpawnEnemiesParams params);
  Task<> SpawnEnemiesWithStageIndexAsync(SpawnEnemiesParams params);
  Task<> DestroyCurrentEnemiesAsync(bool useVFX);
  void ResetSpawnIndex() { _previousSpawn.reset(); }
  void ActivateAnimators(bool isActive);

 private:
  void Show(const AssetReferenceGameObject& enemy, const Transform& point, const SpawnEnemiesParams& params);
  void PlayEffect(const EnemiesVFX::SpawnData& effect, const Transform& point);

  Inject<ISoundManager> _soundManager;
  Inject<SaveGame> _saveGame;
  /// The holder of each monster that is shown.
  std::vector<Ref<Animator>> _spawnedEnemies;
  std::optional<std::pair<bool, int>> _previousSpawn;
  /// Counts the removals, by which a spawn that is still waiting learns that it is no longer wanted.
  int _generation = 0;
};

/// Shows, by the look of the monsters' stands, how far the player has got in a chapter.
class MapSceneEnemyStandsBuilder : public MapSceneBuilder {
 public:
  using MapSceneBuilder::MapSceneBuilder;

  void GenerateStandsFromSaveGame(bool isCompletePrologues, int lastChapterIndex);
  void GenerateStands(bool isChapter, int lastChapterIndex, int totalStagesInLast, int topStageInLast);
  void DestroyAllStands();

 private:
  Inject<StageLevelsConfig> _stageLevelsConfig;
  Inject<SaveGame> _saveGame;
  std::vector<Ref<SceneObject>> _previousStands;
};

/// Marks the town of the newest chapter.
class MapSceneVFXSpawner : public MapSceneBuilder {
 public:
  using MapSceneBuilder::MapSceneBuilder;

  void SpawnVFXOnChapterTown(const ChapterData& currentChapter);
  void DestroyCurrentTownVFX();

 private:
  Ref<SceneObject> _currentTownVFXInstance;
};

/// Stands the hero at the newest chapter, and dresses him anew whenever his gear or his skin changes.
class MapScenePlayerBuilder : public Object {
 public:
  explicit MapScenePlayerBuilder(Ref<MapInMenuSubScreen> mapSubScreen) : _mapSubScreen(std::move(mapSubScreen)) {}

  void OnInjected() override;

  const Ref<SceneObject>& GetPlayer() const { return _player; }
  void SetActualPosition();
  void ActivateAnimator(bool isActive);

 private:
  void BuildPlayer();
  Task<> Dress(Ref<SceneObject> player);

  Inject<InventoryManager> _inventoryManager;
  Inject<CharacterSkinManager> _characterSkinManager;
  Inject<Container> _container;
  Inject<PrefabsConfig> _prefabsConfig;
  Ref<MapInMenuSubScreen> _mapSubScreen;
  Shared<MapPlayerInventoryWearItemBuilder> _mapPlayerBuilder;
  Ref<SceneObject> _player;
  Task<> _dressing;
};

}  // namespace torvane
