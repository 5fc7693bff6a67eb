#pragma once

#include "engine/assets/asset_reference.h"
#include "game/prelude.h"

namespace torvane {

/// One row of a screen catalogue.
struct ScreenInfo {
  void Describe(Archive& archive);
  ScreenInfo Clone() const { return *this; }

  std::string Name;
  AssetReferenceGameObject ScreenRef;
  /// The canvas's sorting order, higher on top, and the key of the queue that the screen waits in.
  int Priority = 0;
  /// While it is open during a run, game time stands still.
  bool PauseGame = false;
};

}  // namespace torvane
