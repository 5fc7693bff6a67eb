#include "engine/render/line_renderer.h"

#include "engine/async/time.h"
#include "engine/base/checked.h"
#include "engine/render/pipeline/draw_list.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr int kMostDashes = 512;
/// The cosine of the sharpest turn at which two pieces still share an edge.
constexpr float kSharpestJoin = 0.7f;

float LengthOf(std::span<const Vector3> points) {
  float length = 0;
  for (size_t i = 1; i < points.size(); ++i) length += Vector3::Distance(points[i - 1], points[i]);
  return length;
}

/// The direction of the band at one end of a piece, given the piece that meets it there.
Vector3 Joined(Vector3 direction, Vector3 neighbour) {
  neighbour = neighbour.Normalized();
  return Vector3::Dot(direction, neighbour) > kSharpestJoin ? direction + neighbour : direction;
}

}  // namespace

TORVANE_TYPE(LineRenderer);
TORVANE_TYPE(TrailRenderer);

void RibbonRenderer::Describe(Archive& archive) {
  Renderer::Describe(archive);
  TORVANE_FIELDS(archive, width, widthCurve, flat, soft, glow, dash);
  archive.Field("colours", colorGradient);
}

Bounds RibbonRenderer::BoundsOf(std::span<const Vector3> worldPoints) const {
  if (worldPoints.empty()) return Renderer::GetBounds();
  Bounds bounds(worldPoints.front(), Vector3::Zero);
  for (const Vector3 point : worldPoints) bounds.Encapsulate(point);
  bounds.Expand(width);
  return bounds;
}

void RibbonRenderer::SubmitRibbon(DrawList& list, std::span<const Vector3> points) const {
  const float length = LengthOf(points);
  if (!(length > 0) || !list.Sees(BoundsOf(points))) return;

  const Color tint = list.TintOf(*this);
  const auto edgeAt = [&](Vector3 point, Vector3 direction, float distance) {
    const float t = distance / length;
    const Vector3 side = Vector3::Cross(flat ? Vector3::Up : list.View().position - point, direction).Normalized();
    const float halfWidth = width / 2 * (widthCurve.keys.empty() ? 1 : widthCurve.Evaluate(t));
    return BandEdge{point, side * halfWidth, colorGradient.Evaluate(t) * tint};
  };

  QuadBatch& batch = list.Quads(sortingOrder);
  const SpriteShape profile = soft ? SpriteShape::Glow : SpriteShape::Disc;
  float travelled = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const Vector3 from = points[i - 1], to = points[i], direction = (to - from).Normalized();
    const float piece = Vector3::Distance(from, to);
    if (dash > 0) {
      const auto edgeAlong = [&](float way) { return edgeAt(from + direction * way, direction, travelled + way); };
      for (int n = 0; n < kMostDashes && 2 * n * dash < piece; ++n) {
        batch.AddBand(edgeAlong(2 * n * dash), edgeAlong(std::min((2 * n + 1) * dash, piece)), profile, glow);
      }
    } else {
      const Vector3 entering = i > 1 ? Joined(direction, from - points[i - 2]) : direction;
      const Vector3 leaving = i + 1 < points.size() ? Joined(direction, points[i + 1] - to) : direction;
      batch.AddBand(edgeAt(from, entering, travelled), edgeAt(to, leaving, travelled + piece), profile, glow);
    }
    travelled += piece;
  }
}

void LineRenderer::Describe(Archive& archive) {
  RibbonRenderer::Describe(archive);
  TORVANE_FIELDS(archive, positions, useWorldSpace, loop);
}

Vector3 LineRenderer::GetPosition(int index) const { return At(positions, index); }
void LineRenderer::SetPosition(int index, Vector3 position) { At(positions, index) = position; }

void LineRenderer::SetPositions(std::span<const Vector3> points) {
  std::copy_n(points.begin(), std::min(points.size(), positions.size()), positions.begin());
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
  std::vector<Vector3> points = positions;
  if (loop && !points.empty()) points.push_back(points.front());
  if (useWorldSpace) return points;
  for (Vector3& point : points) point = GetTransform()->TransformPoint(point);
  return points;
}

TrailRenderer::TrailRenderer() {
  widthCurve = AnimationCurve::Linear(0, 1, 1, 0);
  sortingOrder = -1;  // Behind the sprite that it follows.
}

void TrailRenderer::Describe(Archive& archive) {
  RibbonRenderer::Describe(archive);
  TORVANE_FIELDS(archive, time, minVertexDistance, emitting, autodestruct);
}

void TrailRenderer::SetPositions(std::span<const Vector3> points) {
  Clear();
  for (const Vector3 point : points) Add({point, Time::Now()});
}

void TrailRenderer::OnDisable() {
  RibbonRenderer::OnDisable();
  Clear();
}

void TrailRenderer::Grow() {
  std::vector<Point> ring(2 * _count);
  for (uint32_t i = 0; i < _count; ++i) ring[i] = At(i);
  _far = std::move(ring);
  ++_ringShift;
  _first = 0;
}

void TrailRenderer::Add(Point point) {
  if (_count == Capacity()) Grow();
  At(_count++) = point;
  _newest = point.position;
  if (_count <= 2) _nextDrop = point.born;
}

void TrailRenderer::DropOldest() {
  _first = (_first + 1) & (Capacity() - 1);
  if (--_count > 0) _nextDrop = At(_count > 1 ? 1 : 0).born;
}

void TrailRenderer::LateUpdate() {
  const float now = Time::Now(), oldest = now - time;
  const bool hadPoints = _count > 0;
  // One expired point stays for as long as a live one follows it, so that the tail shrinks smoothly between them.
  while (_count > 0 && _nextDrop < oldest) DropOldest();
  if (autodestruct && hadPoints && _count == 0) return Destroy(GetSceneObject());

  const Vector3 position = OwnTransform().Position();
  if (emitting && (_count == 0 || Vector3::Distance(_newest, position) >= minVertexDistance)) Add({position, now});
}

const Transform& TrailRenderer::OwnTransform() {
  const Ref<Transform>& transform = GetTransform();
  if (transform.GetControl() != _seenTransform.Get()) {
    _ownTransform = transform.operator->();
    _seenTransform = detail::Count<false>(transform.GetControl());
  }
  return *_ownTransform;
}

std::vector<Vector3> TrailRenderer::WorldPoints() const {
  std::vector<Vector3> points;
  if (_count == 0) return points;
  points.reserve(_count + 1);
  if (emitting && GetTransform()->Position() != _newest) points.push_back(GetTransform()->Position());
  for (uint32_t i = _count; i-- > 0;) points.push_back(At(i).position);
  if (_count > 1) {
    const float expired = InverseLerp(At(0).born, At(1).born, Time::Now() - time);
    points.back() = Vector3::Lerp(At(0).position, At(1).position, expired);
  }
  return points;
}

}  // namespace engine
