/*
 * Ties the tab bar, the page strip and the map together. A tab counts as shown when the strip's
 * slide ends, in OnOpenMenuTab, which then moves particles and renders over to it;
 * _currentScreenId holds the old tab until then. On the map tab the other canvases are off, and
 * the hook set in Start turns them on again as that tab is left. Choosing a chapter or a
 * rotational mode blocks touches, flies the map's camera to its look point and then starts the
 * transition to the chapter screen.
 */
#include "game/ui/menu/menu_screen.h"

#include <algorithm>

#include "engine/async/waits.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/ui_particle.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls/button.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/inventory/preview/projected_scene_references.h"
#include "game/inventory/preview/visual_inventory.h"
#include "game/inventory/preview/visual_inventory_background.h"
#include "game/ui/counters/attract_particles_on_top.h"
#include "game/ui/counters/particle_view_changer.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/map/map_select_chapter_screen.h"
#include "game/ui/map/menu_to_map_transition.h"
#include "game/ui/map/play_button.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/menu/bottom_panel.h"
#include "game/ui/menu/content_mover.h"
#include "game/ui/menu/menu_screen_background_loader.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/manager/time_scale_helper.h"
#include "game/ui/widgets/small_buttons.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {

TORVANE_TYPE(MenuScreen);

void MenuScreen::Describe(Archive& archive) {
  ScreenBase::Describe(archive);
  TORVANE_FIELDS(archive, _startButton, _bottomPanelManager, _contentMover, _subScreens, _transparentBlock);
}

void MenuScreen::SetActivation(bool flag) {
  ScreenBase::SetActivation(flag);
  SetActiveParticleViews(flag);
  if (!flag) return;
  _timeScaleHelper->SetGameMode(false);
  // OnOpenMenuTab ignores a tab that is already shown, so coming back to the map tab has to hide
  // the other canvases here.
  if (_currentScreenId == ChapterSelectScreenId) DisableCanvasesExceptMapScreen();
}

void MenuScreen::SetData(Shared<IScreenData> screenData) {
  const Shared<MenuScreenData> data = screenData.As<MenuScreenData>();
  // Data of another type leaves the menu on its tab.
  if (!data) return;
  _bottomPanelManager->SetSubmenu(data->SelectedSubmenuId);
  OnMenuScreenDataSet.Raise(data);
}

void MenuScreen::SetActiveTransparentBlock(bool active) { _transparentBlock->SetActive(active); }

void MenuScreen::SetActiveParticleViews(bool flag) {
  if (_attractParticlesOnTop) _attractParticlesOnTop->SetActivation(flag);
}

void MenuScreen::ResetResourceViewCount() {
  if (_attractParticlesOnTop) _attractParticlesOnTop->ResetView();
  for (const Ref<ParticleViewChanger>& changer : GetComponentsInChildren<ParticleViewChanger>()) changer->Reset();
}

void MenuScreen::SetActiveAllRenderersAndCanvasVisibility(bool isVisible) {
  SetCanvasesEnabled(isVisible);
  if (isVisible) {
    // Hiding turns off both renders whichever tab is shown; showing again wakes just what the
    // current tab uses.
    SetActiveRenderInCurrentTab();
  } else {
    UpdateOnInventoryScreen(false);
    UpdateOnChapterSelectScreen(false);
  }
}

void MenuScreen::SetActiveRenderInCurrentTab() {
  // Before the first tab is shown the id is -1, so both renders are turned off.
  UpdateOnInventoryScreen(_currentScreenId == InventoryScreenId);
  UpdateOnChapterSelectScreen(_currentScreenId == ChapterSelectScreenId);
  if (_currentScreenId == GuildScreenId) _visualInventory->ApplyInventoryLightning();
}

void MenuScreen::UpdateOnInventoryScreen(bool isShown) {
  _visualInventory->ActivateRenderTextureAndCharactersAnimations(isShown);
}

void MenuScreen::UpdateOnChapterSelectScreen(bool isShown) {
  _mapSubScreen->ActivateRender(isShown ? RealtimeRenderType::Realtime : RealtimeRenderType::NoRealtime);
}

