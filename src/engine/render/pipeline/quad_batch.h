#pragma once

#include <array>
#include <vector>

#include "engine/render/sprite_shape.h"

namespace engine {

/// Where a picture is seen from.
struct Viewpoint {
  Vector3 position;
  Vector3 right = Vector3::Right;
  Vector3 up = Vector3::Up;
  Vector3 forward = Vector3::Forward;
};

/// One sprite or particle.
struct Billboard {
  Vector3 centre;
  Vector2 size;
  Facing facing = Facing::Camera;
  Quaternion orientation;
  /// Degrees clockwise.
  float roll = 0;
  SpriteShape shape = SpriteShape::Disc;
  Color color;
  float glow = 0;

  /// Clockwise from the bottom left.
  std::array<Vector3, 4> Corners(const Viewpoint& view) const;
};

/// A cut across a line or trail.
struct BandEdge {
  Vector3 centre;
  Vector3 halfWidth;
  Color color;
};

struct QuadVertex {
  Vector3 position;
  Vector2 uv;
  uint32_t color;
};

/// Four-cornered pictures that share a texture and a place in the drawing order, and so one draw call.
class QuadBatch {
 public:
  /// With a texture of its own, every picture shows all of that in place of its shape.
  QuadBatch(const Viewpoint& view, bool hasOwnTexture) : _view(view), _hasOwnTexture(hasOwnTexture) {}

  void Add(const Billboard& picture);
  /// A piece of a ribbon, which looks from side to side like the middle of the shape.
  void AddBand(const BandEdge& from, const BandEdge& to, SpriteShape profile, float glow);
  const std::vector<QuadVertex>& Vertices() const { return _vertices; }

 private:
  Viewpoint _view;
  bool _hasOwnTexture;
  std::vector<QuadVertex> _vertices;
};

}  // namespace engine
