#pragma once

#include "engine/base/time_span.h"
#include "game/loot/chests/loot_box_service.h"
#include "game/ui/screens/screen_data.h"

namespace torvane {

/// The data of "ChestScreen".
class ChestScreenData : public IScreenData {
 public:
  ChestScreenData(std::string chestName, std::string soundKey, std::string mainTitle, bool isOffline, bool isCanADs)
      : ChestName(std::move(chestName)),
        SoundKey(std::move(soundKey)),
        MainTitle(std::move(mainTitle)),
        IsOffline(isOffline),
        IsCanADs(isCanADs) {}

  std::string ChestName;
  std::string SoundKey;
  std::string MainTitle;
  bool IsOffline;
  bool IsCanADs;
  bool FromGambler = false;
  /// Run after the open button has closed the screen.
  Action<> ActionTap;
  /// Run with false after the skip button has closed it.
  Action<bool> ActionCallbackAds;
};

/// The data of "RewardsSmallScreen".
class SmallRewardData : public IScreenData {
 public:
  SmallRewardData(LootItems lootedItems, Shared<torvane::ConsumablesInfo> consumablesInfo,
                  bool playSoundForFirstNotZeroConsumable)
      : LootedItems(std::move(lootedItems)),
        ConsumablesInfo(std::move(consumablesInfo)),
        PlaySoundForFirstNotZeroConsumable(playSoundForFirstNotZeroConsumable) {}

  LootItems LootedItems;
  Shared<torvane::ConsumablesInfo> ConsumablesInfo;
  bool PlaySoundForFirstNotZeroConsumable;
};

/// The data of "PresentationLootScreen": one piece of equipment, or one consumable.
class PresentationLootScreenData : public IScreenData {
 public:
  explicit PresentationLootScreenData(Shared<IItem> item) : Item(std::move(item)) {}

  Shared<IItem> Item;
};

/// The data of "PresentationLootScreenNoAdsAmulet".
class PresentationLootScreenNoAdsAmuletData : public IScreenData {
 public:
  explicit PresentationLootScreenNoAdsAmuletData(TimeSpan noAdsTime) : NoAdsTime(noAdsTime) {}

  TimeSpan NoAdsTime;
};

}  // namespace torvane
