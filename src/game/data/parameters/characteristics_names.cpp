/*
 * Constant tables that sort parameter keys and item types into groups, with one test that compares
 * item types by group. The tables are plain data and nothing here changes them. The test reads the
 * weapon and armor lists, so a type added to either of them also changes which types count as
 * equivalent.
 */
#include "game/data/parameters/characteristics_names.h"

#include "engine/base/checked.h"

namespace torvane::CharacteristicsNames {

const OrderedMap<std::string, uint8_t> ParamsToShow = {
    {WeaponDMG, 100},        {FastWeaponDMG, 100},     {HeavyWeaponDMG, 100},
    {MagicWeaponDMG, 100},   {WeaponFireDMG, 90},      {WeaponIceDMG, 90},
    {WeaponElectricDMG, 90}, {WeaponPoisonDMG, 90},    {WeaponHealMod, 0},
    {EquipSpeedMod, 0},      {EquipHPMod, 0},          {BonusHP, 70},
    {EquipArmor, 0},         {EquipModDMG, 0},         {EquipFastModDMG, 0},
    {EquipHeavyModDMG, 0},   {EquipMagicModDMG, 0},    {EquipModFire, 0},
    {EquipModIce, 0},        {EquipModElectric, 0},    {EquipModPoison, 0},
    {EquipPetMod, 0},        {EquipCritMod, 0},        {EquipCritChance, 0},
    {EquipDex, 0},           {PetBaseDMG, 100},        {PetBaseFireDMG, 90},
    {PetBaseIceDMG, 90},     {PetBaseElectricDMG, 90}, {PetBasePoisonDMG, 90},
    {TimeAfterAttackMax, 80}};

// The key appears in its own list, so a sum over the list already includes it and must not add it
// a second time.
const OrderedMap<std::string, std::vector<std::string>> ParamsRelatedToSumOfParams = {
    {TimeAfterAttackMax, {TimeBeforeAttackMax, TimeAttackMax, TimeAfterAttackMax}}};

const OrderedMap<std::string, float> DisplayCoef = {{EquipArmor, 0.1f}, {EquipSpeedMod, 100.f}};

const std::vector<std::string> PercentageParameterNames = {
    WeaponHealMod, EquipHPMod,       EquipModDMG,    EquipFastModDMG, EquipHeavyModDMG, EquipMagicModDMG, EquipModFire,
    EquipModIce,   EquipModElectric, EquipModPoison, EquipPetMod,     EquipDex,         EquipCritChance,  EquipCritMod,
    EquipSpeedMod, EquipArmor,       Armor};

const std::vector<std::string> FloatToCeilIntParameterNames = {
    BonusHP,        WeaponDMG,     FastWeaponDMG,      HeavyWeaponDMG,  MagicWeaponDMG,
    WeaponFireDMG,  WeaponIceDMG,  WeaponElectricDMG,  WeaponPoisonDMG, PetBaseDMG,
    PetBaseFireDMG, PetBaseIceDMG, PetBaseElectricDMG, PetBasePoisonDMG};

const std::vector<std::string> CountedParameterNames = {WeaponDMG, HeavyWeaponDMG, MagicWeaponDMG};

// Holds exactly the members of WeaponTypes and ArmorTypes together. Nothing derives it from them,
// so a new type has to be entered in both places.
const std::vector<std::string> ItemTypes = {WeaponBasic, WeaponFast, WeaponHeavy, WeaponMagic, EquipHead,
                                            EquipTorso,  EquipHand,  EquipFoot,   Pet};

const std::vector<std::string> WeaponTypes = {WeaponBasic, WeaponFast, WeaponHeavy, WeaponMagic, Pet};

const std::vector<std::string> ArmorTypes = {EquipHead, EquipTorso, EquipHand, EquipFoot};

// WeaponFast and Pet are equivalent because both stand in WeaponTypes, while WeaponFast and
// EquipHead share no list. Plain equality is tested as well, so a type that is in neither list
// still matches itself.
bool EquivalentItemTypes(std::string_view itemType1, std::string_view itemType2) {
  const auto bothIn = [&](const auto& group) { return Contains(group, itemType1) && Contains(group, itemType2); };
  return itemType1 == itemType2 || bothIn(WeaponTypes) || bothIn(ArmorTypes);
}

}  // namespace torvane::CharacteristicsNames
