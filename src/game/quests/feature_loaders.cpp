#include "game/quests/feature_loaders.h"

#include "game/save/save_game.h"

namespace torvane {

TORVANE_TYPE(DailyGiftsContainer);

std::string JsonQuestsLoader::GetSerializedQuests(Shared<QuestsContainer> container) {
  container->SetVersion(_saveGame->Version());
  return engine::ToJson(container, Options());
}

std::string JsonDailyGiftsLoader::GetSerializedDailyGifts(Shared<DailyGiftsContainer> container) {
  container->SetVersion(_saveGame->Version());
  return engine::ToJson(container, Options());
}

}  // namespace torvane
