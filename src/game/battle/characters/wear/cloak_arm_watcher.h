#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Collider;
}

namespace torvane {

/// The bones of the hero on which a cloak rests.
class PersonSkeletonView : public Component {
 public:
  void Describe(Archive& archive) override;

  Ref<Transform> LeftShoulder;
  Ref<Transform> MiddleShoulder;
  Ref<Transform> RightShoulder;
  Ref<Transform> LeftArm;
  Ref<Transform> RightArm;
  std::vector<Ref<Collider>> CloakBonesColliders;
};

/// Keeps the top of a worn cloak on its wearer's shoulders and arms.
class CloakArmWatcher : public Component {
 public:
  void Describe(Archive& archive) override;

 private:
  void FixedUpdate() override;
  bool FindSkeleton();

  Ref<Transform> _leftArm;
  Ref<Transform> _middleSpine;
  Ref<Transform> _leftShoulder;
  Ref<Transform> _rightShoulder;
  Ref<Transform> _rightArm;
  Ref<PersonSkeletonView> _playerSkeletonView;
};

}  // namespace torvane
