#pragma once

#include "engine/async/task.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class IAAContentDownloading;
class ISoundManager;
class ItemElementView;
class LootBoxService;
class ScreenManager;
class SerializableItem;

/// The armour and the weapons that a chapter brings, from its chest of the same name. A tap shows the item.
class ItemUnlocksInChapterPanel : public Component {
 public:
  static constexpr char ChestPrefix[] = "ItemsInChapter";

  void Describe(Archive& archive) override;
  /// For the chapter's number, counting from 1. Slots that the chest leaves over stay hidden, as do items beyond the
  /// last slot.
  Task<> SetupAsync(int chapterIndex);

 private:
  using SlotAndItem = std::pair<Ref<ItemElementView>, Shared<SerializableItem>>;

  /// The chapter's items, each with the next slot of its kind, armour or weapon, while one is left.
  std::vector<SlotAndItem> DealToSlots(int chapterIndex) const;
  /// Shows a filled slot, which a tap opens.
  void ShowInSlot(const Ref<ItemElementView>& slot, const Shared<SerializableItem>& item);
  void ShowItem(const Shared<SerializableItem>& item);

  std::vector<Ref<ItemElementView>> _armorItems;
  std::vector<Ref<ItemElementView>> _weaponItems;

  Inject<LootBoxService> _lootBoxService;
  Inject<ISoundManager> _soundManager;
  Inject<ScreenManager> _screenManager;
  Inject<IAAContentDownloading> _contentDownloading;
};

}  // namespace torvane
