#pragma once

#include "engine/inject/inject.h"
#include "game/data/run_enums.h"
#include "game/startup/pipeline/initialization_request.h"

/// The steps of each entry to the menu, in the order in which they run. Each says when it is needed.
namespace torvane {

class INakamaConnectionSettings;
class IUserProfileInfo;
class PrologueService;
class SaveGame;
class SaveGameVersionHandlerStorage;
class TutorialService;

/// Moves the map on to a chapter that the last run has unlocked.
class ShowChapterUnlockedScreenRequest final : public MenuEntryRequest {
 public:
  void OnInjected() override;
  void Reset() override;

  /// As they were when the last run started.
  int LastSessionLastUnlockedChapterIndex = 0;
  GameModeState LastSessionMode = GameModeState::Normal;
  /// Several later popups stay away from an entry that has shown the move.
  bool WasChapterUnlockShown = false;

 private:
  Inject<SaveGame> _saveGame;
};

/// Makes up for progress that a save migration had to take away.
class ShowConsolationScreenRequest final : public OneTimeRequest {
 private:
  bool IsSkipped() const override;

  Inject<SaveGameVersionHandlerStorage> _storage;
};

/// Asks a player who is through the prologue, and has never chosen a name, for one.
class ChooseDisplayNameRequest final : public StateRequest {
 public:
  bool IsFulfilled() override;

 private:
  Inject<INakamaConnectionSettings> _nakamaConnectionSettings;
  Inject<IUserProfileInfo> _userProfileInfo;
  Inject<PrologueService> _prologueService;
};

/// Has the tutorial service look for something to teach.
class RunTutorialCheckingRequest final : public StateRequest {
 public:
  bool IsFulfilled() override;

 private:
  InjectLazy<TutorialService> _tutorialService;
};

/// Connects to the guild network. It joins the menu chain once the guilds' controller, its handler, exists: a request
/// that nothing answers halts its chain.
class InitializeSocialRequest final : public OneTimeRequest {};

/// Suggests what to do with the last run's rewards.
class PostSessionActionRequest final : public MenuEntryRequest {};

}  // namespace torvane
