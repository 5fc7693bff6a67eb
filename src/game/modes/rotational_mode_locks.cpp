/*
 * Answers whether a mode is open from the save's tutorial flags, and passes the tutorial events
 * on, so that listeners can subscribe here without reaching into the save.
 */
#include "game/modes/rotational_mode_locks.h"

#include "game/save/save_game.h"

namespace torvane {

void RotationalModeLocks::OnInjected() {
  TutorialStates& tutorials = _saveGame->TutorialStates;
  tutorials.OnRotationalModeTutorialFinished.Subscribe(
      this, [this](RotationalModeType mode) { OnTutorialFinished.Raise(mode); });
  tutorials.OnRotationalModeTutorialStarted.Subscribe(
      this, [this](RotationalModeType mode) { OnTutorialStarted.Raise(mode); });
}

// Either flag is enough, so a finished tutorial keeps the mode open whatever its started flag
// says.
bool RotationalModeLocks::IsUnlocked(RotationalModeType mode) const {
  const TutorialStates& tutorials = _saveGame->TutorialStates;
  switch (mode) {
    case RotationalModeType::GoldRush:
      return tutorials.RotationalModeGoldRushTutorialFinished() || tutorials.RotationalModeGoldRushTutorialStarted();
    case RotationalModeType::Portal:
      return tutorials.RotationalModePortalTutorialFinished() || tutorials.RotationalModePortalTutorialStarted();
    case RotationalModeType::Dungeon:
      return tutorials.RotationalModeDungeonTutorialFinished() || tutorials.RotationalModeDungeonTutorialStarted();
    // Types without a tutorial case, BossLair among them, are reported as locked here.
    default:
      return false;
  }
}

}  // namespace torvane
