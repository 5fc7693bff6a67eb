/*
 * Sorts parameter names into floats, texts and integers by looking them up in fixed tables, one
 * for items and one for monsters per type. Each question lowers the name and searches a container
 * that is built from the tables on first use and is only read afterwards. The three type checks
 * answer yes or no, while `KnownSpelling` searches the names of all six tables at once and returns
 * the listed form. A new parameter has to be entered in the table of its type, otherwise these
 * functions treat it as unknown.
 */
#include "game/data/parameters/parameters_type_identifier.h"

#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/strings.h"

namespace torvane::ParametersTypeIdentifier {
namespace {

// clang-format off
constexpr std::string_view kItemsFloats[] = {
    "Repulsion", "ShellSpeed", "ShellRange", "ShellDegrees", "ShellDelay", "ShellDestroyTimer", "ShellStartSpeed",
    "ShellEndSpeed", "ShellSpeedChange", "ShellSpeedDelay", "Slowdown", "CarouselSpawnPoint", "CarouselSpawnDegrees",
    "CarouselRotationSpeed", "CarouselRotationRange", "CarouselRotationSide", "ShardsSpeed", "ShardsRange",
    "ShardsChaoticDegrees", "ShardsDelay", "DoubleShardsSpeed", "DoubleShardsRange", "DoubleShardsChaoticDegrees",
    "DmgAreaMeters", "DmgAreaDegrees", "DashRange", "DashSpeed", "SizeMultiplier", "DeadDmgAreaMeters",
    "DeadDmgAreaDegrees", "DeadPeriodicFrequency", "DeadPeriodicTime", "JumpRange", "JumpSpeed", "AttAreaMeters",
    "AttAreaDegrees", "HaoticAttDegrees", "SineWavePeriod", "SineWaveRange", "SineWaveRoute", "TrapProtection",
    "DeathMedicineChanceBoost", "BasicDMG", "LModDMG", "BasicFastDMG", "LModFastDMG", "BasicHeavyDMG", "LModHeavyDMG",
    "BasicMagicDMG", "LModMagicDMG", "BasicFireDMG", "LModFireDMG", "BasicIceDMG", "LModIceDMG", "BasicElectricDMG",
    "BasicPoisonDMG", "LModPoisonDMG", "BasicNPChp", "WeaponHealMod", "LModElectricDMG", "timeBeforeAttackMax",
    "timeAttackMax", "timeAfterAttackMax", "LModBasicNPChp", "PetBaseDMG", "BasicPetDMG", "LModPetDMG",
    "PetBaseFireDMG", "BasicPetFireDMG", "LModPetFireDMG", "PetBaseIceDMG", "BasicPetIceDMG", "LModPetIceDMG",
    "PetBaseElectricDMG", "BasicPetElectricDMG", "LModPetElectricDMG", "PetBasePoisonDMG", "BasicPetPoisonDMG",
    "LModPetPoisonDMG", "BasicArmor", "LModArmor", "BasicEquipHPMod", "EquipHPMod", "LModEquipHPMod", "BasicBonusHP",
    "LModBonusHP", "BasicEquipModDMG", "EquipModDMG", "LModEquipDMGMod", "BasicEquipFastModDMG",
    "LModEquipFastModDMGMod", "BasicEquipHeavyModDMG", "EquipHeavyModDMG", "LModEquipHeavyModDMGMod",
    "BasicEquipMagicModDMG", "EquipMagicModDMG", "LModEquipModDMGMod", "BasicEquipModFire", "EquipModFire",
    "LModEquipFire", "BasicEquipModIce", "EquipModIce", "LModEquipIce", "BasicEquipModElectric", "EquipModElectric",
    "LModEquipElectric", "BasicEquipModPoison", "EquipModPoison", "LModEquipPoison", "BasicEquipPetMod",
    "EquipPetMod", "LModEquipPetMod", "EquipSpeedMod", "BasicEquipCritMod", "EquipCritMod", "LModEquipCritMod",
    "EquipCritChance", "BasicEquipDex", "LModEquipDex", "FreezeTime", "SkillHPMod", "PlayerModDMG",
    "PlayerFastModDMG", "PlayerHeavyModDMG", "PlayerMagicModDMG", "SkillHealMod", "PlayerMagicMod", "PArmor",
    "PlayerDex", "LevelHealMod", "CritMod", "PlayerCritChance", "SkillPetMod", "SkillMagicPetMod", "NPCModHP",
    "BasicEquipModPotion", "TrajectorySpeed", "healMul", "MagneticLockRange", "abilityMagicMod", "abilityFastDMGMod",
    "abilityHeavyDMGMod", "abilityMagicDMGMod", "abilityPetDMGMod", "AllyAttackSpeed", "abilityDMGMod",
    "abilityCritMod", "abilityCritChance", "abilityHPMod", "abilityHealMod", "BasicWeaponCdMod", "FastWeaponCdMod",
    "HeavyWeaponCdMod", "MagicWeaponCdMod", "FastWeaponInstantCd", "HeavyWeaponInstantCd", "MagicWeaponInstantCd",
    "HeadshotChance", "ExperienceMod", "BonusDropGoldCoef", "BonusDropRunesCoef", "BonusDropAbyssCrystalsCoef"};

// An entry here makes a name a text for monsters too, since `IsString` joins both tables.
// `CustomAnimType` and `AttackFeedback` stand in both, spelled alike, which does no harm: the
// containers keep one of each.
constexpr std::string_view kItemsStrings[] = {
    "AttackType", "CustomAnimType", "TextAttackType", "ShellType", "ShardsType", "DoubleShardsType", "AttackFeedback",
    "PetID", "SetID", "SpawnID", "Type", "RangeRandomizer", "DmgAreaSpawnPoints", "ShellSpawnPoints",
    "DeadPeriodicVFX"};

constexpr std::string_view kItemsIntegers[] = {
    "ShellQuantity", "ShardsQuantity", "DoubleShardsQuantity", "AttAreaQuantity", "EquipResType", "Rarity",
    "itemSecondParamQuantity", "PeriodicSpawn", "MaxSpawnQuantity", "AttackAtStart", "ShellQuantityInPool",
    "PhaseRepeatsCount", "BlueprintNotForSale", "AI_eUnstoppable_to_player", "DeadShellQuantity"};

// Capitals do not matter to the type checks, but `KnownSpelling` hands out an entry exactly as
// written here: asked for `TIMEATTACK` it returns `timeAttack`.
constexpr std::string_view kMonstersFloats[] = {
    "timeBeforeAttack", "timeAttack", "timeAttackDelay", "InWarpTime", "OutWarpTime", "MovementSpeed",
    "MovementSpeedBase", "RotationSpeed", "EnemyHP", "EArmor", "EnemyDMG", "TouchDMG", "TouchDMGFrequency",
    "DeathEXP", "DeathMedicineChance", "DeathGemChance", "DeathWeaponRuneChance", "DeathArmorRuneChance",
    "DeathPetRuneChance", "DeathAbyssCrystalChance", "DeathSilverChestChance", "DeathGoldQuantity",
    "DeathMedicineQuantity", "DeathGemQuantity", "DeathWeaponRuneQuantity", "DeathArmorRuneQuantity",
    "DeathPetRuneQuantity", "DeathAbyssCrystalQuantity", "PeriodicFrequency", "PeriodicTime", "GuardRadius",
    "PhaseConditionValue", "DeathExplosionDelay", "DeathExplosionArea", "DeathSpawnDelay", "TrailLifetime",
    "ShieldAreaDegrees", "ShieldOffsetDegrees", "SineWaveSpeed", "DmgAreaLength", "DmgAreaWidth", "BasicEnemyHP",
    "LModEnemyHP", "BasicEnemyDMG", "LModEnemyDMG", "BasicTouchDMG", "LModTouchDMG", "glidingImpulseMax",
    "glidingImpulsePerSec", "glidingImpulseDrag", "glidingPlayerSpeedCoef", "TargetDegrees", "DeadHaoticAttDegrees",
    "DeadShellSpeed", "DeadShellRange", "DeadShellDelay", "DeadShellDegrees", "EliteVfxSize"};

// Whole names are compared, so the text `timeAfterAttack` here and the float `timeAfterAttackMax`
// of the items stay distinct.
constexpr std::string_view kMonstersStrings[] = {
    "AnimType", "CustomAnimType", "TypeAI", "BossAI", "AttackFeedback", "AddMech", "AttackAnimationTrigger",
    "MoveAnimationTrigger", "PeriodicVFX", "addIgnoreRepulsion", "LootType", "SubType", "addDeathSpawn",
    "addShotHitSpawn", "addSuicide", "addRoyalSquire", "addRoyalSquireRating", "addGriffinEffect",
    "addHarlequinLaughing", "MagneticLockRandomizer", "InWarpVfx", "OutWarpVfx", "timeAfterAttack"};

constexpr std::string_view kMonstersIntegers[] = {
    "Index", "TypeMoving", "TargetType", "TargetPriority", "EnemyStatus", "InBurrow", "IgnoreBadEffects"};
// clang-format on

using Names = std::span<const std::string_view>;

// Merges both tables of one type into a set of lower-case strings. The set owns its strings,
// because the lowered forms are made here and the tables hold only the original spellings.
std::unordered_set<std::string> LowerCased(Names itemNames, Names monsterNames) {
  std::unordered_set<std::string> set;
  for (const Names names : {itemNames, monsterNames}) {
    for (const std::string_view name : names) set.insert(engine::ToLower(name));
  }
  return set;
}

}  // namespace

// The set is made during the first call, which the language guarantees to happen once even with
// several threads. It is filled from constant tables, so a call from another file's static
// initialisation finds them ready.
bool IsFloat(std::string_view name) {
  static const auto floats = LowerCased(kItemsFloats, kMonstersFloats);
  return floats.contains(engine::ToLower(name));
}

// False means only that the name is not a listed text: `EnemyHP` gives false here and true from
// `IsFloat`, while a name in no table gives false from all three checks.
bool IsString(std::string_view name) {
  static const auto strings = LowerCased(kItemsStrings, kMonstersStrings);
  return strings.contains(engine::ToLower(name));
}

bool IsInt(std::string_view name) {
  static const auto integers = LowerCased(kItemsIntegers, kMonstersIntegers);
  return integers.contains(engine::ToLower(name));
}

// Maps the lowered name back to the table's form: `shellspeed` gives `ShellSpeed`. The returned
// view points at a string literal, so it stays valid for the whole run and does not depend on the
// argument.
std::string_view KnownSpelling(std::string_view name) {
  static const auto spellings = [] {
    std::unordered_map<std::string, std::string_view> byLowerCase;
    // The conversions to `Names` give arrays of different lengths one common type, which the
    // braced list needs.
    for (const Names names : {Names(kItemsFloats), Names(kMonstersFloats), Names(kItemsStrings),
                              Names(kMonstersStrings), Names(kItemsIntegers), Names(kMonstersIntegers)}) {
      // `try_emplace` keeps the first entry, so if a name stood in two tables with different
      // capitals, the earlier table in the list above would decide.
      for (const std::string_view known : names) byLowerCase.try_emplace(engine::ToLower(known), known);
    }
    return byLowerCase;
  }();
  const auto known = spellings.find(engine::ToLower(name));
  // No table holds an empty name, so an empty result can only mean that the name is unknown.
  return known == spellings.end() ? std::string_view() : known->second;
}

}  // namespace torvane::ParametersTypeIdentifier
