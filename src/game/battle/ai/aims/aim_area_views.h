#pragma once

#include "game/battle/ai/aims/aim_state_view.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

namespace torvane {

/// The circle of an impact. Its prefab has radius 1.
class AimCircleView : public BaseAimStateView, public virtual IAimCircleView {
 public:
  void Describe(Archive& archive) override;
  EnemyAimType GetAimType() const override { return EnemyAimType::Circle; }
  void UpdateAim(Vector3 pos, float radius) override;
  void SetTime(float time) override;

 private:
  /// These last exactly as long as the telegraph.
  std::vector<Ref<ParticleSystem>> _moveTypes;
};

/// The cone of a swipe. Views that share a material share their angle.
class AimCircleZoneView : public BaseAimStateView, public virtual IAimCircleZoneView {
 public:
  void Describe(Archive& archive) override;
  EnemyAimType GetAimType() const override { return EnemyAimType::CircleZone; }
  void UpdateAim(Vector3 pos, Quaternion rotation, float radius, float angle) override;

 private:
  Ref<Renderer> _renderer;
};

/// The box of a thrust. Its prefab is 2 by 2.
class AimLineFeedSquareArea : public BaseAimStateView, public virtual IAimSquareView {
 public:
  void Describe(Archive& archive) override;
  EnemyAimType GetAimType() const override { return EnemyAimType::Square; }
  void UpdateAim(Vector3 position, Quaternion rotation, float length, float width) override;

 private:
  /// It points down the room, whichever way the monster faces.
  bool _isOnlyDown = false;
};

}  // namespace torvane
