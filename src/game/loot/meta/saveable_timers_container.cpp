/*
 * Stores each countdown as an id and an end date in text, so that no running count has to be
 * saved. The end is parsed when first asked for and then kept in _time, which is not stored.
 */
#include "game/loot/meta/saveable_timers_container.h"

#include "engine/serial/properties.h"
#include "game/save/stored_records.h"

namespace torvane {

SaveableTimer::SaveableTimer(std::string timerId, int seconds)
    : _endTimeStamp(GetEndingTime(seconds)), _timerId(std::move(timerId)) {}

void SaveableTimer::Describe(Archive& archive) { TORVANE_FIELDS(archive, _endTimeStamp, _timerId); }

std::string SaveableTimer::GetEndingTime(int seconds) { return ToStoredDate(DateTime::UtcNow().AddSeconds(seconds)); }

DateTime SaveableTimer::Time() const {
  // A timer whose end cannot be read counts as long over, so that the next check removes it.
  if (!_time) _time = DateTime::TryParse(_endTimeStamp).value_or(DateTime::UnixEpoch());
  return *_time;
}

void SaveableTimersContainer::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, Timers); }

// The pointer leads into the vector, so adding or removing timers can invalidate it.
SaveableTimer* SaveableTimersContainer::GetTimer(std::string_view timerId) {
  const auto found = std::ranges::find(Timers, timerId, &SaveableTimer::TimerId);
  return found == Timers.end() ? nullptr : &*found;
}

// Removes only the first match; an unknown id changes nothing.
void SaveableTimersContainer::RemoveTimer(std::string_view timerId) {
  const auto found = std::ranges::find(Timers, timerId, &SaveableTimer::TimerId);
  if (found != Timers.end()) Timers.erase(found);
}

}  // namespace torvane
