#pragma once

#include "game/battle/ai/aims/aim_state_view.h"

namespace engine {
class LineRenderer;
}

namespace torvane {

/// The straight line of a shot.
class AimLineView : public BaseAimStateView, public virtual IAimLineView {
 public:
  /// Adds points along the long stretches of a line. False when they did not all fit; those that did are kept.
  static bool CanSplitByDistancePointsNonAlloc(std::span<const Vector3> srcPositions, float splitDistance,
                                               std::span<Vector3> splitPoints, size_t& splitPointsCount);

  void Describe(Archive& archive) override;
  EnemyAimType GetAimType() const override { return EnemyAimType::Line; }
  /// Unless it splits, it ignores all but a pair of points.
  void UpdateAim(std::span<const Vector3> positions) override;
  const std::vector<Ref<LineRenderer>>& GetLineRenderers() const { return _lineRenderer; }

 protected:
  /// Draws the line; when it splits, in no more than `maxPoints`.
  void Draw(std::span<const Vector3> positions, int maxPoints);
  int PointsIn(float length) const { return _splitDistance > 0 ? ToInt(length / _splitDistance) : 0; }

 private:
  std::vector<Ref<LineRenderer>> _lineRenderer;
  bool _splitPositionByDistance = false;
  float _splitDistance = 2;
  std::vector<Vector3> _positionsArray;
};

/// One line through all the corners of a bouncing shot.
class AimLineBouncingView : public AimLineView, public virtual IAimLineBouncingView {
 public:
  EnemyAimType GetAimType() const override { return EnemyAimType::LineBouncing; }
  void UpdateAim(std::span<const Vector3> positions) override;
};

/// The path of a dash, just above the floor.
class AimLineDashView : public BaseAimStateView, public virtual IAimLineView, public virtual ISetColor {
 public:
  void Describe(Archive& archive) override;
  EnemyAimType GetAimType() const override { return EnemyAimType::LineDash; }
  void UpdateAim(std::span<const Vector3> positions) override;
  /// The line keeps its opacity.
  void SetColor(Color color) override;

 private:
  Vector3 _upOffset{0, 0.1f, 0};
  Ref<LineRenderer> _lineRenderer;
};

}  // namespace torvane
