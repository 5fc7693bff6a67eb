/*
 * Turns pictures and bands into groups of four vertices with premultiplied colours, appended to
 * the batch. Add takes its corners from Billboard::Corners, which turns the picture to its facing,
 * while AddBand takes them straight from two edges. Both go round the quad in the same order, so
 * one index pattern fits either.
 */
#include "engine/render/pipeline/quad_batch.h"

namespace engine {
namespace {

/// Premultiplied. A glow keeps its colour and gives up its cover.
uint32_t VertexColor(Color color, float glow) {
  // Clamped first, since an alpha above 1 would brighten the colour. With an alpha of 0.5, a glow
  // of 0.25 leaves a cover of 0.375.
  const float alpha = Clamp01(color.a);
  return color.Shaded(alpha).WithAlpha(alpha * (1 - glow)).Packed();
}

/// The picture's right and up directions.
std::pair<Vector3, Vector3> AxesOf(const Billboard& picture, const Viewpoint& view) {
  if (picture.facing == Facing::Camera) return {view.right, view.up};
  if (picture.facing == Facing::Object)
    return {picture.orientation * Vector3::Right, picture.orientation * Vector3::Up};

  const bool lying = picture.facing == Facing::Ground;
  const Vector3 normal = lying ? Vector3::Up : -view.forward;
  // The picture's up follows its own forward as seen along the normal.
  Vector3 up = Vector3::ProjectOnPlane(picture.orientation * Vector3::Forward, normal).Normalized();
  // A forward that lies along the normal projects to nothing, so a fixed direction stands in.
  if (up == Vector3::Zero) up = lying ? Vector3::Forward : view.up;
  // Swapping the operands would mirror the picture.
  return {Vector3::Cross(normal, up), up};
}

}  // namespace

std::array<Vector3, 4> Billboard::Corners(const Viewpoint& view) const {
  auto [right, up] = AxesOf(*this, view);
  if (roll != 0) {
    const float sine = std::sin(roll * Deg2Rad), cosine = std::cos(roll * Deg2Rad);
    // Both are worked out before either is assigned, since each needs the other's old value. A
    // roll of 90 turns up into right.
    std::tie(right, up) = std::pair(right * cosine - up * sine, up * cosine + right * sine);
  }
  right *= size.x / 2;
  up *= size.y / 2;
  // Bottom left, top left, top right, bottom right.
  return {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
}

void QuadBatch::Add(const Billboard& picture) {
  std::array<Vector3, 4> corners = picture.Corners(_view);
  Rect uv = _hasOwnTexture ? Rect(0, 0, 1, 1) : SpriteShapeUv(picture.shape);
  // The quad shrinks about its middle to what the shape shows, and its texture with it, so nothing moves.
  if (const float reach = _hasOwnTexture ? 1 : SpriteShapeReach(picture.shape); reach < 1) {
    for (Vector3& corner : corners) corner = picture.centre + (corner - picture.centre) * reach;
    // With a reach of 0.5, a region 0.2 wide keeps its middle 0.1.
    const Vector2 half = uv.Size() * (reach / 2);
    uv = Rect::MinMax(uv.Center() - half, uv.Center() + half);
  }
  const uint32_t color = VertexColor(picture.color, picture.glow);
  // The bottom corners take the greatest v, so v runs down the picture.
  _vertices.insert(_vertices.end(), {{corners[0], {uv.XMin(), uv.YMax()}, color},
                                     {corners[1], uv.Min(), color},
                                     {corners[2], {uv.XMax(), uv.YMin()}, color},
                                     {corners[3], uv.Max(), color}});
}

// Only the middle row of the shape is sampled, so it serves as a cross-section, constant along the
// band, while the colour blends from one edge to the other.
void QuadBatch::AddBand(const BandEdge& from, const BandEdge& to, SpriteShape profile, float glow) {
  const Rect uv = SpriteShapeUv(profile);
  const Vector2 left(uv.XMin(), uv.Center().y), right(uv.XMax(), uv.Center().y);
  const uint32_t fromColor = VertexColor(from.color, glow), toColor = VertexColor(to.color, glow);
  _vertices.insert(_vertices.end(), {{from.centre - from.halfWidth, left, fromColor},
                                     {to.centre - to.halfWidth, left, toColor},
                                     {to.centre + to.halfWidth, right, toColor},
                                     {from.centre + from.halfWidth, right, fromColor}});
}

}  // namespace engine
