#pragma once

#include "engine/base/per_app.h"
#include "engine/scene/component.h"
#include "game/data/damage_type.h"
#include "game/prelude.h"

namespace engine {
class Renderer;
}

namespace torvane {

/// The flash of a hit.
class VisualDamageColor : public Component {
 public:
  void ApplyNormalDamage();
  void SetActiveVisualDamage(DamageType damageType, bool active);
};

/// The squash of a hit.
class VisualDamageScale : public Component {
 public:
  /// Whether every kind of damage squashes, not only direct hits.
  static inline PerApp<bool> EnabledOnAnyDamage;

  void StartTween();
};

/// How an enemy shows that it was hit.
class VisualDamage : public Component {
 public:
  void Init(const std::vector<Ref<Renderer>>& renderers, const Ref<Transform>& scaleTarget);
  void ClearDamage();
  Ref<VisualDamageColor> GetVisualDamageColor() const { return _visualDamageColor; }
  Ref<VisualDamageScale> GetVisualDamageScale() const { return _visualDamageScale; }

 private:
  Ref<VisualDamageColor> _visualDamageColor;
  Ref<VisualDamageScale> _visualDamageScale;
};

}  // namespace torvane
