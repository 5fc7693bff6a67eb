#include "engine/render/line_renderer.h"

#include <limits>

#include "engine/app/frame.h"
#include "engine/async/time.h"
#include "engine/base/checked.h"
#include "engine/base/per_app.h"
#include "engine/render/pipeline/draw_list.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform_replacements.h"

namespace engine {
namespace {

constexpr int kMostDashes = 512;
/// The cosine of the sharpest turn at which two pieces still share an edge.
constexpr float kSharpestJoin = 0.7f;
constexpr float kNever = std::numeric_limits<float>::infinity();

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

/// The enabled trails, in the order of enabling, with their steps beside them: null where one has been switched off,
/// until the gaps are closed once the walk is over.
struct TrailList {
  /// Closing up waits until this many entries for each gap.
  static constexpr size_t kEntriesPerGap = 4;

  void CloseGaps() {
    if (gaps == 0 || gaps * kEntriesPerGap < steps.size()) return;
    gaps = 0;
    size_t kept = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
      TrailRenderer* trail = trails[i];
      if (!trail) continue;
      if (kept != i) {
        steps[kept] = steps[i];
        trails[kept] = trail;
        trail->_listed = static_cast<int>(kept);
      }
      ++kept;
    }
    steps.resize(kept);
    trails.resize(kept);
  }

  std::vector<TrailRenderer::Step> steps;
  std::vector<TrailRenderer*> trails;
  size_t gaps = 0;
  uint64_t replacementsSeen = 0;
};

namespace {

PerApp<TrailList> trails;

/// How many trails ahead of its step a trail's transform is asked for.
constexpr size_t kAskAhead = 4;

}  // namespace

/// Moves every enabled trail on, once the late updates have moved what they follow.
void StepTrails();

TORVANE_TYPE(LineRenderer);
TORVANE_TYPE(TrailRenderer);
TORVANE_FRAME_STEP(FramePhase::LateUpdate, 0, StepTrails);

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
  Rearm(_own);
}

void TrailRenderer::Describe(Archive& archive) {
  RibbonRenderer::Describe(archive);
  Step& step = Live();
  archive.Field("time", step.time);
  archive.Field("minVertexDistance", _minVertexDistance);
  archive.Field("emitting", _emitting);
  archive.Field("autodestruct", _autodestruct);
  Rearm(step);
}

TrailRenderer::Step& TrailRenderer::Live() { return _listed >= 0 ? trails->steps[_listed] : _own; }

void TrailRenderer::SetEmitting(bool emitting) {
  _emitting = emitting;
  Rearm(Live());
}

void TrailRenderer::Rearm(Step& step) const {
  step.reach = !_emitting ? kNever : _count == 0 ? -kNever : _minVertexDistance;
  if (_count == 0) step.nextDrop = kNever;
}

void TrailRenderer::Clear() {
  _first = 0;
  _count = 0;
  Rearm(Live());
}

void TrailRenderer::SetPositions(std::span<const Vector3> points) {
  Clear();
  Step& step = Live();
  for (const Vector3 point : points) Add(step, {point, Time::Now()});
}

void TrailRenderer::OnEnable() {
  RibbonRenderer::OnEnable();
  TrailList& list = *trails;
  _own.transform = GetTransform().Get();
  _listed = static_cast<int>(list.steps.size());
  list.steps.push_back(_own);
  list.trails.push_back(this);
}

void TrailRenderer::OnDisable() {
  RibbonRenderer::OnDisable();
  if (_listed >= 0) {
    if (TrailList* list = trails.Peek(); list && static_cast<size_t>(_listed) < list->steps.size()) {
      _own = list->steps[_listed];
      list->steps[_listed].transform = nullptr;
      list->trails[_listed] = nullptr;
      ++list->gaps;
    }
    _listed = -1;
  }
  Clear();
}

void TrailRenderer::Grow() {
  std::vector<Point> ring(2 * _count);
  for (uint32_t i = 0; i < _count; ++i) ring[i] = At(i);
  _far = std::move(ring);
  ++_ringShift;
  _first = 0;
}

void TrailRenderer::Add(Step& step, Point point) {
  if (_count == Capacity()) Grow();
  At(_count++) = point;
  step.newest = point.position;
  if (_count <= 2) step.nextDrop = point.born;
  if (_count == 1) Rearm(step);
}

void TrailRenderer::DropOldest(Step& step) {
  _first = (_first + 1) & (Capacity() - 1);
  if (--_count > 0) {
    step.nextDrop = At(_count > 1 ? 1 : 0).born;
  } else {
    Rearm(step);
  }
}

bool TrailRenderer::Due(const Step& step, float now) {
  // Past the drop's time first: a tail that goes may take its object along, whose place is then not read.
  return step.nextDrop < now - step.time || !(Vector3::Distance(step.newest, step.transform->Position()) < step.reach);
}

void TrailRenderer::Advance(Step& step, float now) {
  const float oldest = now - step.time;
  const bool hadPoints = _count > 0;
  // One expired point stays for as long as a live one follows it, so that the tail shrinks smoothly between them.
  while (_count > 0 && step.nextDrop < oldest) DropOldest(step);
  if (_autodestruct && hadPoints && _count == 0) return Destroy(GetSceneObject());

  const Vector3 position = step.transform->Position();
  if (_emitting && (_count == 0 || Vector3::Distance(step.newest, position) >= _minVertexDistance)) {
    Add(step, {position, now});
  }
}

void StepTrails() {
  TrailList& list = *trails;
  if (list.replacementsSeen != TransformReplacements()) {
    list.replacementsSeen = TransformReplacements();
    for (size_t i = 0; i < list.steps.size(); ++i) {
      if (const TrailRenderer* trail = list.trails[i]) list.steps[i].transform = trail->GetTransform().Get();
    }
  }
  const float now = Time::Now();
  // A trail that an earlier one's end switches off leaves a gap; one switched on meanwhile waits for the next frame.
  const size_t count = list.steps.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + kAskAhead < count) {
      if (const Transform* ahead = list.steps[i + kAskAhead].transform) __builtin_prefetch(&ahead->Moved);
    }
    // Switched off, or no point is due at either end: the trail itself is left unread.
    if (!list.steps[i].transform || !TrailRenderer::Due(list.steps[i], now)) continue;
    if (TrailRenderer* trail = list.trails[i]) trail->Advance(list.steps[i], now);
  }
  list.CloseGaps();
}

std::vector<Vector3> TrailRenderer::WorldPoints() const {
  std::vector<Vector3> points;
  const Step& step = Live();
  if (_count == 0) return points;
  points.reserve(_count + 1);
  if (_emitting && GetTransform()->Position() != step.newest) points.push_back(GetTransform()->Position());
  for (uint32_t i = _count; i-- > 0;) points.push_back(At(i).position);
  if (_count > 1) {
    const float expired = InverseLerp(At(0).born, At(1).born, Time::Now() - step.time);
    points.back() = Vector3::Lerp(At(0).position, At(1).position, expired);
  }
  return points;
}

}  // namespace engine
