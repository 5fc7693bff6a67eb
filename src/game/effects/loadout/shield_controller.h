#pragma once

#include <optional>
#include <unordered_map>

#include "engine/async/task.h"
#include "engine/base/action.h"
#include "engine/base/event.h"
#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class VFXView;

/// A shield that stops shells from the front, or from all sides. One that has a cooldown breaks on a hit and comes
/// back when that is up; one without never breaks.
class ShieldController : public Component {
 public:
  /// The controller of an active shield object; empty for anything else.
  static Ref<ShieldController> TryGetCached(const Ref<SceneObject>& object);

  void Describe(Archive& archive) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Raises the shield. The callback replaces any earlier one.
  void Init(int ownerEntityId, float protectionAngle, float protectionAngleOffset, std::optional<float> cooldown,
            Action<> onDestroyShield);
  int OwnerEntityId() const { return _ownerEntityId; }
  /// Whether it stops a shell at that position.
  bool IsProtection(Vector3 shellPosition);
  /// Breaks a shield that has a cooldown.
  void TryDestroyShield();
  void SetActiveShield(bool active);

  Event<> OnProtected;
  Action<> OnDestroyShield;

 private:
  Task<> Recover();

  /// Without it, the shield covers every side.
  bool _useProtectionAngle = true;
  Ref<VFXView> _vfxView;
  std::optional<float> _cooldown;
  int _ownerEntityId = 0;
  /// The width of the covered arc, in degrees.
  float _protectionAngle = 360;
  float _protectionAngleOffset = 0;
  bool _enabledShield = true;

  /// The active shield objects, whether up or down, for the shells that touch them.
  static inline PerApp<std::unordered_map<Ref<SceneObject>, Ref<ShieldController>>> _caches;
};

}  // namespace torvane
