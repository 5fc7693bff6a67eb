/*
 * Holds the state of a run, turns it into the record that the run's file stores, and takes it back
 * from one. `ToSerializable` copies the live state into a fresh record, and `Apply` brings a
 * stored one into the live object, which stays in place with its listeners. The shared part and
 * the pending choices are two separate bases, so each of these steps handles both. A new field
 * needs a line in its base's `Describe` to be stored, and one in `BasePlayerProgress::Apply` if it
 * belongs there.
 */
#include "game/run/player_progress.h"

#include "engine/serial/archive.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/abilities/abilities_pool_manager.h"
#include "game/inventory/items/serializable_item.h"
#include "game/modes/rotational_mode_data.h"
#include "game/save/consumables/consumables_info.h"

namespace torvane {

TORVANE_TYPE(PlayerProgress);
TORVANE_TYPE(SerializedPlayerProgress);

void TempSaveablePlayerCharacteristics::Describe(Archive& archive) { TORVANE_FIELDS(archive, Characteristics); }

// Looks the key up without creating it: a stored 10 with 5 added gives 15, while a missing key
// stays missing and gives no value.
std::optional<float> TempSaveablePlayerCharacteristics::AppendIfExist(std::string_view key, float value) {
  float* stored = Characteristics.Find(key);
  return stored ? std::optional(*stored += value) : std::nullopt;
}

// Made at once because `Apply` copies into this object rather than replacing it.
BasePlayerProgress::BasePlayerProgress() : Consumables(New<ConsumablesInfo>()) {}

// These strings are the keys in the run's file, and changing one cuts off the values stored under
// it. They need not match the members: `AvailabilityOfEnergy` is kept as `_availabilityOfKeys`.
// The one-room values are left out on purpose of their scope, so a resumed run starts without
// them.
void BasePlayerProgress::Describe(Archive& archive) {
  archive.Field("_chosenRooms", ChosenRooms);
  archive.Field("_playerLevel", PlayerLevel);
  archive.Field("_totalExperience", TotalExperience);
  archive.Field("_levelModel", LevelModel);
  archive.Field("_consumables", Consumables);
  archive.Field("_characteristics", Characteristics);
  archive.Field("_reviveCount", _reviveCount);
  archive.Field("_timesRevived", TimesRevived);
  archive.Field("_startTime", _startTime);
  archive.Field("_durationInPlay", DurationInPlay);
  archive.Field("_dynamicParameters", DynamicParameters);
  archive.Field("_lootedInventoryItems", LootedInventoryItems);
  archive.Field("_purchasedInventoryItems", PurchasedInventoryItems);
  archive.Field("_lastWeaponsCd", LastWeaponsCd);
  archive.Field("_rotationalModeData", _rotationalModeData);
  archive.Field("_availabilityOfKeys", AvailabilityOfEnergy);
  archive.Field("_tempPlayerCharacteristics", TempSaveablePlayerCharacteristics);
  archive.Field("_isPlayerDead", IsPlayerDead);
  archive.Field("_isEndReported", IsEndReported);
  archive.Field("_abilitiesPoolData", AbilitiesPoolData);
  archive.Field("_lastShrineAbility", LastShrineAbility);
  archive.Field("_prevLevelIndexMax", PrevLevelIndexMax);
  archive.Field("_questsInGameCache", QuestsInGameCache);
  archive.Field("_runId", RunId);
}

// Members held by `Shared` are not cloned: both sides then point to the same level model,
// characteristics and items, and a change through one shows in the other. The source needs its
// consumables, and a level model too if this object has one.
void BasePlayerProgress::Apply(const BasePlayerProgress& source) {
  RunId = source.RunId;
  PlayerLevel = source.PlayerLevel;
  // Must precede the next line, which drops the old model: the incoming one takes over its link to
  // the local database. A fresh record has no model yet, so the source's link is left alone.
  if (LevelModel) source.LevelModel->LocalDb = LevelModel->LocalDb;
  LevelModel = source.LevelModel;
  Consumables->Apply(*source.Consumables);
  TotalExperience = source.TotalExperience;
  // Set directly, not through `SetReviveCount`, whose event makes `PlayerProgressManager` rewrite
  // the run's file.
  _reviveCount = source._reviveCount;
  TimesRevived = source.TimesRevived;
  Characteristics = source.Characteristics;
  _startTime = source._startTime;
  DurationInPlay = source.DurationInPlay;
  DynamicParameters = source.DynamicParameters;
  LootedInventoryItems = source.LootedInventoryItems;
  PurchasedInventoryItems = source.PurchasedInventoryItems;
  LastWeaponsCd = source.LastWeaponsCd;
  AvailabilityOfEnergy = source.AvailabilityOfEnergy;
  IsPlayerDead = source.IsPlayerDead;
  IsEndReported = source.IsEndReported;
  ChosenRooms = source.ChosenRooms;
  AbilitiesPoolData = source.AbilitiesPoolData;
  LastShrineAbility = source.LastShrineAbility;
  PrevLevelIndexMax = source.PrevLevelIndexMax;
  QuestsInGameCache = source.QuestsInGameCache;
  // Goes through the setter, so listeners hear of the dungeon state even if it is unchanged. They
  // run before the next line and still see the old temporary characteristics.
  SetRotationalModeData(source._rotationalModeData);
  TempSaveablePlayerCharacteristics = source.TempSaveablePlayerCharacteristics;
}

void BasePlayerProgress::SetReviveCount(int count) {
  _reviveCount = count;
  OnReviveCountChanged.Raise(count);
}

// An empty or unreadable start gives the current time, so repeated calls then return different
// times.
DateTime BasePlayerProgress::StartTime() const { return DateTime::TryParse(_startTime).value_or(DateTime::UtcNow()); }

void BasePlayerProgress::SetRotationalModeData(Shared<RotationalModeData> data) {
  _rotationalModeData = std::move(data);
  // Raised after the assignment, so that it carries the new state; clearing the data reports
  // false.
  OnInDungeonChanged.Raise(InDungeon());
}

bool BasePlayerProgress::InDungeon() const {
  return _rotationalModeData && _rotationalModeData->ModeType == RotationalModeType::Dungeon;
}

bool BasePlayerProgress::InPortal() const {
  return _rotationalModeData && _rotationalModeData->ModeType == RotationalModeType::Portal;
}

// A key held in both maps counts from both: 10 for the run and 5 for the room give 15. No keys
// give 0.
float BasePlayerProgress::SumTempCharacteristics(const OrderedSet<std::string>& keys) const {
  float sum = 0;
  for (const std::string& key : keys) {
    sum += TempSaveablePlayerCharacteristics.Characteristics.GetOr(key);
    sum += TempOneRoomPlayerCharacteristics.Characteristics.GetOr(key);
  }
  return sum;
}

void PendingPlayerProgress::Describe(Archive& archive) {
  archive.Field("_playerEffects", PlayerEffects);
  archive.Field("_abilitiesReadyToReceiveCount", AbilitiesReadyToReceiveCount);
  archive.Field("_abilitiesReadyToReceive", AbilitiesReadyToReceive);
  archive.Field("_rerollAbilitiesReadyToReceive", RerollAbilitiesReadyToReceive);
  archive.Field("_needSpawnNpcReadyToReceive", NeedSpawnNpcReadyToReceive);
  archive.Field("_autobalanceLevelEnabled", AutobalanceLevelEnabled);
  archive.Field("_deathCounterForMedicine", DeathCounterForMedicine);
}

void SerializedPlayerProgress::Describe(Archive& archive) {
  PendingPlayerProgress::Describe(archive);
  BasePlayerProgress::Describe(archive);
}

// Both bases have a `Describe`, so each is called by name, in the same order as in
// `SerializedPlayerProgress`.
void PlayerProgress::Describe(Archive& archive) {
  PendingPlayerProgress::Describe(archive);
  BasePlayerProgress::Describe(archive);
}

// With 1 choice opened and 2 still waiting, the record owes 3, while the live counts stay as they
// are. The record shares objects with the live run, so it is no frozen copy: write it out before
// the run goes on.
Shared<SerializedPlayerProgress> PlayerProgress::ToSerializable() const {
  auto stored = New<SerializedPlayerProgress>();
  stored->Apply(*this);
  // The cast limits the assignment to the pending part; `Apply` above covers only the other base.
  static_cast<PendingPlayerProgress&>(*stored) = *this;
  // The levels whose choice has not opened yet are owed as well: the hero of a resumed room is offered them all.
  stored->AbilitiesReadyToReceiveCount += AbilitiesReadyCount;
  return stored;
}

// `AbilitiesReadyCount` is not touched: choices that were waiting when the record was made come
// back in `AbilitiesReadyToReceiveCount`.
void PlayerProgress::Apply(const SerializedPlayerProgress& source) {
  BasePlayerProgress::Apply(source);
  PendingPlayerProgress::operator=(source);
}

}  // namespace torvane
