#pragma once

#include <string_view>

#include "game/prelude.h"

namespace torvane {

/// Which effect each piece of the loadout brings into a run.
namespace HelpersName {

struct NameEffectPair {
  std::string_view Name;
  std::string_view EffectName;
  bool Tickable = false;
};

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

}  // namespace HelpersName

}  // namespace torvane
