/*
 * Runs the map inside the menu, from loading its scene to changing what stands on it. OnInjected
 * makes the scene loader, and the loader's event calls SetUpMap, which builds the camera mover,
 * the builders of hero, monsters and stands, and the chapter transition. Until then those parts
 * are null: the drag, render and hero methods allow for that, while the methods that show a
 * chapter or play a transition need a loaded map. Progress and difficulty are read from the save
 * on each call, so a caller changes the save first and then asks the map to follow.
 */
#include "game/ui/map/map_in_menu_sub_screen.h"

#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/game_constants.h"
#include "game/data/local_data_base.h"
#include "game/run/modifiers/hard_mode_manager.h"
#include "game/save/save_game.h"
#include "game/ui/map/map_markers_on_screen.h"
#include "game/ui/map/new_chapter_map_transition.h"
#include "game/ui/map/scene/map_scene_builders.h"
#include "game/ui/map/scene/map_scene_camera_mover.h"
#include "game/ui/map/scene/map_scene_loader.h"
#include "game/ui/map/scene/map_scene_references.h"
#include "game/ui/tooltips/tooltip_helper.h"
#include "game/ui/widgets/layout/wide_window_placement.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {

TORVANE_TYPE(MapInMenuSubScreen);

template <class T, class... Args>
Shared<T> MapInMenuSubScreen::Make(Args&&... args) {
  const Shared<T> part = New<T>(std::forward<Args>(args)...);
  // The scope is set before injection, so a part already has it when its injected members arrive.
  part->SetLifetimeScope(this);
  _container->InjectInto(part);
  return part;
}

void MapInMenuSubScreen::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _mapSceneConfig, _mapScene, _mapImage, _markersOnScreen);
  TORVANE_OPTIONAL_FIELDS(archive, _titlePlacement);
}

void MapInMenuSubScreen::OnInjected() {
  // Made here rather than on the first load, because SceneReferences and ActivateRender use the
  // loader without a test. Both events are subscribed before a load can start.
  _mapSceneLoader = Make<MapSceneLoader>(_mapScene, _mapImage);
  _mapSceneLoader->OnSceneReferencesLoaded.Subscribe(this, &MapInMenuSubScreen::SetUpMap);
  _mapSceneLoader->OnSetRenderTexture.Subscribe(
      this, [this](const Shared<RenderTexture>& texture) { OnSetRenderTexture.Raise(texture); });
  // Clears the binding that a previous menu may have left, so that the container resolves this
  // tab.
  _container->Unbind<MapInMenuSubScreen>();
  _container->BindInstance(Ref<MapInMenuSubScreen>(this));
}

Task<> MapInMenuSubScreen::LoadMapSceneAsync(Action<float> onLoadingPercents) {
  return _mapSceneLoader->PreloadMapSceneAsync(onLoadingPercents);
}

Ref<MapChapterScreenSceneReferences> MapInMenuSubScreen::SceneReferences() const {
  return _mapSceneLoader->SceneReferences();
}

void MapInMenuSubScreen::ActivateRender(RealtimeRenderType renderType) {
  _mapSceneLoader->ActivateRender(renderType);
  const bool isDrawn = renderType != RealtimeRenderType::NoRealtime;
  // Rendering can be switched before the map is loaded, when there are no figures to animate yet.
  if (_mapPlayerBuilder) _mapPlayerBuilder->ActivateAnimator(isDrawn);
  if (_mapEnemiesBuilder) _mapEnemiesBuilder->ActivateAnimators(isDrawn);
}

void MapInMenuSubScreen::ShowObjectsWithFadeOpenMenuScreen() {
  // Clamped, since with all chapters finished the unlocked index can lie beyond the last one,
  // which has no stands or title place of its own.
  const int index = GetLastUnlockedStageIndex(true);
  ShowChapter(index, /*useVFX=*/true, /*showEnemiesOnLockedAsGhosts=*/false);
  PlaceTitleClearOfTheVillage(index);
}

