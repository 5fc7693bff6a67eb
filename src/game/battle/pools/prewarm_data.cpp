/*
 * Builds an effect's request for pooled objects, and merges in the requests of other effects by
 * asking each for its own and folding the answer into the lists and figures here.
 */
#include "game/battle/pools/prewarm_data.h"

#include "game/effects/base_effect.h"

namespace torvane {

namespace {

template <class T>
void Append(std::vector<T>& list, const std::vector<T>& more) {
  list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

PrewarmData PrewarmData::ForEffect(const Ref<BaseEffect>& effect, int count) {
  PrewarmData data;
  data.AddOtherEffect(effect, count);
  return data;
}

PrewarmData& PrewarmData::WithVfx(std::string name, int count) {
  VFXPrewarm.push_back({std::move(name), count});
  return *this;
}

PrewarmData& PrewarmData::AddOtherEffect(const Ref<BaseEffect>& effect, int enemyCount) {
  AddOtherPrewarm(effect, enemyCount);
  return *this;
}

void PrewarmData::AddOtherPrewarm(const Ref<IGamePoolPrewarm>& effect, int enemyCount) {
  if (!effect) return;
  const PrewarmData other = effect->GetGamePoolPrewarmData(enemyCount, {});
  // Equal keys stay separate pairs in the joined lists; they are added up when the parser counts
  // them.
  Append(ShellPrewarm, other.ShellPrewarm);
  Append(VFXPrewarm, other.VFXPrewarm);
  Append(PetsPrewarm, other.PetsPrewarm);
  Append(ShardLevels, other.ShardLevels);
  Append(GameSprites, other.GameSprites);
  UseEnemyZoneForEnemyWithBulletCount |= other.UseEnemyZoneForEnemyWithBulletCount;
  // The longest flight wins, not the sum: 2 merged with 3 leaves 3.
  PlayerShellFlights = std::max(PlayerShellFlights, other.PlayerShellFlights);
  IncreasePlayerShellsCount(other._playerAdditionalShellsCount);
  MultiplyForEnemyCount = std::max(other.MultiplyForEnemyCount, 1);
}

}  // namespace torvane
