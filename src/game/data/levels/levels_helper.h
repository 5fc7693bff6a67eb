#pragma once

#include <string>

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class DirectionalLootboxConfig;
class LevelModelDB;
class LootValueCalculatorService;

/// Chooses rooms through the stage's loot chest, whose rows read how the run is going.
class LevelsHelper : public Object {
 public:
  /// Empty only when the chest yields nothing, even with the used rooms allowed again.
  std::string GetLevelName(const LevelModelDB& levelModel, int levelIndex, bool useUsedRoomsList) const;
  /// For debugging: swaps the choice for an unused room of the same kind whose name contains `letter`.
  std::string GetLevelNameWithLetter(const LevelModelDB& levelModel, int levelIndex, std::string_view letter,
                                     bool useUsedRoomsList) const;

 private:
  InjectLazy<DirectionalLootboxConfig> _definingRoomsConfig{"DefiningRoomsConfig"};
  InjectLazy<LootValueCalculatorService> _lootValueCalculator;
};

}  // namespace torvane
