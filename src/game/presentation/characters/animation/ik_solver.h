#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// After the animation, bends limbs of three bones so that their ends keep to their targets.
class IkSolver : public Component {
 public:
  struct IkPair {
    void Describe(Archive& archive);

    Ref<Transform> Root;
    Ref<Transform> Mid;
    Ref<Transform> Tip;
    Ref<Transform> Target;
  };

  void Describe(Archive& archive) override;

  void SetLerpValue(float value) { _ikWeight = Clamp01(value); }
  static void SolveTwoBoneIK(const IkPair& pair, float posWeight, float rotWeight);
  /// In radians, opposite the first side.
  static float TriangleAngle(float aLen, float aLen1, float aLen2);

 private:
  void LateUpdate() override;

  std::vector<IkPair> _ikPairs;
  float _posWeight = 1;
  float _rotWeight = 1;
  float _ikWeight = 0;
};

}  // namespace torvane
