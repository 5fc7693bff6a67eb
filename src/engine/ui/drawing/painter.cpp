/*
 * Builds the UI mesh on the CPU. Each paint call lays out quads in the element's own units, with a
 * look measured in screen pixels; Add then cuts them by the element's half planes, moves them to
 * the screen, cuts them by the clip and appends triangles. Begin comes first for a picture, since
 * it empties the mesh and sets the area from which a shape earns the flat shader. The public state
 * is read as each call runs, so it must be set before. Triangles keep the order of the calls, and
 * a batch grows while texture and shader stay the same.
 */
#include "engine/ui/drawing/painter.h"

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/ui/drawing/ui_atlas.h"

namespace engine {
namespace {

/// From this share of the screen on, the cheaper shader is worth a draw call of its own.
constexpr float kLargeShare = 0.15f;
/// The gloss has faded out this far down a shape, but on a tall one sooner.
constexpr float kGlossShare = 0.6f;
constexpr float kLongestGloss = 190;
/// The outline of a shape that has none: so far inside out that its fill reaches past every edge.
constexpr float kNoOutline = -1e4f;
/// A placement that gives a unit square less area than this is flat: no point on the screen can be taken back
/// through it.
constexpr float kFlattest = 1e-12f;
/// The fewest pixels that a unit of a drawing spans, so that a drawing shrunk to nothing divides by none.
constexpr float kFewestPixelsPerUnit = 1e-4f;

/// A convex polygon that can be cut down.
class Polygon {
 public:
  struct Corner {
    Vector2 position;
    Vector2 uv;
    Color color;
  };

  explicit Polygon(const std::array<Corner, 4>& quad) { std::ranges::copy(quad, _corners.begin()); }

  std::span<Corner> Corners() { return {_corners.data(), _count}; }

  // Walks the edges from a copy, since the result overwrites the same array: corners inside are
  // kept, and an edge that crosses the line gains a corner there. A polygon wholly outside ends
  // with no corners, and further cuts leave it so.
  void Cut(const HalfPlane& keep) {
    if (std::ranges::all_of(Corners(), [&](const Corner& c) { return keep.Distance(c.position) >= 0; })) return;
    const auto corners = _corners;
    const size_t count = std::exchange(_count, 0);
    for (size_t i = 0; i < count && _count + 2 <= _corners.size(); ++i) {
      const Corner& from = corners[i];
      const Corner& to = corners[(i + 1) % count];
      const float fromDistance = keep.Distance(from.position);
      const float toDistance = keep.Distance(to.position);
      if (fromDistance >= 0) _corners[_count++] = from;
      if ((fromDistance >= 0) == (toDistance >= 0)) continue;
      // The signs differ here, so the divisor cannot be zero. Distances of 3 and -1 put the new
      // corner at t = 0.75.
      const float t = fromDistance / (fromDistance - toDistance);
      _corners[_count++] = {from.position + (to.position - from.position) * t, from.uv + (to.uv - from.uv) * t,
                            Color::LerpUnclamped(from.color, to.color, t)};
    }
  }

