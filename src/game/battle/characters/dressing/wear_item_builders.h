#pragma once

#include "game/battle/characters/dressing/player_wear_items_builder_base.h"

namespace engine {
class Scene;
}

namespace torvane {

class AllyView;

/// Finds the models of items in the catalogues, and wears armour and the main weapon.
class BaseInventoryWearItemBuilder : public PlayerWearItemsBuilderBase {
 public:
  using PlayerWearItemsBuilderBase::PlayerWearItemsBuilderBase;

 protected:
  AssetReferences GetAssetReferencesForItem(const IItem& item, bool isMenu, bool isUsedAddMesh) const override;
  AssetReferences GetAssetReferencesForClothItem(const IItem& item, const std::string& characterType) const override;
  Task<> WearBasicWeaponAsync(AssetReferences assetRefs, Ref<IPlayerView> targetPlayer,
                              Action<WearItems> onLoaded) override;
  Task<> WearSpellGunItemAsync(Ref<SpellGunItem>, AssetReferences, Ref<IPlayerView>) override { co_return; }
  Task<> EquipPetAsync(Ref<ItemCharacteristicsContainerElement>, AssetReferences) override { co_return; }
};

/// The hero on the chapter map has neither spell guns nor a pet.
class MapPlayerInventoryWearItemBuilder : public BaseInventoryWearItemBuilder {
 public:
  using BaseInventoryWearItemBuilder::BaseInventoryWearItemBuilder;
};

/// The hero in battle also carries his spell guns, hidden until he casts.
class GameInventoryWearItemBuilder : public BaseInventoryWearItemBuilder {
 public:
  using BaseInventoryWearItemBuilder::BaseInventoryWearItemBuilder;

 protected:
  Task<> WearSpellGunItemAsync(Ref<SpellGunItem> spellGunItem, AssetReferences assetRefs,
                               Ref<IPlayerView> targetPlayer) override;
};

/// A builder that puts things of its own into its model's scene.
class ISetCustomScene {
 public:
  virtual ~ISetCustomScene() = default;
  virtual void SetCustomScene(Ref<Scene> scene) = 0;
};

/// The hero in the menu has his pet beside him.
class MenuInventoryWearItemBuilder : public BaseInventoryWearItemBuilder, public virtual ISetCustomScene {
 public:
  using BaseInventoryWearItemBuilder::BaseInventoryWearItemBuilder;

  void SetCustomScene(Ref<Scene> scene) override { _targetScene = std::move(scene); }
  void UnloadAlly();
  /// Throws for a scene that the catalogue does not know.
  Vector3 GetSceneOffset() const;

  Ref<torvane::AllyView> AllyView;

 protected:
  Task<> EquipPetAsync(Ref<ItemCharacteristicsContainerElement> petItem, AssetReferences assetRefs) override;

 private:
  AssetHandleT<SceneObject> _allyHandle;
  Ref<Scene> _targetScene;
};

/// The hero of an offer or a reward shows armour unless told otherwise, and items in their display models.
class PlayerPreviewWearItemBuilder : public MenuInventoryWearItemBuilder {
 public:
  using MenuInventoryWearItemBuilder::MenuInventoryWearItemBuilder;

  /// The models that show an item by itself.
  AssetReferences GetAssetReferences(const IItem& item) const;

  bool EquipPlayerWeapon = false;

 protected:
  bool UseCharacterSkin(std::optional<bool> useCharacterSkin) const override {
    return useCharacterSkin.value_or(false);
  }
  AssetReferences GetAssetReferencesForItem(const IItem& item, bool isMenu, bool isUsedAddMesh) const override;
  Task<> WearBasicWeaponAsync(AssetReferences assetRefs, Ref<IPlayerView> targetPlayer,
                              Action<WearItems> onLoaded) override;

 private:
  AssetReference DisplayModel(const IItem& item, bool isUsedAddMesh) const;
};

}  // namespace torvane
