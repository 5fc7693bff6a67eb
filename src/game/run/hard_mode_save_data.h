#pragma once

#include "game/prelude.h"

namespace torvane {

/// What hard mode counts within one run.
struct HardModeSaveInGameData {
  void Describe(Archive& archive);
  void ClearData() { *this = {}; }

  int ShowedBuffsAndDebuffsCounter = 0;
};

/// Whether chapters are played in hard mode. Part of the save.
struct HardModeSaveData {
  void Describe(Archive& archive);

  bool IsEnabledMode = false;
  HardModeSaveInGameData SaveInGameData;
};

}  // namespace torvane
