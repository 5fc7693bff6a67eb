/*
 * Writes the level's force rank and reward coefficients into the level model, derives the cached
 * force coefficients, and sets up the boss bar. Apply takes the values from the campaign's table
 * or from the rotational mode's formula, lets the cheat replace the rank, and then does the sums
 * that depend on them. The boss health goes last, as its formulas read the same local data that
 * the earlier steps have filled.
 */
#include "game/battle/room/build/room_build_level_coefficients_applier.h"

#include "engine/base/log.h"
#include "game/battle/balance/autobalance_service.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/levels/campaign_levels.h"
#include "game/config/levels/stage_levels_config.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/monster_characteristics_container.h"
#include "game/modes/rotational_mode_service.h"
#include "game/run/player_progress.h"
#include "game/run/room_model.h"
#include "game/save/save_game.h"
#include "game/ui/run/bars/hp_bars_manager.h"

namespace torvane {
namespace {

// Overwrites all five values, so that nothing of the level played before stays in the model.
void CopyLevel(const Level& level, LevelModelDB& model) {
  model.ForceRank = level.ForceRank;
  model.EnemyAdditionalHpCoef = level.AdditionalEnemyHpCoef;
  model.EnemyAdditionalDamageCoef = level.AdditionalEnemyDamageCoef;
  model.EnemyAdditionalDropGoldCoef = level.AdditionalEnemyDropGoldCoef;
  model.AdditionalExperienceCoef = level.AdditionalEnemyExperienceCoef;
}

}  // namespace

void RoomBuildLevelCoefficientsApplier::Apply(const LevelInfoData& levelData) {
  _localDb->GameModeStates == GameModeState::Rotational ? ApplyRotationalLevel() : ApplyCampaignLevel();
  // Comes after the level's values and the autobalance, which would otherwise write over the
  // cheat's rank, and before the coefficients are worked out.
  if (VantoricCheat::Get()->UseCustomEnemyForce())
    _localDb->LevelModel()->ForceRank = VantoricCheat::Get()->CustomEnemyForce();

  _localDb->CachedValues.DefaultForceCoefficient = ForceFormulas::DefaultForceCoefficient(_localDb);
  _localDb->CachedValues.EnemyForceCoefficient = ForceFormulas::EnemyForceCoefficient();
  _localDb->RoomModel->GridSize = levelData.GridSize();
  // A completed level gets no enemy requests, so it needs no boss bar either.
  if (!_saveGame->LastLevelComplited())
    _hpBarsManager->InitBossData(CalculateAggregatedBossHealth(levelData.EnemySpawnPointPositions));
}

void RoomBuildLevelCoefficientsApplier::ApplyCampaignLevel() {
  const Shared<LevelModelDB> model = _localDb->LevelModel();
  const int stage = model->CurrentStageIndex;
  const int index = model->GetCurrentLevelIndex();
  const Level& level = At(At(_campaignLevels->Current()->StageLevels, stage).Levels, index);
  CopyLevel(level, *model);

  const GameModeState mode = _localDb->GameModeStates;
  // These two modes keep the table's values as they are: they return before the autobalance can
  // change the enemies' force.
  if (mode == GameModeState::Tutorial || mode == GameModeState::Prologue) {
    return LogInfo("{} {} stageIndex: {}, levelIndex: {}, ForceRank: {}", LogPrefix, mode, stage, index,
                   level.ForceRank);
  }
  _autoBalanceService->Init();
  _autoBalanceService->ApplyAutobalanceEnemyForce(model);
  // The rank shown is the one from the level's table, not what the autobalance or the cheat makes
  // of it.
  LogInfo("{} StageIndex: {}, levelIndex: {}, ForceRank: {}", LogPrefix, stage, index, level.ForceRank);
}

void RoomBuildLevelCoefficientsApplier::ApplyRotationalLevel() {
  LevelModelDB& model = *_localDb->LevelModel();
  const float enemyForce = _campaignLevels->Chapters->GetEnemyForce(_saveGame->LastUnlockedChapterIndex());
  const float rank = _rotationalModeService->CalculateRotationalRank(enemyForce, model.LastUnlockedChapterIndex,
                                                                     model.GetCurrentLevelIndex(),
                                                                     _localDb->PlayerProgress->GetRotationalModeData());
  // The coefficients that are not named here take the defaults of Level, so a rotational room sets
  // its strength by rank alone.
  CopyLevel({.ForceRank = rank}, model);
}

float RoomBuildLevelCoefficientsApplier::CalculateAggregatedBossHealth(
    const std::vector<EnemySpawnConfig>& configs) const {
  float total = 0;
  for (const EnemySpawnConfig& enemy : configs) {
    // An enemy that the pool cannot supply gets no spawn request, so its health must not lengthen
    // the bar.
    if (_gamePool->EnemyViewPool->CanSpawn(enemy.EnemyTypeName))
      total += CalculateAggregatedBossHealthProcessEnemy(enemy.EnemyTypeName);
  }
  // Rounded once, after adding up: 1200.5 and 800.25 make 2000.75, which gives 2001.
  return std::ceil(total);
}

// Answers the health of one boss together with that of the bosses it breaks into, found by calling
// itself for each child. A boss of 1000 that leaves two bosses of 300 and a mob gives 1600, as the
// mob adds 0. The calls end at enemies that are no bosses or that leave none behind.
float RoomBuildLevelCoefficientsApplier::CalculateAggregatedBossHealthProcessEnemy(
    const std::string& enemyTypeName) const {
  const auto config = _monsterCharacteristicsContainer->GetById(enemyTypeName);
  if (!config) {
    LogError("{} Can't find cfg enemy: {}", LogPrefix, enemyTypeName);
    return 0;
  }
  if (!Helpers::EnemyIsBoss(config->Characteristics)) return 0;

  // The autobalance changes what it is given, so it gets a clone and the shared table keeps its
  // values.
  const Shared<UnitCharacteristics> boss = config->GetClone();
  _autoBalanceService->ApplyAutobalanceEnemy(boss);
  float health = HPFormulas::GetEnemyHP(boss, _localDb);
  Helpers::CheckBossHPInDungeon(health, _localDb, boss, _rotationalModeService);
  if (const std::string deathSpawn = boss->MechParams->GetByNamePart(CharacteristicsNames::MechAddDeathSpawn);
      !deathSpawn.empty()) {
    for (const std::string& child : MechParamsCollection::ParseMechParamsWithBracketsParams(deathSpawn))
      health += CalculateAggregatedBossHealthProcessEnemy(child);
  }
  return health;
}

}  // namespace torvane
