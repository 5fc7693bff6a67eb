#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class SkinnedMeshRenderer;
}  // namespace engine

namespace torvane {

/// Lays out the icons of statuses, which are its children, in a ring over a character's head.
class VFXGrid : public Component {
 public:
  void Init(Ref<Transform> target, Ref<SkinnedMeshRenderer> mesh);

 private:
  void FixedUpdate() override;
  void ArrangeIcons() const;

  /// The ring's radius.
  static constexpr float kGridOffset = 1;

  Vector3 _offset{0, 1.5f, 2};
  Ref<Transform> _target;
  Ref<SkinnedMeshRenderer> _skinnedMeshRenderer;
};

}  // namespace torvane
