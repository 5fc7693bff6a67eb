/*
 * Stores the idle rewards and the moments they were last checked. Each moment is held as text for
 * the save and as an exact value in memory, which LastChecked prefers.
 */
#include "game/loot/meta/time_rewards_data.h"

#include "engine/serial/properties.h"
#include "game/save/stored_records.h"

namespace torvane {

void TimeRewardsData::SerializableTimer::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _lastChecked);
  // The old exact value would otherwise hide the text just read.
  if (archive.IsReading()) _lastCheckedRewardDateTime.reset();
}

DateTime TimeRewardsData::SerializableTimer::LastChecked() const {
  if (_lastCheckedRewardDateTime) return *_lastCheckedRewardDateTime;
  // Missing or unreadable text counts as 1970.
  return FromStoredDate(_lastChecked).value_or(DateTime::UnixEpoch());
}

void TimeRewardsData::SerializableTimer::SetLastChecked(DateTime time) {
  _lastCheckedRewardDateTime = time;
  _lastChecked = ToStoredDate(time);
}

void TimeRewardsData::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, IsActive, SavedRewards, AdditiveSavedRewards, AddedRewardTimer, GoldRewardTimer,
                     OreRewardTimer, ExperienceRewardTimer, ChestsRewardTimer, AdditiveRewardTimer);
}

// Items are cloned one by one; the timers and IsActive keep their defaults.
TimeRewardsData TimeRewardsData::Clone() const {
  TimeRewardsData copy;
  for (const auto& item : SavedRewards) copy.SavedRewards.push_back(item->Clone());
  for (const auto& item : AdditiveSavedRewards) copy.AdditiveSavedRewards.push_back(item->Clone());
  return copy;
}

}  // namespace torvane
