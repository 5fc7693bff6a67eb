#include "game/battle/pools/prewarm/game_pool_prewarm_data.h"

#include "game/core/logging/log_facade.h"

namespace torvane {
namespace {

template <class Key>
std::string Section(std::string_view title, const OrderedMap<Key, int>& counts) {
  std::string text = fmt::format("\n {} ", title);
  for (const auto& [key, count] : counts) text += fmt::format(" {} - {} ", key, count);
  return text;
}

}  // namespace

void IncreaseObjectCount(GamePoolPrewarmData::Counts& dict, std::string_view objType, int addCount) {
  if (!objType.empty()) dict[objType] += std::max(1, addCount);
}

int GamePoolPrewarmData::GetEnemyCount() const {
  int total = 1;
  for (const auto& [key, count] : EnemiesCount) total += count;
  return total;
}

void GamePoolPrewarmData::Add(const GamePoolPrewarmData& other) {
  for (auto [mine, theirs] : {std::pair{&EnemiesCount, &other.EnemiesCount},
                              {&PetsCount, &other.PetsCount},
                              {&ShellsCount, &other.ShellsCount},
                              {&VFXCount, &other.VFXCount},
                              {&ZoneIndicators, &other.ZoneIndicators},
                              {&AimStateView, &other.AimStateView},
                              {&HPBars, &other.HPBars}}) {
    for (const auto& [key, count] : *theirs) (*mine)[key] += count;
  }
  for (const auto& [type, count] : other.NPCCount) NPCCount[type] += count;
  for (const auto& [type, count] : other.LootItems) LootItems[type] += count;
  GameSpriteRefs.insert(GameSpriteRefs.end(), other.GameSpriteRefs.begin(), other.GameSpriteRefs.end());
  DamageScreensCount += other.DamageScreensCount;
  PlayerAdditionalShellsCount += other.PlayerAdditionalShellsCount;
  IncreaseEnemyIndicatorsWithBulletsCount |= other.IncreaseEnemyIndicatorsWithBulletsCount;
  EnemyMultiplyBulletCount = std::max(EnemyMultiplyBulletCount, other.EnemyMultiplyBulletCount);
}

void GamePoolPrewarmData::LogPrewarmData() const {
  FirebaseAnalyticsWrapper::Log(" PREWARM: " + Section("ENEMY", EnemiesCount) + Section("NPC", NPCCount) +
                                Section("PET", PetsCount) + Section("SHELL", ShellsCount) + Section("VFX", VFXCount) +
                                Section("ZONE INDICATORS", ZoneIndicators) + Section("AIM STATE VIEW", AimStateView) +
                                fmt::format("\n SCREENS: damage {}", DamageScreensCount) + Section("HPBar", HPBars) +
                                Section("LOOTS", LootItems));
}

}  // namespace torvane
