#pragma once

#include <algorithm>

#include "engine/assets/asset.h"
#include "engine/base/date_time.h"
#include "game/inventory/inventory.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game_records.h"

namespace torvane {

class IntArrayContainer;
class PlayerCharacteristicsContainer;
class SerializableSaveGame;
enum class GameModeState;

/// Everything that the player keeps from one launch to the next; most of it is in `SaveGameRecords`. The live save is a
/// clone of the default save asset, filled from the file. Features change it in place and then ask `ISaveGameManager`
/// to write it.
class SaveGame : public Asset, public SaveGameRecords {
 public:
  /// The authored fields. The file's form is `SerializableSaveGame`.
  void Describe(Archive& archive) override;

  /// An independent copy, without listeners and times.
  Shared<SaveGame> Clone() const;
  /// Takes over a stored save, all but its version. Only the wallet announces its changes. A malformed date throws
  /// before anything is changed.
  void Apply(const SerializableSaveGame& stored);
  /// Shares the wallet and the items with this save.
  Shared<SerializableSaveGame> ToSerializable() const;

  /// The save format of this build.
  int Version() const { return _version; }

  /// Experience toward the next account level.
  float Exp() const { return _exp; }
  void SetExp(float exp);
  int PlayerLevel() const { return _playerLevel; }
  void SetPlayerLevel(int level);
  /// Raises the level through the thresholds of `metaExpProgression`. At the top level it does nothing.
  void AddExperience(float amount, Ref<IntArrayContainer> metaExpProgression);

  /// Counts epic chests from 1 to 10, and round again.
  int EpicChestOpening() const { return _epicChestOpening; }
  void SetEpicChestOpening(int opening);
  bool IsBattlePassUnlocked() const { return _isBattlePassUnlocked; }
  void SetIsBattlePassUnlocked(bool unlocked);

  DateTime LastExitTime() const { return _lastExitTime; }
  void UpdateExitTime(DateTime nowTime) { _lastExitTime = nowTime; }

  /// These follow the hard-mode switch.
  SaveGameLevelProgress& CurrentModeProgress() { return IsHardMode() ? HardModeGameProgress : NormalGameProgress; }
  const SaveGameLevelProgress& CurrentModeProgress() const {
    return IsHardMode() ? HardModeGameProgress : NormalGameProgress;
  }
  torvane::ChapterRewardsStatusContainer& CurrentChapterRewardsStatusContainer() {
    return IsHardMode() ? HardModeChapterRewardsStatusContainer : ChapterRewardsStatusContainer;
  }
  torvane::ChapterTopStageData& CurrentChapterTopStageData() {
    return IsHardMode() ? HardModeChapterTopStageData : ChapterTopStageData;
  }
  int LastLevelIndex() const { return CurrentModeProgress().LastLevelIndex; }
  void SetLastLevelIndex(int index) { CurrentModeProgress().LastLevelIndex = index; }
  int SavedLevelIndexMax() const { return CurrentModeProgress().SavedLevelIndexMax; }
  void SetSavedLevelIndexMax(int index) { CurrentModeProgress().SavedLevelIndexMax = index; }
  int LastChapterIndex() const { return CurrentModeProgress().LastChapterIndex; }
  void SetLastChapterIndex(int index) { CurrentModeProgress().LastChapterIndex = index; }
  bool LastLevelComplited() const { return CurrentModeProgress().LastLevelCompleted; }
  void SetLastLevelComplited(bool completed) { CurrentModeProgress().LastLevelCompleted = completed; }
  int LastUnlockedModeChapterIndex() const { return CurrentModeProgress().LastUnlockedChapterIndex; }

  /// The further of the two modes.
  int LastUnlockedChapterIndex() const {
    return std::max(LastUnlockedNormalChapterIndex(), LastUnlockedHardModeChapterIndex());
  }
  int LastUnlockedNormalChapterIndex() const { return NormalGameProgress.LastUnlockedChapterIndex; }
  void SetLastUnlockedNormalChapterIndex(int index) { SetLastUnlocked(NormalGameProgress, index); }
  int LastUnlockedHardModeChapterIndex() const { return HardModeGameProgress.LastUnlockedChapterIndex; }
  void SetLastUnlockedHardModeChapterIndex(int index) { SetLastUnlocked(HardModeGameProgress, index); }
  /// Raises `OnLastChapterChanged` with the mode that the tutorial flags imply: tutorial, prologue or normal.
  void InvokeOnLastChapterChangedAction(int value);

  /// The wallet and the inventory stay the same objects for as long as this save lives.
  Shared<ConsumablesInfo> Consumables = New<ConsumablesInfo>();
  Shared<torvane::Inventory> Inventory = New<torvane::Inventory>();
  /// Authored, and not in the file.
  Shared<PlayerCharacteristicsContainer> PlayerCharacteristicsConfig;

  DateTime LastServerTime;
  DateTime StartRotationalModesTime;
  std::optional<DateTime> StartNewbieEventTime;
  DateTime LastTimeAddedChallengeTicket;
  DateTime LastTimeAddedPortalTicket;
  DateTime LastTimeAddedFortuneDeckAttempt;
  DateTime LastTimeUsedFortuneDeckAttempt;
  std::optional<DateTime> NoAdsEndDate;

  Event<float> OnExpChanged;
  Event<int> OnLevelChanged;
  Event<int> EpicChestOpeningChanged;
  /// Raised whenever the pass is set unlocked, even if it was.
  Event<> OnUnlockBattlePass;
  Event<int, GameModeState> OnLastChapterChanged;

 private:
  bool IsHardMode() const { return HardModeSaveData.IsEnabledMode; }
  void SetLastUnlocked(SaveGameLevelProgress& progress, int chapterIndex);

  int _version = 0;
  float _exp = 0;
  int _playerLevel = 0;
  int _epicChestOpening = 0;
  bool _isBattlePassUnlocked = false;
  DateTime _lastExitTime;
};

}  // namespace torvane
