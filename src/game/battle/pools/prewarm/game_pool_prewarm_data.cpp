/*
 * Adds up, totals and logs the counts that the prewarm parsers gather for a room.
 */
#include "game/battle/pools/prewarm/game_pool_prewarm_data.h"

#include "game/core/logging/log_facade.h"

namespace torvane {
namespace {

template <class Key>
std::string Section(std::string_view title, const OrderedMap<Key, int>& counts) {
  // An empty map still prints its title, so the log shows that nothing of that kind was counted.
  std::string text = fmt::format("\n {} ", title);
  for (const auto& [key, count] : counts) text += fmt::format(" {} - {} ", key, count);
  return text;
}

}  // namespace

void IncreaseObjectCount(GamePoolPrewarmData::Counts& dict, std::string_view objType, int addCount) {
  // The floor applies to each call, not to the total: a request for 0 and then one for 4 leave 5.
  if (!objType.empty()) dict[objType] += std::max(1, addCount);
}

int GamePoolPrewarmData::GetEnemyCount() const {
  // With 3 of one monster and 2 of another this gives 6, and with none it gives 1.
  int total = 1;
  for (const auto& [key, count] : EnemiesCount) total += count;
  return total;
}

void GamePoolPrewarmData::LogPrewarmData() const {
  FirebaseAnalyticsWrapper::Log(" PREWARM: " + Section("ENEMY", EnemiesCount) + Section("NPC", NPCCount) +
                                Section("PET", PetsCount) + Section("SHELL", ShellsCount) + Section("VFX", VFXCount) +
                                Section("ZONE INDICATORS", ZoneIndicators) + Section("AIM STATE VIEW", AimStateView) +
                                fmt::format("\n SCREENS: damage {}", DamageScreensCount) + Section("HPBar", HPBars) +
                                Section("LOOTS", LootItems));
}

}  // namespace torvane
