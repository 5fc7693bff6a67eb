#pragma once

#include "engine/async/task.h"
#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace engine {
class CanvasGroup;
}

namespace torvane {

class MapChapterScreenSceneReferences;
class MapSceneConfig;
class MapSceneEnemiesBuilder;
class MapSceneEnemyStandsBuilder;
class MapSceneLoader;
class MapScenePlayerBuilder;
class MapSceneVFXSpawner;
class SaveGame;
class ScreenManager;

/// The short scene of a newly unlocked chapter: its announcement, the hero's walk there, and its monsters' arrival.
class NewChapterMapTransition : public Object {
 public:
  static constexpr float ScreensFadeAnimationTime = 0.2f;
  static constexpr float ShowAnimationTime = 0.5f;

  /// Works with the parts of the map that the chapters tab has made.
  NewChapterMapTransition(Ref<MapSceneEnemiesBuilder> enemiesBuilder, Ref<MapSceneVFXSpawner> vfxSpawner,
                          Ref<MapSceneLoader> sceneLoader, Ref<MapSceneEnemyStandsBuilder> standsBuilder,
                          Ref<MapScenePlayerBuilder> playerBuilder, Ref<MapSceneConfig> mapSceneConfig);

  /// Behind the loading screen: lays the map out as it was before, and puts it in the menu's place.
  Task<> PrewarmTransitionAsync(int newChapterIndex, bool isPrologue);
  Task<> ShowTransitionAsync(int newChapterIndex, bool isPrologue);
  /// Without a time, at the configured speed. A very short flight is left out.
  Task<> MoveMapCameraToAsync(Vector3 targetPosition, std::optional<float> time = {});

 private:
  void SetupMapAsPreviousChapter(int newChapterIndex, bool isPrologue);
  Task<> ShowNewChapterScreenAsync(int newChapterIndex);
  Task<> MovePlayerToTargetAsync(Ref<Transform> targetPoint);
  /// Whether a road to the goal was found.
  Task<bool> Walk(Ref<SceneObject> player, Vector3 goal);
  Task<> MakeCrossFadeMapAndMenuScreenAsync(float crossFadeTime);
  void EnableMapRenderScreenAndDisableMenu();
  void ActivateRayCastOnMenu(bool isEnabled);
  Vector3 GetCameraPositionForTransform(const Transform& target) const;
  Ref<CanvasGroup> GroupOf(const char* screenName) const;
  const Ref<MapChapterScreenSceneReferences>& SceneReferences() const;
  bool IsHardMode() const;

  Inject<ScreenManager> _screenManager;
  Ref<MapSceneEnemiesBuilder> _enemiesBuilder;
  Ref<MapSceneVFXSpawner> _vfxSpawner;
  Ref<MapSceneLoader> _sceneLoader;
  Ref<MapSceneEnemyStandsBuilder> _standsBuilder;
  Ref<MapScenePlayerBuilder> _playerBuilder;
  Ref<MapSceneConfig> _mapSceneConfig;
  Inject<SaveGame> _saveGame;
};

}  // namespace torvane
