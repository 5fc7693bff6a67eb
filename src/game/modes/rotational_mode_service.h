#pragma once

#include "engine/base/ref.h"
#include "game/modes/i_rotational_mode.h"

namespace torvane {

class RotationalModeConfig;

/// Knows which rotational mode is on offer, and runs it.
class RotationalModeService : public Object {
 public:
  /// Empty outside a mode's run.
  Ref<IRotationalMode> CurrentMode() const { return nullptr; }
  Ref<RotationalModeConfig> CurrentAvailableMode() const { return nullptr; }
};

}  // namespace torvane
