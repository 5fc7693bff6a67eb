/*
 * Turns stored parameters into damage figures for the hero's weapons, his pet, enemies and traps.
 * Weapon and pet damage starts from a base, and the skill, equipment and ability modifiers are
 * summed and applied to it once. Enemy damage is computed from the room's force and written into
 * the enemy's own parameters. Separate functions take a base damage for a hit on the hero or an
 * ally and apply armour or the force coefficient where these count. Nothing is cached here, and
 * the two Set functions alone write to their arguments.
 */
#include "game/data/formulas/damage_formulas.h"

#include "game/battle/components/characteristics_component.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/core/logging/log_facade.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/formulas/unit_params.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/inventory/inventory_manager.h"
#include "game/modes/portals/portal_mode.h"
#include "game/modes/rotational_mode_service.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

// Modifiers are fractions of the base: 100 with 0.25 gives 125, and -1 gives 0. Callers sum their
// modifiers first, so 0.1 and 0.2 on 100 give 130, not the 132 of two separate raises.
float Raised(float base, float modifiers) { return base + modifiers * base; }

float SumOf(const Ref<ParametersDataCollection>& parameters, std::initializer_list<std::string_view> keys) {
  float sum = 0;
  for (const std::string_view key : keys) sum += Helpers::GetFloatOrDefault(parameters, key);
  return sum;
}

// Null when there is no manager or the slot holds no item. The result goes on to GetFloatOrDefault
// without a check in between, so a new caller must not dereference it directly.
Ref<ParametersDataCollection> ParamsOfWornItem(const Ref<InventoryManager>& inventoryManager, std::string_view type) {
  const Shared<SerializableItem> item = inventoryManager ? inventoryManager->GetWornItemByType(type) : nullptr;
  return item ? item->MultiplyParams : nullptr;
}

// A type without a key of its own, WeaponBasic included, falls back to WeaponDMG.
std::string_view DamageKeyOf(std::string_view weaponType) {
  if (weaponType == Names::WeaponFast) return Names::FastWeaponDMG;
  if (weaponType == Names::WeaponHeavy) return Names::HeavyWeaponDMG;
  if (weaponType == Names::WeaponMagic) return Names::MagicWeaponDMG;
  if (weaponType == Names::Pet) return Names::PetBaseDMG;
  return Names::WeaponDMG;
}

}  // namespace

