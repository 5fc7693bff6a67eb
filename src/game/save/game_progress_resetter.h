#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class ICredentialsStorage;
class IDailyGiftLoader;
class IQuestsLoader;
class ISaveGameManager;
class IUserProfileInfoStorage;
class IVersionHashStorage;
class SaveGameVersionHandlerStorage;

/// Wipes this device's progress and forgets its account, before the player changes to another.
class IGameProgressResetter {
 public:
  virtual ~IGameProgressResetter() = default;

  virtual void ResetGameProgress() = 0;
};

/// Empties the local stores of progress and account (the quests', the gifts', the profile, the credentials, the
/// version hashes and migrations, the save and the unfinished run), and writes the default save.
class GameProgressResetter : public Object, public IGameProgressResetter {
 public:
  void ResetGameProgress() override;

 private:
  /// A file that cannot be written, on a full disk say, is removed instead, so that nothing of the progress is left.
  void SaveTheDefaultSave();

  Inject<ISaveGameManager> _saveGameManager;
  Inject<IQuestsLoader> _questsLoader;
  Inject<IDailyGiftLoader> _dailyGiftLoader;
  Inject<IUserProfileInfoStorage> _userProfileInfoStorage;
  Inject<ICredentialsStorage> _credentialsStorage;
  Inject<IVersionHashStorage> _versionHashStorage;
  Inject<SaveGameVersionHandlerStorage> _saveGameVersionHandlerStorage;
};

}  // namespace torvane
