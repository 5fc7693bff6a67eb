#pragma once

#include "engine/inject/inject.h"
#include "game/quests/gifts/daily_gifts_manager.h"
#include "game/quests/quests_container.h"
#include "game/save/storage/json_storage_base.h"

namespace torvane {

class SaveGame;

/// The file of the daily quests.
class IQuestsLoader {
 public:
  virtual ~IQuestsLoader() = default;

  virtual void Save(Shared<QuestsContainer> container) = 0;
  /// The file's text before encryption.
  virtual std::string GetSerializedQuests(Shared<QuestsContainer> container) = 0;
};

/// The file of the daily gifts.
class IDailyGiftLoader {
 public:
  virtual ~IDailyGiftLoader() = default;

  virtual void Save(Shared<DailyGiftsContainer> container) = 0;
  /// The file's text before encryption.
  virtual std::string GetSerializedDailyGifts(Shared<DailyGiftsContainer> container) = 0;
};

class JsonQuestsLoader : public EncryptedJsonStorageBase<Shared<QuestsContainer>>, public IQuestsLoader {
 public:
  JsonQuestsLoader() : EncryptedJsonStorageBase("quests.json") {}

  void Save(Shared<QuestsContainer> container) override { SaveStorage(container); }
  std::string GetSerializedQuests(Shared<QuestsContainer> container) override;

 private:
  Inject<SaveGame> _saveGame;
};

class JsonDailyGiftsLoader : public EncryptedJsonStorageBase<Shared<DailyGiftsContainer>>, public IDailyGiftLoader {
 public:
  JsonDailyGiftsLoader() : EncryptedJsonStorageBase("dailyGifts.json") {}

  void Save(Shared<DailyGiftsContainer> container) override { SaveStorage(container); }
  std::string GetSerializedDailyGifts(Shared<DailyGiftsContainer> container) override;

 private:
  Inject<SaveGame> _saveGame;
};

}  // namespace torvane
