/*
 * Constant tables that tie names in the game's data to the names of effects: one each for armour
 * sets, worn items' mechanics, traps and enemy modifiers, and a plain list for effects that need
 * no such key. They hold only text and a flag, so an effect can be listed here without its class
 * being included. `GetGamePoolPrewarmData` stands apart from them and names the visual effects to
 * prepare for a room.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "game/prelude.h"

namespace torvane {

// A declaration is enough for a function that returns it; whoever calls the function must include
// the full type.
class PrewarmData;

/// Which effect each piece of the loadout brings into a run.
namespace HelpersName {

/// A piece's set or mechanic, and the effect that it brings.
struct NameEffectPair {
  // A view and not a copy: the text must outlive the table, as string literals do. A view of a
  // temporary string would dangle.
  std::string_view Name;
  // Must match the effect's own name letter for letter, as `OathUPDEffect` does its `EffectName`;
  // the compiler does not check it. It need not be unique: `slowness` and `bushes_slowness` both
  // lead to `SlownessEffect`.
  std::string_view EffectName;
  // Goes with the base class: `DruidWolfEffect` derives from `TickableEffect` and is marked true,
  // while `ClubWeaponEffect` derives from `BaseEffect` and leaves it out. A change of base class
  // calls for a change here.
  bool Tickable = false;
};

// No entry sets the third field, so every set's effect counts as not tickable.
inline constexpr NameEffectPair EquipSetName_EffectName_Pairs[] = {
    {"covenant_set", "DarkTreatyEffect"},
    {"king_set", "RoyalSquireEffect"},
    {"doctor", "DoctorHealingEffect"},
    {"bard_set", "BardEffect"},
    {"kotool_set", "SkyFireEffect"},
    {"fatherarmor_set", "FatherArmorEffect"},
    {"inquisitor_archon_set", "InquisitorArchonMagicShieldEffect"},
    {"barbarian_set", "WildRageEffect"},
    {"griffinknight_set", "GriffinKnightEffect"},
    {"thief_set", "YouWereDiscoveredEffect"},
    {"harlequin_set", "HarlequinLaughingEffect"},
    {"frost_armor_set", "FrostArmorEffect"},
    {"electro_armor_set", "ElectroArmorEffect"},
    {"miner_set", "RedFactionEffect"},
    {"guard_set", "InTheGuardNowEffect"},
    {"magic_studen_set", "FutureMagicianEffect"},
    {"hunter_set", "WildHuntEffect"},
    {"brookleon_warrior_set", "ForestSpiritsEffect"},
    {"diver_set", "LurkingFearEffect"},
    {"chiken_set", "ChickenNipEffect"},
};

/// The added mechanics of worn items, in the order in which their effects start.
inline constexpr NameEffectPair WearMechName_EffectName_Pairs[] = {
    {"addRobbery", "RobberyEffect", true},
    {"addRageAxeEffect", "RageAxeEffect", true},
    {"addDepthsAnchorCurse", "DepthsAnchorEffect", true},
    {"addFearEffect", "ClubWeaponEffect"},
    {"addViperBite", "ViperBiteEffect"},
    {"addWolfBlind", "WolfWhipEffect"},
    {"addBattleAxeEffect", "BattleAxeEffect"},
    {"addCriticalShock", "CriticalShock"},
    {"addGuardsPride", "GuardsPrideEffect"},
    {"addGuardsDiscipline", "GuardsDisciplineEffect"},
    // The comet scroll's rally: its asset bears the name of the key.
    {"addHeavyPetBoost", "addHeavyPetBoost", true},
    {"addAccumulatedShot", "AccumulatedShotEffect", true},
    {"addAdjustmentFire", "AdjustmentFireEffect", true},
    {"addLoneGunman", "LoneGunmanEffect", true},
    {"addIcebreaker", "IcebreakerEffect"},
    {"addCritSpeedBoost", "marble_spiner_rifle_effect"},
    {"addVampireKill", "fearoflight_vampire_effect"},
    {"addAncestralKnowledge", "AncestralKnowledgeEffect"},
    {"addOathUPD", "OathUPDEffect", true},
    {"addSiegeHammer", "SiegeHammerEffect"},
    {"addArmorStrike", "ArmorStrikeEffect", true},
    {"addLightOrderPistol", "LightOrderPistolEffect", true},
    {"addExplosiveGunReload", "ExplosiveGunReloadVfxEffect", true},
    {"addDruidWolf", "DruidWolfEffect", true},
    {"addBattleChiken", "BattleChikenAttackEffect"},
    {"addStormbreakerElectrification", "StormbreakerElectrificationEffect"},
    {"addFireSpeedProtection", "FireSpeedProtectionEffect", true},
};

/// The effect of each type of trap.
inline constexpr NameEffectPair TrapType_EffectName_Pairs[] = {
    {"gliding", "TrapGlideEffect", true},
    {"direct_movement", "TrapDirectMovement", true},
    {"slowness", "SlownessEffect", true},
    {"bushes_slowness", "SlownessEffect", true},
    {"forest_spikes", "TrapSpikes", true},
    {"steel_spikes", "TrapSteelSpikes", true},
    {"floor_spears", "TrapFloorSpearsEffect", true},
    {"chainsaw", "ChainsawEffect", true},
    {"quicksand", "QuicksandEffect", true},
    {"geyser_ice", "GeyserIceEffect", true},
    {"geyser_swamp", "GeyserSwampEffect", true},
    {"geyser_fire", "GeyserFireEffect", true},
    {"moveblock", "MoveBlockEffect", true},
    {"ghostly_hands", "TrapGhostHandsEffect", true},
    {"enemy_damage_zone", "TrapDamageZone", true},
};

/// Enemy modifiers, by the start of the mechanic's text.
inline constexpr NameEffectPair EnemyMech_EffectName_Pairs[] = {
    {"addTrail", "EnemyTrailDamageEffect"},       {"addShielded", "EnemyShieldedEffect"},
    {"addShellCover", "EnemyShellCoverEffect"},   {"addDeadShot", "EnemyDeadShotEffect"},
    {"addPoisonDeath", "EnemyPoisonDeathEffect"}, {"addSizeChange", "EnemyAddSizeChangeEffect"},
    {"addBlastOnDeath", "BlastOnDeath"},
};

// Effect names alone, with no mechanic to look up, since no worn item brings them.
// `BabySitterEffect` has its own limit by chapter in its data.
inline constexpr std::string_view AddMechAlwaysActive[] = {"BabySitterEffect"};

/// The visual effects that any room may show.
PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters = {});

}  // namespace HelpersName

}  // namespace torvane
