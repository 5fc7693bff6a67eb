#pragma once

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

class ChestsInChaptersConfig;
class Entity;
class LocalDataBase;
class UnitCharacteristics;

/// What a hit takes from its target, and the number shown over it.
struct HitDamage {
  float taken = 0;
  float shown = 0;
};

/// Force is the one number by which the hero, a room and its drops are rated.
namespace ForceFormulas {

float PlayerForce(const Ref<UnitCharacteristics>& hero);
/// The force rank of the current room.
float EnemyForce(const Ref<LocalDataBase>& localDataBase);
/// The share of the hero's damage that is lost to stronger enemies.
float DefaultForceCoefficient(const Ref<LocalDataBase>& localDataBase);
inline float EnemyForceCoefficient() { return 0; }

/// The damage that an enemy takes. The number shown is after armour, before the coefficient.
HitDamage ApplyToPlayerDamageForceCoefficient(float damage, float eArmor, float forceCoefficient);
float ApplyToPlayerElementalDamageForceCoefficient(float damage, float forceCoefficient);
float ApplyToAllyDamageForceCoefficient(float damage, float forceCoefficient, const Ref<Entity>& character);
float ApplyToAllyElementalDamageForceCoefficient(float damage, float forceCoefficient);

float GetLevelForceFromEquipForce(float equipForce, int rarity);
/// That of the current stage, whatever `stage` says.
int GetLevelForce(const Ref<LocalDataBase>& localDataBase, int stage, const Ref<ChestsInChaptersConfig>& config);
float GetLevelCurrencyDropForce(const Ref<ChestsInChaptersConfig>& config, int stage, bool isHardMode);

}  // namespace ForceFormulas

}  // namespace torvane
