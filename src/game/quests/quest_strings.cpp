/*
 * Turns enumeration values into the texts that quest conditions are compared with.
 */
#include "game/quests/quest_strings.h"

#include "game/data/run_enums.h"
#include "game/loot/chests/loot_box_source.h"

namespace torvane {

// The check is by range, so an enumerator placed before `Normal` or after `Rotational` throws
// until the bounds are moved.
std::string EnumExtensions::ToQuestString(GameModeState me) {
  if (me < GameModeState::Normal || me > GameModeState::Rotational) throw std::out_of_range("me");
  return engine::EnumName(me);
}

std::string EnumExtensions::ToQuestString(LootBoxSource me) {
  if (me < LootBoxSource::Present || me > LootBoxSource::BossLair) throw std::out_of_range("me");
  switch (me) {
    case LootBoxSource::DarkSharper:
      return QuestStrings::DarkShaprer;
    // These five sources share one text, so a condition on it cannot tell them apart.
    case LootBoxSource::RuneSeeker:
    case LootBoxSource::GoldRush:
    case LootBoxSource::TreasureHunt:
    case LootBoxSource::Portal:
    case LootBoxSource::BossLair:
      return QuestStrings::LootBoxDungeon;
    default:
      return engine::EnumName(me);
  }
}

}  // namespace torvane
