#pragma once

#include "engine/base/date_time.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

/// The state of the idle rewards: what has accrued, and up to when. Part of the save.
struct TimeRewardsData {
  /// One moment in UTC; 1970 until it is set.
  class SerializableTimer {
   public:
    void Describe(Archive& archive);

    DateTime LastChecked() const;
    void SetLastChecked(DateTime time);

   private:
    std::string _lastChecked;
    /// Keeps the fraction of a second that the text drops.
    std::optional<DateTime> _lastCheckedRewardDateTime;
  };

  void Describe(Archive& archive);
  /// Copies of the two lists in an otherwise new record.
  TimeRewardsData Clone() const;

  bool IsActive = false;
  /// Accrued and unclaimed.
  ItemList SavedRewards;
  /// The extra bundle on offer.
  ItemList AdditiveSavedRewards;
  /// The last claim.
  SerializableTimer AddedRewardTimer;
  SerializableTimer GoldRewardTimer;
  SerializableTimer OreRewardTimer;
  SerializableTimer ExperienceRewardTimer;
  SerializableTimer ChestsRewardTimer;
  /// The last claim of the extra bundle.
  SerializableTimer AdditiveRewardTimer;
  /// The minutes of the latest chest roll, which loot expressions read as "Treward". Not stored.
  int ChestsCount = 0;
};

}  // namespace torvane
