#pragma once

#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

/// A coin, heart, ore or token in the room. Each time it appears, it takes a random tilt.
class LootItem : public Component {
 public:
  void Describe(Archive& archive) override;
  void GoToPlayer() { IsGoToPlayer = true; }

  /// It has been called, and does not wait for the battle's end.
  bool IsGoToPlayer = false;

 private:
  void Awake() override;
  void OnEnable() override;

  /// The least and the greatest share of the random rotation.
  Vector2 _randomRotationIntensity;
  Vector3 _axis;
  Quaternion _defaultRotation;
};

}  // namespace torvane
