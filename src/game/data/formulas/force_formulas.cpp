/*
 * Compares the hero's strength with that of the room and applies the resulting coefficient to
 * damage. The hero's force comes from his equipment and the enemies' from the level model; their
 * difference gives the default coefficient. The Apply functions take a coefficient as an argument,
 * so they work with the default or another one. The remaining functions convert equip force by
 * rarity or look up force values in the chapter table.
 */
#include "game/data/formulas/force_formulas.h"

#include "engine/base/checked.h"
#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/formulas/unit_params.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/loot/chests/chests_in_chapters_config.h"
#include "game/run/player_progress.h"

namespace torvane {

namespace {

/// How much each point of difference in force counts. At 0, being outmatched does not weaken the hero's hits.
constexpr float kForceDifferenceWeight = 0;
/// The equip force of a first-level common item.
constexpr float kLeastEquipForce = 51;

float Weakened(float damage, float forceCoefficient) { return damage - damage * forceCoefficient; }

// Stages past the end of the table reuse its last row: with 10 rows, stage 12 reads index 9. The
// table must have at least one row.
const auto& RowOfStage(const ChestsInChaptersConfig& config, int stage) {
  return At(config.ChapterInfos, std::min(stage, Count(config.ChapterInfos) - 1));
}

}  // namespace

namespace ForceFormulas {

// The divisor is the fixed number of item types, not the number of items worn. A null hero counts
// as 0 and gets the minimum rank.
float PlayerForce(const Ref<UnitCharacteristics>& hero) {
  const float equipForce = hero ? Helpers::GetFloatOrDefault(hero->MainParams, CharacteristicsNames::EquipForce) : 0;
  return std::max(equipForce / GameConstants::ItemTypesCount, GameConstants::MinPlayerForceRank);
}

float EnemyForce(const Ref<LocalDataBase>& localDataBase) { return localDataBase->LevelModel()->ForceRank; }

float DefaultForceCoefficient(const Ref<LocalDataBase>& localDataBase) {
  // A hero stronger than the room gives a negative difference, which the clamp turns into 0, so he
  // gains no bonus. The result is rounded to two decimals, 0.126 to 0.13; with the weight at 0 it
  // stays 0.
  const float difference = EnemyForce(localDataBase) - PlayerForce(localDataBase->PlayerProgress->Characteristics);
  const float coefficient = Clamp(difference * kForceDifferenceWeight, 0, GameConstants::MaxDefaultForceCoef);
  return Round(coefficient * 100) / 100;
}

// Returns the final damage first and the damage before weakening second: if armour leaves 80, a
// coefficient of 0.25 gives {60, 80}.
HitDamage ApplyToPlayerDamageForceCoefficient(float damage, float eArmor, float forceCoefficient) {
  const float afterArmor = ArmorFormulas::AfterArmor(damage, eArmor);
  return {Weakened(afterArmor, forceCoefficient), afterArmor};
}

float ApplyToPlayerElementalDamageForceCoefficient(float damage, float forceCoefficient) {
  return Weakened(damage, forceCoefficient);
}

// Reads the armour from `character`, where the player's version is handed the number.
float ApplyToAllyDamageForceCoefficient(float damage, float forceCoefficient, const Ref<Entity>& character) {
  return Weakened(ArmorFormulas::AfterArmor(damage, ArmorFormulas::EArmor(character)), forceCoefficient);
}

float ApplyToAllyElementalDamageForceCoefficient(float damage, float forceCoefficient) {
  return Weakened(damage, forceCoefficient);
}

float GetLevelForceFromEquipForce(float equipForce, int rarity) {
  constexpr float kDivisorsFromUncommon[] = {1, 1.4f, 2, 2.9f};
  if (rarity < GameConstants::MinRarityCount || rarity > GameConstants::MaxRarityCount) {
    LogError("Wrong rarity type");
    return 0;
  }
  // Must come before the division, since rarity 0 would index the divisors at -1.
  if (rarity == 0) return 0;
  // At rarity 3 the divisor is 2, so an equip force of 204 gives 102 - 51 = 51.
  return std::max(equipForce, kLeastEquipForce) / kDivisorsFromUncommon[rarity - 1] - kLeastEquipForce;
}

// The stage comes from the local database, while GetLevelCurrencyDropForce takes it from its
// caller.
int GetLevelForce(const Ref<LocalDataBase>& localDataBase, int, const Ref<ChestsInChaptersConfig>& config) {
  return RowOfStage(*config, Helpers::GetStageIndex(localDataBase)).LevelForce;
}

float GetLevelCurrencyDropForce(const Ref<ChestsInChaptersConfig>& config, int stage, bool isHardMode) {
  const auto& row = RowOfStage(*config, stage);
  return isHardMode ? row.CurrencyDropForceHardMode : row.CurrencyDropForce;
}

}  // namespace ForceFormulas

}  // namespace torvane
