#pragma once

#include "engine/animation/rig.h"
#include "game/prelude.h"

namespace torvane {

/// Gives bones other proportions than the model's own, by its weight. A scale replaces the animated one; a position
/// shifts the animated one by its distance from the rest pose.
class ScaleRigConstraint : public RigConstraint {
 public:
  /// A bone, and the proportions that it takes.
  struct TransformDataSerialize {
    void Describe(Archive& archive);

    Vector3 scale = Vector3::One;
    Vector3 position;
    Ref<Transform> transform;
  };

  void Describe(Archive& archive) override;
  bool IsValid() const override;
  std::vector<Ref<Transform>> Bind() override;
  void Apply() override;

  /// Changes count from the next build of the rig.
  std::vector<TransformDataSerialize> scaleData;

 private:
  /// A bone as the rig is built: its rest scale, the scale that it takes and its shift.
  struct BoundBone {
    Ref<Transform> bone;
    Vector3 restScale;
    Vector3 targetScale;
    Vector3 offset;
  };

  std::vector<BoundBone> _bones;
};

}  // namespace torvane
