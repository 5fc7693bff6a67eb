/*
 * Creates the hero's model once, dresses it and keeps it for reuse between levels.
 * PlayerViewGameMigrate owns the cached view: it instantiates the skin's prefab, has
 * GamePlayerBuilder dress and animate it, and parks it under the root pool when the level
 * switches. PackToAtlasPlayerView is a separate step that merges the parts of a view into one mesh
 * with one silhouette.
 */
#include "game/battle/characters/dressing/game_player_builder.h"

#include "engine/async/waits.h"
#include "engine/inject/container.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/characters/dressing/player_animation_builder.h"
#include "game/battle/characters/dressing/wear_item_builders.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/wear/wear_item.h"
#include "game/config/player_prefabs_config.h"
#include "game/core/assets/addressables_utils.h"
#include "game/data/levels/prefabs_config.h"
#include "game/inventory/inventory_manager.h"
#include "game/inventory/skins/character_skin_manager.h"
#include "game/presentation/characters/rendering/player_view_silhouette.h"
#include "game/presentation/characters/rendering/skinned_mesh_combiner.h"

namespace torvane {
namespace {

constexpr float kProgressWhenDressed = 0.9f;

void HideWithItsSilhouette(const SkinnedMeshRenderer& part, const PlayerViewSilhouette& silhouette) {
  // A part and its silhouette are matched by the mesh they share. Both must go, or the outline of
  // a hidden part would still be drawn; renderers that are not skinned are passed over.
  for (const Ref<Renderer>& renderer : silhouette.SilhouetteRenderers) {
    const auto skinned = renderer.As<SkinnedMeshRenderer>();
    if (skinned && skinned->mesh == part.mesh) skinned->GetSceneObject()->SetActive(false);
  }
  part.GetSceneObject()->SetActive(false);
}

}  // namespace

// The view and the callback are taken by value because this is a coroutine: its own copies live
// across each wait, whereas a reference could outlast the caller's object.
Task<> GamePlayerBuilder::BuildGamePlayer(Ref<PlayerView> playerView, Action<float> onPercentsComplete) {
  const auto wardrobe = _container->Create<GameInventoryWearItemBuilder>(PlayerBuildCallbacks{
      .GetItemType = {this, [this](const std::string& type) { return _inventoryManager->GetWornItemByType(type); }},
      .OnLoadedItemType = {playerView, [playerView](const WearItems& items, const std::string&) {
                             ApplySilhouetteOnPlayerItems(playerView, items);
                           }}});
  // Items come first, and the callback above adds them to the silhouette as they load. The
  // silhouette's material is applied near the end, once the loading has finished.
  co_await wardrobe->TryLoadAllItemsAsync(playerView, onPercentsComplete);
  co_await _playerAnimationBuilder->SetAnimatorAndAnimations(playerView,
                                                             _characterSkinManager->SelectedCharacterSkinKey());
  _playerAnimationBuilder->SetPlayerAttackBoneRotations(playerView);
  // The last tenth is left to the caller, since nothing below reports progress.
  onPercentsComplete(kProgressWhenDressed);
  _playerAnimationBuilder->SetSpellAnimations(playerView);
  playerView->Silhouette->ApplySilhouetteMaterial();
  playerView->Silhouette->SetVisibility(true, true);
}

void GamePlayerBuilder::ApplySilhouetteOnPlayerItems(const Ref<PlayerView>& playerView, const WearItems& items) {
  for (const Ref<WearItem>& item : items) {
    playerView->Silhouette->AddWearItemToSilhouette(item);
    // Worn items lose their colliders, so equipment adds no collision shapes of its own to the
    // hero.
    for (const Ref<Collider>& collider : item->GetComponentsInChildren<Collider>()) Destroy(collider);
  }
}

Task<> GamePlayerBuilder::PackToAtlasPlayerView(Ref<PlayerView> playerView) {
  const Ref<SkinnedMeshRenderer> body = playerView->GetSkinnedMeshRenderer();
  const Ref<PlayerViewSilhouette> silhouette = playerView->Silhouette;
  // The combined mesh reuses the body's root bone and bones, so it moves with the same skeleton.
  // The body's renderer is fetched beforehand because the combined one takes its place in the view
  // further down.
  const Ref<SkinnedMeshRenderer> combined =
      SkinnedMeshCombiner::CombineFast(body->rootBone, body->bones, playerView->MeshRenderersToCombine);
  silhouette->DefaultRenderers.emplace_back(combined);
  combined->outlined = true;
  for (const auto& part : playerView->MeshRenderersToCombine) HideWithItsSilhouette(*part, *silhouette);
  playerView->SetSkinnedMeshRenderer(combined);

  const auto outline =
      SceneObject::Create("Avatar_Silhouette", combined->rootBone)->AddComponent<SkinnedMeshRenderer>();
  // The outline shares the combined renderer's mesh and bones and differs in its material, so it
  // follows the same pose without a second merge.
  outline->mesh = combined->mesh;
  outline->rootBone = combined->rootBone;
  outline->bones = combined->bones;
  outline->SetMaterial(silhouette->SilhouetteMaterial());
  silhouette->SilhouetteRenderers.emplace_back(outline);

  co_await WaitForEndOfFrame();
  // Set only after the end of the frame, so until then readers of PlayerCombinedData still see its
  // former value.
  playerView->PlayerCombinedData = combined;
}

Task<Ref<PlayerView>> PlayerViewGameMigrate::CreatePlayerView(Action<float> onPercentsComplete) {
  // A cached view is returned as it is: no progress is reported and the selected skin is not read
  // again. A different skin shows only after ReleaseAllPoolsOnExitGame has cleared the view.
  if (!_playerView) {
    const std::string skin = _characterSkinManager->SelectedCharacterSkinKey();
    _playerView = co_await CreatePlayerTask(_prefabsConfig->PlayerPrefabsConfig->GetGamePlayerRootPrefabRef(skin),
                                            onPercentsComplete);
  }
  co_return _playerView;
}

Task<Ref<PlayerView>> PlayerViewGameMigrate::CreatePlayerTask(AssetReference reference,
                                                              Action<float> onPercentsComplete) {
  const Ref<SceneObject> model = co_await AddressablesUtils::SafeAwait(reference.InstantiateAsync(_rootPool));
  const Ref<PlayerView> view = model->GetComponent<PlayerView>();
  // The view is handed back only when fully dressed, so CreatePlayerView does not cache a
  // half-built hero.
  co_await _gamePlayerBuilder->BuildGamePlayer(view, onPercentsComplete);
  co_return view;
}

void PlayerViewGameMigrate::DespawnAllOnSwitchLevel() {
  if (!_playerView) return;
  _playerView->Silhouette->ResetDefaultRenderersMaterials();
  // Moving the view under the root pool takes it out of the level's hierarchy, so it does not go
  // down with the level's objects.
  _playerView->GetTransform()->SetParent(_rootPool);
  for (const auto& pool : _playerView->GetComponentsInChildren<IReleasePool>(true)) pool->DespawnAllOnSwitchLevel();
  // Puts back the view's default walkable areas, so a mask changed during one level does not carry
  // into the next.
  _playerView->GetNavMeshAgent()->areaMask = _playerView->DefaultAreaMask();
}

void PlayerViewGameMigrate::ReleaseAllPoolsOnExitGame() {
  if (_playerView) Assets::ReleaseInstance(_playerView->GetSceneObject());
  // Clearing the reference makes the next CreatePlayerView build a new hero instead of returning
  // the released one.
  _playerView = nullptr;
}

}  // namespace torvane
