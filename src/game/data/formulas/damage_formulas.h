#pragma once

#include <string_view>

#include "engine/base/ref.h"
#include "game/data/damage_type.h"
#include "game/effects/hazards/trap_interactable_object_enum.h"

namespace torvane {

class Entity;
class InventoryManager;
class LocalDataBase;
class ParametersDataCollection;
class RotationalModeService;
class UnitCharacteristics;

/// What weapons, pets, enemies and traps deal. `hero` is the hero's characteristics; `player` is his entity, which
/// carries the modifiers of his abilities and may be empty.
namespace DamageFormulas {

/// The whole damage of the item worn in a slot; 0 for a slot that is no weapon's.
float GetDamageByItemType(std::string_view itemType, const Ref<UnitCharacteristics>& hero,
                          const Ref<InventoryManager>& inventoryManager, const Ref<Entity>& player);
float GetBaseDMG(const Ref<InventoryManager>& inventoryManager, std::string_view weaponType);
float GetBaseElementalDamage(const Ref<InventoryManager>& inventoryManager, std::string_view weaponType);

float GetPlayerNormalWeaponDMG(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player);
float PlayerFastWeaponDMG(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player);
float PlayerHeavyWeaponDMG(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player);
float PlayerMagicWeaponDMG(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player);
float GetPlayerElementalDamageToEnemy(float baseDamage, const Ref<UnitCharacteristics>& hero, DamageType damageType,
                                      const Ref<Entity>& player);
float EquipModElemental(const Ref<UnitCharacteristics>& hero, DamageType damageType);

float PlayerPetDMG(float baseDamage, const Ref<UnitCharacteristics>& hero);
float PlayerPetElementalDMG(const Ref<UnitCharacteristics>& hero);
float GetPetNormalDamageToEnemy(float baseDamage, const Ref<Entity>& player);
float GetPetElementalDamageToEnemy(float baseDamage, const Ref<UnitCharacteristics>& hero);

/// These store the damage that the enemy deals in the current room as its "EnemyDMG" and "TouchDMG".
void SetEnemyNormalBaseDamage(const Ref<UnitCharacteristics>& enemy, const Ref<LocalDataBase>& localDataBase,
                              const Ref<RotationalModeService>& rotationalModeService);
void SetEnemyTouchBaseDamage(const Ref<UnitCharacteristics>& enemy, const Ref<LocalDataBase>& localDataBase,
                             const Ref<RotationalModeService>& rotationalModeService);
/// The parameter `basicDMG`, plus `lModDMG` for each force rank of the room, scaled by the room and the mode.
float GetEnemyDamage(const Ref<UnitCharacteristics>& enemy, const Ref<LocalDataBase>& localDataBase,
                     const Ref<RotationalModeService>& rotationalModeService, std::string_view basicDMG,
                     std::string_view lModDMG);
float GetDamageWithCoef(float enemyDamage, const Ref<LocalDataBase>& localDataBase);
float GetEnemyDamageMultiplierForRotationalMode(const Ref<UnitCharacteristics>& enemy,
                                                const Ref<RotationalModeService>& rotationalModeService);

/// Only the hero has armour against enemies, and it does not stop the elements.
float GetNormalDamageToPlayer(float baseDamage, const Ref<UnitCharacteristics>& hero, float forceCoefficient);
float GetTouchDamageToPlayer(float baseDamage, const Ref<UnitCharacteristics>& hero, float forceCoefficient);
float GetElementalDamageToPlayer(float baseDamage, const Ref<UnitCharacteristics>& hero, DamageType damageType,
                                 float forceCoefficient);
float GetNormalDamageToAlly(float baseDamage, const Ref<UnitCharacteristics>& hero, float forceCoefficient);
float GetTouchDamageToAlly(float baseDamage, const Ref<UnitCharacteristics>& hero, float forceCoefficient);
float GetElementalDamageToAlly(float baseDamage, const Ref<UnitCharacteristics>& hero, DamageType damageType,
                               float forceCoefficient);

/// A share of the target's maximum health, less its trap protection. Nothing for an ally that cannot be hurt.
std::optional<float> GetTrapDamage(const Ref<ParametersDataCollection>& parameters, TrapInteractableObjectEnum target,
                                   float damagePercent);

}  // namespace DamageFormulas

}  // namespace torvane
