/*
 * Gives code one spelling for each string that it shares with the characters' animators. A
 * misspelt constant fails to compile, but a value that differs from the animator's own does not,
 * so the two must change together.
 */
#pragma once

/// The parameters and layers of the characters' animators.
namespace torvane::AnimationTriggerNames {

inline constexpr char Run[] = "Run";
inline constexpr char Idle[] = "Idle";
inline constexpr char AttackStart[] = "AttackStart";
inline constexpr char AttackEnd[] = "AttackEnd";
inline constexpr char Death[] = "Death";
inline constexpr char SpellGunType[] = "SpellGunType";
inline constexpr char TakeDamage[] = "TakeDamage";
inline constexpr char MovementSpeed[] = "MovementSpeed";
inline constexpr char AttackEndIndex[] = "AttackEndIndex";
inline constexpr char RunMultiplier[] = "RunMultiplier";
inline constexpr char RunDirectionX[] = "RunDirectionX";
inline constexpr char RunDirectionY[] = "RunDirectionY";
inline constexpr char Turn[] = "Turn";
inline constexpr char SpawnDown[] = "SpawnDown";
inline constexpr char SpawnUp[] = "SpawnUp";
inline constexpr char JumpStart[] = "JumpStart";
inline constexpr char JumpFinish[] = "JumpFinish";
inline constexpr char PointerDown[] = "PointerDown";
inline constexpr char Attack[] = "Attack";
// A parameter apart from `Death`: the two strings differ, so neither constant can stand in for the
// other.
inline constexpr char IsDeath[] = "IsDeath";
inline constexpr char IsBattle[] = "IsBattle";
/// A pet that stands in the menu.
inline constexpr char Menu[] = "Menu";
// For the layers, constant and value differ: `TopLayer` holds "Top", and it is the value that has
// to match.
inline constexpr char TopLayer[] = "Top";
inline constexpr char DownLayer[] = "Down";

}  // namespace torvane::AnimationTriggerNames
