#pragma once

#include "game/inventory/inventory.h"
#include "game/quests/quests_container.h"
#include "game/save/consumables/consumables_info.h"
#include "game/save/save_game_records.h"

namespace torvane {

class SaveGame;

/// The save as the file and the cloud hold it. Migration steps rewrite it before it is applied to the live `SaveGame`.
class SerializableSaveGame : public Object, public SaveGameRecords {
 public:
  SerializableSaveGame() = default;
  /// Shares the wallet and the items with the save.
  explicit SerializableSaveGame(const SaveGame& saveGame);

  /// Reading also converts the flat progress fields of old files into `NormalGameProgress`.
  void Describe(Archive& archive) override;

  /// Of the normal mode.
  int LastUnlockedChapterIndex() const { return NormalGameProgress.LastUnlockedChapterIndex; }
  void SetLastUnlockedChapterIndex(int index) { NormalGameProgress.LastUnlockedChapterIndex = index; }

  /// The version of the build that wrote it.
  int Version = 0;
  SerializableInventory Inventory;
  Shared<ConsumablesInfo> Consumables = New<ConsumablesInfo>();
  float Exp = 0;
  int PlayerLevel = 0;
  int EpicChestOpening = 0;
  bool IsBattlePassUnlocked = false;

  /// Dates in the "u" pattern. The last two are empty for none.
  std::string LastExitTime;
  std::string LastServerTime;
  std::string StartRotationalModesTime;
  std::string LastTimeAddedChallengeTicket;
  std::string LastTimeAddedPortalTicket;
  std::string LastTimeAddedFortuneDeckAttempt;
  std::string LastTimeUsedFortuneDeckAttempt;
  std::string NoAdsEndDate;
  std::string StartNewbieEventTime;

  /// Written with its default content for the file's sake; nothing reads it, as the quests keep a file of their own.
  Shared<torvane::QuestsContainer> QuestsContainer = New<torvane::QuestsContainer>();
  int SessionCount = 0;
  int RoomCount = 0;

 private:
  /// The progress of files from before hard mode.
  int _lastLevelIndex = 0;
  int _savedLevelIndexMax = 0;
  int _lastChapterIndex = 0;
  bool _lastLevelComplited = false;
  int _lastUnlockedChapterIndex = 0;
};

}  // namespace torvane
