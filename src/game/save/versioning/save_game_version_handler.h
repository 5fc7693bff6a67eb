#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class SerializableSaveGame;

/// One migration step. Bind the steps in ascending order of version.
class ISaveGamePreprocessor {
 public:
  virtual ~ISaveGamePreprocessor() = default;

  /// The save version to which this step brings a file.
  virtual int Version() const = 0;
  /// Rewrites the record in place.
  virtual bool PreprocessSaveGame(Ref<SerializableSaveGame> serializableSaveGame) = 0;
};

/// Brings the save of an older build up to date.
class SaveGameVersionHandler : public Object {
 public:
  /// Runs every step that is newer than the record, which keeps its version number.
  Ref<SerializableSaveGame> PreprocessSaveGame(Ref<SerializableSaveGame> serializableSaveGame);

 private:
  InjectAll<ISaveGamePreprocessor> _saveGamePreprocessors;
};

}  // namespace torvane
