#pragma once

#include "game/prelude.h"

namespace torvane {

/// The player's graphics choices, as the settings file keeps them.
struct GraphicsUserSetup {
  /// Raise it to have every stored setup worked out afresh.
  static constexpr int kConfigVersion = 3;
  static constexpr int kNotChosen = -1;

  explicit GraphicsUserSetup(int graphicsQuality = kNotChosen) : GraphicsQuality(graphicsQuality) {}

  void Describe(Archive& archive);
  bool IsValid() const { return GraphicsQuality != kNotChosen && _currentConfigVersion == kConfigVersion; }

  int GraphicsQuality;
  float UserResolutionScale = 1;
  int TargetFrameRate = 60;
  bool UseAdaptiveGraphics = true;

 private:
  int _currentConfigVersion = kConfigVersion;
};

}  // namespace torvane
