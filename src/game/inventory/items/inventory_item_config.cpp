/*
 * Answers which colour, background, icon or prefab an item is shown with, from lists filled
 * through the archive. Lookups by rarity go through Of, which clamps the index, and lookups by
 * type or key search a list from its start, so the first of two equal entries wins. A missing type
 * of item or cell throws, whereas a missing ability falls back to the first icon.
 */
#include "game/inventory/items/inventory_item_config.h"

#include "engine/base/checked.h"
#include "engine/base/maths.h"
#include "engine/serial/archive.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

TORVANE_TYPE(InventoryItemConfig);

namespace {

using SpriteRef = InventoryItemConfig::SpriteRef;
using TypeImage = InventoryItemConfig::InventoryItemTypeImage;

// Serves both the list of one rarity and the list of the whole config. A type that only the second
// one holds is therefore found by GetInventoryItemIconRefByType and still throws in
// GetItemTypeIconRefByItem.
SpriteRef IconOfType(const std::vector<TypeImage>& images, std::string_view itemType) {
  const auto found = std::ranges::find(images, itemType, &TypeImage::_itemType);
  if (found == images.end())
    throw RangeError(fmt::format("InventoryItemConfig doesn't contains item with type {}", itemType));
  return found->_itemTypeImageRef;
}

}  // namespace

// TypeImage is the alias declared above, so this defines Describe for the nested
// InventoryItemTypeImage.
void TypeImage::Describe(Archive& archive) { TORVANE_FIELDS(archive, _itemType, _itemTypeImageRef); }

void InventoryItemConfig::InventoryItemAbility::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _itemAbilityImageRef, _itemAbilityKey);
}

void InventoryItemConfig::ItemElementViewPrefabType::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _type, _prefabRef);
}

void InventoryItemConfig::Rarity::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _color, _textColor, _blueprintStarColor, _lockColor, _itemBackgroundRef,
                 _spellGunBackgroundRef, _shopSmallItemBackground, _itemTypeImages, _battlePassBackgroundRef,
                 _randomIconRef, _randomMultiIconRef, _characterSkinBackgroundRef);
}

void InventoryItemConfig::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _itemTypeImages, _itemAbilities, _rarities, _prefabTypes);
  archive.Field("_itemEmptyBackgroundRef", ItemEmptyBackgroundRef);
  archive.Field("_consumableBackgroundRef", ConsumableBackgroundRef);
  // The archive name has no Ref at its end, unlike the member and the names around it; stored data
  // is matched by this string.
  archive.Field("_consumableSmallBackground", ConsumableSmallBackgroundRef);
  archive.Field("_battlePassDefaultBackgroundRef", BattlePassDefaultBackgroundRef);
  archive.Field("_battlePassDefaultPaidBackgroundRef", BattlePassDefaultPaidBackgroundRef);
}

const InventoryItemConfig::Rarity& InventoryItemConfig::Of(int rarity) const {
  // With five rarities, 7 reads entry 4 and -1 reads entry 0. The list needs at least one entry,
  // since there is no nearest one in an empty list.
  return At(_rarities, Clamp(rarity, 0, Count(_rarities) - 1));
}

SpriteRef InventoryItemConfig::GetItemIconBackgroundRef(Ref<IItem> item) const {
  // The item is read without a test, here and in the other lookups that take one, so callers must
  // pass a real item.
  return Of(item->Rarity)._itemBackgroundRef;
}

SpriteRef InventoryItemConfig::GetShopSmallItemBackgroundRef(Ref<IItem> item) const {
  return GetShopSmallItemBackgroundRef(item->Rarity);
}

SpriteRef InventoryItemConfig::GetSpellGunBackgroundRef(Ref<IItem> item) const {
  return Of(item->Rarity)._spellGunBackgroundRef;
}

SpriteRef InventoryItemConfig::GetItemTypeIconRefByItem(Ref<IItem> item) const {
  return IconOfType(Of(item->Rarity)._itemTypeImages, item->ItemType);
}

SpriteRef InventoryItemConfig::GetInventoryItemIconRefByType(std::string_view itemType) const {
  return IconOfType(_itemTypeImages, itemType);
}

SpriteRef InventoryItemConfig::GetInventoryItemParamIconRef(std::string_view itemAbilityKey) const {
  const auto found = std::ranges::find(_itemAbilities, itemAbilityKey, &InventoryItemAbility::_itemAbilityKey);
  // The fallback reads the first ability, so the list must not be empty, and its order decides
  // which icon an unknown key shows.
  return (found == _itemAbilities.end() ? First(_itemAbilities) : *found)._itemAbilityImageRef;
}

AssetReferenceGameObject InventoryItemConfig::GetItemElementViewPrefabRefByType(ItemElementViewType viewType) const {
  const auto found = std::ranges::find(_prefabTypes, viewType, &ItemElementViewPrefabType::_type);
  if (found == _prefabTypes.end())
    throw RangeError(fmt::format("InventoryItemConfig doesn't contains prefab with type {}", viewType));
  return found->_prefabRef;
}

}  // namespace torvane
