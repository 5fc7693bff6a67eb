#pragma once

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "game/core/ecs/base_system.h"
#include "game/prelude.h"

namespace torvane {

class CameraBorders;
class EnemyFactory;
class EnemyPresentationReferences;
class EnemyView;
class ISoundManager;
class LocalDataBase;
class SaveGame;
class ScreenManager;

/// Introduces a room's bosses before the fight. For that it makes the view of every waiting enemy ahead of time, and
/// the spawning system then builds the enemies on those views.
class EnemyPresentationSystem : public BaseSystem {
 public:
  struct SpawnedEnemyForPresentation {
    int EntityRequestId = 0;
    Ref<EnemyView> SpawnedEnemyView;
  };

  enum ShowFlags { None = 0, IsFirstShow = 1, IsRotationalMode = 2, IsDisabledFromCheats = 4 };

  void OnInjected() override;
  void Start() override {}
  void Stop() override;

  /// Makes the views, hidden, and tells whether any has a presentation. Call it once a room.
  bool NeedShowEnemyPresentations();
  /// Each kind once.
  Task<> PresentEnemiesWithPresentations();
  std::optional<SpawnedEnemyForPresentation> GetSpawnedEnemy(int spawnEntityId) const;

  bool NeedShowEnemyPresentation() const { return (GetShowFlags() & (IsRotationalMode | IsDisabledFromCheats)) == 0; }
  ShowFlags GetShowFlags() const;
  static std::string GetEnemyNameTranslation(const std::string& key);
  static std::string GetEnemyDescriptionTranslation(const std::string& key);

 private:
  struct Presentation {
    Ref<EnemyPresentationReferences> references;
    std::string key;
  };

  void ShowAll(Ref<SceneObject> presented);
  void ShowOnly(Ref<SceneObject> presented);

  Inject<EnemyFactory> _enemyFactory;
  Inject<ScreenManager> _screenManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<SaveGame> _saveGame;
  Inject<ISoundManager> _soundManager;
  Inject<CameraBorders> _cameraBorders;
  std::vector<SpawnedEnemyForPresentation> _spawnedEnemies;
  std::vector<Presentation> _enemiesWithPresentations;
  int _lastLevelReachedIndex = 0;
};

}  // namespace torvane
