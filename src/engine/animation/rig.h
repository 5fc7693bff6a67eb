#pragma once

#include <vector>

#include "engine/base/maths.h"
#include "engine/scene/component.h"

namespace engine {

class RigBuilder;

/// A correction to the animated pose, such as an aim or a bone's scale. A `RigBuilder` above it applies it every frame.
class RigConstraint : public Component {
 public:
  void Describe(Archive& archive) override;

  /// An invalid constraint is left out of the rig.
  virtual bool IsValid() const { return true; }
  /// When the rig is built, in the rest pose. Gives the bones that `Apply` changes.
  virtual std::vector<Ref<Transform>> Bind() = 0;
  /// After the animators. The bones are put back before the next frame's animation, so offsets never pile up.
  virtual void Apply() = 0;

  float weight = 1;
};

/// Runs the enabled constraints on and below its object, in the order of the tree.
class RigBuilder : public Component {
 public:
  /// Collects the constraints again; enabling does so too.
  void Build();

  /// The two halves of its frame, before and after the animators.
  void Restore();
  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Bone {
    Ref<Transform> transform;
    Vector3 position, scale;
    Quaternion rotation;
  };

  std::vector<Ref<RigConstraint>> _constraints;
  std::vector<Bone> _bones;
  bool _applied = false;
};

}  // namespace engine
