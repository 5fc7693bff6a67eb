/*
 * Turns the named parameters of the hero and of enemies into health, heals, armour, critical hits,
 * dodges and speed. Talent and item modifiers are read from `hero`, while those of a run's
 * abilities come from the hero's entity; they are added together first and applied to the base
 * once, so they do not compound. The heals pass through GetHealByBaseHP and so rest on the same
 * base as the maximum health. SetPlayerHPOnStart and SetPlayerSpeed store their results on the
 * entity, so a later change of the modifiers shows there only after another call.
 */
#include "game/data/formulas/unit_formulas.h"

#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/movement_component.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/core/helpers/random_helpers.h"
#include "game/data/formulas/force_formulas.h"
#include "game/data/formulas/unit_params.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/hero/player_crit_bonus_manager.h"
#include "game/run/player_progress.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

}  // namespace

// The flat bonus of items is part of the base, so it raises the heals as well as what the
// percentages add. A default of 100 and a bonus of 20 give 120.
float HPFormulas::CalculatePBaseHP(const Ref<UnitCharacteristics>& hero) {
  return EquipParams::GetEquipParam(Names::HealthDefault, hero) + EquipParams::EquipBonusHP(hero);
}

// With a base of 120, a talent share of 0.1 and an item share of 0.15, the maximum is 120 + 120 *
// 0.25 = 150. `hero` must not be null: the item readers would take that, but SkillHPMod reads it
// unchecked.
float HPFormulas::GetPlayerHealthMax(const Ref<UnitCharacteristics>& hero) {
  const float base = CalculatePBaseHP(hero);
  return base + base * (SkillParams::SkillHPMod(hero) + EquipParams::EquipHPMod(hero));
}

void HPFormulas::SetPlayerHPOnStart(const Ref<CharacteristicsComponent>& editable, const Ref<UnitCharacteristics>& hero,
                                    const Ref<PlayerProgress>& playerProgress) {
  const float healthMax = GetPlayerHealthMax(hero);
  const FloatParameters& stored = playerProgress->DynamicParameters;
  ParametersDataCollection& parameters = *editable->data.Characteristics->MainParams;
  parameters.SetFloat(Names::HealthMax, healthMax);
  // The maximum is worked out afresh, but the current health carries over from the run's stored
  // parameters. Without a stored entry, as opposed to a stored 0, the hero starts full.
  const auto health = std::ranges::find_if(stored, [](const auto& value) { return value->Key == Names::Health; });
  parameters.SetFloat(Names::Health, health == stored.end() ? healthMax : (*health)->Value);
}

float HPFormulas::GetHealWithHealPotion(const Ref<UnitCharacteristics>& editable,
                                        const Ref<UnitCharacteristics>& hero) {
  // The base comes from the entity's characteristics, not from `hero`. If it is 200, the potion
  // starts at 30, and modifiers of 0.2 and 0.3 make that 45.
  const float heal = GetHealByBaseHP(kPotionHealShare, editable);
  return heal + heal * (SkillParams::SkillHealMod(hero) + AbilityParams::AbilityHealMod(editable));
}

// The heal modifiers that raise a potion are not applied here: a base of 200 heals 90 whatever
// they are.
float HPFormulas::GetHealWithShrine(const Ref<UnitCharacteristics>& hero) {
  return GetHealByBaseHP(kShrineHealShare, hero);
}

// The parameter is itself the share of the base to heal, so a hero without it heals 0.
float HPFormulas::GetHealByWeapon(const Ref<UnitCharacteristics>& hero) {
  return GetHealByBaseHP(SkillParams::WeaponHealMod(hero), hero);
}

float HPFormulas::GetHealByBaseHP(float percentage, const Ref<UnitCharacteristics>& hero) {
  return CalculatePBaseHP(hero) * percentage;
}

float HPFormulas::GetHealOnPlayerLevelUp(const Ref<UnitCharacteristics>& hero) {
  return GetHealByBaseHP(SkillParams::SkillLevelHealMod(hero), hero);
}

// Health grows in a straight line with the room's force, and the level's coefficient then raises
// the whole. A basic 50 with 2 for each point of force is 110 at force 30, and a coefficient of
// 0.5 makes it 165.
float HPFormulas::GetEnemyHP(const Ref<UnitCharacteristics>& enemy, const Ref<LocalDataBase>& localDataBase) {
  const ParametersDataCollection& parameters = *enemy->MainParams;
  const float growth = ForceFormulas::EnemyForce(localDataBase) * parameters.FloatOr(Names::LModEnemyHP);
  return GetHPWithCoef(parameters.FloatOr(Names::BasicEnemyHP) + growth, localDataBase);
}

