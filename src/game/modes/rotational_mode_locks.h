#pragma once

#include "game/modes/rotational_mode_type.h"
#include "game/prelude.h"

namespace torvane {

class SaveGame;

/// A mode is open to the player once its tutorial has begun.
class RotationalModeLocks : public Object {
 public:
  void OnInjected() override;
  bool IsUnlocked(RotationalModeType mode) const;

  Event<RotationalModeType> OnTutorialFinished;
  Event<RotationalModeType> OnTutorialStarted;

 private:
  Inject<SaveGame> _saveGame;
};

}  // namespace torvane
