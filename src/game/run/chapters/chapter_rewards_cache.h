#pragma once

#include "engine/base/ordered_map.h"
#include "game/prelude.h"

namespace torvane {

/// One list for each chapter, such as the screen positions of its rewards.
template <class T>
class ChapterRewardsCache {
 public:
  bool IsEmpty() const { return _chapterToRewardScreenPositions.empty(); }
  int Count() const { return engine::Count(_chapterToRewardScreenPositions); }
  bool HasCache(int chapterIndex) const { return _chapterToRewardScreenPositions.contains(chapterIndex); }
  /// Throws when the chapter is cached already.
  void AddCache(int chapterIndex, std::vector<T> cache) {
    _chapterToRewardScreenPositions.Add(chapterIndex, std::move(cache));
  }
  /// Throws when it is not.
  const std::vector<T>& GetCache(int chapterIndex) const { return _chapterToRewardScreenPositions.at(chapterIndex); }

 private:
  OrderedMap<int, std::vector<T>> _chapterToRewardScreenPositions;
};

}  // namespace torvane