Task<> MenuScreen::UpdateInventoryView(Action<float> onLoadingPercents) {
  constexpr float kSettleSeconds = 0.05f;
  constexpr int kPrologueBackgrounds = 2;

  const auto scene = _visualInventory->ProjectedScenesReferences();
  const Ref<VisualInventoryBackground> background = scene ? scene->VisualInventoryBackground : nullptr;
  // With no scene or no background there is nothing to draw, and the step ends without reporting
  // progress.
  if (!background) co_return;
  const auto report = [onLoadingPercents](float progress) {
    if (onLoadingPercents) onLoadingPercents(progress);
  };

  // In Normal mode stage 3 asks for background 5; in other modes it asks for 3.
  const int offset = _localDataBase->GameModeStates == GameModeState::Normal ? kPrologueBackgrounds : 0;
  // The background's own loading fills the first half of this step: 0.8 of it is reported as 0.4.
  co_await background->ActivateBackgroundForChapter(_localDataBase->LevelModel()->CurrentStageIndex + offset,
                                                    {this, [report](float progress) { report(progress / 2); }});

  // The inventory's render is on just for these two short waits, to be drawn, and is then switched
  // off again in favour of the map's.
  UpdateOnInventoryScreen(true);
  co_await DelayRealtime(kSettleSeconds);
  report(0.75f);
  co_await DelayRealtime(kSettleSeconds);
  UpdateOnInventoryScreen(false);
  UpdateOnChapterSelectScreen(true);
}

void MenuScreen::StartPlayAnimationToLastChapter() {
  const int chapter = _mapSubScreen->GetLastUnlockedStageIndex(/*clampToLastLevel=*/true);
  _localDataBase->LevelModel()->SetCurrentStageIndex(chapter);
  StartPlayAnimationToChapter(chapter).Forget();
}

Task<> MenuScreen::StartPlayAnimationToChapter(int chapterIndex) {
  // At once, for the flight waits until the map has glided to the other line: a second press meanwhile would start a
  // second flight, whose camera would fight the first's.
  BlockTouches();
  while (_mapSubScreen->HardModeMoved()) co_await NextFrame();
  // Raised after the wait, so listeners hear of the chapter once the map has finished moving
  // between its lines.
  OnSelectNewChapter.Raise(chapterIndex);

  // Outside Normal mode the map's current chapter gives the points, whatever index was passed; the
  // index still goes into the transition.
  const ChapterData chapter = _localDataBase->GameModeStates == GameModeState::Normal
                                  ? At(_mapSubScreen->SceneReferences()->GetChapterData(true), chapterIndex)
                                  : _mapSubScreen->GetCurrentChapterData();
  co_await MoveCameraToLookAndStartMenuToMapTransition(
      {.HidePlayerOnForwardPlay = _mapSubScreen->IsHeroAtChapter(chapterIndex),
       .EnterPoint = chapter.EnterChapter,
       .LookPoint = chapter.LookChapter,
       .ChapterIndex = chapterIndex},
      std::nullopt);
}

void MenuScreen::StartPlayAnimationToRotationalMode(RotationalModeType mode) {
  const Ref<MapChapterScreenSceneReferences> scene = _mapSubScreen->SceneReferences();
  const std::vector<RotationalModeMapData>& places = scene->GetRotationalModeMapData();
  const auto place = std::ranges::find(places, mode, &RotationalModeMapData::RotationalModeType);
  // A mode without a place on the map ends here, before touches are blocked.
  if (place == places.end()) return;
  // The map's place is found again by its index when the screen opens or closes, rather than held by reference.
  const Action<bool> onMapScreenOpen(scene, [scene, index = place - places.begin()](bool isOpen) {
    const RotationalModeMapData& opened = At(scene->GetRotationalModeMapData(), index);
    (isOpen ? opened.OnOpenScreen : opened.OnCloseScreen).Raise();
  });
  MoveCameraToLookAndStartMenuToMapTransition({.EnterPoint = place->EnterChapter,
                                               .LookPoint = place->LookChapter,
                                               .IsRotationalModeOpen = true,
                                               .OnMapScreenOpen = onMapScreenOpen},
                                              mode)
      .Forget();
}

void MenuScreen::Start() {
  _bottomPanelManager->WaitOnPickElement = {this, &MenuScreen::ActivateAllCanvasesOnExitFromMapScreenAfterOneFrame};
  _contentMover->EventMoveOnTab.Subscribe(this, &MenuScreen::OnOpenMenuTab);
  _startButton->OnClick.Subscribe(this, &MenuScreen::StartPlayAnimationToLastChapter);
  // Gathered once; BlockTouches and the transition both work from this list.
  _menuRayCasters = GetComponentsInChildren<GraphicRaycaster>(true);
  // The tabs of the pages still to come are lockable, and stay locked: a tap says that they come later.
  for (const Ref<LockableButton>& tab : _bottomPanelManager->GetComponentsInChildren<LockableButton>()) tab->Lock();
  WaitBindMapSubScreenAndSubscribe().Forget();
}

