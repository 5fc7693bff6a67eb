/*
 * Gives compile-time names to the texts by which room data and the prefab config refer to
 * obstacles, and gathers a chosen part of them in an array. ObstaclePrefabsConfig compares the
 * whole key for equality and reads neither size nor biome out of it. Declaring a constant
 * therefore does not make an obstacle exist: the config needs an entry with the same text.
 */
#pragma once

#include <string_view>

/// The keys of obstacles. A key names a look, a footprint in cells, and often a biome or a height.
namespace torvane::ObstacleType {

// The constant and its key are spelled differently here: thicketRock_1x1 holds "thicket_rock_1x1".
// Lookups need the value, since the match is exact and case-sensitive. Changing a value cuts off
// rooms and config entries that still store the old text.
inline constexpr std::string_view thicketRock_1x1 = "thicket_rock_1x1";
inline constexpr std::string_view thicketRock_1x2 = "thicket_rock_1x2";
inline constexpr std::string_view thicketRock_1x3 = "thicket_rock_1x3";
inline constexpr std::string_view thicketRock_2x2 = "thicket_rock_2x2";
inline constexpr std::string_view fence_1x2 = "fence_1x2";
inline constexpr std::string_view stump_2x2 = "stump_2x2";
// Thicket, cold, desert and fire rocks come in the same four sizes, 1x1, 1x2, 1x3 and 2x2, so
// changing the prefix of a rock key gives another declared key.
inline constexpr std::string_view cold_rock_1x1 = "cold_rock_1x1";
inline constexpr std::string_view cold_rock_1x2 = "cold_rock_1x2";
inline constexpr std::string_view cold_rock_1x3 = "cold_rock_1x3";
inline constexpr std::string_view cold_rock_2x2 = "cold_rock_2x2";
inline constexpr std::string_view desert_rock_1x1 = "desert_rock_1x1";
inline constexpr std::string_view desert_rock_1x2 = "desert_rock_1x2";
inline constexpr std::string_view desert_rock_1x3 = "desert_rock_1x3";
inline constexpr std::string_view desert_rock_2x2 = "desert_rock_2x2";
inline constexpr std::string_view fire_rock_1x1 = "fire_rock_1x1";
inline constexpr std::string_view fire_rock_1x2 = "fire_rock_1x2";
inline constexpr std::string_view fire_rock_1x3 = "fire_rock_1x3";
inline constexpr std::string_view fire_rock_2x2 = "fire_rock_2x2";
// A key of its own, not a variant of fence_1x2: the environment passed to the lookup picks among
// the prefabs of one entry and never turns one key into another.
inline constexpr std::string_view cold_fence_1x2 = "cold_fence_1x2";
inline constexpr std::string_view cactus_2x2 = "cactus_2x2";
inline constexpr std::string_view bones_2x2 = "bones_2x2";
inline constexpr std::string_view skulls_2x2 = "skulls_2x2";
// From here to the corners the keys follow one pattern: a shape, a number from 1 to 3, then dark,
// desert, forest or winter. That makes 3 x 4 = 12 keys for each of the five shapes, 60 in all. The
// suffix is plain text to the lookup: stone_1x1_1_winter asked for in another environment still
// finds the winter entry, then that entry's prefab for the environment passed in.
inline constexpr std::string_view stone_1x1_1_dark = "stone_1x1_1_dark";
inline constexpr std::string_view stone_1x1_1_desert = "stone_1x1_1_desert";
inline constexpr std::string_view stone_1x1_1_forest = "stone_1x1_1_forest";
inline constexpr std::string_view stone_1x1_1_winter = "stone_1x1_1_winter";
inline constexpr std::string_view stone_1x1_2_dark = "stone_1x1_2_dark";
inline constexpr std::string_view stone_1x1_2_desert = "stone_1x1_2_desert";
inline constexpr std::string_view stone_1x1_2_forest = "stone_1x1_2_forest";
inline constexpr std::string_view stone_1x1_2_winter = "stone_1x1_2_winter";
inline constexpr std::string_view stone_1x1_3_dark = "stone_1x1_3_dark";
inline constexpr std::string_view stone_1x1_3_desert = "stone_1x1_3_desert";
inline constexpr std::string_view stone_1x1_3_forest = "stone_1x1_3_forest";
inline constexpr std::string_view stone_1x1_3_winter = "stone_1x1_3_winter";
inline constexpr std::string_view stone_1x2_1_dark = "stone_1x2_1_dark";
inline constexpr std::string_view stone_1x2_1_desert = "stone_1x2_1_desert";
inline constexpr std::string_view stone_1x2_1_forest = "stone_1x2_1_forest";
inline constexpr std::string_view stone_1x2_1_winter = "stone_1x2_1_winter";
inline constexpr std::string_view stone_1x2_2_dark = "stone_1x2_2_dark";
inline constexpr std::string_view stone_1x2_2_desert = "stone_1x2_2_desert";
inline constexpr std::string_view stone_1x2_2_forest = "stone_1x2_2_forest";
inline constexpr std::string_view stone_1x2_2_winter = "stone_1x2_2_winter";
inline constexpr std::string_view stone_1x2_3_dark = "stone_1x2_3_dark";
inline constexpr std::string_view stone_1x2_3_desert = "stone_1x2_3_desert";
inline constexpr std::string_view stone_1x2_3_forest = "stone_1x2_3_forest";
inline constexpr std::string_view stone_1x2_3_winter = "stone_1x2_3_winter";
inline constexpr std::string_view stone_1x3_1_dark = "stone_1x3_1_dark";
inline constexpr std::string_view stone_1x3_1_desert = "stone_1x3_1_desert";
inline constexpr std::string_view stone_1x3_1_forest = "stone_1x3_1_forest";
inline constexpr std::string_view stone_1x3_1_winter = "stone_1x3_1_winter";
inline constexpr std::string_view stone_1x3_2_dark = "stone_1x3_2_dark";
inline constexpr std::string_view stone_1x3_2_desert = "stone_1x3_2_desert";
inline constexpr std::string_view stone_1x3_2_forest = "stone_1x3_2_forest";
inline constexpr std::string_view stone_1x3_2_winter = "stone_1x3_2_winter";
inline constexpr std::string_view stone_1x3_3_dark = "stone_1x3_3_dark";
inline constexpr std::string_view stone_1x3_3_desert = "stone_1x3_3_desert";
inline constexpr std::string_view stone_1x3_3_forest = "stone_1x3_3_forest";
inline constexpr std::string_view stone_1x3_3_winter = "stone_1x3_3_winter";
inline constexpr std::string_view stone_2x2_1_dark = "stone_2x2_1_dark";
inline constexpr std::string_view stone_2x2_1_desert = "stone_2x2_1_desert";
inline constexpr std::string_view stone_2x2_1_forest = "stone_2x2_1_forest";
inline constexpr std::string_view stone_2x2_1_winter = "stone_2x2_1_winter";
inline constexpr std::string_view stone_2x2_2_dark = "stone_2x2_2_dark";
inline constexpr std::string_view stone_2x2_2_desert = "stone_2x2_2_desert";
inline constexpr std::string_view stone_2x2_2_forest = "stone_2x2_2_forest";
inline constexpr std::string_view stone_2x2_2_winter = "stone_2x2_2_winter";
inline constexpr std::string_view stone_2x2_3_dark = "stone_2x2_3_dark";
inline constexpr std::string_view stone_2x2_3_desert = "stone_2x2_3_desert";
inline constexpr std::string_view stone_2x2_3_forest = "stone_2x2_3_forest";
inline constexpr std::string_view stone_2x2_3_winter = "stone_2x2_3_winter";
// Corner keys carry no size such as 1x2, so the cells they cover cannot be told from the text. The
// room check takes them from the prefab's collider.
inline constexpr std::string_view stone_corner_1_dark = "stone_corner_1_dark";
inline constexpr std::string_view stone_corner_1_desert = "stone_corner_1_desert";
inline constexpr std::string_view stone_corner_1_forest = "stone_corner_1_forest";
inline constexpr std::string_view stone_corner_1_winter = "stone_corner_1_winter";
inline constexpr std::string_view stone_corner_2_dark = "stone_corner_2_dark";
inline constexpr std::string_view stone_corner_2_desert = "stone_corner_2_desert";
inline constexpr std::string_view stone_corner_2_forest = "stone_corner_2_forest";
inline constexpr std::string_view stone_corner_2_winter = "stone_corner_2_winter";
inline constexpr std::string_view stone_corner_3_dark = "stone_corner_3_dark";
inline constexpr std::string_view stone_corner_3_desert = "stone_corner_3_desert";
inline constexpr std::string_view stone_corner_3_forest = "stone_corner_3_forest";
inline constexpr std::string_view stone_corner_3_winter = "stone_corner_3_winter";
// The hay, well and cart keys are not in Data, so code that walks Data does not meet them. Low and
// tall are only words in the key: the room check judges by the collider whether an obstacle blocks
// a shot.
inline constexpr std::string_view hay_low_1x1 = "hay_low_1x1";
inline constexpr std::string_view hay_low_2x2 = "hay_low_2x2";
inline constexpr std::string_view hay_tall_1x1 = "hay_tall_1x1";
inline constexpr std::string_view hay_tall_2x2 = "hay_tall_2x2";
inline constexpr std::string_view well_tall_2x2 = "well_tall_2x2";
inline constexpr std::string_view cart_tall_1x2 = "cart_tall_1x2";
inline constexpr std::string_view cart_tall_2x2 = "cart_tall_2x2";
// The constant says tall but the key does not: cart_broken_tall_1x2 holds "cart_broken_1x2". A key
// built from the constant's name would match no value declared here.
inline constexpr std::string_view cart_broken_tall_1x2 = "cart_broken_1x2";
inline constexpr std::string_view cart_broken_tall_2x2 = "cart_broken_2x2";
// The only box in Data. There is no tall 1x1 box, so turning low into tall in a box key works for
// 1x2 and 2x2 but not for this one.
inline constexpr std::string_view box_low_1x1 = "box_low_1x1";
inline constexpr std::string_view box_low_1x2 = "box_low_1x2";
inline constexpr std::string_view box_low_2x2 = "box_low_2x2";
inline constexpr std::string_view box_tall_1x2 = "box_tall_1x2";
inline constexpr std::string_view box_tall_2x2 = "box_tall_2x2";
// Low and tall both come in 1x1, 1x2 and 1x3, so each siege key has a counterpart of the other
// height. All six are absent from Data.
inline constexpr std::string_view siege_wooden_weapon_low_1x1 = "siege_wooden_weapon_low_1x1";
inline constexpr std::string_view siege_wooden_weapon_low_1x2 = "siege_wooden_weapon_low_1x2";
inline constexpr std::string_view siege_wooden_weapon_low_1x3 = "siege_wooden_weapon_low_1x3";
inline constexpr std::string_view siege_wooden_weapon_tall_1x1 = "siege_wooden_weapon_tall_1x1";
inline constexpr std::string_view siege_wooden_weapon_tall_1x2 = "siege_wooden_weapon_tall_1x2";
inline constexpr std::string_view siege_wooden_weapon_tall_1x3 = "siege_wooden_weapon_tall_1x3";
// Has no low counterpart and is not in Data.
inline constexpr std::string_view rotted_wood_tall_1x1 = "rotted_wood_tall_1x1";
// The larger number comes first here, from 2x1 to 4x1, while the stones write 1x2 and 1x3. The two
// orders are different texts, so "fallen_tree_low_1x2" would match nothing declared here. None of
// the three is in Data.
inline constexpr std::string_view fallen_tree_low_2x1 = "fallen_tree_low_2x1";
inline constexpr std::string_view fallen_tree_low_3x1 = "fallen_tree_low_3x1";
inline constexpr std::string_view fallen_tree_low_4x1 = "fallen_tree_low_4x1";
// Names no biome and stays out of Data, whereas the two tall fences below name forest or snow and
// are in it.
inline constexpr std::string_view old_fence_low_1x1 = "old_fence_low_1x1";
inline constexpr std::string_view old_fence_forest_tall_1x1 = "old_fence_forest_tall_1x1";
inline constexpr std::string_view old_fence_snow_tall_1x1 = "old_fence_snow_tall_1x1";
// Low and tall ruins do not share all their sizes: low has 1x1, 2x1 and 4x1, tall has 1x1, 1x4,
// 2x1 and 3x1. Swapping the height word in a key gives a declared one only for 1x1 and 2x1.
inline constexpr std::string_view ruins_forest_low_1x1 = "ruins_forest_low_1x1";
inline constexpr std::string_view ruins_forest_low_2x1 = "ruins_forest_low_2x1";
inline constexpr std::string_view ruins_forest_low_4x1 = "ruins_forest_low_4x1";
inline constexpr std::string_view ruins_forest_tall_1x1 = "ruins_forest_tall_1x1";
inline constexpr std::string_view ruins_forest_tall_1x4 = "ruins_forest_tall_1x4";
inline constexpr std::string_view ruins_forest_tall_2x1 = "ruins_forest_tall_2x1";
inline constexpr std::string_view ruins_forest_tall_3x1 = "ruins_forest_tall_3x1";
// The snow ruins repeat the forest ones size for size, so swapping forest for snow gives a
// declared key. The word is snow here, winter in the stones and cold in the rocks, so a search for
// one misses the others.
inline constexpr std::string_view ruins_snow_low_1x1 = "ruins_snow_low_1x1";
inline constexpr std::string_view ruins_snow_low_2x1 = "ruins_snow_low_2x1";
inline constexpr std::string_view ruins_snow_low_4x1 = "ruins_snow_low_4x1";
inline constexpr std::string_view ruins_snow_tall_1x1 = "ruins_snow_tall_1x1";
inline constexpr std::string_view ruins_snow_tall_1x4 = "ruins_snow_tall_1x4";
inline constexpr std::string_view ruins_snow_tall_2x1 = "ruins_snow_tall_2x1";
inline constexpr std::string_view ruins_snow_tall_3x1 = "ruins_snow_tall_3x1";
// Data is written out by hand, so a new constant joins it only when it is listed there too.
inline constexpr std::string_view bushes_1x1 = "bushes_1x1";

/// The standard set, which leaves out the farm and siege props.
// clang-format off
inline constexpr std::string_view Data[] = {
    thicketRock_1x1, thicketRock_1x2, thicketRock_1x3, thicketRock_2x2, fence_1x2, stump_2x2, cold_rock_1x1,
    cold_rock_1x2, cold_rock_1x3, cold_rock_2x2, desert_rock_1x1, desert_rock_1x2, desert_rock_1x3, desert_rock_2x2,
    fire_rock_1x1, fire_rock_1x2, fire_rock_1x3, fire_rock_2x2, cold_fence_1x2, cactus_2x2, bones_2x2, skulls_2x2,
    stone_1x1_1_dark, stone_1x1_1_desert, stone_1x1_1_forest, stone_1x1_1_winter, stone_1x1_2_dark,
    stone_1x1_2_desert, stone_1x1_2_forest, stone_1x1_2_winter, stone_1x1_3_dark, stone_1x1_3_desert,
    stone_1x1_3_forest, stone_1x1_3_winter, stone_1x2_1_dark, stone_1x2_1_desert, stone_1x2_1_forest,
    stone_1x2_1_winter, stone_1x2_2_dark, stone_1x2_2_desert, stone_1x2_2_forest, stone_1x2_2_winter,
    stone_1x2_3_dark, stone_1x2_3_desert, stone_1x2_3_forest, stone_1x2_3_winter, stone_1x3_1_dark,
    stone_1x3_1_desert, stone_1x3_1_forest, stone_1x3_1_winter, stone_1x3_2_dark, stone_1x3_2_desert,
    stone_1x3_2_forest, stone_1x3_2_winter, stone_1x3_3_dark, stone_1x3_3_desert, stone_1x3_3_forest,
    stone_1x3_3_winter, stone_2x2_1_dark, stone_2x2_1_desert, stone_2x2_1_forest, stone_2x2_1_winter,
    stone_2x2_2_dark, stone_2x2_2_desert, stone_2x2_2_forest, stone_2x2_2_winter, stone_2x2_3_dark,
    stone_2x2_3_desert, stone_2x2_3_forest, stone_2x2_3_winter, stone_corner_1_dark, stone_corner_1_desert,
    stone_corner_1_forest, stone_corner_1_winter, stone_corner_2_dark, stone_corner_2_desert, stone_corner_2_forest,
    stone_corner_2_winter, stone_corner_3_dark, stone_corner_3_desert, stone_corner_3_forest, stone_corner_3_winter,
    box_low_1x1, old_fence_forest_tall_1x1, old_fence_snow_tall_1x1, ruins_forest_low_1x1, ruins_forest_low_2x1,
    ruins_forest_low_4x1, ruins_forest_tall_1x1, ruins_forest_tall_1x4, ruins_forest_tall_2x1, ruins_forest_tall_3x1,
    ruins_snow_low_1x1, ruins_snow_low_2x1, ruins_snow_low_4x1, ruins_snow_tall_1x1, ruins_snow_tall_1x4,
    ruins_snow_tall_2x1, ruins_snow_tall_3x1, bushes_1x1};
// clang-format on

}  // namespace torvane::ObstacleType
