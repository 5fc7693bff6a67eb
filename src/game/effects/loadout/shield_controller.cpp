/*
 * Keeps a per-app map from scene objects to their shields, tests shells by angle, and runs the
 * cycle of breaking and recovery. OnEnable and OnDisable fill and empty the map that TryGetCached
 * reads. Init supplies the cooldown that decides whether TryDestroyShield does anything.
 */
#include "game/effects/loadout/shield_controller.h"

#include "engine/async/waits.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

TORVANE_TYPE(ShieldController);

Ref<ShieldController> ShieldController::TryGetCached(const Ref<SceneObject>& object) {
  const auto found = object ? _caches->find(object) : _caches->end();
  return found != _caches->end() && found->second ? found->second : nullptr;
}

void ShieldController::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _useProtectionAngle, _vfxView, _protectionAngle, _protectionAngleOffset);
}

void ShieldController::OnEnable() { _caches->try_emplace(GetSceneObject(), Ref<ShieldController>(this)); }

void ShieldController::OnDisable() {
  // OnEnable keeps the first entry for an object, so a second controller on it must not erase an
  // entry that isn't its own.
  const auto found = _caches->find(GetSceneObject());
  if (found != _caches->end() && found->second == Ref<ShieldController>(this)) _caches->erase(found);
}

void ShieldController::Init(int ownerEntityId, float protectionAngle, float protectionAngleOffset,
                            std::optional<float> cooldown, Action<> onDestroyShield) {
  SetActiveShield(true);
  _ownerEntityId = ownerEntityId;
  _protectionAngle = protectionAngle;
  _protectionAngleOffset = protectionAngleOffset;
  _cooldown = cooldown;
  OnDestroyShield = std::move(onDestroyShield);
}

bool ShieldController::IsProtection(Vector3 shellPosition) {
  constexpr float kHeadOn = 180;
  if (!_enabledShield) return false;
  if (!_useProtectionAngle) return true;
  const float angle = Vector3::Angle((GetTransform()->Position() - shellPosition).WithY(0), GetTransform()->Forward());
  // The vector runs from the shell to the shield, so a shell dead ahead gives 180 degrees, not 0.
  // With an arc of 90 and no offset, 136 is stopped (44 < 45) and 135 is not.
  if (std::abs(angle + _protectionAngleOffset - kHeadOn) >= _protectionAngle * 0.5f) return false;
  OnProtected.Raise();
  return true;
}

void ShieldController::TryDestroyShield() {
  // Recover dereferences the cooldown, so it must not start without one.
  if (!_cooldown) return;
  SetActiveShield(false);
  OnDestroyShield();
  StartCoroutine(Recover());
}

void ShieldController::SetActiveShield(bool active) {
  if (_vfxView) _vfxView->SetActiveVFXImmediately(active);
  _enabledShield = active;
}

Task<> ShieldController::Recover() {
  co_await Delay(*_cooldown);
  SetActiveShield(true);
}

}  // namespace torvane
