#pragma once

#include "game/battle/room/levels/level_info_data.h"

namespace torvane {

class AutobalanceService;
class CampaignLevels;
class GamePool;
class HPBarsManager;
class LocalDataBase;
class MonsterCharacteristicsContainer;
class RotationalModeService;
class SaveGame;

/// Sets how strong and how rewarding a room's enemies are, before any of them is made.
class RoomBuildLevelCoefficientsApplier : public Object {
 public:
  static constexpr std::string_view LogPrefix = "[ROOM BUILD LEVEL COEFFICIENTS]";

  void Apply(const LevelInfoData& levelData);
  /// The length of the boss bar: the health of the bosses, and of those that they break into.
  float CalculateAggregatedBossHealth(const std::vector<EnemySpawnConfig>& configs) const;

 private:
  void ApplyCampaignLevel();
  void ApplyRotationalLevel();
  float CalculateAggregatedBossHealthProcessEnemy(const std::string& enemyTypeName) const;

  Inject<CampaignLevels> _campaignLevels;
  Inject<MonsterCharacteristicsContainer> _monsterCharacteristicsContainer;
  Inject<SaveGame> _saveGame;
  Inject<AutobalanceService> _autoBalanceService;
  Inject<LocalDataBase> _localDb;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<HPBarsManager> _hpBarsManager;
  Inject<GamePool> _gamePool;
};

}  // namespace torvane
