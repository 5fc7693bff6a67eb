#pragma once

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Decides whether its shield stops a shell.
class ShieldController : public Component {
 public:
  void Describe(Archive& archive) override;
  void Init(int ownerEntityId);
  int OwnerEntityId() const { return _ownerEntityId; }
  bool IsProtection(Vector3 shellPosition);
  /// Breaks a shield that has a cooldown.
  void TryDestroyShield();

  Event<> OnProtected;
  Event<> OnDestroyShield;

 private:
  Task<> Recover();

  /// The arc that it covers; at 0 it covers all sides.
  float _protectionAngle = 0;
  float _protectionAngleOffset = 0;
  /// Seconds for which a hit breaks it; at 0 it never breaks.
  float _cooldown = 0;
  bool _isUp = true;
  int _ownerEntityId = 0;
};

}  // namespace torvane
