/*
 * Plays through the level-ups that the saved experience plus a gain would bring, on local copies,
 * and sums their points.
 */
#include "game/ui/run/level_up_service.h"

#include "engine/base/checked.h"
#include "game/data/progression/int_array_container.h"
#include "game/inventory/talents/talents_config.h"
#include "game/save/save_game.h"

namespace torvane {

namespace {

constexpr int kDefaultPointsPerLevel = 3;

}  // namespace

int LevelUpService::CountTalentPointsFromLevels(float exp) const {
  const std::vector<int>& thresholds = _metaProgression->Values;
  const OrderedMap<int, int> awards = _talentPointsConfig->TalentPointsDictionary();
  float total = _saveGame->Exp() + exp;
  int points = 0;
  // Each threshold is one level's cost, not a running total: from level 0, costs 10 and 20 turn 35
  // into two levels.
  for (int level = _saveGame->PlayerLevel(); level < Count(thresholds) && total >= At(thresholds, level); ++level) {
    total -= thresholds[level];
    points += awards.GetOr(level + 1, kDefaultPointsPerLevel);
  }
  return points;
}

}  // namespace torvane
