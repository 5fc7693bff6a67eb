#pragma once

/// The visual effects that code spawns by name, each a key of the game pool's effects. The pool prewarms them for
/// every run by these names too.
namespace torvane::VfxNames {

inline constexpr char Aim[] = "Aim";
inline constexpr char LevelUp[] = "LevelUp";
inline constexpr char PlayerRevive[] = "vfx_player_revive";
inline constexpr char HealMedicine[] = "vfx_Heal_Medicine";
inline constexpr char EnemyDeath[] = "enemy_death";
/// Where a room's monster is about to come up, after the fight has begun: a puff, and a red ring on its spot.
inline constexpr char EnemySpawn[] = "vfx_spawn";
/// Where a monster digs in, and where it is about to come up.
inline constexpr char EnemyDigIn[] = "vfx_EnemyArenaOut";
inline constexpr char EnemyComingUp[] = "vfx_EnemyTeleport_location";
inline constexpr char NinjaTrail[] = "vfx_eNinja_trail";
inline constexpr char FriendTeleportOut[] = "vfx_FriendTeleportOut";
inline constexpr char ArenaStart[] = "vfx_Arena_start";
inline constexpr char ArenaHit[] = "vfx_Arena_hit";

}  // namespace torvane::VfxNames
