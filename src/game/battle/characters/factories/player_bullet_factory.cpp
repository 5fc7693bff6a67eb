/*
 * Builds the data of one shot from the shared shell settings, the hero's characteristics and what
 * he wears. The shell settings are copied first and cut down for spell guns. Repulsion and damage
 * follow, and the critical roll comes last because it works on the damage already chosen. Base
 * damage and repulsion go through cached values in the local data base: `PlayerFactory` writes the
 * damage, while the repulsion is filled in here when first needed.
 */
#include "game/battle/characters/factories/player_bullet_factory.h"

#include "game/battle/components/characteristics_component.h"
#include "game/core/cashed_random_generator.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/formulas/unit_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/tables/item_characteristics_container.h"
#include "game/effects/hero/main_weapon_shell_data_manager.h"
#include "game/inventory/inventory_manager.h"

namespace torvane {

namespace Names = CharacteristicsNames;

BulletData PlayerBulletFactory::CreatePlayerBulletData(const Ref<Entity>& playerEntity,
                                                       std::string_view weaponTypeName) {
  const Ref<UnitCharacteristics> hero = CharacteristicsComponent::Of(playerEntity);
  // A copy, so the changes below stay out of the manager's own settings.
  BulletData bullet = _mainWeaponShellDataManager->BulletData;
  // Only the main weapon pierces, bounces and ricochets.
  if (InventoryManager::IsSpellGun(weaponTypeName)) {
    // Every field not named here falls back to its default.
    bullet = {.Direction = bullet.Direction, .Crit = bullet.Crit, .ShooterTag = bullet.ShooterTag};
  }

  const bool isMainWeapon = weaponTypeName.empty() || weaponTypeName == Names::WeaponBasic;
  // Spell guns get the main weapon's repulsion too.
  bullet.Repulsion = BasicWeaponRepulsion();
  bullet.Damage = isMainWeapon
                      ? DamageWithMods(playerEntity, hero)
                      : DamageFormulas::GetDamageByItemType(weaponTypeName, hero, _inventoryManager, playerEntity);
  // With a chance of 0.25, a roll of 0.2 is critical and a roll of 0.6 is not.
  if (CashedRandomGenerator::RangeFloat(0, 1) <=
      CritFormulas::GetCritChance(hero, playerEntity, _playerCritBonusManager)) {
    bullet.Damage = CritFormulas::GetCritDamage(bullet.Damage, hero, playerEntity, _playerCritBonusManager);
    bullet.Crit = true;
  }
  return bullet;
}

BulletData PlayerBulletFactory::CreatePlayerBulletDataCleared(const Ref<Entity>& playerEntity) const {
  return {.Damage = GetMainWeaponDamage(playerEntity)};
}

float PlayerBulletFactory::GetMainWeaponDamage(const Ref<Entity>& playerEntity) const {
  return DamageWithMods(playerEntity, CharacteristicsComponent::Of(playerEntity));
}

float PlayerBulletFactory::DamageWithMods(const Ref<Entity>& playerEntity,
                                          const Ref<UnitCharacteristics>& basicCharacteristics) const {
  const std::optional<float> cached = _localDataBase->CachedValues.PlayerBasicWeaponDamage;
  // Presence decides, not value, so a cached 0 is used as it is. The fallback is worked out again
  // on each call, since it is not stored here.
  const float base = cached ? *cached : DamageFormulas::GetBaseDMG(_inventoryManager, Names::WeaponBasic);
  return DamageFormulas::GetPlayerNormalWeaponDMG(base, basicCharacteristics, playerEntity);
}

float PlayerBulletFactory::BasicWeaponRepulsion() {
  std::optional<float>& cached = _localDataBase->CachedValues.PlayerBasicWeaponRepulsion;
  if (cached) return *cached;
  const auto weapon = _inventoryManager->GetItemConfigByTypeOfWornItem(Names::WeaponBasic);
  const auto repulsion = weapon ? weapon->Characteristics->MainParams->GetFloat(Names::Repulsion) : nullptr;
  // Only a value that was found is cached. Without a worn weapon or the parameter the answer is 0,
  // and the next call looks again.
  if (repulsion) cached = repulsion->Value;
  return cached.value_or(0);
}

}  // namespace torvane
