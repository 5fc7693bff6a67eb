#include "game/ui/map/menu_to_map_transition.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/presentation/camera/horizontal_to_vertical_fov.h"
#include "game/presentation/environment/global_shader_values.h"
#include "game/ui/map/map_in_menu_sub_screen.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/screens/catalogue/screens_names.h"
#include "game/ui/screens/manager/screen_manager.h"
#include "game/ui/screens/screen_base.h"

namespace torvane {

MenuToMapTransition::MenuToMapTransition(Ref<ScreenManager> screenManager, Ref<MapInMenuSubScreen> mapSubScreen,
                                         std::vector<Ref<GraphicRaycaster>> menuRayCasters)
    : _screenManager(std::move(screenManager)),
      _mapSubScreen(std::move(mapSubScreen)),
      _menuRayCasters(std::move(menuRayCasters)) {
  SetLifetimeScope(_mapSubScreen.Get());
}

void MenuToMapTransition::PlayMenuToMap(const PlayMenuToMapTransitionParams& playParams) {
  if (IsPlayingTransition()) return;
  _params = playParams;
  _cameraFrom = {playParams.LookPoint->Position(), _mapSubScreen->SceneReferences()->DefaultCameraPosition->Rotation()};
  _cameraTo = {playParams.EnterPoint->Position(), playParams.EnterPoint->Rotation()};

  _menuToMapSequence.Kill();
  _menuToMapSequence = Tweens::Sequence(this)
                           .Insert(0, BlendCamera())
                           .Insert(0, BlendScreens())
                           .InsertCallback(0, {this, &MenuToMapTransition::OnMenuSide})
                           .InsertCallback(FadeScreensAnimation, {this, &MenuToMapTransition::OnMapSide})
                           .SetAutoKill(false);
}

void MenuToMapTransition::PlayMapToMenu() {
  if (IsPlayingTransition()) return;
  _menuToMapSequence.OnRewind({this, [this] { _menuToMapSequence.Kill(); }}).PlayBackwards();
}

void MenuToMapTransition::SetChapterIndexForUpdatedCameraPosition(int chapterIndex) {
  const MapChapterScreenSceneReferences& scene = *_mapSubScreen->SceneReferences();
  const Transform& camera = *scene.Camera->GetTransform();
  _cameraFrom = {At(scene.GetChapterData(true), chapterIndex).LookChapter->Position(),
                 scene.DefaultCameraPosition->Rotation()};
  _cameraTo = {camera.Position(), camera.Rotation()};
}

Tween MenuToMapTransition::BlendCamera() {
  const Ref<MapChapterScreenSceneReferences> scene = _mapSubScreen->SceneReferences();
  // The wanted horizontal angle, which SetFOV takes: the camera's vertical one would widen the view at each way back.
  const float startFov = scene->CameraFOV->FOV();
  const float startSaturation = scene->GlobalShaderSetter->GetGlobalFloat(scene->EnterParams.SaturationValue.first);

  return Tweens::Value(this, 0.0f, 1.0f, FadeScreensAnimation, [=, this](float t) {
    const auto& [saturationKey, endSaturation] = scene->EnterParams.SaturationValue;
    scene->Camera->GetTransform()->SetPositionAndRotation(
        Vector3::Lerp(_cameraFrom.position, _cameraTo.position, t),
        Quaternion::Lerp(_cameraFrom.rotation, _cameraTo.rotation, t));
    scene->CameraFOV->SetFOV(Lerp(startFov, scene->EnterParams.FOV, t));
    // The chapter's screen looks closer, at the monsters' stands beside the road: a phone taller than 9:16 keeps
    // their sides in its picture, and sees further along the road instead.
    scene->CameraFOV->SetWidthHeld(t);
    scene->GlobalShaderSetter->SetGlobalFloat(saturationKey, Lerp(startSaturation, endSaturation, t));
  });
}

Tween MenuToMapTransition::BlendScreens() {
  const Ref<CanvasGroup> menu = _screenManager->GetLoadedScreen(ScreensNames::Menu)->GetComponent<CanvasGroup>();
  const Ref<CanvasGroup> chapter = ChapterScreen()->GetComponent<CanvasGroup>();
  // Both screens show the same picture of the map: the menu's stays whole under the chapter screen's while they
  // blend, so that only the buttons and labels fade, rather than the map dim half-way as its two pictures do.
  const Ref<CanvasGroup> menuMap = _mapSubScreen->MapImage()->GetSceneObject()->GetOrAddComponent<CanvasGroup>();
  chapter->alpha = 0;
  return Tweens::Value(this, 0.0f, 1.0f, FadeScreensAnimation, [menu, chapter, menuMap](float t) {
    chapter->alpha = t;
    menu->alpha = 1 - t;
    menuMap->ignoreParentGroups = t > 0 && t < 1;
  });
}

void MenuToMapTransition::OnMenuSide() {
  const bool isOpening = !_menuToMapSequence.IsBackwards();
  SetMenuTouchable(!isOpening);
  ChapterScreen()->SetActivation(isOpening);
  if (!isOpening) _mapSubScreen->ShowObjectsWithFadeOpenMenuScreen();
  _mapSubScreen->SceneReferences()->RenderInRealtime();
  if (isOpening && _params.IsRotationalModeOpen) _mapSubScreen->ShowObjectsAsOpenRotationalModeScreen();
  if (_params.OnMapScreenOpen) _params.OnMapScreenOpen(isOpening);
  _mapSubScreen->SetPlayerVisibility(!isOpening || _params.HidePlayerOnForwardPlay);
}

void MenuToMapTransition::OnMapSide() {
  const bool isOpening = !_menuToMapSequence.IsBackwards();
  SetMenuTouchable(false);
  ChapterScreen()->GetComponent<GraphicRaycaster>()->SetEnabled(isOpening);
  if (isOpening && !_params.IsRotationalModeOpen)
    _mapSubScreen->ShowObjectsFadeOpenMapScreen(_params.ChapterIndex, /*showEnemiesOnLockedAsGhosts=*/true);
  _mapSubScreen->SceneReferences()->RenderInRealtime();
}

void MenuToMapTransition::SetMenuTouchable(bool isTouchable) {
  for (const Ref<GraphicRaycaster>& raycaster : _menuRayCasters) raycaster->SetEnabled(isTouchable);
}

Ref<ScreenBase> MenuToMapTransition::ChapterScreen() const {
  return _screenManager->GetLoadedScreen(ScreensNames::MapSelectChapterScreen);
}

}  // namespace torvane
