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
class MapInMenuSubScreen;
class ScreenManager;

/// The short scene of a newly unlocked chapter: its announcement, the hero's walk there, and its monsters' arrival.
class NewChapterMapTransition : public Object {
 public:
  static constexpr float ScreensFadeAnimationTime = 0.2f;
  static constexpr float ShowAnimationTime = 0.5f;

  explicit NewChapterMapTransition(Ref<MapInMenuSubScreen> map);

  /// Behind the loading screen: lays the map out as it was before, and puts it in the menu's place.
  Task<> PrewarmTransitionAsync(int newChapterIndex, bool isPrologue);
  Task<> ShowTransitionAsync(int newChapterIndex, bool isPrologue);
  /// Without a time, at the configured speed. A very short flight is left out.
  Task<> MoveMapCameraToAsync(Vector3 targetPosition, std::optional<float> time = {});

 private:
  void SetupMapAsPreviousChapter(int newChapterIndex, bool isPrologue);
  Task<> ShowNewChapterScreenAsync(int newChapterIndex);
  Task<> MovePlayerToTargetAsync(Ref<Transform> targetPoint);
  Task<> Walk(Ref<SceneObject> player, Vector3 goal);
  Task<> MakeCrossFadeMapAndMenuScreenAsync(float crossFadeTime);
  void EnableMapRenderScreenAndDisableMenu();
  void ActivateRayCastOnMenu(bool isEnabled);
  Vector3 GetCameraPositionForTransform(const Transform& target) const;
  Ref<CanvasGroup> GroupOf(const char* screenName) const;

  Ref<MapInMenuSubScreen> _map;
  Ref<MapChapterScreenSceneReferences> _scene;
  Inject<ScreenManager> _screenManager;
};

}  // namespace torvane
