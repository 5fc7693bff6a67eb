/*
 * Stores the quests and the daily gifts as two separate JSON files in the persistent folder. Both
 * loaders work alike: the helper writes or serializes the container with the save's current
 * version, and a reset deletes the file by its path.
 */
#include "game/quests/feature_loaders.h"

#include "engine/base/data_folder.h"
#include "engine/base/files.h"
#include "game/quests/gifts/daily_gifts_manager.h"
#include "game/quests/quests_container.h"
#include "game/save/save_game.h"

namespace torvane {

TORVANE_TYPE(DailyGiftsContainer);

// The helper is built from the member path, which must therefore stay declared before it in the
// class.
JsonQuestsLoader::JsonQuestsLoader() : _path(PersistentPath("quests.json")), _file(_path) {}

void JsonQuestsLoader::Save(Shared<QuestsContainer> container) { _file.Save(container, _saveGame->Version()); }

std::string JsonQuestsLoader::GetSerializedQuests(Shared<QuestsContainer> container) {
  return _file.ToJson(container, _saveGame->Version());
}

void JsonQuestsLoader::Reset() { DeleteFile(_path); }

JsonDailyGiftsLoader::JsonDailyGiftsLoader() : _path(PersistentPath("dailyGifts.json")), _file(_path) {}

void JsonDailyGiftsLoader::Save(Shared<DailyGiftsContainer> container) { _file.Save(container, _saveGame->Version()); }

std::string JsonDailyGiftsLoader::GetSerializedDailyGifts(Shared<DailyGiftsContainer> container) {
  return _file.ToJson(container, _saveGame->Version());
}

void JsonDailyGiftsLoader::Reset() { DeleteFile(_path); }

}  // namespace torvane
