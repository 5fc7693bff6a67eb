#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Decides whether its shield stops a shell.
class ShieldController : public Component {
 public:
  int OwnerEntityId() const { return _ownerEntityId; }
  bool IsProtection(Vector3 shellPosition);
  /// Breaks a shield that has a cooldown.
  void TryDestroyShield();

 private:
  int _ownerEntityId = 0;
};

}  // namespace torvane
