/*
 * Reads single modifiers out of a unit's MainParams, one short reader for each parameter name, so
 * that the formulas need not handle the names. The hero's modifiers are split by source into
 * talents, items and abilities, and a formula adds up the matching readers of each group. The
 * groups differ in what they accept: talent and enemy readers need a unit, while item and ability
 * readers take null characteristics as 0.
 */
#pragma once

#include <string_view>

#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"

namespace torvane {

// A declaration is enough here, since the inline readers only pass the reference on.
class Entity;

/// The modifiers that talents give. Like all of these readers, each gives 0 for a missing parameter.
namespace SkillParams {

// `unit` must not be null; this reader has no check, unlike those of EquipParams and
// AbilityParams.
inline float GetSkillParam(std::string_view name, const Ref<UnitCharacteristics>& unit) {
  return unit->MainParams->FloatOr(name);
}

inline float SkillHPMod(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::SkillHPMod, unit);
}
// A share added to a heal that is already worked out: 0.2 turns a potion's 30 into 36.
// WeaponHealMod and SkillLevelHealMod are instead shares of the base health, and are the whole
// heal.
inline float SkillHealMod(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::SkillHealMod, unit);
}
inline float WeaponHealMod(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::WeaponHealMod, unit);
}
// Counted in thousandths, like EquipArmor, with which ArmorFormulas::GetPArmor adds it up before
// the cap.
inline float SkillArmor(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::PArmor, unit);
}
inline float SkillLevelHealMod(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::LevelHealMod, unit);
}
inline float SkillPlayerModDMG(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::PlayerModDMG, unit);
}
inline float SkillPlayerFastModDMG(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::PlayerFastModDMG, unit);
}
inline float SkillPlayerHeavyModDMG(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::PlayerHeavyModDMG, unit);
}
inline float SkillPlayerMagicModDMG(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::PlayerMagicModDMG, unit);
}
// The parameter is PlayerMagicMod, a different one from the PlayerMagicModDMG that
// SkillPlayerMagicModDMG reads.
inline float SkillPlayerElementalMod(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::PlayerMagicMod, unit);
}
inline float SkillPetMod(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::SkillPetMod, unit);
}
inline float SkillMagicPetMod(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::SkillMagicPetMod, unit);
}
inline float SkillPlayerCritChance(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::PlayerCritChance, unit);
}
// Added to EquipDexChance, and only the sum is capped, in DexFormulas::GetDexterityChance.
inline float SkillPlayerDexChance(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::PlayerDex, unit);
}
/// Includes the 1 by which a plain critical hit doubles the damage.
inline float SkillCritMod(const Ref<UnitCharacteristics>& unit) {
  // The 1 is added here alone. EquipCritMod and AbilityCritMod give bare modifiers, so a formula
  // that adds the three counts it once: 0.5 from talents reads as 1.5, and a missing parameter as
  // 1.
  return GetSkillParam(CharacteristicsNames::CritMod, unit) + 1;
}

}  // namespace SkillParams

/// The modifiers that worn items give.
namespace EquipParams {

// A null unit counts as one without items. HPFormulas also reads the hero's default health through
// this function, so that too is 0 for null.
inline float GetEquipParam(std::string_view name, const Ref<UnitCharacteristics>& unit) {
  return unit ? unit->MainParams->FloatOr(name) : 0;
}

// A share of the base health, whereas EquipBonusHP is in points and belongs to that base. On a
// default of 100, a bonus of 20 and a share of 0.1 add 20 + 12.
inline float EquipHPMod(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipHPMod, unit);
}
inline float EquipBonusHP(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::BonusHP, unit);
}
inline float EquipModDMG(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipModDMG, unit);
}
inline float EquipFastModDMG(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipFastModDMG, unit);
}
inline float EquipHeavyModDMG(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipHeavyModDMG, unit);
}
inline float EquipMagicModDMG(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipMagicModDMG, unit);
}
inline float EquipArmor(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipArmor, unit);
}
// Items have a separate modifier for each element, while talents and abilities have one elemental
// modifier each, so the caller has to pick the reader that fits the element.
inline float EquipModFire(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipModFire, unit);
}
inline float EquipModPoison(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipModPoison, unit);
}
inline float EquipModElectric(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipModElectric, unit);
}
inline float EquipModIce(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipModIce, unit);
}
inline float EquipPetMod(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipPetMod, unit);
}
inline float EquipCritChance(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipCritChance, unit);
}
inline float EquipCritMod(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipCritMod, unit);
}
// A chance from 0 to 1 in the formulas, since DexFormulas::Dodges compares the sum with a draw in
// that range.
inline float EquipDexChance(const Ref<UnitCharacteristics>& unit) {
  return GetEquipParam(CharacteristicsNames::EquipDex, unit);
}

}  // namespace EquipParams

/// The modifiers that a run's abilities give. They live on the hero's entity.
namespace AbilityParams {

// The same name as the reader in SkillParams, but here null characteristics give 0 instead of
// being dereferenced.
inline float GetSkillParam(std::string_view name, const Ref<UnitCharacteristics>& unit) {
  return unit ? unit->MainParams->FloatOr(name) : 0;
}
// Defined in the source file, because it needs CharacteristicsComponent, which this header does
// not include.
float GetSkillParam(std::string_view name, const Ref<Entity>& player);

// This reader and AbilityPetDMGMod take characteristics, and the other ability readers take the
// entity. Pass those of the hero's entity, as abilities store their modifiers there.
inline float AbilityHealMod(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::AbilityHealMod, unit);
}
inline float AbilityPetDMGMod(const Ref<UnitCharacteristics>& unit) {
  return GetSkillParam(CharacteristicsNames::AbilityPetDMGMod, unit);
}
inline float AbilityDMGMod(const Ref<Entity>& player) {
  return GetSkillParam(CharacteristicsNames::AbilityDMGMod, player);
}
inline float AbilityFastDMGMod(const Ref<Entity>& player) {
  return GetSkillParam(CharacteristicsNames::AbilityFastDMGMod, player);
}
inline float AbilityHeavyDMGMod(const Ref<Entity>& player) {
  return GetSkillParam(CharacteristicsNames::AbilityHeavyDMGMod, player);
}
inline float AbilityMagicDMGMod(const Ref<Entity>& player) {
  return GetSkillParam(CharacteristicsNames::AbilityMagicDMGMod, player);
}
inline float AbilityElementalMod(const Ref<Entity>& player) {
  return GetSkillParam(CharacteristicsNames::AbilityElementalMod, player);
}
// Without the 1 that SkillCritMod includes, so 0.25 adds a quarter of the base damage to a
// critical hit.
inline float AbilityCritMod(const Ref<Entity>& player) {
  return GetSkillParam(CharacteristicsNames::AbilityCritMod, player);
}
inline float AbilityCritChance(const Ref<Entity>& player) {
  return GetSkillParam(CharacteristicsNames::AbilityCritChance, player);
}

}  // namespace AbilityParams

namespace EnemyParams {

// Takes any parameter name, since enemies have no named readers here. `unit` must not be null.
inline float GetEnemyParam(std::string_view name, const Ref<UnitCharacteristics>& unit) {
  return unit->MainParams->FloatOr(name);
}

}  // namespace EnemyParams

}  // namespace torvane
