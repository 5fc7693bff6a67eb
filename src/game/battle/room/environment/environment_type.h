/*
 * Defines the kinds of scenery and registers their names, so that code can turn a name into a
 * value and back. The registered list repeats the enumerators, so a new kind has to be added to
 * both.
 */
#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// The scenery of a room. Rooms store the number; stage lists and modes give the name.
// clang-format off
enum class EnvironmentType {
  // Values count up from Default = 0 to Portal = 52, then jump to 99 and 100. Because rooms store
  // numbers, inserting or reordering an entry would change the scenery of existing rooms; a new
  // kind can take 53, right after Portal. The order does not follow the suffixes: Desert_3 is 28,
  // while Desert_1 is 33.
  Default, Village_start, Burning_Village, Forest_2, Wheat_field_mown, Wheat_field_hay, Wheat_field_river,
  Green_field_flowers, Green_field_sunflowers, Green_field_houses, Thicket_Swampy, Thicket_Drunken, Thicket,
  Thicket_2, Thicket_ruin, Swampy_Ruin, Ancient_Ruins_v1, Ancient_Ruins_v2, Ancient_Ruins_v3, Ancient_Ruins_v4,
  Ancient_Ruins_v5, Ancient_Ruins_v6, Snow, Snow_Lake, Snow_Gorge, Snow_Ancient_2, Snow_Cave, Snow_Ancient, Desert_3,
  Desert_4, Desert_Ancient, Desert_Orc, Desert_2, Desert_1, Greek_Oasis, Greek_Ancient, Greek_Colons, Mounds_v1,
  Mounds_v2, Mounds_v3, Necropolis_v1, Necropolis_v2, Necropolis_v3, Burial_Ground_v1, Burial_Ground_v2,
  Burial_Ground_v3, Cursed_Swamps_1, Cursed_Swamps_2, Cursed_Swamps_3, Cursed_Coast_1, Cursed_Coast_2,
  Cursed_Coast_3, Portal, Dungeon = 99, DungeonNPC = 100
};
// clang-format on
TORVANE_ENUM(EnvironmentType, Default, Village_start, Burning_Village, Forest_2, Wheat_field_mown, Wheat_field_hay,
             Wheat_field_river, Green_field_flowers, Green_field_sunflowers, Green_field_houses, Thicket_Swampy,
             Thicket_Drunken, Thicket, Thicket_2, Thicket_ruin, Swampy_Ruin, Ancient_Ruins_v1, Ancient_Ruins_v2,
             Ancient_Ruins_v3, Ancient_Ruins_v4, Ancient_Ruins_v5, Ancient_Ruins_v6, Snow, Snow_Lake, Snow_Gorge,
             Snow_Ancient_2, Snow_Cave, Snow_Ancient, Desert_3, Desert_4, Desert_Ancient, Desert_Orc, Desert_2,
             Desert_1, Greek_Oasis, Greek_Ancient, Greek_Colons, Mounds_v1, Mounds_v2, Mounds_v3, Necropolis_v1,
             Necropolis_v2, Necropolis_v3, Burial_Ground_v1, Burial_Ground_v2, Burial_Ground_v3, Cursed_Swamps_1,
             Cursed_Swamps_2, Cursed_Swamps_3, Cursed_Coast_1, Cursed_Coast_2, Cursed_Coast_3, Portal, Dungeon,
             DungeonNPC);

}  // namespace torvane
