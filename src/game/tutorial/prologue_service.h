#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class IInstallsAttributor;
class LocalDataBase;
class SaveGame;

/// Knows whether the player is through the prologue's chapters.
class PrologueService : public Object {
 public:
  void OnInjected() override;

  bool IsPrologueChaptersCompleted() const;
  void CompletePrologueChapters();

 private:
  Inject<SaveGame> _saveGame;
  Inject<LocalDataBase> _localDataBase;
  Inject<IInstallsAttributor> _installsAttributor;
};

}  // namespace torvane
