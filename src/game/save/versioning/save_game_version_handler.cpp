/*
 * Migrates a loaded save by running, in bound order, the steps newer than the version it was
 * written with.
 */
#include "game/save/versioning/save_game_version_handler.h"

#include "engine/base/format.h"
#include "game/core/logging/log_facade.h"
#include "game/save/serializable_save_game.h"

namespace torvane {

Ref<SerializableSaveGame> SaveGameVersionHandler::PreprocessSaveGame(Ref<SerializableSaveGame> serializableSaveGame) {
  const int version = serializableSaveGame->Version;
  bool anyRan = false;
  for (const Shared<ISaveGamePreprocessor>& step : _saveGamePreprocessors) {
    // A step of the record's own version is skipped: version 5 passes over steps 4 and 5 and runs
    // 6 and 7.
    if (step->Version() <= version) continue;
    step->PreprocessSaveGame(serializableSaveGame);
    anyRan = true;
  }
  if (!anyRan)
    FirebaseAnalyticsWrapper::LogWarning(Format("No save game preprocessor found for version: {0}", version));
  return serializableSaveGame;
}

}  // namespace torvane
