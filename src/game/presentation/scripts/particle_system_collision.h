#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// Tells of the ground that its object's particles bounce off.
class ParticleSystemCollision : public Component {
 public:
  Action<Ref<SceneObject>> ParticleCollision;

 private:
  void Awake() override;
  void OnBounce(Vector3 position);
};

}  // namespace torvane
