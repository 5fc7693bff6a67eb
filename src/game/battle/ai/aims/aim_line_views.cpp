/*
 * Turns the corners of a shot or a dash into the points of line renderers. The straight and the
 * bouncing line share one drawing step, which may first cut long stretches into short ones, and
 * differ in how many points they allow; the dash line lifts its points off the floor instead.
 */
#include "game/battle/ai/aims/aim_line_views.h"

#include "engine/render/line_renderer.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(AimLineView);
TORVANE_TYPE(AimLineBouncingView);
TORVANE_TYPE(AimLineDashView);

bool AimLineView::CanSplitByDistancePointsNonAlloc(std::span<const Vector3> srcPositions, float splitDistance,
                                                   std::span<Vector3> splitPoints, size_t& splitPointsCount) {
  constexpr float kShortestSplit = 1.5f;
  splitPointsCount = 0;
  if (srcPositions.size() < 2 || splitPoints.size() < 2) return false;
  const auto add = [&](Vector3 point) {
    if (splitPointsCount == splitPoints.size()) return false;
    splitPoints[splitPointsCount++] = point;
    return true;
  };
  add(srcPositions.front());
  for (size_t i = 1; i < srcPositions.size(); ++i) {
    const Vector3 from = srcPositions[i - 1];
    const Vector3 stretch = srcPositions[i] - from;
    const float length = stretch.Magnitude();
    // Stretches up to one and a half splits stay whole, which avoids tiny leftovers. With a split
    // of 2, a stretch of 3 gets no extra point, while one of 7 gets points at 2, 4 and 6 before
    // its corner at 7.
    for (float along = splitDistance; length > kShortestSplit * splitDistance && along < length;
         along += splitDistance) {
      if (!add(from + stretch * (along / length))) return false;
    }
    if (!add(srcPositions[i])) return false;
  }
  return true;
}

void AimLineView::Describe(Archive& archive) {
  BaseAimStateView::Describe(archive);
  TORVANE_FIELDS(archive, _lineRenderer, _splitPositionByDistance, _splitDistance);
}

void AimLineView::UpdateAim(std::span<const Vector3> positions) {
  constexpr float kLongestLine = 40;
  // With the default split of 2 this allows 20 points.
  if (_splitPositionByDistance || positions.size() == 2) Draw(positions, PointsIn(kLongestLine));
}

void AimLineView::Draw(std::span<const Vector3> positions, int maxPoints) {
  if (_splitPositionByDistance) {
    // A split distance of zero or less makes PointsIn give 0, so the buffer is empty and the line
    // is drawn with no points.
    _positionsArray.resize(maxPoints);
    size_t count = 0;
    // The result is ignored on purpose of drawing: a line that outgrows its points is shown cut
    // short at the far end.
    CanSplitByDistancePointsNonAlloc(positions, _splitDistance, _positionsArray, count);
    positions = std::span(_positionsArray).first(count);
  }
  for (const Ref<LineRenderer>& line : _lineRenderer) line->positions.assign(positions.begin(), positions.end());
}

void AimLineBouncingView::UpdateAim(std::span<const Vector3> positions) {
  constexpr float kLongestStretch = 30;
  constexpr int kMostStretches = 6;
  Draw(positions, PointsIn(kLongestStretch) * kMostStretches);
}

void AimLineDashView::Describe(Archive& archive) {
  BaseAimStateView::Describe(archive);
  TORVANE_FIELDS(archive, _upOffset, _lineRenderer);
}

void AimLineDashView::UpdateAim(std::span<const Vector3> positions) {
  _lineRenderer->positions.assign(positions.begin(), positions.end());
  for (Vector3& point : _lineRenderer->positions) {
    // Only low points are lifted: with the default offset, 0 becomes 0.1, while a point already at
    // 0.1 or above stays.
    if (point.y < _upOffset.y) point += _upOffset;
  }
}

void AimLineDashView::SetColor(Color color) {
  for (GradientKey& key : _lineRenderer->colorGradient.keys) key.color = {color.r, color.g, color.b, key.color.a};
}

}  // namespace torvane
