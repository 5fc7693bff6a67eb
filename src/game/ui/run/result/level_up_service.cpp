/*
 * Works out, without writing to the save, which levels the saved experience plus a gain would
 * cross, and what talent points they bring.
 */
#include "game/ui/run/result/level_up_service.h"

#include "game/data/progression/int_array_container.h"
#include "game/inventory/talents/talents_config.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game.h"

namespace torvane {

std::vector<TempLevelUpInfo> LevelUpService::LevelUpForLevelScreen(float exp) const {
  const OrderedMap<int, int> awards = _talentPointsConfig->TalentPointsDictionary();
  const int reached = _metaProgression->Reach(_saveGame->PlayerLevel(), _saveGame->Exp() + exp).Level;
  int points = _saveGame->Consumables->TalentPoints();
  std::vector<TempLevelUpInfo> levels;
  // From level 4 with 10 points up to level 6, with neither level in the table, this gives {5, 10}
  // and {6, 13}.
  for (int level = _saveGame->PlayerLevel(); level < reached; ++level) {
    levels.push_back({level + 1, points});
    points += awards.GetOr(level + 1, kDefaultPointsPerLevel);
  }
  return levels;
}

int LevelUpService::CountTalentPointsFromLevels(float exp) const {
  const OrderedMap<int, int> awards = _talentPointsConfig->TalentPointsDictionary();
  int points = 0;
  // An entry holds the points before its award, so the awards are looked up again to include the
  // last one.
  for (const TempLevelUpInfo& reached : LevelUpForLevelScreen(exp))
    points += awards.GetOr(reached.level, kDefaultPointsPerLevel);
  return points;
}

}  // namespace torvane
