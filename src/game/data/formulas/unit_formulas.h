#pragma once

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

class CharacteristicsComponent;
class Entity;
class LocalDataBase;
class MovementComponent;
class PlayerCritBonusManager;
class PlayerProgress;
class UnitCharacteristics;

/// Health and heals. Heals are shares of the base health, which talents and percentages on items do not raise.
namespace HPFormulas {

/// The shares of the hero's base health that a potion and a shrine heal, before what raises them.
inline constexpr float kPotionHealShare = 0.15f;
inline constexpr float kShrineHealShare = 0.45f;

float CalculatePBaseHP(const Ref<UnitCharacteristics>& hero);
float GetPlayerHealthMax(const Ref<UnitCharacteristics>& hero);
/// Sets the maximum, and the health that the run has stored or else a full one.
void SetPlayerHPOnStart(const Ref<CharacteristicsComponent>& editable, const Ref<UnitCharacteristics>& hero,
                        const Ref<PlayerProgress>& playerProgress);

/// `editable` is the characteristics of the hero's entity.
float GetHealWithHealPotion(const Ref<UnitCharacteristics>& editable, const Ref<UnitCharacteristics>& hero);
float GetHealWithShrine(const Ref<UnitCharacteristics>& hero);
float GetHealByWeapon(const Ref<UnitCharacteristics>& hero);
float GetHealByBaseHP(float percentage, const Ref<UnitCharacteristics>& hero);
float GetHealOnPlayerLevelUp(const Ref<UnitCharacteristics>& hero);

/// An enemy's health in the current room; at least 1.
float GetEnemyHP(const Ref<UnitCharacteristics>& enemy, const Ref<LocalDataBase>& localDataBase);
float GetHPWithCoef(float enemyHp, const Ref<LocalDataBase>& localDataBase);

/// The chance that a dead enemy leaves medicine; 0 for a hero without "DeathMedicineChanceBoost".
float DeathMedicineChanceFormulas(const Ref<UnitCharacteristics>& enemy, const Ref<UnitCharacteristics>& hero);
float DeathMedicineChanceFormulas(float deathMedicineChance, const Ref<UnitCharacteristics>& hero);

}  // namespace HPFormulas

/// Armour is the thousandths of a hit that it takes away.
namespace ArmorFormulas {

inline float AfterArmor(float damage, float armor) { return damage - damage * armor / 1000; }
/// Capped, so that the hero can always be hurt.
float GetPArmor(const Ref<UnitCharacteristics>& hero);
float EArmor(const Ref<Entity>& enemy);

}  // namespace ArmorFormulas

namespace CritFormulas {

float GetCritChance(const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player,
                    const Ref<PlayerCritBonusManager>& bonuses);
/// Twice the base damage, before any modifier.
float GetCritDamage(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player,
                    const Ref<PlayerCritBonusManager>& bonuses);

}  // namespace CritFormulas

namespace DexFormulas {

/// The chance that an attack misses the hero.
float GetDexterityChance(const Ref<UnitCharacteristics>& hero);
/// One draw against that chance, as each of a monster's shells, blows and touches makes: a draw of the chance itself
/// misses too.
bool Dodges(const Ref<UnitCharacteristics>& hero);

}  // namespace DexFormulas

namespace SpeedFormulas {

float PlayerBaseSpeed(const Ref<UnitCharacteristics>& hero);
/// 1, not 0, for a hero without "EquipSpeedMod".
float PlayerSpeedMultiplier(const Ref<UnitCharacteristics>& hero);
float GetPlayerSpeed(const Ref<UnitCharacteristics>& hero);
void SetPlayerSpeed(const Ref<CharacteristicsComponent>& editable, const Ref<UnitCharacteristics>& hero);
/// Adds to the term that source `id` has in the character's speed. An effect ends by adding the opposite.
void AddMovementMultiplierCollection(const Ref<MovementComponent>& movement, int id, float speedMultiplier);

}  // namespace SpeedFormulas

}  // namespace torvane
