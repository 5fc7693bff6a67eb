#pragma once

#include "engine/tween/tween.h"
#include "game/modes/rotational_mode_type.h"
#include "game/ui/screens/screen_base.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

namespace torvane {

class HardModeManager;
class LocalDataBase;
class MapInMenuSubScreen;
class ItemUnlocksInChapterPanel;
class MenuToMapTransition;
class PlayButton;
class SessionManagerGameLauncher;
class TooltipHelper;
class WideWindowPlacement;

/// The arrows that glide the map's camera from chapter to chapter.
class MapSelectChapterScreenCameraMover : public Component {
 public:
  void Describe(Archive& archive) override;

  void EnableWithOpenParentScreen(bool activateSelectChapterButtons);
  void DisableWithCloseParentScreen();
  void SetCustomChapterIndex(int chapterIndex) { _currentTempChapterIndex = chapterIndex; }

 private:
  void Awake() override;
  void OnPreviousChapterClick() { SetOffsetForCurrentChapterIndexAndUpdateUIVisibility(-1); }
  void OnNextChapterClick() { SetOffsetForCurrentChapterIndexAndUpdateUIVisibility(1); }
  void SetOffsetForCurrentChapterIndexAndUpdateUIVisibility(int offset);
  void MoveCameraToChapterIndex(int chapterIndex);
  void SetInteractableSelectChapterButtons(bool isInteractable);
  void UpdateVisibilitySelectChapterButtons(bool areShown);
  /// A locked chapter that was only looked at is not the one that the menu plays.
  void SetLastChapterIndexWhenSelectedLockedChapter();
  void KillCameraMoveTween() { _moveCameraSequence.Kill(); }
  /// The arrows are for the chapters only, not for a mode's map.
  bool CanActivateSelectChapterButton(bool andValue) const;

  Ref<Button> _previousChapterButton;
  Ref<Button> _nextChapterButton;
  float _moveCameraTime = 0.5f;
  InjectLazy<MapInMenuSubScreen> _mapInMenuSubScreen;
  Inject<LocalDataBase> _localDataBase;
  Inject<ScreenManager> _screenManager;
  Tween _moveCameraSequence;
  int _currentTempChapterIndex = 0;
};

/// Lies over the open map: the browsed chapter's name and progress, and the button that starts its run.
class MapSelectChapterScreen : public ScreenBase {
 public:
  enum class PlayButtonState { Locked = 0, Unlocked = 1, LockedHardMode = 2 };

  void Describe(Archive& archive) override;

  /// Called by the menu as the map opens: for the chapters, or for a rotational mode.
  void SetMenuToMapTransition(Ref<MenuToMapTransition> mapTransition, std::optional<RotationalModeType> modeType);
  void PlayMapToMenuTransition();
  bool IsPlayingMenuToMapTransition() const;
  std::optional<RotationalModeType> SelectedRotationalMode() const { return _modeType; }

 private:
  void Start() override;
  void UpdateVisibilityWithNewSelectedChapter(int newChapter);
  PlayButtonState StateOf(int chapter) const;
  /// Whether the chapter's village stands left of the road in the view that the screen shows it in. The road ahead
  /// bends the other way, to the gate before the next chapter.
  bool VillageStandsLeft(int chapter) const;
  void StartGame();

  Ref<MapSelectChapterScreenCameraMover> _mapSelectChapterScreenCameraMover;
  std::vector<Ref<SceneObject>> _disableOnSelectLockedChapter;
  Ref<PlayButton> _playNormalGame;
  std::vector<Ref<SceneObject>> _normalModePanels;
  Ref<Button> _backToMenu;
  Ref<SceneObject> _lockImage;
  Ref<ItemUnlocksInChapterPanel> _itemUnlocksInChapterPanel;
  /// Where a square or wide window puts the chapter's name beside the road: on the side that the road ahead, with
  /// the gate across it, leaves clear.
  Ref<WideWindowPlacement> _titlePlacement;
  Shared<Sprite> _playButtonNormalSprite;
  Shared<Sprite> _playButtonDisabledSprite;

  Inject<SessionManagerGameLauncher> _gameLauncher;
  Inject<LocalDataBase> _localDataBase;
  Inject<TooltipHelper> _tooltipHelper;
  Inject<HardModeManager> _hardModeManager;
  InjectLazy<MapInMenuSubScreen> _mapInMenuSubScreen;
  Ref<MenuToMapTransition> _menuToMapTransition;
  std::optional<RotationalModeType> _modeType;
  /// The browsed chapter; empty while the screen is closed.
  std::optional<int> _currentTempChapterIndex;
  PlayButtonState _playButtonState = PlayButtonState::Locked;
};

}  // namespace torvane
