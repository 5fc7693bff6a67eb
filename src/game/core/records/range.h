/*
 * Tests whether a number lies in a closed range, and whether two floats are nearly equal.
 */
#pragma once

#include <cmath>

namespace torvane {

/// Both ends belong to it.
template <class T>
struct Range {
  // If Min is greater than Max, no value is inside.
  bool IsInsideRange(const T& value) const { return value >= Min && value <= Max; }

  T Min{};
  T Max{};
};

namespace RangeExtensions {

inline bool IsInsideRange(Range<int> inRange, float value) {
  // The bounds become floats, and the value isn't cut to an int: 3.5 lies outside 1 to 3.
  return value >= static_cast<float>(inRange.Min) && value <= static_cast<float>(inRange.Max);
}

}  // namespace RangeExtensions

namespace FloatExtensions {

inline constexpr float FloatTolerance = 0.0001f;

// The tolerance is absolute, whatever the size of the numbers. A NaN equals nothing here, not even
// itself.
inline bool Approximately(float a, float b) { return std::abs(a - b) < FloatTolerance; }

}  // namespace FloatExtensions
}  // namespace torvane
