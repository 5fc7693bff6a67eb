#pragma once

#include "engine/assets/asset_reference.h"
#include "game/prelude.h"

namespace torvane {

class CharacterSkinManager;
class IItem;
class InventoryManager;
class IPlayerView;
class ItemCharacteristicsContainerElement;
class PlayerAnimationBuilder;
class PrefabsConfig;
class SpellGunItem;
class WearItem;

using AssetReferences = std::vector<AssetReference>;
using WearItems = std::vector<Ref<WearItem>>;
/// From an item type to what is worn in that slot, if anything.
using WornItemLookup = Action<Shared<IItem>(std::string)>;

/// How a builder learns what to put on its model, and tells what it has loaded.
struct PlayerBuildCallbacks {
  WornItemLookup GetItemType;
  /// For armour, the main weapon and a costume; it may be empty.
  Action<WearItems, std::string> OnLoadedItemType;
};

/// Dresses one model of the hero: armour or a skin's costume, weapons and the pet, all loaded together.
class PlayerWearItemsBuilderBase : public Object {
 public:
  static constexpr char LogPrefix[] = "[PLAYER WEAR]";

  explicit PlayerWearItemsBuilderBase(PlayerBuildCallbacks callbacks) : _playerBuildCallbacks(std::move(callbacks)) {}

  static Task<> WearClothImplementation(Ref<IPlayerView> targetPlayer, AssetReferences references,
                                        Action<WearItems> onLoaded);

  /// False when something failed or took too long; the model keeps whatever arrives. An empty skin is the selected one.
  Task<bool> TryLoadAllItemsAsync(Ref<IPlayerView> playerView, Action<float> onLoadingPercents = {},
                                  std::string characterSkin = {}, std::optional<bool> useCharacterSkin = {});
  Task<> WearItem(Shared<IItem> item, Ref<IPlayerView> targetPlayer, bool isMenu, Action<WearItems> onLoaded,
                  std::string characterSkin = {});
  /// Armour, in the skin's look of it.
  Task<> WearArmorItem(Shared<IItem> item, Ref<IPlayerView> targetPlayer, Action<WearItems> onLoaded,
                       std::string characterSkin = {});
  std::string ValidateCharacterSkin(const std::string& characterSkin) const;

 protected:
  /// Whether a skin's costume takes the place of the armour.
  virtual bool UseCharacterSkin(std::optional<bool> useCharacterSkin) const;
  virtual AssetReferences GetAssetReferencesForItem(const IItem& item, bool isMenu, bool isUsedAddMesh) const = 0;
  virtual AssetReferences GetAssetReferencesForClothItem(const IItem& item, const std::string& characterType) const = 0;
  virtual Task<> WearBasicWeaponAsync(AssetReferences assetRefs, Ref<IPlayerView> targetPlayer,
                                      Action<WearItems> onLoaded) = 0;
  virtual Task<> WearSpellGunItemAsync(Ref<SpellGunItem> spellGunItem, AssetReferences assetRefs,
                                       Ref<IPlayerView> targetPlayer) = 0;
  virtual Task<> EquipPetAsync(Ref<ItemCharacteristicsContainerElement> petItem, AssetReferences assetRefs) = 0;

  Inject<PrefabsConfig> _prefabsConfig;

 private:
  Task<> WearCostume(Ref<IPlayerView> targetPlayer, std::string characterSkin);
  /// An empty armour slot has plain clothes.
  Shared<IItem> ItemInSlot(const std::string& itemType) const;
  Action<WearItems> ReportAs(std::string itemType);

  Inject<InventoryManager> _inventoryManager;
  Inject<CharacterSkinManager> _characterSkinManager;
  Inject<PlayerAnimationBuilder> _playerAnimationBuilder;
  PlayerBuildCallbacks _playerBuildCallbacks;
};

}  // namespace torvane