void MenuScreen::OnDestroy() {
  if (_menuScreenBackgroundLoader) _menuScreenBackgroundLoader->Unload();
}

Task<> MenuScreen::WaitBindMapSubScreenAndSubscribe() {
  // The map sub-screen is injected lazily, so it is asked for here at the end of a frame rather
  // than in Start itself.
  co_await WaitForEndOfFrame();
  _mapSubScreen->OnSelectNewChapter.Subscribe(
      this, [this](int chapterIndex) { StartPlayAnimationToChapter(chapterIndex).Forget(); });
  _mapSubScreen->OnSelectRotationalMode.Subscribe(this, &MenuScreen::StartPlayAnimationToRotationalMode);
}

void MenuScreen::OnOpenMenuTab(int id) {
  // A swipe that springs back ends a slide too, and must not restart the effects or raise
  // OnTabSwitch.
  if (id == _currentScreenId) return;
  ActivateUiVfxOnNewSubScreen(_currentScreenId, id);

  _currentScreenId = id;
  SetActiveRenderInCurrentTab();
  if (id == ChapterSelectScreenId) DisableCanvasesExceptMapScreen();
  OnTabSwitch.Raise(id);
}

void MenuScreen::ActivateUiVfxOnNewSubScreen(int previous, int next) {
  if (previous >= 0) SetUiVfxPlaying(previous, false);
  SetUiVfxPlaying(next, true);
}

void MenuScreen::SetUiVfxPlaying(int tab, bool isPlaying) {
  for (const Ref<UiParticle>& effect : At(_subScreens, tab)->GetComponentsInChildren<UiParticle>()) {
    effect->realtime = isPlaying;
    const Ref<ParticleSystem> particles = effect->GetComponent<ParticleSystem>();
    // An effect without a ParticleSystem just has its flag changed. Pausing keeps the particles
    // where they are until the tab returns.
    if (particles) isPlaying ? particles->Play() : particles->Pause();
  }
}

void MenuScreen::SetCanvasesEnabled(bool isEnabled) {
  for (const Ref<Canvas>& page : _subScreens) page->SetEnabled(isEnabled);
}

void MenuScreen::DisableCanvasesExceptMapScreen() {
  for (const Ref<Canvas>& page : _subScreens) page->SetEnabled(page == At(_subScreens, ChapterSelectScreenId));
}

Task<> MenuScreen::ActivateAllCanvasesOnExitFromMapScreenAfterOneFrame(int newTab) {
  // The id still names the tab being left, for it changes at the end of the slide. Going from 2 to
  // 1 turns the canvases on and waits for the frame's end; going from 1 to 3 gives back an empty
  // task.
  if (newTab == ChapterSelectScreenId || _currentScreenId != ChapterSelectScreenId) return {};
  // Enabled before the wait, so the neighbouring pages can be seen as soon as the strip slides.
  SetCanvasesEnabled(true);
  return WaitForEndOfFrame();
}

void MenuScreen::BlockTouches() {
  for (const Ref<GraphicRaycaster>& raycaster : _menuRayCasters) raycaster->SetEnabled(false);
}

Task<> MenuScreen::MoveCameraToLookAndStartMenuToMapTransition(PlayMenuToMapTransitionParams params,
                                                               std::optional<RotationalModeType> modeType) {
  // A rotational mode arrives here with touches still on; for a chapter this repeats what is
  // already done.
  BlockTouches();
  UpdateOnChapterSelectScreen(true);
  // A glide still under way would pull the camera away from the tween below.
  _mapSubScreen->StopCameraGlide();

  const Ref<Transform> camera = _mapSubScreen->SceneReferences()->Camera->GetTransform();
  const Vector3 goal = params.LookPoint->Position();
  // The time follows the distance: 100 units at 50 a second take 2 seconds.
  co_await Tweens::Move(camera, goal, Vector3::Distance(camera->Position(), goal) / CameraMoveToLookSpeed)
      .WaitForCompletion();

  // Made at the first flight and reused by later ones.
  if (!_menuToMapTransition)
    _menuToMapTransition = New<MenuToMapTransition>(_screenManager, _mapSubScreen.Value(), _menuRayCasters);
  _menuToMapTransition->PlayMenuToMap(params);
  // The screen is fetched, not loaded, so it must have been loaded before a flight ends.
  const auto chapterScreen =
      _screenManager->GetLoadedScreen<MapSelectChapterScreen>(ScreensNames::MapSelectChapterScreen);
  chapterScreen->SetActivation(true);
  chapterScreen->SetMenuToMapTransition(_menuToMapTransition, modeType);
}

}  // namespace torvane
