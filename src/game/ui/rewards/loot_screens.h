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
class InventoryManager;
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

 protected:
  /// What is being presented; empty after data of the wrong kind.
  const Shared<IItem>& Item() const { return _item; }
  /// The taps that take the thing away come only once it has been in sight a moment: a stroke begun for the stick as
  /// a boss's chest comes up, or a tap meant for the screen before, would take it away before it could be seen.
  Task<> HoldTheTapsAMoment(std::vector<Ref<BetterButton>> buttons);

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
  Shared<IItem> _item;
};

/// A new piece of equipment that is stronger than the one worn in its slot, with the offer to wear it at once.
class PresentationLootScreenWithWearBtn : public PresentationLootScreen {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  void ShowCloseLayout();
  void ShowWearLayout();
  void CloseThen(const Action<>& then);

  Ref<BetterButton> _btnOk;
  Ref<BetterButton> _btnSkip;
  Ref<BetterButton> _btnWear;
  Ref<BetterButton> _btnClose;
  Ref<SceneObject> _tapToContinueObj;
  Inject<InventoryManager> _inventoryManager;
};

/// A period without ads, granted by a chest or a purchase.
class PresentationLootScreenNoAdsAmulet : public ModalScreenBase {
 public:
  void Describe(Archive& archive) override;
  void SetData(Shared<IScreenData> screenData) override;

 private:
  void Awake() override;

  Ref<BetterButton> _button;
  Ref<Text> _noAdsTimeText;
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
