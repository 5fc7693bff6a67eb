#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// The kind of a hit. Everything from `fire` on is elemental.
enum class DamageType { normalDamage, touchDamage, fire, poison, electric, ice };
TORVANE_ENUM(DamageType, normalDamage, touchDamage, fire, poison, electric, ice);

/// Labels travel with a hit. They pick the style of its number, and hit handlers signal their decisions with them.
namespace DamageLabels {

/// A plain hit, with a plain number.
inline constexpr char Default[] = "Default";
/// A handler has killed the target itself; the hit goes no further.
inline constexpr char InstaKill[] = "InstaKill";
/// The hit does not count as damaging an enemy, and does not flash it.
inline constexpr char IgnoredDamage[] = "IgnoredDamage";
inline constexpr char CritDamage[] = "CritDamage";
inline constexpr char DodgeDamage[] = "DodgeDamage";
inline constexpr char BrokenArmor[] = "BrokenArmor";
inline constexpr char HealDamage[] = "HealDamage";

}  // namespace DamageLabels

}  // namespace torvane
