#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"
#include "game/data/parameters/parameter.h"
#include "game/data/run_enums.h"

namespace torvane {

class AbilitiesPoolData;
class ConsumablesInfo;
class IItem;
class LevelModelDB;
class QuestsInGameCache;
class RotationalModeData;
class UnitCharacteristics;

/// Running values that abilities keep for the whole run, such as an accumulated critical chance.
struct TempSaveablePlayerCharacteristics {
  void Describe(Archive& archive);
  void SetOrCreate(std::string_view key, float value) { Characteristics[key] = value; }
  void AddOrAppend(std::string_view key, float value) { Characteristics[key] += value; }
  /// Adds to a value that exists, and answers the sum.
  std::optional<float> AppendIfExist(std::string_view key, float value);

  OrderedMap<std::string, float> Characteristics;
};

/// Running values that matter for one room only. Whoever writes a key also resets it, but for the black rose mortar's
/// last victim, whom each room forgets as its fight begins (`GameSessionSystem`).
struct TempOneRoomPlayerCharacteristics {
  void SetOrCreate(std::string_view key, float value) { Characteristics[key] = value; }

  OrderedMap<std::string, float> Characteristics;
};

/// Everything about the current run that outlives a room.
class BasePlayerProgress : public Object {
 public:
  BasePlayerProgress();

  void Describe(Archive& archive) override;
  /// Takes over the source's records. The consumables are copied by value, so that their listeners stay attached.
  void Apply(const BasePlayerProgress& source);

  int ReviveCount() const { return _reviveCount; }
  void SetReviveCount(int count);
  /// Now, when no start was recorded.
  DateTime StartTime() const;
  void SetStartTime(DateTime time) { _startTime = time.ToString("u"); }

  /// Empty in a chapter run.
  const Shared<RotationalModeData>& GetRotationalModeData() const { return _rotationalModeData; }
  void SetRotationalModeData(Shared<RotationalModeData> data);
  bool InDungeon() const;
  bool InPortal() const;

  /// The sum of these keys over the run-long and the one-room values.
  float SumTempCharacteristics(const OrderedSet<std::string>& keys) const;

  /// The kinds of room chosen so far in a dungeon.
  std::optional<std::vector<LevelType>> ChosenRooms;
  /// Names the run to the save that credits it (`SaveGameRecords::LastCreditedRun`): the clock's ticks as it began.
  /// Zero for a file that names none, as an older game's.
  int64_t RunId = 0;
  /// The hero's level in this run.
  int PlayerLevel = 0;
  /// The account experience earned in this run.
  float TotalExperience = 0;
  Shared<LevelModelDB> LevelModel;
  /// What has been collected in this run.
  Shared<ConsumablesInfo> Consumables;
  Shared<UnitCharacteristics> Characteristics;
  int TimesRevived = 0;
  float DurationInPlay = 0;
  /// The hero's health and other running values, carried from room to room.
  FloatParameters DynamicParameters;
  std::vector<Shared<IItem>> LootedInventoryItems;
  std::vector<Shared<IItem>> PurchasedInventoryItems;
  /// For each spell-gun slot, the seconds left of its cooldown (0 when ready), so that a resumed run goes on cooling
  /// down where it stopped; empty until the spell-gun system starts.
  std::vector<float> LastWeaponsCd;
  /// Whether the save held energy when the run began.
  bool AvailabilityOfEnergy = true;
  torvane::TempSaveablePlayerCharacteristics TempSaveablePlayerCharacteristics;
  torvane::TempOneRoomPlayerCharacteristics TempOneRoomPlayerCharacteristics;
  bool IsPlayerDead = false;
  /// Whether analytics have been told of the run's end. A game killed over its result keeps the run's file until the
  /// run is credited, and the end told again as the run is given up or its last gate passed once more would count the
  /// run twice.
  bool IsEndReported = false;
  Shared<torvane::AbilitiesPoolData> AbilitiesPoolData;
  /// The ability of a blessing that is still on offer.
  std::string LastShrineAbility;
  /// The chapter's top stage before this run.
  int PrevLevelIndexMax = 0;
  Shared<torvane::QuestsInGameCache> QuestsInGameCache;

  Event<int> OnReviveCountChanged;
  Event<bool> OnInDungeonChanged;

 private:
  int _reviveCount = 1;
  std::string _startTime;
  Shared<RotationalModeData> _rotationalModeData;
};

/// The hero's abilities, the choices still owed to the player, and the autobalance counters.
struct PendingPlayerProgress {
  void Describe(Archive& archive);

  /// The type names of the hero's passive abilities.
  std::vector<std::string> PlayerEffects;
  /// Choices that were opened and not yet taken.
  int AbilitiesReadyToReceiveCount = 0;
  /// The open offer, and what a reroll would show, so that a resumed run shows the same.
  std::optional<std::vector<std::string>> AbilitiesReadyToReceive;
  std::optional<std::vector<std::string>> RerollAbilitiesReadyToReceive;
  bool NeedSpawnNpcReadyToReceive = false;
  /// The slot at which autobalance started; below 1 while it has not.
  int AutobalanceLevelEnabled = 0;
  int DeathCounterForMedicine = 0;
};

/// The run state as the unfinished-run file holds it.
class SerializedPlayerProgress : public BasePlayerProgress, public PendingPlayerProgress {
 public:
  void Describe(Archive& archive) override;
};

/// The live run state, which the local database owns.
class PlayerProgress : public BasePlayerProgress, public PendingPlayerProgress {
 public:
  void Describe(Archive& archive) override;
  Shared<SerializedPlayerProgress> ToSerializable() const;
  void Apply(const SerializedPlayerProgress& source);

  /// Level-up choices waiting to be shown in this room.
  int AbilitiesReadyCount = 0;
};

}  // namespace torvane
