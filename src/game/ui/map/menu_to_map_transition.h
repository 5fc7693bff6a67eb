#pragma once

#include "engine/base/maths.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class CanvasGroup;
class GraphicRaycaster;
}  // namespace engine

namespace torvane {

class MapInMenuSubScreen;
class ScreenBase;
class ScreenManager;

/// Where the map opens.
struct PlayMenuToMapTransitionParams {
  /// True keeps the hero in view, for the chapter at which he stands.
  bool HidePlayerOnForwardPlay = false;
  Ref<Transform> EnterPoint;
  Ref<Transform> LookPoint;
  bool IsRotationalModeOpen = false;
  /// Told true as the map opens, and false when the menu is back.
  Action<bool> OnMapScreenOpen;
  std::optional<int> ChapterIndex;
};

/// Fades the menu into the chapter's screen while the camera closes in, and plays the same backward for the way out.
class MenuToMapTransition : public Object {
 public:
  static constexpr float FadeScreensAnimation = 0.5f;

  MenuToMapTransition(Ref<ScreenManager> screenManager, Ref<MapInMenuSubScreen> mapSubScreen,
                      std::vector<Ref<GraphicRaycaster>> menuRayCasters);

  /// Both do nothing while it plays.
  void PlayMenuToMap(const PlayMenuToMapTransitionParams& playParams);
  void PlayMapToMenu();
  /// Has the way out lead from where the camera is now to the menu's view of that chapter.
  void SetChapterIndexForUpdatedCameraPosition(int chapterIndex);
  bool IsPlayingTransition() const { return _menuToMapSequence.IsPlaying(); }

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };

  /// What fades as the two screens blend: the parts that both show, which the menu's copies stand for, each screen's
  /// own, and the chapter's name on each.
  struct BlendedParts {
    std::vector<Ref<CanvasGroup>> menuShared, chapterShared, menuOwn, chapterOwn;
    Ref<Transform> menuTitle, chapterTitle;
    Ref<CanvasGroup> menuTitleGroup, chapterTitleGroup;
  };

  Tween BlendCamera();
  Tween BlendScreens();
  BlendedParts FindBlendedParts(ScreenBase& menuScreen, ScreenBase& chapterScreen) const;
  static Ref<CanvasGroup> GroupOf(Transform& part);
  /// The screen's children but those shared with the other screen, each with a group to fade it by.
  static std::vector<Ref<CanvasGroup>> OwnParts(Transform& screen, std::initializer_list<Ref<Transform>> shared);
  /// Both screens show the chapter's name alike, in one place.
  static bool ShowAlike(Transform& menuTitle, Transform& chapterTitle);
  void OnMenuSide();
  void OnMapSide();
  void SetMenuTouchable(bool isTouchable);
  Ref<ScreenBase> ChapterScreen() const;

  Ref<ScreenManager> _screenManager;
  Ref<MapInMenuSubScreen> _mapSubScreen;
  std::vector<Ref<GraphicRaycaster>> _menuRayCasters;
  PlayMenuToMapTransitionParams _params;
  Tween _menuToMapSequence;
  Pose _cameraFrom;
  Pose _cameraTo;
};

}  // namespace torvane
