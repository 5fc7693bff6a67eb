#include "game/ui/map/menu_to_map_transition.h"

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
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

MenuToMapTransition::BlendedParts MenuToMapTransition::FindBlendedParts(ScreenBase& menuScreen,
                                                                        ScreenBase& chapterScreen) const {
  const Ref<Transform> mapPage = _mapSubScreen->GetTransform();
  const Ref<Transform> menuMap = _mapSubScreen->MapImage()->GetTransform();
  const Ref<Transform> menuTopBar = menuScreen.GetTransform()->Find("topBar");
  const Ref<Transform> chapterMap = chapterScreen.GetTransform()->Find("picture");
  const Ref<Transform> chapterTopBar = chapterScreen.GetTransform()->Find("topBar");
  BlendedParts parts{.menuTitle = mapPage->Find("title"), .chapterTitle = chapterScreen.GetTransform()->Find("title")};
  // Both screens show the same picture of the map and the same top bar: while they blend, the menu's copies stand for
  // both, whole, rather than dim half-way as two copies do, the one over the other. So do the chapter's name and its
  // progress where both show them alike; where they do not, as on the way back from another chapter, they go with the
  // buttons.
  parts.menuShared = {GroupOf(*menuMap), GroupOf(*menuTopBar)};
  parts.chapterShared = {GroupOf(*chapterMap), GroupOf(*chapterTopBar)};
  // The rest is each screen's own: the buttons and labels of the one that leaves fade out over the first half, before
  // those of the one that comes fade in over the second. Blended at once, PLAY and START show through each other.
  parts.menuOwn = OwnParts(*mapPage, {menuMap, parts.menuTitle});
  std::ranges::move(OwnParts(*menuScreen.GetTransform(), {mapPage->Parent(), menuTopBar}),
                    std::back_inserter(parts.menuOwn));
  parts.chapterOwn = OwnParts(*chapterScreen.GetTransform(), {chapterMap, chapterTopBar, parts.chapterTitle});
  parts.menuTitleGroup = GroupOf(*parts.menuTitle);
  parts.chapterTitleGroup = GroupOf(*parts.chapterTitle);
  return parts;
}

Tween MenuToMapTransition::BlendScreens() {
  const Ref<ScreenBase> menuScreen = _screenManager->GetLoadedScreen(ScreensNames::Menu);
  const Ref<ScreenBase> chapterScreen = ChapterScreen();
  const Ref<CanvasGroup> menu = menuScreen->GetComponent<CanvasGroup>();
  const Ref<CanvasGroup> chapter = chapterScreen->GetComponent<CanvasGroup>();
  const BlendedParts parts = FindBlendedParts(*menuScreen, *chapterScreen);

  chapter->alpha = 0;
  return Tweens::Value(this, 0.0f, 1.0f, FadeScreensAnimation, [=](float t) {
    chapter->alpha = t;
    menu->alpha = 1 - t;
    const bool blending = t > 0 && t < 1;
    const auto show = [blending](const Ref<CanvasGroup>& group, float alpha) {
      group->ignoreParentGroups = blending;
      group->alpha = blending ? alpha : 1;
    };
    const float menuParts = Clamp01(1 - 2 * t);
    const float chapterParts = Clamp01(2 * t - 1);
    const bool alike = ShowAlike(*parts.menuTitle, *parts.chapterTitle);
    for (const Ref<CanvasGroup>& group : parts.menuShared) show(group, 1);
    for (const Ref<CanvasGroup>& group : parts.chapterShared) show(group, 0);
    show(parts.menuTitleGroup, alike ? 1 : menuParts);
    show(parts.chapterTitleGroup, alike ? 0 : chapterParts);
    for (const Ref<CanvasGroup>& group : parts.menuOwn) show(group, menuParts);
    for (const Ref<CanvasGroup>& group : parts.chapterOwn) show(group, chapterParts);
  });
}

Ref<CanvasGroup> MenuToMapTransition::GroupOf(Transform& part) {
  return part.GetSceneObject()->GetOrAddComponent<CanvasGroup>();
}

std::vector<Ref<CanvasGroup>> MenuToMapTransition::OwnParts(Transform& screen,
                                                            std::initializer_list<Ref<Transform>> shared) {
  std::vector<Ref<CanvasGroup>> own;
  for (const Shared<SceneObject>& child : screen.ChildObjects()) {
    if (std::ranges::find(shared, child->GetTransform()) == shared.end())
      own.push_back(GroupOf(*child->GetTransform()));
  }
  return own;
}

bool MenuToMapTransition::ShowAlike(Transform& menuTitle, Transform& chapterTitle) {
  const Ref<Transform> menuName = menuTitle.Find("chapterName");
  const Ref<Transform> chapterName = chapterTitle.Find("chapterName");
  // By the top left corner and the width: on the frame that it opens, the chapter's screen has yet to lay out its
  // lines.
  const Rect menuRect = AsRect(menuName.Get())->ScreenRect();
  const Rect chapterRect = AsRect(chapterName.Get())->ScreenRect();
  const Vector2 menuCorner(menuRect.XMin(), menuRect.YMax());
  const Vector2 chapterCorner(chapterRect.XMin(), chapterRect.YMax());
  // A pixel or two apart, the two copies still lie on one another.
  constexpr float kSamePlace = 2;
  return menuName->GetComponent<Text>()->PlainText() == chapterName->GetComponent<Text>()->PlainText() &&
         Vector2::Distance(menuCorner, chapterCorner) < kSamePlace &&
         std::abs(menuRect.width - chapterRect.width) < kSamePlace;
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
