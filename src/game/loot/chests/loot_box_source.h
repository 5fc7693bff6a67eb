/*
 * Lists the sources that a chest can be opened from, with their names for serialization.
 */
#pragma once

#include "engine/serial/enum_names.h"

namespace torvane {

/// Where a chest comes from. Saves hold the numbers.
enum class LootBoxSource {
  Present,
  Sharper,
  Boss,
  DarkSharper,
  Dungeon,
  ChapterLevelReward,
  Shop,
  Quest,
  PlayerLevelUp,
  BattlePass,
  Guild,
  Cheat,
  RuneSeeker,
  GoldRush,
  TreasureHunt,
  DailyBonus,
  SubscriptionDailyChest,
  Portal,
  InstantLoot,
  EventTournament,
  // Values count up from 0, so this one is 20. A new source goes after it, since inserting one
  // earlier would shift the numbers in saves.
  BossLair,
};
TORVANE_ENUM(LootBoxSource, Present, Sharper, Boss, DarkSharper, Dungeon, ChapterLevelReward, Shop, Quest,
             PlayerLevelUp, BattlePass, Guild, Cheat, RuneSeeker, GoldRush, TreasureHunt, DailyBonus,
             SubscriptionDailyChest, Portal, InstantLoot, EventTournament, BossLair);

}  // namespace torvane
