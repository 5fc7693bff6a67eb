/*
 * Names the kinds of trap and pairs each name with its set of tiles. The fifteen names fall into
 * two tables without overlap, eleven for cells of one piece and four for cells of quarters, so the
 * table that holds a name also tells how its cells are covered.
 */
#pragma once

#include <utility>

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// The sets of tiles that cover a whole cell with one piece.
enum class Tile1Type {
  // Values follow the order here, so a name put in the middle renumbers those after it.
  Default,
  bushes_slowness,
  forest_spikes,
  steel_spikes,
  floor_spears,
  chainsaw,
  geyser_ice,
  geyser_swamp,
  geyser_fire,
  moveblock,
  ghostly_hands,
  enemy_damage_zone
};
// The enumerators are listed a second time here, so a new one has to be added in both places.
TORVANE_ENUM(Tile1Type, Default, bushes_slowness, forest_spikes, steel_spikes, floor_spears, chainsaw, geyser_ice,
             geyser_swamp, geyser_fire, moveblock, ghostly_hands, enemy_damage_zone);

/// The sets of tiles that cover a cell with four quarters, chosen by its neighbours.
enum class Tile4Type { Default = 0, slowness = 1, gliding = 2, direct_movement = 4, quicksand = 5 };
// Value 3 belongs to no enumerator, so the values cannot serve as positions in a list of the five.
TORVANE_ENUM(Tile4Type, Default, slowness, gliding, direct_movement, quicksand);

/// The kinds of trap, as rooms name them.
namespace TrapTypeName {

// These are char arrays, so compare them through a string or a string_view; == on two arrays
// compares addresses.
inline constexpr char Chainsaw[] = "chainsaw";
inline constexpr char Gliding[] = "gliding";
inline constexpr char DirectMovement[] = "direct_movement";
inline constexpr char Slowness[] = "slowness";
inline constexpr char ForestSpikes[] = "forest_spikes";
inline constexpr char SteelSpikes[] = "steel_spikes";
inline constexpr char FloorSpears[] = "floor_spears";
inline constexpr char Quicksand[] = "quicksand";
inline constexpr char BushesSlowness[] = "bushes_slowness";
inline constexpr char GeyserIce[] = "geyser_ice";
inline constexpr char GeyserSwamp[] = "geyser_swamp";
inline constexpr char GeyserFire[] = "geyser_fire";
inline constexpr char MoveBlock[] = "moveblock";
inline constexpr char GhostlyHands[] = "ghostly_hands";
inline constexpr char EnemyDamageZone[] = "enemy_damage_zone";

inline constexpr std::pair<std::string_view, Tile1Type> TileNameToTile1[] = {
    {BushesSlowness, Tile1Type::bushes_slowness},
    {ForestSpikes, Tile1Type::forest_spikes},
    {SteelSpikes, Tile1Type::steel_spikes},
    {Chainsaw, Tile1Type::chainsaw},
    {FloorSpears, Tile1Type::floor_spears},
    {GeyserIce, Tile1Type::geyser_ice},
    {GeyserSwamp, Tile1Type::geyser_swamp},
    {GeyserFire, Tile1Type::geyser_fire},
    {MoveBlock, Tile1Type::moveblock},
    {GhostlyHands, Tile1Type::ghostly_hands},
    {EnemyDamageZone, Tile1Type::enemy_damage_zone},
};

// Default has no pair in either table, so no name leads to it.
inline constexpr std::pair<std::string_view, Tile4Type> TileNameToTile4[] = {
    {Gliding, Tile4Type::gliding},
    {DirectMovement, Tile4Type::direct_movement},
    {Slowness, Tile4Type::slowness},
    {Quicksand, Tile4Type::quicksand},
};

}  // namespace TrapTypeName
}  // namespace torvane