namespace DamageFormulas {

using namespace AbilityParams;
using namespace EquipParams;
using namespace SkillParams;

float GetDamageByItemType(std::string_view itemType, const Ref<UnitCharacteristics>& hero,
                          const Ref<InventoryManager>& inventoryManager, const Ref<Entity>& player) {
  // The item's elemental damage joins the base before the modifiers: 40 plus 10 elemental, with
  // modifiers of 0.2, gives 60.
  const float base = GetBaseDMG(inventoryManager, itemType) + GetBaseElementalDamage(inventoryManager, itemType);
  if (itemType == Names::WeaponBasic) return GetPlayerNormalWeaponDMG(base, hero, player);
  if (itemType == Names::WeaponFast) return PlayerFastWeaponDMG(base, hero, player);
  if (itemType == Names::WeaponHeavy) return PlayerHeavyWeaponDMG(base, hero, player);
  if (itemType == Names::WeaponMagic) return PlayerMagicWeaponDMG(base, hero, player);
  // The hero's own parameters hold a further elemental part for the pet. It is added first, so the
  // pet modifiers raise it too.
  if (itemType == Names::Pet) return PlayerPetDMG(base + PlayerPetElementalDMG(hero), hero);
  return 0;
}

float GetBaseDMG(const Ref<InventoryManager>& inventoryManager, std::string_view weaponType) {
  return Helpers::GetFloatOrDefault(ParamsOfWornItem(inventoryManager, weaponType), DamageKeyOf(weaponType));
}

float GetBaseElementalDamage(const Ref<InventoryManager>& inventoryManager, std::string_view weaponType) {
  return SumOf(ParamsOfWornItem(inventoryManager, weaponType),
               {Names::WeaponElectricDMG, Names::WeaponIceDMG, Names::WeaponFireDMG, Names::WeaponPoisonDMG});
}

float GetPlayerNormalWeaponDMG(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player) {
  return Raised(baseDamage, SkillPlayerModDMG(hero) + EquipModDMG(hero) + AbilityDMGMod(player));
}

float PlayerFastWeaponDMG(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player) {
  return Raised(baseDamage, SkillPlayerFastModDMG(hero) + EquipFastModDMG(hero) + AbilityFastDMGMod(player));
}

float PlayerHeavyWeaponDMG(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player) {
  return Raised(baseDamage, SkillPlayerHeavyModDMG(hero) + EquipHeavyModDMG(hero) + AbilityHeavyDMGMod(player));
}

float PlayerMagicWeaponDMG(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player) {
  return Raised(baseDamage, SkillPlayerMagicModDMG(hero) + EquipMagicModDMG(hero) + AbilityMagicDMGMod(player));
}

// The damage type selects the equipment modifier alone; the skill and ability modifiers do not
// depend on the element.
float GetPlayerElementalDamageToEnemy(float baseDamage, const Ref<UnitCharacteristics>& hero, DamageType damageType,
                                      const Ref<Entity>& player) {
  return Raised(baseDamage,
                SkillPlayerElementalMod(hero) + EquipModElemental(hero, damageType) + AbilityElementalMod(player));
}

float EquipModElemental(const Ref<UnitCharacteristics>& hero, DamageType damageType) {
  switch (damageType) {
    case DamageType::fire:
      return EquipModFire(hero);
    case DamageType::poison:
      return EquipModPoison(hero);
    case DamageType::electric:
      return EquipModElectric(hero);
    case DamageType::ice:
      return EquipModIce(hero);
    default:
      // A type that is not elemental is logged and adds nothing, so the hit still gets its skill
      // and ability modifiers.
      FirebaseAnalyticsWrapper::LogError("Wrong elemental damage type");
      return 0;
  }
}

float PlayerPetDMG(float baseDamage, const Ref<UnitCharacteristics>& hero) {
  return Raised(baseDamage, SkillPetMod(hero) + EquipPetMod(hero) + AbilityPetDMGMod(hero));
}

// Reads the hero's parameters directly, so `hero` must not be null.
float PlayerPetElementalDMG(const Ref<UnitCharacteristics>& hero) {
  return SumOf(hero->MainParams,
               {Names::PetBaseFireDMG, Names::PetBaseIceDMG, Names::PetBaseElectricDMG, Names::PetBasePoisonDMG});
}

float GetPetNormalDamageToEnemy(float baseDamage, const Ref<Entity>& player) {
  return PlayerPetDMG(baseDamage, CharacteristicsComponent::Of(player));
}

// Differs from PlayerPetDMG in the skill modifier: SkillMagicPetMod takes the place of
// SkillPetMod.
float GetPetElementalDamageToEnemy(float baseDamage, const Ref<UnitCharacteristics>& hero) {
  return Raised(baseDamage, EquipPetMod(hero) + SkillMagicPetMod(hero) + AbilityPetDMGMod(hero));
}

// The result goes under a different key from the one it is computed from, so repeated calls start
// again from BasicEnemyDMG and do not compound. The stored figure does not follow later changes of
// room or mode; another call renews it.
void SetEnemyNormalBaseDamage(const Ref<UnitCharacteristics>& enemy, const Ref<LocalDataBase>& localDataBase,
                              const Ref<RotationalModeService>& rotationalModeService) {
  const float damage =
      GetEnemyDamage(enemy, localDataBase, rotationalModeService, Names::BasicEnemyDMG, Names::LModEnemyDMG);
  enemy->MainParams->SetFloat(Names::EnemyDMG, damage);
}

void SetEnemyTouchBaseDamage(const Ref<UnitCharacteristics>& enemy, const Ref<LocalDataBase>& localDataBase,
                             const Ref<RotationalModeService>& rotationalModeService) {
  const float damage =
      GetEnemyDamage(enemy, localDataBase, rotationalModeService, Names::BasicTouchDMG, Names::LModTouchDMG);
  enemy->MainParams->SetFloat(Names::TouchDMG, damage);
}

float GetEnemyDamage(const Ref<UnitCharacteristics>& enemy, const Ref<LocalDataBase>& localDataBase,
                     const Ref<RotationalModeService>& rotationalModeService, std::string_view basicDMG,
                     std::string_view lModDMG) {
  // With a basic value of 10, 2 per rank and a force of 5, the raw damage is 20. A room
  // coefficient of 0.5 makes it 30, and a mode multiplier of 2 makes that 60.
  const ParametersDataCollection& parameters = *enemy->MainParams;
  const float raw =
      parameters.FloatOr(basicDMG) + ForceFormulas::EnemyForce(localDataBase) * parameters.FloatOr(lModDMG);
  return GetDamageWithCoef(raw, localDataBase) *
         GetEnemyDamageMultiplierForRotationalMode(enemy, rotationalModeService);
}

// A coefficient below -1 would turn positive damage negative; the floor of 0 prevents that.
float GetDamageWithCoef(float enemyDamage, const Ref<LocalDataBase>& localDataBase) {
  return std::max(Raised(enemyDamage, localDataBase->LevelModel()->EnemyAdditionalDamageCoef), 0.f);
}

float GetEnemyDamageMultiplierForRotationalMode(const Ref<UnitCharacteristics>& enemy,
                                                const Ref<RotationalModeService>& rotationalModeService) {
  const Ref<PortalMode> portal =
      rotationalModeService ? rotationalModeService->GetRotationalModeDecorator<PortalMode>() : nullptr;
  // Without a service or an active portal mode the multiplier is neutral.
  if (!portal) return 1;
  return Helpers::EnemyIsBoss(enemy) ? portal->GetBossDamageMod() : portal->GetEnemyDamageMod();
}

float GetNormalDamageToPlayer(float baseDamage, const Ref<UnitCharacteristics>& hero, float forceCoefficient) {
  return Raised(ArmorFormulas::AfterArmor(baseDamage, ArmorFormulas::GetPArmor(hero)), forceCoefficient);
}

float GetTouchDamageToPlayer(float baseDamage, const Ref<UnitCharacteristics>& hero, float forceCoefficient) {
  return GetNormalDamageToPlayer(baseDamage, hero, forceCoefficient);
}

// Neither the element nor the force coefficient changes the figure.
float GetElementalDamageToPlayer(float baseDamage, const Ref<UnitCharacteristics>&, DamageType, float) {
  return baseDamage;
}

// The characteristics are not consulted, so no armour comes off; the force coefficient alone
// changes the damage.
float GetNormalDamageToAlly(float baseDamage, const Ref<UnitCharacteristics>&, float forceCoefficient) {
  return Raised(baseDamage, forceCoefficient);
}

float GetTouchDamageToAlly(float baseDamage, const Ref<UnitCharacteristics>& hero, float forceCoefficient) {
  return GetNormalDamageToAlly(baseDamage, hero, forceCoefficient);
}

float GetElementalDamageToAlly(float baseDamage, const Ref<UnitCharacteristics>&, DamageType, float) {
  return baseDamage;
}

std::optional<float> GetTrapDamage(const Ref<ParametersDataCollection>& parameters, TrapInteractableObjectEnum target,
                                   float damagePercent) {
  using enum TrapInteractableObjectEnum;
  // Returns before `parameters` is touched. This 0 is a real result, unlike the empty one for some
  // allies.
  if (target == Empty) return 0;
  if (target != Player && target != Enemy && target != Ally)
    throw RangeError(fmt::format("A trap cannot hurt {}", target));
  // BasicNPChp decides whether an ally can be hurt. The empty result lets the caller tell "not a
  // target" from a hit of 0.
  if (target == Ally && !parameters->GetFloat(Names::BasicNPChp)) return std::nullopt;

  // `damagePercent` is a fraction, and so is the protection: 200 health at 0.1 gives a share of
  // 20, and a protection of 0.25 leaves 15.
  const float share = parameters->FloatOr(Names::HealthMax) * damagePercent;
  return share - parameters->FloatOr(Names::TrapProtection) * share;
}

}  // namespace DamageFormulas

}  // namespace torvane
