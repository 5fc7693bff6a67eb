#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_reference.h"
#include "game/ui/screens/modal_screen_base.h"

namespace engine {
class Text;
}

namespace torvane {

class BetterButton;
class IItem;
class InventoryItemConfig;
class ItemElementView;
class LootedItemsGrid;

/// What plays behind and in front of a presented entry of one rarity. Either may be empty.
struct LootVfx {
  void Describe(Archive& archive);

  int Rarity = 0;
  AssetReferenceGameObject Background;
  AssetReferenceGameObject Foreground;
};

/// The effects of each rarity.
class LootVfxConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  std::vector<LootVfx> RarityVfxes;
};

/// One piece of loot, shown large until it is tapped.
class PresentationLootScreen : public ModalScreenBase {
 public:
  static std::string GetConsumableSoundName(std::string_view nameConsumable);

  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  void PresentConsumable(const IItem& item);
  void PresentEquipment(const IItem& item);
  void PlayVfxByRarity(int rarity);

  Ref<Text> _mainTitle;
  Ref<Text> _rarityTitle;
  Ref<BetterButton> _button;
  Ref<ItemElementView> _itemElement;
  Color _resourceColor;
  Shared<LootVfxConfig> _lootVfxConfig;
  Ref<Transform> _vfxBackground;
  Ref<Transform> _vfxForeground;
  Inject<InventoryItemConfig> _inventoryItemConfig;
};

/// Lists everything that a chest or a purchase gave.
class SmallRewardScreen : public ScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  Ref<LootedItemsGrid> _lootedItemsGrid;
  Ref<BetterButton> _continueButton;
};

}  // namespace torvane