void MapInMenuSubScreen::ShowObjectsFadeOpenMapScreen(std::optional<int> stageIndex, bool showEnemiesOnLockedAsGhosts) {
  ShowChapter(stageIndex.value_or(GetCurrentStageIndex()), /*useVFX=*/true, showEnemiesOnLockedAsGhosts);
}

void MapInMenuSubScreen::ShowObjectsAsOpenRotationalModeScreen() {
  _mapEnemyStandsBuilder->DestroyAllStands();
  _mapEnemiesBuilder->DestroyCurrentEnemiesAsync(/*useVFX=*/true).Forget();
  _mapEnemiesBuilder->ResetSpawnIndex();
}

Task<> MapInMenuSubScreen::PrewarmTransitionAsync(int newChapterIndex, bool isPrologue) {
  return _newChapterMapTransition->PrewarmTransitionAsync(newChapterIndex, isPrologue);
}

Task<> MapInMenuSubScreen::ShowNewChapterTransition(int newChapterIndex, bool isPrologue) {
  return _newChapterMapTransition->ShowTransitionAsync(newChapterIndex, isPrologue);
}

Task<> MapInMenuSubScreen::ActivateHardModeTransitionAsync(bool isActiveHardMode) {
  constexpr float kFlightSeconds = 1;
  _hardModeMoved = true;
  // Resets the flag when the move ends, also if it ends by an exception, so HardModeMoved is true
  // only during a move.
  const ScopeGuard arrived([this] { _hardModeMoved = false; });

  // Each difficulty has its own progress, so the camera may have to fly to a quite different
  // chapter.
  const int index =
      isActiveHardMode ? _saveGame->LastUnlockedHardModeChapterIndex() : _saveGame->LastUnlockedNormalChapterIndex();
  // A glide left over from a drag would pull the camera against the flight.
  StopCameraGlide();
  // Kept and awaited at the end together with the respawn, so that stands, markers and scenery
  // needn't wait for the camera to arrive.
  const Task<> flight = _newChapterMapTransition->MoveMapCameraToAsync(
      GetChapterDataByIndex(index).LookChapter->Position(), kFlightSeconds);
  const Task<> respawn = _mapEnemiesBuilder->SpawnNewEnemiesWithNewChapterAsync(
      {.Index = index, .IsChapter = IsCompletePrologues(), .UseVFX = true, .IsHardMode = IsHardMode()});
  _mapEnemyStandsBuilder->GenerateStandsFromSaveGame(IsCompletePrologues(), index);
  // Stage indexes count from 0 and the markers are asked for one more: index 4 passes 5.
  // SetUpMarkers does the same.
  _markersOnScreen->GenerateMarkers(index + 1, /*isChapters=*/true, IsHardMode());
  // The scenery follows the other line's progress too, as it will when the menu next opens.
  SceneReferences()->ActivateObjects(IsCompletePrologues(), index);
  _mapPlayerBuilder->SetActualPosition();
  PlaceTitleClearOfTheVillage(Clamp(index, 0, GameConstants::MaxChapterIndex));
  co_await WhenAll(flight, respawn);
}

const ChapterData& MapInMenuSubScreen::GetChapterDataByIndex(int index) const {
  const std::vector<ChapterData>& chapters = SceneReferences()->GetChapterData(IsCompletePrologues());
  // With 5 chapters, index 7 gives entry 4 and index -1 gives entry 0. The list itself depends on
  // whether the prologue is over, so the same index can mean different places.
  return At(chapters, Clamp(index, 0, static_cast<int>(chapters.size()) - 1));
}

int MapInMenuSubScreen::GetLastUnlockedStageIndex(bool clampToLastLevel) const {
  // Follows the progress of the current mode. Callers that look up a chapter ask for the clamped
  // index; the markers and the scenery take the raw one, which can tell a finished last chapter
  // from one just reached.
  const int index = _saveGame->LastUnlockedModeChapterIndex();
  return clampToLastLevel ? std::min(index, GameConstants::MaxChapterIndex) : index;
}

