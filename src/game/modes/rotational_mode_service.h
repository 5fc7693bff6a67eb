#pragma once

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

class RotationalModeConfig;

/// A mode while its run is being played.
class IRotationalMode {
 public:
  virtual ~IRotationalMode() = default;
};

/// Knows which rotational mode is on offer, and runs it.
class RotationalModeService : public Object {
 public:
  /// Empty outside a mode's run.
  Ref<IRotationalMode> CurrentMode() const { return nullptr; }
  Ref<RotationalModeConfig> CurrentAvailableMode() const { return nullptr; }
};

}  // namespace torvane
