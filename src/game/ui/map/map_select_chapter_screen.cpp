/*
 * Lets the player browse chapters on the open map and start a run from there. An arrow click steps
 * the camera mover's chapter index, glides the camera and tells the menu screen of the chapter.
 * The chapter screen listens to that menu's OnSelectNewChapter and from it sets the play button,
 * lock, unlocks panel and title. Each of the two keeps an index of its own, and the screen hands
 * its index over when the map opens. Closing stops the mover first, then plays the menu's
 * transition backwards.
 */
#include "game/ui/map/map_select_chapter_screen.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/sprite.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/translation_helpers.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/run/launch/session_manager_game_launcher.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/save/save_game.h"
#include "game/ui/map/item_unlocks_in_chapter_panel.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/map/menu_to_map_transition.h"
#include "game/ui/map/play_button.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/menu/menu_screen.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/widgets/better_button.h"
#include "game/ui/widgets/layout/wide_window_placement.h"

namespace torvane {

TORVANE_TYPE(MapSelectChapterScreenCameraMover);
TORVANE_TYPE(MapSelectChapterScreen);

void MapSelectChapterScreenCameraMover::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _previousChapterButton, _nextChapterButton, _moveCameraTime);
}

// The arrows are made clickable again here because the last close left them unclickable.
void MapSelectChapterScreenCameraMover::EnableWithOpenParentScreen(bool activateSelectChapterButtons) {
  SetInteractableSelectChapterButtons(true);
  UpdateVisibilitySelectChapterButtons(activateSelectChapterButtons);
}

// The glide has to end here, as the way back to the menu reads the camera's pose and then moves
// the camera itself.
void MapSelectChapterScreenCameraMover::DisableWithCloseParentScreen() {
  SetInteractableSelectChapterButtons(false);
  SetLastChapterIndexWhenSelectedLockedChapter();
  KillCameraMoveTween();
}

void MapSelectChapterScreenCameraMover::SetLastChapterIndexWhenSelectedLockedChapter() {
  const int lastUnlocked = _localDataBase->saveGame->LastUnlockedChapterIndex();
  // With 3 as the last unlocked index, a browsed 5 puts the level model back to 3, while a browsed
  // 2 leaves it alone. The mover's own index does not change.
  if (_currentTempChapterIndex > lastUnlocked) _localDataBase->LevelModel()->SetCurrentStageIndex(lastUnlocked);
}

void MapSelectChapterScreenCameraMover::Awake() {
  _previousChapterButton->OnClick.Subscribe(this, &MapSelectChapterScreenCameraMover::OnPreviousChapterClick);
  _nextChapterButton->OnClick.Subscribe(this, &MapSelectChapterScreenCameraMover::OnNextChapterClick);
}

void MapSelectChapterScreenCameraMover::SetOffsetForCurrentChapterIndexAndUpdateUIVisibility(int offset) {
  // The field is stored first, since the arrows' visibility below is worked out from it. The clamp
  // keeps a step off either end in place: 0 with an offset of -1 stays 0.
  const int chapter = _currentTempChapterIndex =
      Clamp(_currentTempChapterIndex + offset, 0, GameConstants::MaxChapterIndex);
  // A locked chapter is shown all the same, but the level model keeps the stage it had.
  if (chapter <= _localDataBase->saveGame->LastUnlockedChapterIndex())
    _localDataBase->LevelModel()->SetCurrentStageIndex(chapter);

  _mapInMenuSubScreen->ShowObjectsFadeOpenMapScreen(chapter, /*showEnemiesOnLockedAsGhosts=*/true);
  // The screen opened on a chapter where the hero does not stand hides him: he comes back with his own chapter.
  _mapInMenuSubScreen->SetPlayerVisibility(_mapInMenuSubScreen->IsHeroAtChapter(chapter));
  _screenManager->GetLoadedScreen<MenuScreen>(ScreensNames::Menu)->InvokeOnSelectNewChapter(chapter);
  UpdateVisibilitySelectChapterButtons(true);
  // An earlier glide must not go on pulling the same camera towards another chapter.
  KillCameraMoveTween();
  MoveCameraToChapterIndex(chapter);
}

