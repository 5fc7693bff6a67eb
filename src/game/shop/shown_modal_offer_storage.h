#pragma once

#include "engine/base/ordered_map.h"
#include "game/prelude.h"

namespace torvane {

/// Counts the deaths in each chapter, on which the shop's offers after a defeat depend.
class ShownModalOfferStorage : public Object {
 public:
  int GetDeathCountInChapter(int chapterIndex) const { return _deathCounts.GetOr(chapterIndex); }
  void IncreaseChapterDeathCount(int chapterIndex) { ++_deathCounts[chapterIndex]; }

 private:
  OrderedMap<int, int> _deathCounts;
};

}  // namespace torvane
