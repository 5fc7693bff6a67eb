/*
 * Numbers the kinds of loot and registers their names, from which ore sounds and tournament kinds
 * are found.
 */
#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

/// What a dead enemy can drop.
enum class LootItemType {
  Default = 0,
  Gold = 1,
  Aid = 2,
  Gem = 6,
  // The ores must stay consecutive and in this order: IsAnyOre and OreIndex reckon with their
  // numbers.
  OreCommon = 8,
  OreUncommon = 9,
  OreRare = 10,
  OreEpic = 11,
  OreLegend = 12,
  EventTournamentScore_battle_pass = 21,
  EventTournamentScore_boss = 22,
  EventTournamentScore_equip = 23,
  BossLairPoints = 24
};
TORVANE_ENUM(LootItemType, Default, Gold, Aid, Gem, OreCommon, OreUncommon, OreRare, OreEpic, OreLegend,
             EventTournamentScore_battle_pass, EventTournamentScore_boss, EventTournamentScore_equip, BossLairPoints);

}  // namespace torvane
