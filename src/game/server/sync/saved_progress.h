#pragma once

#include "game/server/sync/game_progress_data.h"
#include "game/server/sync/game_progress_synchronizer_base.h"

// The data set "SavedProgress": the quests, the daily gifts and the save.
namespace torvane {

class DailyGiftsManager;
class IDailyGiftLoader;
class IQuestsLoader;
class QuestsManager;

/// Only its owner may read the stored copy.
class NakamaGameProgressSynchronizer : public GameProgressSynchronizerBase {
 public:
  NakamaGameProgressSynchronizer();
};

/// Combines and applies the parts of the data set "SavedProgress".
class PlayerProgressDataManager : public GameProgressDataManagerBase {
 public:
  PlayerProgressDataManager() : GameProgressDataManagerBase(SyncConstants::SavedProgressStorageKey) {}
};

/// Applying migrates the record, and makes it the live save.
class SaveGameProgressData : public Object, public IGameProgressData {
 public:
  GameProgressType GetGameProgressType() const override { return GameProgressType::SaveGame; }
  void ApplyGameProgress(const SerializableGameProgressData& data) override;
  SerializableGameProgressData GetGameProgress() override;

 private:
  Inject<ISaveGameManager> _saveGameManager;
};

/// Applying rewrites the file, which the manager reads when it hears that the save was loaded.
class QuestsGameProgressData : public Object, public IGameProgressData {
 public:
  GameProgressType GetGameProgressType() const override { return GameProgressType::Quests; }
  void ApplyGameProgress(const SerializableGameProgressData& data) override;
  SerializableGameProgressData GetGameProgress() override;

 private:
  Inject<QuestsManager> _questsManager;
  Inject<IQuestsLoader> _questsLoader;
};

/// Applied as the quests are.
class DailyGiftsGameProgressData : public Object, public IGameProgressData {
 public:
  GameProgressType GetGameProgressType() const override { return GameProgressType::DailyGifts; }
  void ApplyGameProgress(const SerializableGameProgressData& data) override;
  SerializableGameProgressData GetGameProgress() override;

 private:
  Inject<IDailyGiftLoader> _dailyGiftLoader;
  Inject<DailyGiftsManager> _dailyGiftsManager;
};

}  // namespace torvane
