#pragma once

#include "game/save/storage/i_resettable.h"
#include "game/save/storage/json_storage_base.h"

namespace torvane {

struct HandlerData {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, ShouldShowConsolationScreen); }

  bool ShouldShowConsolationScreen = false;
};

/// Remembers that a migration took something from the player, who is owed the consolation screen.
class SaveGameVersionHandlerStorage : public EncryptedJsonStorageBase<HandlerData>, public virtual IResettable {
 public:
  SaveGameVersionHandlerStorage() : EncryptedJsonStorageBase("version_handler_data.json") { Load(); }

  bool ShouldShowConsolationScreen() const { return _data.ShouldShowConsolationScreen; }
  /// Writes the file at once.
  void SetShouldShowConsolationScreen(bool show) {
    _data.ShouldShowConsolationScreen = show;
    Save();
  }

  void Save() { SaveStorage(_data); }
  void Load() { _data = TryLoadStorage().value_or(HandlerData{}); }
  void Reset() override {
    _data = {};
    DeleteStorage();
  }

 private:
  HandlerData _data;
};

}  // namespace torvane
