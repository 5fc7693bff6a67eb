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

struct TrailList;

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

  void Clear();
  int PositionCount() const { return static_cast<int>(_count); }
  /// Replaces the path, oldest point first.
  void SetPositions(std::span<const Vector3> points);

  /// Seconds for which a point lasts.
  float GetTime() const { return Live().time; }
  void SetTime(float seconds) { Live().time = seconds; }
  void SetEmitting(bool emitting);
  /// Destroys its object when the last point has gone.
  void SetAutodestruct(bool autodestruct) { _autodestruct = autodestruct; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend struct TrailList;
  friend void StepTrails();

  struct Point {
    Vector3 position;
    float born;
  };
  /// What the frame asks of a trail, which drops points at its tail and adds one at its head: when the tail's next
  /// point expires, and how far from its head its object must be for a point to be due. An enabled trail keeps it in a
  /// list of them all, which the frame walks after the late updates, 32 bytes a trail, two to a line: a crowded room
  /// has two thousand trails, and most frames of each read only this and its object's transform. The trail itself is
  /// read only once a point is due, and the ring of points only to change it.
  struct Step {
    /// Its object's, set again whenever an object's transform is replaced; null once switched off in the walk.
    const Transform* transform = nullptr;
    Vector3 newest;
    /// When the tail gives up its oldest point, while it holds any: as the one after it expires, or the last one does.
    float nextDrop = 0;
    float time = 0.25f;
    /// Nearer the head than this, no point is due: `minVertexDistance` while it emits and holds points, none while it
    /// emits and holds none, and beyond any distance while it does not emit. Kept by `Rearm`.
    float reach = 0;
  };
  /// Points that the trail holds in itself; a longer one moves them to `_far`.
  static constexpr uint8_t kNearShift = 2;
  static constexpr uint32_t kNearPoints = 1u << kNearShift;

  /// Its entry in the list while it is enabled, its own state otherwise.
  Step& Live();
  const Step& Live() const { return const_cast<TrailRenderer*>(this)->Live(); }
  /// Whether the frame must look closer: a point may be due at either end.
  static bool Due(const Step& step, float now);
  void Advance(Step& step, float now);
  /// After a change of the count, of `emitting` or of `minVertexDistance`.
  void Rearm(Step& step) const;
  std::vector<Vector3> WorldPoints() const;

  uint32_t Capacity() const { return 1u << _ringShift; }
  /// The index-th point from the oldest.
  const Point& At(uint32_t index) const {
    const Point* ring = _ringShift == kNearShift ? _near.data() : _far.data();
    return ring[(_first + index) & (Capacity() - 1)];
  }
  Point& At(uint32_t index) { return const_cast<Point&>(std::as_const(*this).At(index)); }
  void Add(Step& step, Point point);
  /// Doubles the ring, which is full.
  void Grow();
  void DropOldest(Step& step);

  Step _own;
  /// In the list of enabled trails, or -1.
  int _listed = -1;
  // What a due point reads and writes, on one line with the first three points of the ring.
  alignas(64) uint32_t _first = 0;
  uint32_t _count = 0;
  float _minVertexDistance = 0.8f;
  /// The ring holds 2 to this power points, in `_near` at first.
  uint8_t _ringShift = kNearShift;
  bool _emitting = true;
  bool _autodestruct = false;
  std::array<Point, kNearPoints> _near{};
  /// A ring of a power of two points, once `_near` is too small; it keeps its size when the trail is cleared.
  std::vector<Point> _far;
};

}  // namespace engine
