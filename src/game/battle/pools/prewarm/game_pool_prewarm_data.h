#pragma once

#include "engine/assets/asset_reference.h"
#include "engine/base/ordered_map.h"
#include "game/data/run_enums.h"
#include "game/run/loot/loot_item_type.h"

namespace torvane {

/// How many objects of each kind a room needs at once.
struct GamePoolPrewarmData {
  using Counts = OrderedMap<std::string, int>;

  /// One more than the monsters, so that an amount per enemy is never 0.
  int GetEnemyCount() const;
  void LogPrewarmData() const;

  /// By key without difficulty words.
  Counts EnemiesCount;
  OrderedMap<NeutralNpcEnum, int> NPCCount;
  Counts PetsCount;
  Counts ShellsCount;
  Counts VFXCount;
  /// Those of spell guns and of monsters alike.
  Counts ZoneIndicators;
  Counts AimStateView;
  Counts HPBars;
  OrderedMap<LootItemType, int> LootItems;
  std::vector<AssetReference> GameSpriteRefs;
  int DamageScreensCount = 0;
  /// What abilities and equipment add to each volley of the hero.
  int PlayerAdditionalShellsCount = 0;
  /// The most flights that one of his shells may make (`PrewarmData::PlayerShellFlights`).
  int PlayerShellFlights = 1;

  // An effect's request sets these two, and the next monster attack that is parsed uses them up.
  bool IncreaseEnemyIndicatorsWithBulletsCount = false;
  int EnemyMultiplyBulletCount = 0;
};

/// Adds to a count, and always at least one. An empty key is not counted.
void IncreaseObjectCount(GamePoolPrewarmData::Counts& dict, std::string_view objType, int addCount);

template <class Enum>
  requires std::is_enum_v<Enum>
void IncreaseObjectCount(OrderedMap<Enum, int>& dict, Enum objType, int addCount) {
  dict[objType] += std::max(1, addCount);
}

}  // namespace torvane
