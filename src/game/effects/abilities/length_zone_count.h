#pragma once

#include <optional>
#include <span>

#include "game/prelude.h"

namespace torvane {

/// A room longer than `Key` cells gets `Value` zones: the curses and abilities that mark the floor read a list of them.
struct LengthZoneCount {
  void Describe(Archive& archive);

  /// In cells.
  int Key = 0;
  int Value = 0;
};

/// The count of the longest threshold that the room is longer than; none when it is longer than none of them. Of two
/// rows of one length, the first counts.
std::optional<int> ZoneCountFor(std::span<const LengthZoneCount> counts, int roomLength);

}  // namespace torvane
