#pragma once

#include "engine/assets/asset_handle.h"
#include "game/battle/characters/dressing/wear_item_builders.h"

namespace torvane {

class MenuPlayerView;
class ProjectedSceneReferences;
class UiProjectedSceneReferences;

/// A hero in a small scene of his own, which the menu shows through a texture. The scene costs nothing until it is
/// switched on. Callers run one load at a time.
class ProjectedPlayerVisualBase : public Object {
 public:
  virtual std::string_view SceneName() const = 0;

  /// Loads the scene with its first background, unless it is there.
  Task<> LoadSceneAsync(bool activateOnLoad, Action<float> onLoadingPercents = {});
  /// Replaces the character, and tells whether he is fully dressed. An empty skin is that of `GetCharacterSkinData`.
  Task<bool> TryLoadPersAsync(Action<float> onLoadingPercents = {}, std::string characterSkin = {},
                              std::optional<bool> useCharacterSkin = {});
  virtual void UnloadPlayer();
  void UnloadScene();

  virtual void ActivateRenderTextureAndCharactersAnimations(bool isRealtime);
  virtual void ActivateCharactersAnimators(bool isRealtime);
  /// Empty unless the scene is loaded.
  Ref<ProjectedSceneReferences> ProjectedScenesReferences() const;

  Ref<Scene> ProjectedScene;
  Ref<MenuPlayerView> View;
  /// What a drag turns him back to.
  Quaternion DefaultPlayerRotation;
  Event<> SceneLoaded;

 protected:
  virtual Ref<PlayerWearItemsBuilderBase> Builder() const = 0;
  /// The skin, and whether its costume is worn.
  virtual std::pair<std::string, bool> GetCharacterSkinData() const;
  virtual void UpdateProjectedShadows() = 0;
  /// For a builder that dresses `View` in what the lookup gives.
  PlayerBuildCallbacks DressingCallbacks(WornItemLookup getItemType);
  /// The loaded clothes replace those of their type.
  void UpdatePlayerMenuCloths(const WearItems& items, const std::string& type);

  Inject<InventoryManager> _inventoryManager;
  Inject<CharacterSkinManager> _characterSkinManager;
  Inject<PlayerAnimationBuilder> _playerAnimationBuilder;
  Inject<Container> _diContainer;

 private:
  void PlaceView();
  void SwitchMainLight(bool on) const;

  Inject<PrefabsConfig> _prefabsConfig;
  Inject<UiProjectedSceneReferences> _uiProjectedSceneReferences;
  AssetHandleT<SceneObject> _playerHandle;
};

/// One that dresses its hero with a builder of that class.
template <class TPlayerBuilder>
class ProjectedPlayerVisual : public ProjectedPlayerVisualBase {
 public:
  void OnInjected() override { _playerBuilder = GetPlayerBuilder(); }

 protected:
  virtual Shared<TPlayerBuilder> GetPlayerBuilder() = 0;
  Ref<PlayerWearItemsBuilderBase> Builder() const override { return _playerBuilder; }

  Shared<TPlayerBuilder> _playerBuilder;
};

}  // namespace torvane
