#pragma once

#include <iterator>

#include "engine/base/errors.h"
#include "engine/base/maths.h"
#include "engine/base/random.h"
#include "game/prelude.h"

/// Random picks. All but `Random` and `RandomOrDefault` draw from the rules' pool, `CashedRandomGenerator`.
namespace torvane::Helpers {

float RandomRangeBetweenFloat(float a, float b);
/// From `a` to `b - 1`. It rounds a float, so the two ends are half as likely as the values between them.
int RandomRangeBetweenInt(int a, int b);
/// Each coordinate lies within `maximum` of 0.
Vector3 GetRandomVector3(float maximum);

template <class T>
T RandomBetween(T a, T b) {
  return RandomRangeBetweenFloat(0, 1) > 0.5f ? a : b;
}

/// A shuffle that leaves no element in its place.
template <class List>
void Shuffle(List& list) {
  for (int last = static_cast<int>(std::size(list)) - 1; last > 0; --last) {
    std::swap(list[RandomRangeBetweenInt(0, last)], list[last]);
  }
}

template <class List>
auto Random(const List& list) {
  if (std::empty(list)) throw RangeError("List needs at least one entry to call Random()");
  return std::size(list) == 1 ? *std::begin(list) : engine::Random::Pick(list);
}

template <class List>
auto RandomOrDefault(const List& list) {
  return std::empty(list) ? std::ranges::range_value_t<List>{} : Random(list);
}

}  // namespace torvane::Helpers
