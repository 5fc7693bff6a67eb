#pragma once

#include "game/prelude.h"

namespace torvane {

/// A visual effect that a configured effect plays on a character.
struct VFXApplyData {
  void Describe(Archive& archive);

  std::string VFXKey;
  /// Seconds until it is switched off.
  float VFXDelay = 3;
  bool AttachToCharacter = false;
  bool RotateToForwardCharacter = false;
};

}  // namespace torvane
