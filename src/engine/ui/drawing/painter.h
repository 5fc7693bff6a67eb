#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/maths/geometry.h"
#include "engine/base/ref.h"
#include "engine/ui/shape.h"

namespace engine {

class Sprite;
class Texture;
class UiAtlas;
struct PlacedGlyph;

/// The plane part of a transform. The UI ignores depth, so a z scale of zero does no harm.
struct Affine2 {
  Affine2() = default;
  explicit Affine2(const Matrix4& matrix);

  Vector2 Apply(Vector2 point) const { return origin + xAxis * point.x + yAxis * point.y; }
  /// The upright box round a transformed one.
  Rect Apply(Rect rect) const;
  /// Nothing if the plane is squashed flat.
  std::optional<Vector2> Unapply(Vector2 point) const;
  float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  Vector2 origin;
};

/// The points p for which Dot(normal, p) is at least `offset`.
struct HalfPlane {
  static HalfPlane Through(Vector2 point, Vector2 normal) { return {normal, Vector2::Dot(normal, point)}; }
  float Distance(Vector2 point) const { return Vector2::Dot(normal, point) - offset; }

  Vector2 normal;
  float offset = 0;
};

struct UiVertex {
  /// What the shader makes of a quad.
  enum Kind { kShape, kGlyph, kPicture };

  /// The same at every corner.
  struct Look {
    uint32_t outlineColor = 0;
    /// A shape's, in pixels.
    Vector2 halfSize;
    float radius = 0;
    float outline = 0;
    float kind = kShape;
    /// A shape's lip, the growth of a glyph, or how grey a picture is.
    float amount = 0;
    /// Coverage gained per unit of distance from the edge.
    float sharpness = 1;
    /// 0 adds light, 1 covers.
    float covering = 1;
  };

  Vector2 position;
  /// For a shape, pixels from its centre.
  Vector2 uv;
  uint32_t color = 0;
  Look look;
};

/// A run of triangles that is one draw call.
struct UiBatch {
  /// Empty for the atlas.
  Shared<Texture> texture;
  /// Plain colour only. Large areas are drawn so, because a software rasteriser pays for each pixel's shader.
  bool flat = false;
  int firstIndex = 0;
  int indexCount = 0;
};

/// Turns shapes, sprites and glyphs into one mesh in screen pixels. Masks and fills are cut out of the triangles here,
/// so they cost no draw call.
class Painter {
 public:
  /// Applies to all that is painted until it is changed.
  struct State {
    Affine2 toScreen;
    Rect clip;
    Color tint;
    /// Screen pixels to a canvas unit, whatever scale the element has at the moment.
    float canvasScale = 1;
    bool greyscale = false;
    bool additive = false;
    /// How far a pressed button has sunk into its lip.
    float sink = 0;
    /// In the element's own space.
    std::array<std::optional<HalfPlane>, 2> cuts;
  };

  explicit Painter(UiAtlas& atlas) : _atlas(atlas) {}

  void Begin(Vector2 screenSize);
  /// The colour blends from `top` to `bottom`.
  void PaintShape(Rect rect, const Shape& shape, Color top, Color bottom);
  void PaintSprite(Rect rect, const Sprite& sprite, Color color);
  void PaintTexture(Rect rect, const Shared<Texture>& texture, Rect uv, Color color);
  /// `grow`, in ems, thickens the glyph into its outline.
  void PaintGlyph(const PlacedGlyph& glyph, Vector2 offset, float grow, Color color);

  const std::vector<UiVertex>& Vertices() const { return _vertices; }
  const std::vector<uint32_t>& Indices() const { return _indices; }
  const std::vector<UiBatch>& Batches() const { return _batches; }

  State state;

 private:
  struct Quad {
    Rect rect;
    Rect uv;
    Color top;
    Color bottom;
  };

  float PixelsPerUnit() const;
  Color Tinted(Color color) const;
  /// What the shader draws a shape of that corner radius with, in screen pixels at `scale` a unit; a plain one has no
  /// outline, lip, softness or rounding.
  UiVertex::Look LookOf(Rect rect, const Shape& shape, float radius, bool plain, float scale) const;
  void AddPicture(const Quad& quad, const Shared<Texture>& texture);
  void Add(const Quad& quad, UiVertex::Look look, bool flat = false, const Shared<Texture>& texture = nullptr);

  UiAtlas& _atlas;
  float _largeArea = 0;
  std::vector<UiVertex> _vertices;
  std::vector<uint32_t> _indices;
  std::vector<UiBatch> _batches;
};

}  // namespace engine