 private:
  // A cut adds at most one corner to a convex polygon, so the two cuts of the state and the four
  // of the clip turn 4 corners into 10 at most. The two spare places satisfy the loop's test for
  // room for two.
  std::array<Corner, 12> _corners;
  size_t _count = 4;
};

// A negative `by` grows the rectangle instead.
Rect Inset(Rect rect, Vector2 by) { return Rect::MinMax(rect.Min() + by, rect.Max() - by); }

}  // namespace

Affine2::Affine2(const Matrix4& matrix)
    : xAxis(matrix.columns[0].x, matrix.columns[0].y),
      yAxis(matrix.columns[1].x, matrix.columns[1].y),
      origin(matrix.columns[3].x, matrix.columns[3].y) {}

// Sums how far both sides reach along each screen axis. Turned by a quarter, a 4 by 2 rectangle
// gives a box of 2 by 4 round the same centre.
Rect Affine2::Apply(Rect rect) const {
  const Vector2 size(std::abs(xAxis.x * rect.width) + std::abs(yAxis.x * rect.height),
                     std::abs(xAxis.y * rect.width) + std::abs(yAxis.y * rect.height));
  return {Apply(rect.Center()) - size / 2, size};
}

// Solves for the point by Cramer's rule. With axes (2, 0) and (0, 4), an offset of (6, 8) gives
// (24, 16) / 8 = (3, 2). The determinant keeps its sign in the division, so mirrored transforms
// work too.
std::optional<Vector2> Affine2::Unapply(Vector2 point) const {
  const float determinant = Determinant();
  if (std::abs(determinant) < kFlattest) return std::nullopt;
  const Vector2 offset = point - origin;
  return Vector2(offset.x * yAxis.y - offset.y * yAxis.x, offset.y * xAxis.x - offset.x * xAxis.y) / determinant;
}

void Painter::Begin(Vector2 screenSize) {
  _largeArea = screenSize.x * screenSize.y * kLargeShare;
  _vertices.clear();
  _indices.clear();
  _batches.clear();
}

// The root of the area scale, which averages uneven axes: 2 by 8 gives 4.
float Painter::PixelsPerUnit() const {
  return std::max(std::sqrt(std::abs(state.toScreen.Determinant())), kFewestPixelsPerUnit);
}

// Greys before tinting, so that the tint's own hue survives.
Color Painter::Tinted(Color color) const {
  const float grey = color.Grayscale();
  return (state.greyscale ? Color(grey, grey, grey, color.a) : color) * state.tint;
}

// A soft edge moves inwards by half its softness, so that the fade stays within the rectangle: 8
// pixels of softness move it in by 4, and coverage rises from the rectangle's edge to 8 pixels
// inside. A plain shape's edge moves one pixel out instead, which leaves full coverage right up to
// its border.
UiVertex::Look Painter::LookOf(Rect rect, const Shape& shape, float radius, bool plain, float scale) const {
  // A plain rectangle has hard edges, so that neighbours meet without a seam.
  const float edgeShift = plain ? 1 : -shape.softness * scale / 2;
  return {.outlineColor = Tinted(shape.outlineColor).Packed(),
          .halfSize = rect.Size() * (scale / 2) + Vector2::One * edgeShift,
          .radius = std::max(0.0f, radius * scale + std::min(edgeShift, 0.0f)),
          .outline = shape.outline > 0 ? shape.outline * scale : kNoOutline,
          .amount = shape.lip * scale,
          .sharpness = 1 / std::max(1.0f, shape.softness * scale)};
}

void Painter::PaintShape(Rect rect, const Shape& shape, Color top, Color bottom) {
  if (rect.width <= 0 || rect.height <= 0) return;
  const float scale = PixelsPerUnit();
  const float radius = std::min({shape.radius, rect.width / 2, rect.height / 2});
  const bool plain = radius == 0 && shape.outline == 0 && shape.lip == 0 && shape.softness == 0;
  const UiVertex::Look look = LookOf(rect, shape, radius, plain, scale);

  const float glossEnd = rect.YMax() - std::min(rect.height * kGlossShare, kLongestGloss);
  const auto colorAt = [&](float y) {
    const Color color = Color::Lerp(bottom, top, InverseLerp(rect.y, rect.YMax(), y));
    const float gloss = shape.gloss * InverseLerp(glossEnd, rect.YMax(), y);
    // White takes the colour's own alpha, so gloss makes a translucent shape no more opaque.
    return Tinted(Color::Lerp(color, Color::White.WithAlpha(color.a), gloss));
  };
  const auto addBand = [&](Rect part, bool flat) {
    if (part.width <= 0 || part.height <= 0) return;
    // Measured from the centre of the whole shape, not of the part, so that the shader finds the
    // same edges whichever part it draws.
    const Rect uv((part.Min() - rect.Center()) * scale, part.Size() * scale);
    Add({part, uv, colorAt(part.YMax()), colorAt(part.y)}, look, flat);
  };
  // Colours blend linearly between corners, but the gloss bends the gradient at `glossEnd`; a band
  // on each side of the bend keeps both blends right. Where the split falls on an end of the part,
  // the empty band is dropped.
  const auto addPart = [&](Vector2 min, Vector2 max, bool flat) {
    const float split = shape.gloss > 0 ? Clamp(glossEnd, min.y, max.y) : max.y;
    addBand(Rect::MinMax(min, {max.x, split}), flat);
    addBand(Rect::MinMax({min.x, split}, max), flat);
  };

  // Half a pixel more on each side gives the smoothed edge pixels to cover.
  const Rect outer = plain ? rect : Inset(rect, Vector2::One * (-0.5f / scale));
  const float rim = plain ? 0 : shape.outline + shape.softness + 1 / scale;
  // The core holds nothing but fill. Sideways it clears just the rim, as the sides are straight
  // between the corners; vertically it clears the corners and the lip as well. At scale 1, a
  // radius of 12, an outline of 2 and a lip of 6 inset it by 3 and 18.
  const Rect core = Inset(rect, {rim, plain ? 0 : std::max(radius, rim) + std::abs(shape.lip)});
  const Rect shown = Rect::Intersection(state.toScreen.Apply(core), state.clip);
  if (core.width <= 0 || core.height <= 0 || shown.width * shown.height < _largeArea) {
    addPart(outer.Min(), outer.Max(), false);
    return;
  }
  // The core and the four strips round it do not overlap, so translucent colours are not laid on
  // twice. For a plain shape the strips are empty.
  addPart(core.Min(), core.Max(), true);
  addPart(outer.Min(), {outer.XMax(), core.y}, false);
  addPart({outer.x, core.YMax()}, outer.Max(), false);
  addPart({outer.x, core.y}, {core.x, core.YMax()}, false);
  addPart({core.XMax(), core.y}, {outer.XMax(), core.YMax()}, false);
}

void Painter::PaintSprite(Rect rect, const Sprite& sprite, Color color) {
  if (rect.width <= 0 || rect.height <= 0 || !state.toScreen.Apply(rect).Overlaps(state.clip)) return;
  // Uses the canvas scale, not the element's current one, so that a button shrinking under a
  // finger does not ask for a picture of another size. The test above keeps hidden sprites from
  // taking atlas room.
  const Rect uv = _atlas.Place(sprite, std::max(rect.width, rect.height) * state.canvasScale);
  AddPicture({rect, uv, Tinted(color), Tinted(color)}, nullptr);
}

void Painter::PaintTexture(Rect rect, const Shared<Texture>& texture, Rect uv, Color color) {
  AddPicture({rect, uv, Tinted(color), Tinted(color)}, texture);
}

void Painter::AddPicture(const Quad& quad, const Shared<Texture>& texture) {
  Add(quad, {.kind = UiVertex::kPicture, .amount = state.greyscale ? 1.0f : 0.0f}, false, texture);
}

void Painter::PaintGlyph(const PlacedGlyph& glyph, Vector2 offset, float grow, Color color) {
  if (!glyph.typeface) return;
  const GlyphField& field = glyph.typeface->Field(glyph.id);
  if (field.distances.empty() || glyph.size <= 0) return;
  const float unitsPerTexel = glyph.size / GlyphField::kEm;
  const float pixelsPerTexel = unitsPerTexel * PixelsPerUnit();
  // Stops two texels short of the spread, the reach of the distances in the field.
  const float growTexels = std::min(grow * GlyphField::kEm, GlyphField::kSpread - 2.0f);
  const Vector2 size = Vector2Int(field.width, field.height).ToVector2();
  const Vector2 corner = Vector2Int(field.left, field.top - field.height).ToVector2();

  // Most of the field's margin is empty, and is not worth shading.
  const Vector2 trim = Vector2::One * std::max(0.0f, GlyphField::kSpread - growTexels - 1 / pixelsPerTexel);
  const Rect rect(glyph.pen + offset + corner * unitsPerTexel, size * unitsPerTexel);
  const Rect uv = _atlas.Place(field);
  const Color tinted = Tinted(color);
  // The uv height is negative, and scaling the trim by the uv size keeps that sign, so both
  // rectangles shrink towards their centres alike. One texel is a step of 1 / (2 * kSpread) in the
  // field, which the sharpness turns into `pixelsPerTexel` of coverage.
  Add({Inset(rect, trim * unitsPerTexel), Inset(uv, trim / size * uv.Size()), tinted, tinted},
      {.kind = UiVertex::kGlyph,
       .amount = growTexels / (2 * GlyphField::kSpread),
       .sharpness = 2 * GlyphField::kSpread * pixelsPerTexel});
}

void Painter::Add(const Quad& quad, UiVertex::Look look, bool flat, const Shared<Texture>& texture) {
  const auto& [rect, uv, top, bottom] = quad;
  Polygon polygon({{{rect.Min(), uv.Min(), bottom},
                    {{rect.XMax(), rect.y}, {uv.XMax(), uv.y}, bottom},
                    {rect.Max(), uv.Max(), top},
                    {{rect.x, rect.YMax()}, {uv.x, uv.YMax()}, top}}});
  // These cuts are in the element's space and so come before the transform; the clip is in screen
  // pixels and comes after.
  for (const std::optional<HalfPlane>& cut : state.cuts) {
    if (cut) polygon.Cut(*cut);
  }
  for (Polygon::Corner& corner : polygon.Corners()) corner.position = state.toScreen.Apply(corner.position);
  polygon.Cut(HalfPlane::Through(state.clip.Min(), Vector2::Right));
  polygon.Cut(HalfPlane::Through(state.clip.Min(), Vector2::Up));
  polygon.Cut(HalfPlane::Through(state.clip.Max(), Vector2::Left));
  polygon.Cut(HalfPlane::Through(state.clip.Max(), Vector2::Down));
  const auto count = static_cast<uint32_t>(polygon.Corners().size());
  // Leaving before a batch is opened means that no batch is empty.
  if (count < 3) return;

  if (_batches.empty() || _batches.back().flat != flat || _batches.back().texture != texture) {
    _batches.push_back({texture, flat, static_cast<int>(_indices.size())});
  }
  // Premultiplied blending lets additive and covering quads share a batch, since the difference
  // lies in the vertices.
  look.covering = state.additive ? 0 : 1;
  const auto first = static_cast<uint32_t>(_vertices.size());
  for (const Polygon::Corner& corner : polygon.Corners()) {
    _vertices.push_back({corner.position, corner.uv, corner.color.Packed(), look});
  }
  // A fan from the first corner, which a convex polygon allows: 5 corners give 3 triangles and 9
  // indices.
  for (uint32_t i = 2; i < count; ++i) _indices.insert(_indices.end(), {first, first + i - 1, first + i});
  _batches.back().indexCount += 3 * (count - 2);
}

}  // namespace engine
