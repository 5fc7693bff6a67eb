#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/base/animation_curve.h"
#include "engine/base/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

/// What lines and trails share: a band through some points, whose width and colour vary from its start to its end.
class RibbonRenderer : public Renderer {
 public:
  void Describe(Archive& archive) override;

  Gradient colorGradient;
  float width = 0.2f;
  /// Multiplies the width; with no keys it is even.
  AnimationCurve widthCurve;
  /// Lying on the ground, not turned to the camera.
  bool flat = false;
  /// Fading out towards its sides.
  bool soft = false;
  /// At 0 it covers what lies behind it; at 1 it only adds light.
  float glow = 0;
  /// The length of its dashes and of the gaps between them; 0 is unbroken.
  float dash = 0;

 protected:
  RibbonRenderer() : Renderer(ShaderKind::Transparent) {}
  Bounds BoundsOf(std::span<const Vector3> worldPoints) const;
  void SubmitRibbon(DrawList& list, std::span<const Vector3> worldPoints) const;
};

/// A line through given points: an aim, a beam, a lightning bolt.
class LineRenderer : public RibbonRenderer {
 public:
  void Describe(Archive& archive) override;
  Bounds GetBounds() const override { return BoundsOf(WorldPoints()); }
  void Submit(DrawList& list) override { SubmitRibbon(list, WorldPoints()); }

  int PositionCount() const { return static_cast<int>(positions.size()); }
  /// These two throw `RangeError`.
  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  /// Takes as many as there is room for: the count does not change.
  void SetPositions(std::span<const Vector3> points);

  /// Where its points lie in the world, the first again at the end of a loop.
  std::vector<Vector3> WorldPoints() const;

  std::vector<Vector3> positions{2};
  bool useWorldSpace = true;
  bool loop = false;
};

/// The streak behind a moving object. Its start is at the object.
class TrailRenderer : public RibbonRenderer {
 public:
  TrailRenderer();

  void Describe(Archive& archive) override;
  Bounds GetBounds() const override { return BoundsOf(WorldPoints()); }
  void Submit(DrawList& list) override { SubmitRibbon(list, WorldPoints()); }

  void Clear() { _first = _count = 0; }
  int PositionCount() const { return static_cast<int>(_count); }
  /// Replaces the path, oldest point first.
  void SetPositions(std::span<const Vector3> points);

  // What each frame's update reads lies on one cache line: a crowded room has two thousand trails. An update drops
  // points at the tail and adds one at the head, so the points lie in a ring, and the line holds what the update
  // asks of them: when the tail's next point expires, and where the head is. The ring is touched only to change it,
  // and the transform reached without a look at its handle's control.
  /// Seconds for which a point lasts.
  alignas(64) float time = 0.25f;
  float minVertexDistance = 0.8f;
  bool emitting = true;
  /// Destroys its object when the last point has gone.
  bool autodestruct = false;

 protected:
  void OnDisable() override;
  const void* UpdatedFields() const override { return &time; }

 private:
  struct Point {
    Vector3 position;
    float born;
  };
  /// Points that the trail holds in itself, on the line after the update's; a longer one moves them to `_far`.
  static constexpr uint8_t kNearShift = 2;
  static constexpr uint32_t kNearPoints = 1u << kNearShift;

  void LateUpdate() override;
  std::vector<Vector3> WorldPoints() const;

  uint32_t Capacity() const { return 1u << _ringShift; }
  /// The index-th point from the oldest.
  const Point& At(uint32_t index) const {
    const Point* ring = _ringShift == kNearShift ? _near.data() : _far.data();
    return ring[(_first + index) & (Capacity() - 1)];
  }
  Point& At(uint32_t index) { return const_cast<Point&>(std::as_const(*this).At(index)); }
  void Add(Point point);
  /// Doubles the ring, which is full.
  void Grow();
  void DropOldest();
  /// The transform that the object has now. A live trail's object holds it, so that the handle's control need not
  /// be read while the handle names the one that the trail saw last, whose control `_seenTransform` keeps.
  const Transform& OwnTransform();

  /// The ring holds 2 to this power points, in `_near` at first.
  uint8_t _ringShift = kNearShift;
  uint32_t _first = 0;
  uint32_t _count = 0;
  /// When the tail gives up its oldest point: as the one after it expires, or the last one does.
  float _nextDrop = 0;
  Vector3 _newest;
  const Transform* _ownTransform = nullptr;
  detail::Count<false> _seenTransform;
  alignas(64) std::array<Point, kNearPoints> _near{};
  /// A ring of a power of two points, once `_near` is too small; it keeps its size when the trail is cleared.
  std::vector<Point> _far;
};

}  // namespace engine
