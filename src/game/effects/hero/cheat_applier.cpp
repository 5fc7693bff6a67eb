/*
 * Compares the cheats in the database with those seen at the last call, and writes the differences
 * into the hero's parameters, the cached weapon damage and the spell gun slots. Immortality is the
 * exception, written at each call while it is on. The snapshot is taken last, since the
 * comparisons need the old values.
 */
#include "game/effects/hero/cheat_applier.h"

#include "game/battle/components/characteristics_component.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/inventory/items/serializable_item.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

constexpr float kImmortalHealth = 3456789;
constexpr float kZeroHealth = 0.01f;
constexpr float kOneHitDamage = 999999;
constexpr float kFreePhaseTime = 0.1f;

// Both the full length and the current one are written, so a phase already under way is shortened
// too and not just the next.
void ShortenPhase(const SpellGunComponent& guns, std::string_view length, std::string_view countdown) {
  for (const Shared<SpellGunUsing>& slot : guns.SpellGunUsings) {
    slot->Parameters[length] = kFreePhaseTime;
    slot->Parameters[countdown] = kFreePhaseTime;
  }
}

}  // namespace

void CheatApplier::Apply(LocalDataBase& database) {
  // Leaves before the snapshot is taken, so a cheat switched while there is no hero still counts
  // as a change once he exists.
  if (!database.PlayerEntity) return;
  const LocalDataBase::Cheat& cheats = database.Cheats;
  ParametersDataCollection& hero = *CharacteristicsComponent::Of(database.PlayerEntity)->MainParams;
  if (cheats.Immortal) {
    hero.SetFloat(Names::Health, kImmortalHealth);
    hero.SetFloat(Names::HealthMax, kImmortalHealth);
  }
  if (cheats.ZeroHp != _currentCheats.ZeroHp) {
    hero.SetFloat(Names::Health, kZeroHealth);
    hero.SetFloat(Names::HealthMax, 1);
    hero.SetFloat(Names::EquipArmor, 0);
  }
  if (cheats.OneHitKill != _currentCheats.OneHitKill) database.CachedValues.PlayerBasicWeaponDamage = kOneHitDamage;

  const Ref<SpellGunComponent> guns = database.PlayerEntity->GetComponent<SpellGunComponent>();
  if (cheats.FreeCooldown != _currentCheats.FreeCooldown)
    ShortenPhase(*guns, Names::TimeAfterAttackMax, SpellGunComponent::CurrentTimeAfterAttackMax);
  // Comes after the one-hit cheat: when both are switched on in one call, the damage ends at 0.
  if (cheats.ZeroDamage != _currentCheats.ZeroDamage) SwitchZeroDamage(database, *guns);
  if (cheats.FreeCast && !_currentCheats.FreeCast)
    ShortenPhase(*guns, Names::TimeBeforeAttackMax, SpellGunComponent::CurrentTimeBeforeAttackMax);
  _currentCheats = cheats;
}

void CheatApplier::SwitchZeroDamage(LocalDataBase& database, const SpellGunComponent& guns) {
  std::optional<float>& damage = database.CachedValues.PlayerBasicWeaponDamage;
  if (!database.Cheats.ZeroDamage) {
    if (_playerBasicWeaponDamage) damage = _playerBasicWeaponDamage;
    return;
  }
  // Saved just once, since a later value may already be the 0 written below. With a damage of 50,
  // switching on saves 50 and writes 0, and switching off puts 50 back.
  if (!_playerBasicWeaponDamage) _playerBasicWeaponDamage = damage;
  damage = 0;
  for (const Shared<SpellGunUsing>& slot : guns.SpellGunUsings) {
    if (!slot->SpellGunItem) continue;
    for (const char* key : {Names::FastWeaponDMG, Names::HeavyWeaponDMG, Names::MagicWeaponDMG, Names::WeaponFireDMG,
                            Names::WeaponIceDMG, Names::WeaponPoisonDMG, Names::WeaponElectricDMG}) {
      if (const auto parameter = slot->SpellGunItem->MultiplyParams->GetFloat(key)) parameter->Value = 0;
    }
  }
}

}  // namespace torvane
