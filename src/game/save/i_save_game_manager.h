#pragma once

#include "game/prelude.h"

namespace torvane {

class SaveGame;
class SerializableSaveGame;

/// Owns the live save and its file.
class ISaveGameManager {
 public:
  virtual ~ISaveGameManager() = default;

  virtual Ref<SaveGame> GetSaveGame() const = 0;
  /// Raised after the save's content was replaced wholesale.
  virtual Event<>& OnLoaded() = 0;
  /// Raised after the file was written.
  virtual Event<>& OnSaved() = 0;

  /// Rewrites the file. Throws `FileError`, leaving the previous file whole.
  virtual void Save() = 0;
  /// Replaces the live save with a new default one. Services keep the previous object until the game is reloaded.
  virtual void Reset() = 0;
  /// The live save, stamped with the time, ready for the file or for upload. While the energy waits for the server's
  /// time to count the time away, the stamp stays the loaded one's.
  virtual Shared<SerializableSaveGame> GetSerializedSaveGame() = 0;
  /// Migrates the record if it is of another version, and takes it over. Failures reach the caller.
  virtual bool ApplySaveGame(Ref<SerializableSaveGame> record) = 0;
  virtual void TriggerOnLoaded() = 0;
  /// True while `ApplySaveGame` is at work: what changes then was neither earned nor spent.
  virtual bool IsApplyingSaveGame() const = 0;
  /// While held, the changes that save the game by themselves wait for the holder's own `Save`, so that what the
  /// holder changes together reaches the file in one write.
  virtual void SetAutosavesHeld(bool held) = 0;
};

}  // namespace torvane
