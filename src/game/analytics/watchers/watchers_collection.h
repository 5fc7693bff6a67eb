#pragma once

#include "engine/base/ordered_map.h"
#include "engine/inject/inject.h"
#include "game/analytics/analytics_timer.h"
#include "game/analytics/event_enums.h"
#include "game/analytics/watchers/average_fps_counter.h"
#include "game/prelude.h"

namespace torvane {

class ConsumablesInfo;
class InventoryManager;
class LocalDataBase;
template <class Id>
class ITimerService;

/// How often the weapon of one slot was used, and how often it hit.
struct WeaponUsageData {
  void IncreaseNumberOfUsages() { ++NumberOfUsages; }
  void IncreaseNumberOfHits() { ++NumberOfHits; }

  int SlotNumber = 0;
  /// Empty when nothing is worn in the slot.
  std::string ItemKey;
  int NumberOfUsages = 0;
  int NumberOfHits = 0;
};

/// Counts the shots and hits of a room. Calls for a slot without a record are ignored.
class WeaponUsageWatcher : public Object {
 public:
  enum Slot { kFastSlot, kHeavySlot, kMagicSlot, kMainSlot };

  void Reset(Ref<InventoryManager> inventory);
  void OnWeaponUsed(int slotNumber);
  void OnWeaponHit(int slotNumber);
  /// By slot number; empty before the first room.
  const std::vector<WeaponUsageData>& WeaponUsages() const { return _weaponUsages; }

 private:
  std::vector<WeaponUsageData> _weaponUsages;
};

/// Adds up the hits that the hero takes in a room.
class PlayerReceivedDamageWatcher : public Object {
 public:
  void Reset();
  void OnPlayerReceivedDamage(float damage);
  float ReceivedDamage() const { return _receivedDamage; }
  int DamageReceivedTimes() const { return _damageReceivedTimes; }

 private:
  float _receivedDamage = 0;
  int _damageReceivedTimes = 0;
};

/// Times a room until its last enemy is dead.
class AllEnemiesDeadWatcher : public Object {
 public:
  void Reset();
  void OnAllEnemiesDead(bool hadAnyEnemies);
  /// In whole seconds.
  int DurationTillClear() const { return _durationTillClear; }

 private:
  Inject<ITimerService<AnalyticsTimer>> _timerService;
  int _durationTillClear = 0;
};

/// Follows the run's gold, gems and ores, to tell what a room added.
class ProgressionConsumablesWatcher : public Object {
 public:
  ProgressionConsumablesWatcher();

  void Reset(Ref<LocalDataBase> localDataBase);
  /// For a run that is resumed.
  void ApplyConsumablesThenReturnToGame(Ref<LocalDataBase> localDataBase);
  Shared<ConsumablesInfo> ConsumablesCurrentLevel() const;

 private:
  void Watch(Ref<ConsumablesInfo> consumables);

  Shared<ConsumablesInfo> _consumablesCurrent;
  Shared<ConsumablesInfo> _consumablesPrevious;
  Ref<ConsumablesInfo> _watched;
};

/// The statistics of a room that the battle writes directly.
class BattleLevelEndData {
 public:
  /// Leaves the level type and the health alone: the battle sets them for every room.
  void Reset();
  void AddDamageByWeapon(float damage, std::string_view weaponType) { _damageByWeaponType[weaponType] += damage; }
  const OrderedMap<std::string, float>& DamageByWeaponType() const { return _damageByWeaponType; }
  int EndHealth() const { return _endHealth; }
  void SetEndHealth(int health) { _endHealth = std::max(health, 0); }

  EventConstants::LEVEL_TYPE_ENUM LevelTypeEnum{};
  float DistanceInRoom = 0;
  float DurationStand = 0;
  float DurationRun = 0;
  int PetShots = 0;
  int PetHits = 0;
  int StartHealth = 0;

 private:
  OrderedMap<std::string, float> _damageByWeaponType;
  int _endHealth = 0;
};

/// What the battle feeds during a room. The hub resets it when the room starts and reports it when the room ends.
class WatchersCollection : public Object {
 public:
  Inject<torvane::WeaponUsageWatcher> WeaponUsageWatcher;
  Inject<torvane::AllEnemiesDeadWatcher> AllEnemiesDeadWatcher;
  Inject<torvane::PlayerReceivedDamageWatcher> PlayerReceivedDamageWatcher;
  Inject<torvane::ProgressionConsumablesWatcher> ProgressionConsumablesWatcher;
  Inject<torvane::AverageFpsCounter> AverageFpsCounter;
  torvane::BattleLevelEndData BattleLevelEndData;
};

}  // namespace torvane
