/*
 * Scales monsters to the hero's strength and decides how medicine drops. Init compares the hero's
 * force with the room's rating and keeps the level where adjusting began in PlayerProgress; the
 * distance from that level is the step with which the other methods read the config's tables. Init
 * must run before the methods that scale force and enemies, because until then _isActive is false
 * and they change nothing.
 */
#include "game/battle/balance/autobalance_service.h"

#include "engine/base/log.h"
#include "game/battle/balance/autobalance_config.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/modes/rotational_mode_config.h"
#include "game/modes/rotational_mode_data.h"
#include "game/modes/rotational_mode_service.h"
#include "game/run/player_progress.h"
#include "game/save/save_game.h"

namespace torvane {

namespace {

constexpr char kLogPrefix[] = "[AutoBalance Force]";

}  // namespace

bool AutobalanceService::AutobalanceEnabled() const { return _autobalanceConfig->AutobalanceEnabled; }

void AutobalanceService::Init() {
  LevelModelDB& model = *_localDataBase->LevelModel();
  const int level = model.GetCurrentLevelIndex();
  int& startLevel = _localDataBase->PlayerProgress->AutobalanceLevelEnabled;
  // A start level below 1 means that adjusting has not begun. The reference writes into
  // PlayerProgress, so once a level of 1 or more is stored, later rooms skip the comparison and
  // count from it, even if the hero has grown stronger.
  if (startLevel < 1) {
    const float rating = _autobalanceConfig->GetMaxForceRating(
        model.CurrentStageIndex, level, _localDataBase->saveGame->HardModeSaveData.IsEnabledMode);
    // The force is rounded up first: against a rating of 120, a force of 119.2 becomes 120 and
    // starts the adjusting, while 120.1 becomes 121 and does not.
    if (rating >= std::ceil(ForceFormulas::PlayerForce(_localDataBase->PlayerCharacteristics()))) startLevel = level;
  }
  _isActive = startLevel >= 1 && AutobalanceEnabled();
  if (!_isActive) return;
  // With a start at level 4, level 4 itself has step 0 and level 6 has step 2.
  _step = level - startLevel;
  LogInfo("{} Active; Step={}", kLogPrefix, _step);
}

void AutobalanceService::ApplyAutobalanceEnemyForce(const Ref<LevelModelDB>& levelModel) const {
  if (!Applies()) return;
  const float coefficient = _autobalanceConfig->GetCoefficient(_step);
  // The rank is multiplied in place, so a second call on the same model would apply the factor
  // again.
  levelModel->ForceRank *= coefficient;
  if (coefficient > 1)
    LogInfo("{} LevelForceCoefficient={}; LevelForce={}", kLogPrefix, coefficient, levelModel->ForceRank);
}

void AutobalanceService::ApplyAutobalanceEnemy(const Ref<UnitCharacteristics>& characteristics) const {
  const auto group = Applies() ? _autobalanceConfig->GetGroupName(characteristics->Id) : std::nullopt;
  if (!group) return;
  for (const ParameterCoefficients& parameter : _autobalanceConfig->GetParamsByGroupName(*group)) {
    const float coefficient = AutobalanceConfig::AtStep(parameter.Coefficients, _step);
    LogInfo("{} Mob={}; Parameter={}; ParameterCoefficient={}", kLogPrefix, characteristics->Id, parameter.ParamName,
            coefficient);
    // A collection without this parameter is left as it is. The phases get the same factor as the
    // main parameters, so a monster that changes phase keeps its adjustment.
    const auto scale = [&](const Shared<ParametersDataCollection>& collection) {
      if (const auto value = collection->GetFloat(parameter.ParamName)) value->Value *= coefficient;
    };
    scale(characteristics->MainParams);
    std::ranges::for_each(characteristics->PhasesParamsCollection, scale);
  }
}

float AutobalanceService::GetMedicineDropProbability(bool isBoss, bool isCristal) {
  if (isCristal) return 1;
  if (_localDataBase->GameModeStates == GameModeState::Rotational) {
    const RotationalModeType type = _localDataBase->PlayerProgress->GetRotationalModeData()->ModeType;
    for (const Shared<RotationalModeConfig>& mode : _rotationalModeService->AllConfigs()) {
      if (mode->ModeType == type) return mode->MedicineDropProbability;
    }
    return 0;
  }
  // Only this branch counts the kill; crystals, the rotational mode and active autobalance return
  // without touching the counter.
  if (!_isActive) return GetProbabilityByHealth(isBoss);
  return isBoss ? 1 : _autobalanceConfig->GetEnabledAutobalanceMedicineDropProbability(_step);
}

float AutobalanceService::GetProbabilityByHealth(bool isBoss) {
  const ParametersDataCollection& hero = *_localDataBase->PlayerCharacteristics()->MainParams;
  const float health = hero.FloatOr(CharacteristicsNames::Health) / hero.FloatOr(CharacteristicsNames::HealthMax);
  int& kills = _localDataBase->PlayerProgress->DeathCounterForMedicine;
  // The counter goes up before the check, so the present kill is included. It returns to 0 only on
  // a guaranteed drop; a drop won by chance leaves it running.
  if (!_autobalanceConfig->CheckGuaranteedDisabledAutobalanceMedicineDrop(health, ++kills)) {
    return _autobalanceConfig->GetDisabledAutobalanceMedicineDropProbability(health, isBoss);
  }
  kills = 0;
  return 1;
}

int AutobalanceService::GetMedicineQuantity(float probability, bool isBoss, bool isCristal, bool isDungeon) const {
  const AutobalanceConfigData& data = _autobalanceConfig->Data;
  if (isCristal) return isDungeon ? data.CrystalMedicineQuantityDungeon : data.CrystalMedicineQuantity;
  const bool won = CashedRandomGenerator::RangeFloat(0, 1) < probability;
  // A boss gives at least the minimum even when the roll is lost. With quantities of 1 and 2, a
  // won roll gives 2 while autobalance is inactive and 1 while it is active.
  if (isBoss) return won && !_isActive ? data.BossMedicineQuantityMax : data.BossMedicineQuantityMin;
  return won ? data.EnemyMedicineQuantity : 0;
}

}  // namespace torvane
