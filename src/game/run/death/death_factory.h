#pragma once

#include "engine/base/object.h"
#include "game/prelude.h"

namespace torvane {

/// How the rest of the battle has a character killed.
class DeathFactory : public Object {
 public:
  /// An unknown id does nothing.
  void KillEntity(int entityId);
};

}  // namespace torvane
