/*
 * Forwards float and integer draws to the shared generator, and builds a vector from three float
 * draws.
 */
#include "game/core/helpers/random_helpers.h"

#include "game/core/cashed_random_generator.h"

namespace torvane {

float Helpers::RandomRangeBetweenFloat(float a, float b) { return CashedRandomGenerator::RangeFloat(a, b); }

// `b` itself is left out: 0 and 3 give 0, 1 or 2.
int Helpers::RandomRangeBetweenInt(int a, int b) { return CashedRandomGenerator::RangeInt(a, b - 1); }

Vector3 Helpers::GetRandomVector3(float maximum) {
  const auto draw = [&] { return RandomRangeBetweenFloat(-maximum, maximum); };
  return {draw(), draw(), draw()};
}

}  // namespace torvane