int MapInMenuSubScreen::GetCurrentStageIndex() const { return _saveGame->LastChapterIndex(); }

bool MapInMenuSubScreen::IsCompletePrologues() const { return _localDataBase->GameModeStates == GameModeState::Normal; }

void MapInMenuSubScreen::SetPlayerVisibility(bool isVisible) {
  if (const Ref<SceneObject> player = GetPlayer()) player->SetActive(isVisible);
}

bool MapInMenuSubScreen::IsHeroAtChapter(int index) const {
  // Three stops count: the newest chapter overall, the newest of the current mode, and the last
  // chapter of the map whatever the progress.
  return index == _saveGame->LastUnlockedChapterIndex() || index == _saveGame->LastUnlockedModeChapterIndex() ||
         index == GameConstants::MaxChapterIndex;
}

Ref<SceneObject> MapInMenuSubScreen::GetPlayer() const {
  return _mapPlayerBuilder ? _mapPlayerBuilder->GetPlayer() : nullptr;
}

void MapInMenuSubScreen::StopCameraGlide() {
  if (_cameraMover) _cameraMover->StopGlide();
}

void MapInMenuSubScreen::OnDrag(const PointerEventData& event) {
  if (_cameraMover) _cameraMover->OnDrag(CanvasDelta(event));
}

void MapInMenuSubScreen::OnEndDrag(const PointerEventData& event) {
  if (_cameraMover) _cameraMover->OnEndDrag(CanvasDelta(event));
}

void MapInMenuSubScreen::OnDestroy() {
  // Without a loader OnInjected never ran, so there is neither a scene to unload nor a binding to
  // remove.
  if (!_mapSceneLoader) return;
  _mapSceneLoader->Unload();
  // A newer menu may have taken the binding over already.
  if (_container && _container->TryResolve<MapInMenuSubScreen>().InstanceId() == InstanceId())
    _container->Unbind<MapInMenuSubScreen>();
}

// Called by the loader once the scene's references exist, as the parts below are built on them.
void MapInMenuSubScreen::SetUpMap() {
  const Ref<MapChapterScreenSceneReferences> scene = SceneReferences();
  _cameraMover = Make<MapSceneCameraMover>(scene);
  _mapPlayerBuilder = Make<MapScenePlayerBuilder>(this);
  _mapEnemiesBuilder = Make<MapSceneEnemiesBuilder>(_mapSceneConfig, scene);
  _mapEnemyStandsBuilder = Make<MapSceneEnemyStandsBuilder>(_mapSceneConfig, scene);
  _vfxSpawner = Make<MapSceneVFXSpawner>(_mapSceneConfig, scene);
  // Made last, because it shares the builders, the spawner and the loader made before it.
  _newChapterMapTransition = Make<NewChapterMapTransition>(_mapEnemiesBuilder, _vfxSpawner, _mapSceneLoader,
                                                           _mapEnemyStandsBuilder, _mapPlayerBuilder, _mapSceneConfig);

  const int index = GetLastUnlockedStageIndex(true);
  // The camera starts at the newest chapter at once; flights are for later changes.
  scene->Camera->GetTransform()->SetPosition(GetChapterDataByIndex(index).LookChapter->Position());
  _cameraMover->MoveCamera(Vector2::Zero);
  // No effects here: this is the map's first state, not a change that the player watches.
  ShowChapter(index, /*useVFX=*/false, /*showEnemiesOnLockedAsGhosts=*/false);
  _mapSceneConfig->mapEnemies.MapCustomEnemyBuilder.SpawnStaticEnemies(*scene, IsCompletePrologues(), index);
  _vfxSpawner->SpawnVFXOnChapterTown(GetChapterDataByIndex(index));
  PlaceTitleClearOfTheVillage(index);
  // The raw index, not the clamped one used above, so the scenery can show progress beyond the
  // last chapter.
  scene->ActivateObjects(IsCompletePrologues(), GetLastUnlockedStageIndex(false));
  for (const RotationalModeMapData& mode : scene->GetRotationalModeMapData()) mode.OnCloseScreen.Raise();

  // During the prologue the markers are not set up, and no chapter can be picked from them.
  if (IsCompletePrologues()) SetUpMarkers();
}

