/*
 * Loads a preview scene beside the current ones, puts the hero's model in it, dresses him and
 * switches his light, camera and animation. LoadSceneAsync has to finish before TryLoadPersAsync,
 * which gives up when there is no scene to stand him in. The main light stays off from the scene's
 * load until he is dressed. ProjectedScene, View and the player's handle are the shared state, and
 * most methods check the first two because either may be gone by the time they run.
 */
#include "game/inventory/preview/projected_player_visual.h"

#include "engine/animation/animator.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/hero/menu_player_view.h"
#include "game/config/player_prefabs_config.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/logging/log_facade.h"
#include "game/data/levels/prefabs_config.h"
#include "game/inventory/preview/projected_scene_references.h"
#include "game/inventory/preview/visual_inventory_background.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/inventory/skins/serializable_character_skin.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {
namespace {

/// How much of the progress is the scene before its background, and the bare model before its clothes.
constexpr float kSceneShare = 0.5f;
constexpr float kModelShare = 0.25f;

// Maps a step's own 0 to 1 onto its part of the whole: from 0.25 to 1, a step that is half done
// reports 0.625.
Action<float> ShareOf(const Action<float>& progress, float from, float to) {
  return {kNoOwner, [=](float done) { progress(std::lerp(from, to, done)); }};
}

}  // namespace

Task<> ProjectedPlayerVisualBase::LoadSceneAsync(bool activateOnLoad, Action<float> onLoadingPercents) {
  // With a scene already loaded, neither progress nor SceneLoaded is reported again.
  if (ProjectedScene) co_return;
  ProjectedScene = co_await SceneManager::LoadSceneAsync(std::string(SceneName()), LoadSceneMode::Additive);
  onLoadingPercents(kSceneShare);
  if (activateOnLoad) SceneManager::SetActiveScene(ProjectedScene);
  // The builder learns of the scene before SceneLoaded is raised, so the event's handlers can
  // already count on it.
  if (const auto builder = Builder().As<ISetCustomScene>()) builder->SetCustomScene(ProjectedScene);
  SceneLoaded.Raise();
  SwitchMainLight(false);

  const Ref<VisualInventoryBackground> background = ProjectedScenesReferences()->VisualInventoryBackground;
  background->SetSceneForSpawn(ProjectedScene);
  co_await background->ActivateBackgroundForChapter(0, ShareOf(onLoadingPercents, kSceneShare, 1));
}

Task<bool> ProjectedPlayerVisualBase::TryLoadPersAsync(Action<float> onLoadingPercents, std::string characterSkin,
                                                       std::optional<bool> useCharacterSkin) {
  try {
    // The former hero goes first, so that a repeated call replaces him and does not add a second
    // one.
    _playerHandle.Release();
    // Without a given skin the selected one is used, but a value passed in `useCharacterSkin`
    // still wins over the selection's own. With a given skin, that argument goes to the builder as
    // it came, even when empty.
    if (characterSkin.empty()) {
      const auto [skin, inCostume] = GetCharacterSkinData();
      characterSkin = skin;
      useCharacterSkin = useCharacterSkin.value_or(inCostume);
    }
    _playerHandle = _prefabsConfig->PlayerPrefabsConfig->GetMenuPlayerRootPrefabRef(characterSkin).InstantiateAsync();
    const Ref<SceneObject> model =
        co_await AddressablesUtils::SafeAwait(_playerHandle, ShareOf(onLoadingPercents, 0, kModelShare));
    // His scene has been unloaded meanwhile, the menu with it: he would stand in whatever scene is active.
    if (!ProjectedScene) {
      _playerHandle.Release();
      co_return false;
    }
    View = model->GetComponent<MenuPlayerView>();
    PlaceView();

    const bool dressed = co_await Builder()->TryLoadAllItemsAsync(View, ShareOf(onLoadingPercents, kModelShare, 1),
                                                                  characterSkin, useCharacterSkin);
    // Lit only once all clothes are on, so that a half-dressed hero is not shown in full light.
    if (dressed) SwitchMainLight(true);
    co_return dressed;
  } catch (const std::exception& error) {
    // Failures end here: the caller gets the same false as for an unloaded scene, and only the log
    // tells them apart.
    FirebaseAnalyticsWrapper::LogError(fmt::format("Failed loading player: {}", error.what()));
    co_return false;
  }
}