void MapSelectChapterScreenCameraMover::MoveCameraToChapterIndex(int chapterIndex) {
  const Ref<MapChapterScreenSceneReferences> scene = _mapInMenuSubScreen->SceneReferences();
  const Ref<Transform> camera = scene->Camera->GetTransform();
  const Transform& goal = *At(scene->GetChapterData(true), chapterIndex).EnterChapter;
  // Off until the glide completes, so that a second click cannot start another from half-way.
  SetInteractableSelectChapterButtons(false);
  scene->RenderInRealtime();

  // The turn is joined to the move, so both run side by side and end together after
  // _moveCameraTime.
  _moveCameraSequence = Tweens::Sequence(this)
                            .Append(Tweens::Move(camera, goal.Position(), _moveCameraTime))
                            .Join(Tweens::Rotate(camera, goal.Rotation(), _moveCameraTime))
                            .OnComplete({this, [this, scene] {
                                           SetInteractableSelectChapterButtons(true);
                                           if (scene) scene->RenderInRealtime();
                                         }});
}

void MapSelectChapterScreenCameraMover::SetInteractableSelectChapterButtons(bool isInteractable) {
  _previousChapterButton->SetInteractable(isInteractable);
  _nextChapterButton->SetInteractable(isInteractable);
}

bool MapSelectChapterScreenCameraMover::CanActivateSelectChapterButton(bool andValue) const {
  return andValue && _localDataBase->GameModeStates == GameModeState::Normal;
}

// At chapter 0 only the next arrow shows, at MaxChapterIndex only the previous one, and outside
// the normal game mode neither does.
void MapSelectChapterScreenCameraMover::UpdateVisibilitySelectChapterButtons(bool areShown) {
  areShown = CanActivateSelectChapterButton(areShown);
  _previousChapterButton->GetSceneObject()->SetActive(areShown && _currentTempChapterIndex > 0);
  _nextChapterButton->GetSceneObject()->SetActive(areShown &&
                                                  _currentTempChapterIndex < GameConstants::MaxChapterIndex);
}

void MapSelectChapterScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _mapSelectChapterScreenCameraMover, _disableOnSelectLockedChapter, _playNormalGame,
                 _normalModePanels, _backToMenu, _lockImage, _itemUnlocksInChapterPanel, _playButtonNormalSprite,
                 _playButtonDisabledSprite);
  // Optional in the archive, so it is tested for null before use.
  TORVANE_OPTIONAL_FIELDS(archive, _titlePlacement);
}

void MapSelectChapterScreen::SetMenuToMapTransition(Ref<MenuToMapTransition> mapTransition,
                                                    std::optional<RotationalModeType> modeType) {
  _menuToMapTransition = std::move(mapTransition);
  _modeType = modeType;
  // Must come before the mover is enabled, which picks the arrows to show by this index. With no
  // chapter selected since the last close, the mover keeps the index it had.
  if (_currentTempChapterIndex) _mapSelectChapterScreenCameraMover->SetCustomChapterIndex(*_currentTempChapterIndex);
  _mapSelectChapterScreenCameraMover->EnableWithOpenParentScreen(!modeType);
  for (const Ref<SceneObject>& panel : _normalModePanels) panel->SetActive(!modeType);
}

void MapSelectChapterScreen::PlayMapToMenuTransition() {
  // A second click on the back button while the transition runs does nothing.
  if (!_menuToMapTransition || IsPlayingMenuToMapTransition()) return;
  _mapSelectChapterScreenCameraMover->DisableWithCloseParentScreen();
  // The map comes back to the chapter that the menu's label and play button name, whichever was browsed to here: the
  // newest, where the hero stands and its monsters wait.
  if (_localDataBase->GameModeStates == GameModeState::Normal && _currentTempChapterIndex) {
    // The transition reads its camera ends at each step, so they are replaced before it starts to
    // play backwards.
    _menuToMapTransition->SetChapterIndexForUpdatedCameraPosition(
        _mapInMenuSubScreen->GetLastUnlockedStageIndex(/*clampToLastLevel=*/true));
  }
  _menuToMapTransition->PlayMapToMenu();
  // Emptied last, as the test above still needs to know whether a chapter was browsed.
  _currentTempChapterIndex.reset();
}

bool MapSelectChapterScreen::IsPlayingMenuToMapTransition() const {
  return _menuToMapTransition && _menuToMapTransition->IsPlayingTransition();
}