void MapInMenuSubScreen::SetUpMarkers() {
  _markersOnScreen->Init(_mapSceneConfig, SceneReferences());
  _markersOnScreen->OnSelectNewChapter.Subscribe(this, &MapInMenuSubScreen::SelectChapter);
  _markersOnScreen->OnSelectRotationalMode.Subscribe(
      this, [this](RotationalModeType mode) { OnSelectRotationalMode.Raise(mode); });
  _markersOnScreen->GenerateMarkers(GetLastUnlockedStageIndex(false) + 1, /*isChapters=*/true, IsHardMode());
  // The chapter that PLAY starts, where the hero stands, stays in sight as the map is panned, and so does he.
  _cameraMover->SetHiddenDepth({this, [this] {
                                  return _markersOnScreen->ChapterMarkerDepthUnderHerosWay(
                                      GetLastUnlockedStageIndex(true), GetPlayer());
                                }});
}

void MapInMenuSubScreen::SelectChapter(int index, const Ref<SceneObject>& anchor) {
  // A chapter that hard mode doesn't reach yet only explains itself at its marker;
  // OnSelectNewChapter is not raised, so listeners needn't check for it.
  if (_hardModeManager->IsPastHardChapters(index)) {
    _tooltipHelper->ShowToolTip(anchor, "hard_mode_coming_soon");
  } else {
    OnSelectNewChapter.Raise(index);
  }
}

void MapInMenuSubScreen::ShowChapter(int index, bool useVFX, bool showEnemiesOnLockedAsGhosts) {
  const bool isChapter = IsCompletePrologues();
  // Bounded by the list in use, as the prologue's may be of another length than the chapters':
  // index 7 with 3 entries becomes 2. Only the upper end is bounded here.
  index = std::min(index, static_cast<int>(SceneReferences()->GetChapterData(isChapter).size()) - 1);
  _mapEnemyStandsBuilder->GenerateStandsFromSaveGame(isChapter, index);
  // Not awaited, so callers go on while the monsters are still being spawned.
  _mapEnemiesBuilder
      ->TrySpawnNewEnemiesWithNewChapterAsync({index, isChapter, useVFX, IsHardMode(), showEnemiesOnLockedAsGhosts})
      .Forget();
}

void MapInMenuSubScreen::PlaceTitleClearOfTheVillage(int index) {
  // The placement is an optional field, so a layout without it keeps its title where it is.
  if (_titlePlacement) _titlePlacement->SetMirrored(VillageStandsLeft(index));
}

bool MapInMenuSubScreen::VillageStandsLeft(int index) const {
  // The prologue has no village side to avoid, so its title is never mirrored.
  if (!IsCompletePrologues()) return false;
  const ChapterData& chapter = GetChapterDataByIndex(index);
  return chapter.VillageStandsLeftIn(*chapter.LookChapter);
}

bool MapInMenuSubScreen::IsHardMode() const { return _saveGame->HardModeSaveData.IsEnabledMode; }

Vector2 MapInMenuSubScreen::CanvasDelta(const PointerEventData& event) const {
  // Pointer moves come in screen pixels and the camera mover is given canvas units: 30 pixels at a
  // scale of 1.5 make 20, so a drag feels alike on different screens.
  return event.delta / GetComponentInParent<Canvas>()->ScaleFactor();
}

}  // namespace torvane
