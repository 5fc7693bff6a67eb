/*
 * Gathers the figures of one room: weapon use, damage taken, clear time, consumables gained and
 * battle totals. Each watcher keeps its own state and begins afresh with its Reset. Most are then
 * fed by direct calls, while the consumables watcher subscribes to the run's change events.
 */
#include "game/analytics/watchers/watchers_collection.h"

#include "engine/base/maths.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/core/tasks/timer_service.h"
#include "game/data/local_data_base.h"
#include "game/run/player_progress.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

void WeaponUsageWatcher::Reset(Ref<InventoryManager> inventory) {
  _weaponUsages.clear();
  for (const auto& weapon : Helpers::GetEquippedSpellGuns(inventory)) {
    // The list's size before the push is the slot number: 0, 1, 2 and so on. An empty slot gets a
    // record too, or later slots would move down and OnWeaponUsed would count for the wrong one.
    _weaponUsages.push_back({Count(_weaponUsages), weapon ? Helpers::GetItemNameForAnalytics(weapon) : ""});
  }
}

void WeaponUsageWatcher::OnWeaponUsed(int slotNumber) {
  if (slotNumber >= 0 && slotNumber < Count(_weaponUsages)) _weaponUsages[slotNumber].IncreaseNumberOfUsages();
}

void WeaponUsageWatcher::OnWeaponHit(int slotNumber) {
  if (slotNumber >= 0 && slotNumber < Count(_weaponUsages)) _weaponUsages[slotNumber].IncreaseNumberOfHits();
}

void PlayerReceivedDamageWatcher::Reset() {
  _receivedDamage = 0;
  _damageReceivedTimes = 0;
}

void PlayerReceivedDamageWatcher::OnPlayerReceivedDamage(float damage) {
  _receivedDamage += damage;
  ++_damageReceivedTimes;
}

void AllEnemiesDeadWatcher::Reset() {
  _durationTillClear = 0;
  _timerService->StartTimer(AnalyticsTimer::DURATION_TILL_CLEAR);
}

void AllEnemiesDeadWatcher::OnAllEnemiesDead(bool hadAnyEnemies) {
  // Stopped before looking at hadAnyEnemies, so that a room without enemies does not leave the
  // timer running.
  const float duration = _timerService->StopTimer(AnalyticsTimer::DURATION_TILL_CLEAR);
  _durationTillClear = hadAnyEnemies ? ToInt(duration) : 0;
}

ProgressionConsumablesWatcher::ProgressionConsumablesWatcher()
    : _consumablesCurrent(New<ConsumablesInfo>()), _consumablesPrevious(New<ConsumablesInfo>()) {}

void ProgressionConsumablesWatcher::Reset(Ref<LocalDataBase> localDataBase) {
  Watch(localDataBase->PlayerProgress->Consumables);
  _consumablesPrevious->Apply(*_watched);
  _consumablesCurrent->ResetConsumablesInfo();
}

void ProgressionConsumablesWatcher::ApplyConsumablesThenReturnToGame(Ref<LocalDataBase> localDataBase) {
  Watch(localDataBase->PlayerProgress->Consumables);
  // The events tell only of later changes, so the present totals are copied in here;
  // _consumablesPrevious stays as it was.
  _consumablesCurrent->Apply(*_watched);
}

Shared<ConsumablesInfo> ProgressionConsumablesWatcher::ConsumablesCurrentLevel() const {
  // Gold of 120 stored at Reset and 150 at the last change gives 30.
  return New<ConsumablesInfo>(*_consumablesCurrent - *_consumablesPrevious);
}

void ProgressionConsumablesWatcher::Watch(Ref<ConsumablesInfo> consumables) {
  const auto follow = [&]<class Amount>(Event<Amount> ConsumablesInfo::* changed,
                                        void (ConsumablesInfo::*set)(Amount)) {
    // The old handlers go first: if the same object is watched again, unsubscribing afterwards
    // would remove the new ones too.
    if (_watched) (*_watched.*changed).UnsubscribeAll(this);
    (*consumables.*changed).Subscribe(this, [this, set](Amount amount) { (*_consumablesCurrent.*set)(amount); });
  };
  follow(&ConsumablesInfo::OnGoldChanged, &ConsumablesInfo::SetGold);
  follow(&ConsumablesInfo::OnGemsChanged, &ConsumablesInfo::SetGems);
  follow(&ConsumablesInfo::OnOreCommonChanged, &ConsumablesInfo::SetOreCommon);
  follow(&ConsumablesInfo::OnOreUncommonChanged, &ConsumablesInfo::SetOreUncommon);
  follow(&ConsumablesInfo::OnOreRareChanged, &ConsumablesInfo::SetOreRare);
  follow(&ConsumablesInfo::OnOreEpicChanged, &ConsumablesInfo::SetOreEpic);
  follow(&ConsumablesInfo::OnOreLegendChanged, &ConsumablesInfo::SetOreLegend);
  // Set last, since each follow call above still needs the former object.
  _watched = consumables;
}

void BattleLevelEndData::Reset() {
  _damageByWeaponType.clear();
  DistanceInRoom = DurationStand = DurationRun = 0;
  PetShots = PetHits = 0;
}

}  // namespace torvane
