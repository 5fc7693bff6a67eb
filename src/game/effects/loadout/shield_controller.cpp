#include "game/effects/loadout/shield_controller.h"

#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(ShieldController);

void ShieldController::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _protectionAngle, _protectionAngleOffset, _cooldown);
}

void ShieldController::Init(int ownerEntityId) {
  _ownerEntityId = ownerEntityId;
  _isUp = true;
}

bool ShieldController::IsProtection(Vector3 shellPosition) {
  constexpr float kHeadOn = 180;
  if (!_isUp || _protectionAngle == 0) return _isUp;
  const float angle = Vector3::Angle((GetTransform()->Position() - shellPosition).WithY(0), GetTransform()->Forward());
  if (std::abs(angle + _protectionAngleOffset - kHeadOn) >= _protectionAngle / 2) return false;
  OnProtected.Raise();
  return true;
}

void ShieldController::TryDestroyShield() {
  if (_cooldown <= 0 || !std::exchange(_isUp, false)) return;
  OnDestroyShield.Raise();
  Recover();
}

Task<> ShieldController::Recover() {
  co_await Delay(_cooldown);
  _isUp = true;
}

}  // namespace torvane
