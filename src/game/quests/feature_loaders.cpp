#include "game/quests/feature_loaders.h"

#include "engine/base/data_folder.h"
#include "game/save/save_game.h"

namespace torvane {

TORVANE_TYPE(DailyGiftsContainer);

JsonQuestsLoader::JsonQuestsLoader() : _file(PersistentPath("quests.json")) {}

void JsonQuestsLoader::Save(Shared<QuestsContainer> container) { _file.Save(container, _saveGame->Version()); }

std::string JsonQuestsLoader::GetSerializedQuests(Shared<QuestsContainer> container) {
  return _file.ToJson(container, _saveGame->Version());
}

JsonDailyGiftsLoader::JsonDailyGiftsLoader() : _file(PersistentPath("dailyGifts.json")) {}

void JsonDailyGiftsLoader::Save(Shared<DailyGiftsContainer> container) { _file.Save(container, _saveGame->Version()); }

std::string JsonDailyGiftsLoader::GetSerializedDailyGifts(Shared<DailyGiftsContainer> container) {
  return _file.ToJson(container, _saveGame->Version());
}

}  // namespace torvane