float HPFormulas::GetHPWithCoef(float enemyHp, const Ref<LocalDataBase>& localDataBase) {
  // The coefficient is an addition, so 0 leaves the health as it is. The floor comes last, so that
  // it also holds for a negative coefficient.
  return std::max(enemyHp + localDataBase->LevelModel()->EnemyAdditionalHpCoef * enemyHp, 1.f);
}

float HPFormulas::DeathMedicineChanceFormulas(const Ref<UnitCharacteristics>& enemy,
                                              const Ref<UnitCharacteristics>& hero) {
  return DeathMedicineChanceFormulas(EnemyParams::GetEnemyParam(Names::DeathMedicineChance, enemy), hero);
}

float HPFormulas::DeathMedicineChanceFormulas(float deathMedicineChance, const Ref<UnitCharacteristics>& hero) {
  // The boost is a whole factor, not an extra share: 0.1 with a boost of 1.5 gives 0.15, and a
  // boost of 1 changes nothing.
  return deathMedicineChance * hero->MainParams->FloatOr(Names::DeathMedicineChanceBoost);
}

// The cap is on the sum, in the same thousandths that AfterArmor takes: an armour of 250 turns a
// hit of 100 into 75.
float ArmorFormulas::GetPArmor(const Ref<UnitCharacteristics>& hero) {
  return std::min(EquipParams::EquipArmor(hero) + SkillParams::SkillArmor(hero), GameConstants::MaxPArmor);
}

// The enemy must have characteristics, because GetEnemyParam does not check for null.
float ArmorFormulas::EArmor(const Ref<Entity>& enemy) {
  return EnemyParams::GetEnemyParam(Names::EArmor, CharacteristicsComponent::Of(enemy));
}

// The four chances are added without a cap, unlike armour and dexterity, so the sum can pass 1.
float CritFormulas::GetCritChance(const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player,
                                  const Ref<PlayerCritBonusManager>& bonuses) {
  return SkillParams::SkillPlayerCritChance(hero) + EquipParams::EquipCritChance(hero) +
         AbilityParams::AbilityCritChance(player) + bonuses->GetCritBonusChance();
}

float CritFormulas::GetCritDamage(float baseDamage, const Ref<UnitCharacteristics>& hero, const Ref<Entity>& player,
                                  const Ref<PlayerCritBonusManager>& bonuses) {
  // SkillCritMod already holds the 1 that doubles a plain critical hit. With 0.25 more from
  // talents and 0.25 from items the sum is 1.5, and a base of 40 becomes 100.
  const float modifiers = SkillParams::SkillCritMod(hero) + EquipParams::EquipCritMod(hero) +
                          AbilityParams::AbilityCritMod(player) + bonuses->GetCritBonusCoef();
  return baseDamage + modifiers * baseDamage;
}

float DexFormulas::GetDexterityChance(const Ref<UnitCharacteristics>& hero) {
  return std::min(SkillParams::SkillPlayerDexChance(hero) + EquipParams::EquipDexChance(hero),
                  GameConstants::MaxDexterity);
}

// Each call draws again, so an attack that needs the answer twice has to keep it.
bool DexFormulas::Dodges(const Ref<UnitCharacteristics>& hero) {
  return Helpers::RandomRangeBetweenFloat(0, 1) <= GetDexterityChance(hero);
}

float SpeedFormulas::PlayerBaseSpeed(const Ref<UnitCharacteristics>& hero) {
  return hero->MainParams->FloatOr(Names::MovementSpeedBase);
}

float SpeedFormulas::PlayerSpeedMultiplier(const Ref<UnitCharacteristics>& hero) {
  return hero->MainParams->FloatOr(Names::EquipSpeedMod, 1);
}

float SpeedFormulas::GetPlayerSpeed(const Ref<UnitCharacteristics>& hero) {
  const float base = PlayerBaseSpeed(hero);
  // The multiplier is added on top of the base rather than replacing it: a base of 3 gives 6 at
  // the default multiplier of 1, and 6.6 at 1.2.
  return base + base * PlayerSpeedMultiplier(hero);
}

void SpeedFormulas::SetPlayerSpeed(const Ref<CharacteristicsComponent>& editable,
                                   const Ref<UnitCharacteristics>& hero) {
  // The result goes under a different name from the base that it is worked out from, so repeated
  // calls replace the speed and do not build it up.
  editable->data.Characteristics->MainParams->SetFloat(Names::MovementSpeed, GetPlayerSpeed(hero));
}

void SpeedFormulas::AddMovementMultiplierCollection(const Ref<MovementComponent>& movement, int id,
                                                    float speedMultiplier) {
  // Terms under one id add up, so two effects that share an id share its term. A character without
  // a movement component is passed over.
  if (movement) movement->data.MovementMultiplierCollection.Data[id] += speedMultiplier;
}

}  // namespace torvane
