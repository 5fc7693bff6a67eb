#pragma once

#include <string>
#include <vector>

#include "game/data/run_enums.h"

namespace torvane {

/// One room slot of a stage. The coefficients are fractions added to the enemies' own values.
struct Level {
  void Describe(Archive& archive);

  torvane::LevelType LevelType = torvane::LevelType::Common;
  /// Multiplies the "LMod" health and damage of every monster in the room.
  float ForceRank = 0;
  float AdditionalEnemyHpCoef = 0;
  float AdditionalEnemyDamageCoef = 0;
  float AdditionalEnemyDropGoldCoef = 0;
  float AdditionalEnemyExperienceCoef = 0;
  std::string EnvironmentType;
};

/// One chapter: its slots in order, and the rooms that may fill them.
struct StageLevels {
  void Describe(Archive& archive);

  torvane::StageMode StageMode = torvane::StageMode::Linear;
  /// The loot chest whose rows choose the room of each slot.
  std::string ChestId;
  std::vector<Level> Levels;
  std::vector<std::string> Rooms;
};

}  // namespace torvane
