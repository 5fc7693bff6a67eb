/*
 * Keeps the day's count of games, refilling it only when more than a day has passed since the
 * stored date.
 */
#include "game/run/encounters/sharper_info.h"

#include "engine/serial/properties.h"
#include "game/save/stored_records.h"

namespace torvane {

void SharperInfo::Describe(Archive& archive) { TORVANE_PROPERTIES(archive, Date, Count); }

void SharperInfo::CheckDay() {
  if (const std::optional<DateTime> day = DateTime::TryParse(Date)) {
    // The stored date is a midnight: one from Monday holds through Tuesday 00:00 UTC, and any
    // later check refills the count.
    if (DateTime::UtcNow() - *day <= TimeSpan::FromDays(1)) return;
    Count = MAX_COUNT;
  }
  RefreshDate();
}

void SharperInfo::RefreshDate() { Date = ToStoredDate(DateTime::UtcNow().Date()); }

}  // namespace torvane