void ProjectedPlayerVisualBase::PlaceView() {
  const ProjectedSceneConfig* config = _prefabsConfig->FindProjectedScene(SceneName());
  // Within TryLoadPersAsync this exception is caught and becomes a failed load.
  if (!config) throw NullError(fmt::format("No projected scene is configured as {}", SceneName()));
  SceneManager::MoveToScene(View->GetSceneObject(), ProjectedScene);
  Transform& hero = *View->GetTransform();
  hero.SetPositionAndRotation(config->PlayerPosition, Quaternion::Euler({0, config->PlayerRotation, 0}));
  hero.SetLocalScale(config->PlayerScale);
  // Taken after the configured turn is applied, so it holds the pose the hero starts with and not
  // the prefab's.
  DefaultPlayerRotation = hero.LocalRotation();
}

void ProjectedPlayerVisualBase::UnloadPlayer() {
  _playerHandle.Release();
  SwitchMainLight(false);
  // Without a view, later calls that animate or dress the hero do nothing.
  View = nullptr;
}

// Leaves the hero's handle alone; releasing it is up to UnloadPlayer.
void ProjectedPlayerVisualBase::UnloadScene() {
  if (ProjectedScene) SceneManager::UnloadScene(ProjectedScene);
}

void ProjectedPlayerVisualBase::ActivateRenderTextureAndCharactersAnimations(bool isRealtime) {
  // Past this check the scene's references are used without a test for null, so the scene must
  // have registered them.
  if (!ProjectedScene) return;
  const Ref<ProjectedSceneReferences> scene = ProjectedScenesReferences();
  scene->VisualInventoryBackground->SetActiveBG(isRealtime);
  if (scene->RenderTextureCamera) {
    scene->RenderTextureCamera->SetRealtimeRender(isRealtime ? RealtimeRenderType::Realtime
                                                             : RealtimeRenderType::NoRealtime);
  }
  SwitchMainLight(isRealtime);
  ActivateCharactersAnimators(isRealtime);
  UpdateProjectedShadows();
}

void ProjectedPlayerVisualBase::ActivateCharactersAnimators(bool isRealtime) {
  if (!ProjectedScene || !View) return;
  View->GetAnimator()->SetEnabled(isRealtime);
  // Cloths are reset once the animator has stopped, so they settle on the frozen pose.
  if (!isRealtime) View->ResetCloths();
}

// Null without a loaded scene, which lets SwitchMainLight be called at any time, as UnloadPlayer
// does.
Ref<ProjectedSceneReferences> ProjectedPlayerVisualBase::ProjectedScenesReferences() const {
  return ProjectedScene ? _uiProjectedSceneReferences->References.GetOr(SceneName()) : nullptr;
}

void ProjectedPlayerVisualBase::SwitchMainLight(bool on) const {
  if (const Ref<ProjectedSceneReferences> scene = ProjectedScenesReferences()) scene->MainLight->SetEnabled(on);
}

std::pair<std::string, bool> ProjectedPlayerVisualBase::GetCharacterSkinData() const {
  const auto skin = _characterSkinManager->SelectedCharacterSkin();
  // The key is returned even when no skin object is selected; the flag is then false.
  return {_characterSkinManager->SelectedCharacterSkinKey(), skin && skin->UseCharacterSkin()};
}

// Joins the lookup of the derived class with the shared handler that puts clothes on the view.
PlayerBuildCallbacks ProjectedPlayerVisualBase::DressingCallbacks(WornItemLookup getItemType) {
  return {std::move(getItemType), {this, &ProjectedPlayerVisualBase::UpdatePlayerMenuCloths}};
}

void ProjectedPlayerVisualBase::UpdatePlayerMenuCloths(const WearItems& items, const std::string& type) {
  // A builder may still report clothes after UnloadPlayer has cleared the view.
  if (View) View->AddNewClothWithReplaceOld(type, items);
}

}  // namespace torvane
