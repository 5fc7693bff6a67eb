#pragma once

#include "engine/base/ordered_map.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane::Helpers {

inline constexpr float Eps = 0.0001f;

/// 1 for an exponent below 1.
int PowInt(int base, int exponent);

/// The steepness of an arc of that height and length.
float GetParabolicCoef(float maxHeight, float length);
/// The height of that arc at `x`: 0 at both ends, and negative beyond them.
float ParabolicFunction(float maxHeight, float length, float x);
/// How far an arc of that steepness lies under its top at `x`.
float ParabolicFunctionCoef(float coefficient, float length, float x);

/// Rounds fractions to whole percents that add up to 100. Those under one percent are the first to be rounded up.
OrderedMap<int, int> ConvertToProbabilitiesPercent(const OrderedMap<int, float>& probabilities);

/// Calls `action` with each value of an enumeration, in ascending order.
template <NamedEnum T, class F>
void OnEachEnumValue(F action) {
  std::vector<T> values = EnumValues<T>();
  std::ranges::stable_sort(values);
  for (const T value : values) action(value);
}

template <NamedEnum T>
int GetLastEnumIndex() {
  int last = -1;
  OnEachEnumValue<T>([&](T value) { last = static_cast<int>(value); });
  return last;
}

}  // namespace torvane::Helpers
