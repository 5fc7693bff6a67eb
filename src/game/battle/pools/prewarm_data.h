#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;
class IGamePoolPrewarm;

/// How many copies of one key a pool must hold.
struct PrewarmStringPair {
  std::string Key;
  int Count = 0;
};

/// A level of shards whose view and number are parameters of their caster, so they are counted where his numbers are
/// known: their view is the string parameter `TypeParameter`, and each shard of the level before bursts into
/// `QuantityParameter` of them.
struct PrewarmShardLevel {
  std::string TypeParameter;
  std::string QuantityParameter;
};

/// The pooled objects that one effect will need in a room. Counts of the same key add up.
class PrewarmData {
 public:
  /// The request of an effect that only pools another one, so many times.
  static PrewarmData ForEffect(const Ref<BaseEffect>& effect, int count);
  /// Adds a visual effect to pool, so many times.
  PrewarmData& WithVfx(std::string name, int count);

  int PlayerAdditionalShellsCount() const { return _playerAdditionalShellsCount; }
  void IncreasePlayerShellsCount(int shellsCount) { _playerAdditionalShellsCount += std::max(shellsCount, 0); }
  /// These merge in the request of something that may be empty.
  PrewarmData& AddOtherEffect(const Ref<BaseEffect>& effect, int enemyCount);
  void AddOtherPrewarm(const Ref<IGamePoolPrewarm>& effect, int enemyCount);

  /// Above 1, it multiplies the shells of the monster attack that is counted next.
  int MultiplyForEnemyCount = 0;
  /// Each of those shells also needs a zone indicator.
  bool UseEnemyZoneForEnemyWithBulletCount = false;
  /// The flights that each of the hero's shells may make, one more than its bounces off walls: it stays in the air
  /// that many times as long, and as many more of his shells fly at once.
  int PlayerShellFlights = 1;
  std::vector<PrewarmStringPair> ShellPrewarm;
  std::vector<PrewarmStringPair> VFXPrewarm;
  std::vector<PrewarmStringPair> PetsPrewarm;
  /// The levels of a burst of shards, the first included.
  std::vector<PrewarmShardLevel> ShardLevels;
  std::vector<AssetReference> GameSprites;
  /// Effects to pool alongside the one that asks.
  std::vector<Ref<BaseEffect>> ChildEffects;

 private:
  int _playerAdditionalShellsCount = 0;
};

/// Something that takes objects from the game pool.
class IGamePoolPrewarm {
 public:
  virtual ~IGamePoolPrewarm() = default;
  /// `parameters` are the arguments of the mechanic that carries the effect, if any.
  virtual PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) = 0;
};

}  // namespace torvane
