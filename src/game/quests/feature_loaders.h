#pragma once

#include "engine/inject/inject.h"
#include "game/save/storage/json_load_helper.h"

namespace torvane {

class DailyGiftsContainer;
class QuestsContainer;
class SaveGame;

/// The file of the daily quests.
class IQuestsLoader {
 public:
  virtual ~IQuestsLoader() = default;

  virtual void Save(Shared<QuestsContainer> container) = 0;
  /// The file's text before encryption.
  virtual std::string GetSerializedQuests(Shared<QuestsContainer> container) = 0;
  /// Deletes the file, if there is one.
  virtual void Reset() = 0;
};

/// The file of the daily gifts.
class IDailyGiftLoader {
 public:
  virtual ~IDailyGiftLoader() = default;

  virtual void Save(Shared<DailyGiftsContainer> container) = 0;
  /// The file's text before encryption.
  virtual std::string GetSerializedDailyGifts(Shared<DailyGiftsContainer> container) = 0;
  /// Deletes the file, if there is one.
  virtual void Reset() = 0;
};

/// Keeps "quests.json", stamped with the save's version.
class JsonQuestsLoader : public Object, public virtual IQuestsLoader {
 public:
  JsonQuestsLoader();

  void Save(Shared<QuestsContainer> container) override;
  std::string GetSerializedQuests(Shared<QuestsContainer> container) override;
  void Reset() override;

 private:
  const std::filesystem::path _path;
  JsonLoadHelper<QuestsContainer> _file;
  Inject<SaveGame> _saveGame;
};

/// Keeps "dailyGifts.json", stamped with the save's version.
class JsonDailyGiftsLoader : public Object, public virtual IDailyGiftLoader {
 public:
  JsonDailyGiftsLoader();

  void Save(Shared<DailyGiftsContainer> container) override;
  std::string GetSerializedDailyGifts(Shared<DailyGiftsContainer> container) override;
  void Reset() override;

 private:
  const std::filesystem::path _path;
  JsonLoadHelper<DailyGiftsContainer> _file;
  Inject<SaveGame> _saveGame;
};

}  // namespace torvane
