/*
 * Holds the look of items as data and hands out single colours and references by rarity, type or
 * key. The getters by rarity share the private Of, so the clamping of a rarity is in one place,
 * and they return copies rather than references into the lists. Icons of types exist twice, once
 * for the whole config and once inside each rarity, and separate getters read them. The
 * backgrounds that don't depend on rarity are public fields, read directly.
 */
#pragma once

#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "engine/base/maths.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace engine {
// A declaration is enough, as Sprite is only named here as the argument of AssetReferenceT.
class Sprite;
}  // namespace engine

namespace torvane {

// Only Ref<IItem> appears in this header; the source file includes the full type, because it reads
// the item's rarity and type.
class IItem;

/// The kinds of cell in which an item can be shown.
enum class ItemElementViewType {
  // Also the kind that a prefab entry has until its own is read.
  Base,
  ShopLiteItem,
  ShopLiteRandomItem,
  ShopLiteCustomItem,
  ShopLiteSmallItem,
  ShopLiteSmallRandomItem,
  ShopLiteSmallCustomItem,
  ShopRandomItem,
  ShopCustomItem,
  ShopSmallQuickOfferIconItem,
  ShopSmallQuickOfferIconRandomItem,
  ClanRewardSmallIconItem,
  ChapterRewardItem,
  PortalsRewardItem,
  CharacterSkinItem,
  EventTournamentRewardItem,
  NewbieRewardItem,
  GuildModeTournamentRewardItem,
  EventTournamentRewardItemDefault
};
// Repeats the enumerators by name, so a kind added, renamed or removed above has to be changed
// here too.
TORVANE_ENUM(ItemElementViewType, Base, ShopLiteItem, ShopLiteRandomItem, ShopLiteCustomItem, ShopLiteSmallItem,
             ShopLiteSmallRandomItem, ShopLiteSmallCustomItem, ShopRandomItem, ShopCustomItem,
             ShopSmallQuickOfferIconItem, ShopSmallQuickOfferIconRandomItem, ClanRewardSmallIconItem, ChapterRewardItem,
             PortalsRewardItem, CharacterSkinItem, EventTournamentRewardItem, NewbieRewardItem,
             GuildModeTournamentRewardItem, EventTournamentRewardItemDefault);

/// How items look on screen: the colours and backgrounds of each rarity, the icons of types, and the cells' prefabs.
/// A rarity out of range reads the nearest one.
class InventoryItemConfig : public Asset {
 public:
  using SpriteRef = AssetReferenceT<Sprite>;

  struct InventoryItemTypeImage {
    void Describe(Archive& archive);

    std::string _itemType;
    SpriteRef _itemTypeImageRef;
  };

  struct InventoryItemAbility {
    void Describe(Archive& archive);

    SpriteRef _itemAbilityImageRef;
    std::string _itemAbilityKey;
  };

  // Ties one kind of cell to its prefab. A kind without such an entry makes
  // GetItemElementViewPrefabRefByType throw.
  struct ItemElementViewPrefabType {
    void Describe(Archive& archive);

    ItemElementViewType _type = ItemElementViewType::Base;
    AssetReferenceGameObject _prefabRef;
  };

  // The look of one rarity. It doesn't store its number: its index in _rarities is the rarity.
  struct Rarity {
    void Describe(Archive& archive);

    Color _color, _textColor, _blueprintStarColor, _lockColor;
    SpriteRef _itemBackgroundRef, _spellGunBackgroundRef, _shopSmallItemBackground;
    // Searched by GetItemTypeIconRefByItem, so each rarity needs an entry for every type that its
    // items can have.
    std::vector<InventoryItemTypeImage> _itemTypeImages;
    SpriteRef _battlePassBackgroundRef, _randomIconRef, _randomMultiIconRef, _characterSkinBackgroundRef;
  };

  void Describe(Archive& archive) override;

  Color GetInventoryItemRarityColor(int rarity) const { return Of(rarity)._color; }
  Color GetInventoryItemRarityTextColor(int rarity) const { return Of(rarity)._textColor; }
  // Takes the blueprint star's colour, not _textColor, so a change to that colour shows here as
  // well.
  Color GetBattlePassItemRarityTextColor(int rarity) const { return Of(rarity)._blueprintStarColor; }
  Color GetLockColor(int rarity) const { return Of(rarity)._lockColor; }
  // The overload that takes an item passes its rarity on to this one.
  SpriteRef GetShopSmallItemBackgroundRef(int rarity) const { return Of(rarity)._shopSmallItemBackground; }
  SpriteRef GetBattlePassBackgroundRef(int rarity) const { return Of(rarity)._battlePassBackgroundRef; }
  SpriteRef GetRandomIconRef(int rarity) const { return Of(rarity)._randomIconRef; }
  SpriteRef GetRandomMultiIconRef(int rarity) const { return Of(rarity)._randomMultiIconRef; }
  SpriteRef GetCharacterSkinBackgroundRef(int rarity) const { return Of(rarity)._characterSkinBackgroundRef; }
  SpriteRef GetItemIconBackgroundRef(Ref<IItem> item) const;
  SpriteRef GetShopSmallItemBackgroundRef(Ref<IItem> item) const;
  SpriteRef GetSpellGunBackgroundRef(Ref<IItem> item) const;

  /// These throw for a type that has no entry.
  SpriteRef GetItemTypeIconRefByItem(Ref<IItem> item) const;
  // Reads the list of the whole config, so the icon is the same for every rarity.
  SpriteRef GetInventoryItemIconRefByType(std::string_view itemType) const;
  AssetReferenceGameObject GetItemElementViewPrefabRefByType(ItemElementViewType viewType) const;
  /// The first ability's icon stands in for an unknown key.
  SpriteRef GetInventoryItemParamIconRef(std::string_view itemAbilityKey) const;

  SpriteRef ItemEmptyBackgroundRef;
  SpriteRef ConsumableBackgroundRef;
  SpriteRef ConsumableSmallBackgroundRef;
  SpriteRef BattlePassDefaultBackgroundRef;
  SpriteRef BattlePassDefaultPaidBackgroundRef;

 private:
  // The reference points into _rarities and holds only while that list is unchanged.
  const Rarity& Of(int rarity) const;

  std::vector<InventoryItemTypeImage> _itemTypeImages;
  // Order matters: the first entry is the one used for unknown keys.
  std::vector<InventoryItemAbility> _itemAbilities;
  std::vector<Rarity> _rarities;
  std::vector<ItemElementViewPrefabType> _prefabTypes;
};

}  // namespace torvane
