/*
 * Picks the zone count for a room in one pass over rows in any order.
 */
#include "game/effects/abilities/length_zone_count.h"

#include "engine/serial/archive.h"

namespace torvane {

void LengthZoneCount::Describe(Archive& archive) { TORVANE_FIELDS(archive, Key, Value); }

std::optional<int> ZoneCountFor(std::span<const LengthZoneCount> counts, int roomLength) {
  const LengthZoneCount* best = nullptr;
  for (const LengthZoneCount& row : counts) {
    // With keys 10, 5, 20 and length 20, row 10 wins: 5 is smaller, and 20 is not below 20.
    if (row.Key < roomLength && (!best || row.Key > best->Key)) best = &row;
  }
  return best ? std::optional(best->Value) : std::nullopt;
}

}  // namespace torvane
