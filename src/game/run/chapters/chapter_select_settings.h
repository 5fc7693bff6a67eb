#pragma once

#include "engine/assets/asset.h"
#include "engine/base/maths.h"
#include "engine/ui/sprite.h"
#include "game/run/chapters/chapter_select_rewards_config.h"

namespace torvane {

/// The average force of each chapter.
class ChapterForceLevelConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// An unknown chapter is logged and gives -1.
  int GetAverageForceLevelForChapter(int chapterIndex) const;
  bool IsAverageForceLevelChapterIndexValid(int chapterIndex) const {
    return chapterIndex >= 0 && chapterIndex < Count(_chapterAverageForceLevel);
  }

 private:
  std::vector<int> _chapterAverageForceLevel;
};

struct ChestSprite {
  void Describe(Archive& archive);

  Shared<Sprite> OpenedSprite;
  Shared<Sprite> ClosedSprite;
};

/// The chest pictures of the chapter reward tooltip.
class ChestsSpritesConfig : public Asset {
 public:
  void Describe(Archive& archive) override;

  torvane::ChestSprite ChestSprite;
};

/// The settings of chapter selection, and the way to its tables.
class ChapterSelectSettings : public Asset {
 public:
  static constexpr float MaxAlpha = 1;
  static constexpr float MinAlpha = 0;

  void Describe(Archive& archive) override;

  float TweenDuration = 1;
  float SwipeScreenSizeCoefficient = 0.01f;
  float MaxSwipeTime = 0.16f;
  float UiFadeDuration = 1;
  Vector3 PedestalAndCameraOffset{0, 5, 0};
  Shared<torvane::ChapterSelectRewardsConfig> ChapterSelectRewardsConfig;
  Shared<torvane::ChapterForceLevelConfig> ChapterForceLevelConfig;
  Shared<torvane::ChestsSpritesConfig> ChestsSpritesConfig;
};

}  // namespace torvane
