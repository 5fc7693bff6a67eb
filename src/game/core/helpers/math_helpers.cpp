/*
 * Small numeric helpers: whole powers, parabolic arcs that start and end at zero height, and
 * shares turned into whole percents.
 */
#include "game/core/helpers/math_helpers.h"

#include "engine/base/maths.h"

namespace torvane {

namespace Helpers {

// An exponent of zero or less gives 1.
int PowInt(int base, int exponent) {
  int power = 1;
  for (int i = 0; i < exponent; ++i) power *= base;
  return power;
}

float GetParabolicCoef(float maxHeight, float length) {
  return length == 0 ? 0 : maxHeight / (length / 2 * (length / 2));
}

float ParabolicFunction(float maxHeight, float length, float x) {
  const float half = length / 2;
  // With height 4 and length 10 the coefficient is 0.16: x of 0 or 10 gives 0, and x of 5 gives 4.
  return GetParabolicCoef(maxHeight, length) * (half * half - (x - half) * (x - half));
}

// Peaks at 0 in the middle and is negative elsewhere for a positive coefficient; the caller adds
// the height.
float ParabolicFunctionCoef(float coefficient, float length, float x) {
  return -coefficient * (x - length / 2) * (x - length / 2);
}

OrderedMap<int, int> ConvertToProbabilitiesPercent(const OrderedMap<int, float>& probabilities) {
  OrderedMap<int, int> percents;
  std::vector<std::pair<int, float>> remainders;
  int left = 100;
  for (const auto& [key, probability] : probabilities) {
    const int whole = percents[key] = FloorToInt(probability * 100);
    // A key that rounds down to 0 outranks every true fraction, so it is first to get a spare
    // point: 0.995 and 0.005 become 99 and 1.
    remainders.emplace_back(key, whole == 0 ? 1 : probability * 100 - whole);
    left -= whole;
  }
  std::ranges::stable_sort(remainders, std::greater(), &std::pair<int, float>::second);
  for (const auto& [key, remainder] : remainders) {
    if (left-- > 0) ++percents[key];
  }
  return percents;
}

}  // namespace Helpers

}  // namespace torvane
