#pragma once

#include "engine/base/ordered_map.h"
#include "game/config/gd_downloadable.h"
#include "game/data/parameters/parameter.h"
#include "game/data/run_enums.h"

namespace torvane {

/// What picking an ability adds to the pool's token counters.
struct AbilityTokenCost {
  std::string Name;
  IntParameters Tokens;
};

/// The token costs of all abilities. Each row also gives its ability a "Total_" counter.
class AbilitiesTokenCostConfig : public GDDownloadable {
 public:
  void UpdateData(Action<> callback) override;
  std::optional<AbilityTokenCost> GetTokens(std::string_view name) const;

  std::vector<AbilityTokenCost> TokenCosts;
};

/// The abilities that each chapter brings, for the screen that announces it.
class UnlockedAbilitiesConfig : public GDDownloadable {
 public:
  void UpdateData(Action<> callback) override;
  /// Empty for a mode without chapters, or a chapter beyond the table.
  std::vector<std::string> GetByChapterId(GameModeState gameModeState, int chapterId) const;

  /// By row: the tutorial, then the prologue and the chapters, which overlap.
  std::vector<std::vector<std::string>> Chapters;
};

/// The force that a player is expected to have at each stage, by which a sharper turns dark.
class SharpOrDarkConfig : public GDDownloadable {
 public:
  void UpdateData(Action<> callback) override;
  /// An unknown stage is logged, and gives 0.
  float GetPlayerForceByChapter(int stageReachedMax) const;

 private:
  OrderedMap<int, float> _playerForces;
};

}  // namespace torvane