void MapSelectChapterScreen::Start() {
  _playNormalGame->OnClick.Subscribe(this, &MapSelectChapterScreen::StartGame);
  _backToMenu->OnClick.Subscribe(this, &MapSelectChapterScreen::PlayMapToMenuTransition);
  // Without a loaded menu the screen hears of no chapter, and the play button's state stays at its
  // initial Locked.
  const Ref<MenuScreen> menu =
      _screenManager ? _screenManager->GetLoadedScreen<MenuScreen>(ScreensNames::Menu) : nullptr;
  if (menu) menu->OnSelectNewChapter.Subscribe(this, &MapSelectChapterScreen::UpdateVisibilityWithNewSelectedChapter);
}

void MapSelectChapterScreen::UpdateVisibilityWithNewSelectedChapter(int newChapter) {
  _currentTempChapterIndex = newChapter;
  // Kept for StartGame, which acts on this state rather than working it out again at the click.
  _playButtonState = StateOf(newChapter);
  const bool isUnlocked = _playButtonState == PlayButtonState::Unlocked;
  if (isUnlocked) _localDataBase->LevelModel()->SetCurrentStageIndex(newChapter);

  // Only the picture changes here: the button is not turned off, as a click on a locked chapter
  // explains the lock in a tooltip.
  _playNormalGame->GetButton()->SwapSprite(isUnlocked ? _playButtonNormalSprite : _playButtonDisabledSprite);
  _lockImage->SetActive(!isUnlocked);
  const bool showsUnlocks = !isUnlocked && !_localDataBase->saveGame->HardModeSaveData.IsEnabledMode;
  _itemUnlocksInChapterPanel->GetSceneObject()->SetActive(showsUnlocks);
  // The panel is given the chapter counted from 1: index 4 goes in as 5. Its setup is not waited
  // for.
  if (showsUnlocks) _itemUnlocksInChapterPanel->SetupAsync(newChapter + 1).Forget();
  for (const Ref<SceneObject>& object : _disableOnSelectLockedChapter) object->SetActive(isUnlocked);
  if (_titlePlacement) _titlePlacement->SetMirrored(VillageStandsLeft(newChapter));
}

bool MapSelectChapterScreen::VillageStandsLeft(int chapter) const {
  if (_localDataBase->GameModeStates != GameModeState::Normal) return false;
  const Ref<MapChapterScreenSceneReferences> scene = _mapInMenuSubScreen->SceneReferences();
  if (!scene) return false;
  const std::vector<ChapterData>& chapters = scene->GetChapterData(true);
  if (chapter < 0 || chapter >= std::ssize(chapters)) return false;
  // Judged from the pose where the glide ends, not from where the camera is now, so the title can
  // take its side while the camera still moves.
  return chapters[chapter].VillageStandsLeftIn(*chapters[chapter].EnterChapter);
}

MapSelectChapterScreen::PlayButtonState MapSelectChapterScreen::StateOf(int chapter) const {
  // Tested first, so a chapter past the hard ones gets its own message even if it also lies beyond
  // the last unlocked one.
  if (_hardModeManager->IsPastHardChapters(chapter)) return PlayButtonState::LockedHardMode;
  return chapter > _localDataBase->saveGame->LastUnlockedModeChapterIndex() ? PlayButtonState::Locked
                                                                            : PlayButtonState::Unlocked;
}

void MapSelectChapterScreen::StartGame() {
  const Ref<SceneObject> button = _playNormalGame->GetSceneObject();
  switch (_playButtonState) {
    case PlayButtonState::Locked: {
      // A hard chapter opens with the hard one before it: a player on the hard line has long finished the plain one.
      const char* term =
          _hardModeManager->IsActiveMode() ? "map_locked_marker_click_message_hard" : "map_locked_marker_click_message";
      // The index counted from 0 is also the number, counted from 1, of the chapter before: index
      // 4 is the fifth chapter, and the message gets 4. The words are translated here to fill that
      // in, hence the tooltip call that does not translate.
      _tooltipHelper->ShowToolTipNotTranslate(
          button, Helpers::TryGetTranslation(term, {{"ChapterIndex", _currentTempChapterIndex.value_or(0)}}));
      break;
    }
    case PlayButtonState::LockedHardMode:
      _tooltipHelper->ShowToolTip(button, "hard_mode_coming_soon");
      break;
    case PlayButtonState::Unlocked:
      // No chapter is passed along: the level model was given its stage index when the chapter was
      // selected.
      _gameLauncher->StartGameInNormalMode().Forget();
      break;
  }
}

}  // namespace torvane
