#pragma once

#include <set>

#include "engine/base/animation_curve.h"
#include "engine/scene/component.h"
#include "game/prelude.h"
#include "game/run/loot/loot_item_type.h"

namespace torvane {

class Entity;
class GamePool;
class ICharacteristicsManager;
class ISoundManager;
class LocalDataBase;
class LootItem;

/// The loot of the room: it bursts from dead enemies, lies on the floor, and flies to the hero. Only medicine acts on
/// arrival; gold and ore are pictures of what the room grants at its end.
class LootController : public Component {
 public:
  /// The range of the random factor on a room's gold.
  static constexpr float MinimumRandomDrop = 0.85f;
  static constexpr float MaximumRandomDrop = 1.15f;

  void Describe(Archive& archive) override;

  /// Sets how many coins and ores the room may show.
  void InitAvailableMaxLootSpawnCount();
  void SpawnItem(Vector3 position, int value, LootItemType lootType);
  /// `Default` calls every item.
  void GoToPlayer(LootItemType itemType);
  /// Grants the room's gold and ores, of each kind that has dropped.
  void IncreaseSpawnedConsumable();
  /// Settles every item at once.
  void FlushItems();
  void TryAddHealth(const Ref<Entity>& playerEntity, LootItemType lootType);
  /// Whether something that dropped has yet to reach the hero.
  bool IsLootOnItsWay() const { return !_lootToSpawn.empty() || !_lootInScene.empty(); }
  /// Seconds from the gate's opening for which it waits for the loot to reach a hero in its doorway, before it takes
  /// him all the same.
  float GatePatience() const { return _gatePatience; }

 private:
  struct WaitingLoot {
    Vector3 position;
    LootItemType type;
  };
  struct ShownLoot {
    Ref<LootItem> item;
    LootItemType type;
    float time;
    Vector3 dropPosition;
    Vector3 landingSpot;
  };

  void Update() override;
  void OnDisable() override;

  /// Empty while the hero is not in the room.
  Ref<Transform> HeroTransform() const;
  void SpawnNewLoot();
  Vector3 FindLandingSpot(Vector3 dropPosition) const;
  void MoveToGroundAndAttractItems();
  /// Answers whether it has reached the hero.
  bool Move(ShownLoot& loot, Vector3 heroPosition) const;

  float _maxDistanceFromSpawnPosition = 0;
  float _toGroundEndPositionYOffset = 0;
  float _toGroundTime = 0;
  float _toGroundHeightCurveMultiply = 0;
  AnimationCurve _toGroundHeightCurve;
  float _moveUpHeight = 0;
  float _moveUpTime = 0;
  /// In units per frame.
  float _maxCollectSpeed = 25;
  float _timeToMaxCollectSpeed = 1;
  AnimationCurve _collectSpeed;
  float _gatePatience = 0;

  Inject<ICharacteristicsManager> _characteristicsManager;
  Inject<ISoundManager> _soundManager;
  Inject<LocalDataBase> _localDataBase;
  Inject<GamePool> _gamePool;
  Inject<Container> _container;

  std::vector<WaitingLoot> _lootToSpawn;
  std::vector<ShownLoot> _lootInScene;
  std::set<LootItemType> _spawnedLootTypes;
  int _availableSpawnGold = 0;
  std::array<int, 5> _availableSpawnOreTypes{};
};

}  // namespace torvane
