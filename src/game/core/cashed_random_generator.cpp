/*
 * Draws read one shared pool through one shared cursor, so the value a caller gets depends on how
 * many draws were made before it, by whatever code. Init discards the old pool and rewinds the
 * cursor.
 */
#include "game/core/cashed_random_generator.h"

#include <climits>

#include "engine/base/random.h"
#include "game/prelude.h"

namespace torvane {
namespace {

constexpr int kPoolSize = 100'000;
constexpr int kResolution = 1'000'000;
constexpr int kReseedPeriod = 200;

struct Pool {
  std::vector<float> cashedValues;
  size_t next = 0;
};

PerApp<Pool> pool;

}  // namespace

void CashedRandomGenerator::Init(int count, int multiplier) {
  *pool = {};
  RandomSource generator(Random::Source().NextBits());
  for (int i = 0; i < count; ++i) {
    if (i % kReseedPeriod == 0) generator = RandomSource(static_cast<uint32_t>(generator.RangeInt(0, INT_MAX)) + i);
    // The upper limit of the draw is exclusive, hence the + 1: a multiplier of 4 gives 0, 0.25,
    // 0.5, 0.75 and 1.
    pool->cashedValues.push_back(static_cast<float>(generator.RangeInt(0, multiplier + 1)) /
                                 static_cast<float>(multiplier));
  }
}

float CashedRandomGenerator::RangeFloat(float min, float max) {
  if (pool->cashedValues.empty()) Init(kPoolSize, kResolution);
  const float value = pool->cashedValues[pool->next];
  if (++pool->next == pool->cashedValues.size()) pool->next = 0;
  return min + (max - min) * value;
}

int CashedRandomGenerator::RangeInt(int min, int max) {
  // Between 1 and 3, a pooled 0.2 gives 1.4 and so 1, while 0.3 gives 1.6 and so 2.
  return RoundToInt(RangeFloat(static_cast<float>(min), static_cast<float>(max)));
}

}  // namespace torvane
