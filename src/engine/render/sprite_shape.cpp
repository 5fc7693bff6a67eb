#include "engine/render/sprite_shape.h"

#include <algorithm>

#include "engine/base/per_app.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr int kCellsPerSide = 5;
constexpr int kCellPixels = 96;
/// How quickly opacity rises inside an outline, per half a cell.
constexpr float kEdgeSharpness = 22;
/// A glow fades out towards its square's edge: beyond this share of the way out it covers less than 1/150 of what lies
/// behind, under 2 of 255 in any channel, and a quad that stops there leaves the rasteriser a sixth fewer pixels.
constexpr float kGlowReach = 0.92f;

float InCircle(Vector2 point, Vector2 centre, float radius) { return radius - Vector2::Distance(point, centre); }

float InStroke(Vector2 point, Vector2 from, Vector2 to, float radius) {
  const Vector2 way = to - from;
  return InCircle(point, Vector2::Lerp(from, to, Vector2::Dot(point - from, way) / way.SqrMagnitude()), radius);
}

/// Brings a point into one half of the upright one of some equal sectors.
Vector2 Folded(Vector2 point, int sectors) {
  const float angle = PingPong(std::atan2(point.x, point.y), Pi / sectors);
  return Vector2(std::sin(angle), std::cos(angle)) * point.Magnitude();
}

/// How far a point of the square -1..1 lies inside the shape's outline.
float Depth(SpriteShape shape, Vector2 p) {
  using enum SpriteShape;
  const Vector2 half(std::abs(p.x), p.y), quarter(std::abs(p.x), std::abs(p.y));
  switch (shape) {
    case Ring:
      return 0.085f - std::abs(p.Magnitude() - 0.88f);
    case Bubble:
      return std::max(0.1f - std::abs(p.Magnitude() - 0.85f), InCircle(p, {-0.3f, 0.35f}, 0.22f));
    case Square:
      return 0.96f - std::max(quarter.x, quarter.y);
    case Diamond:
      return (0.96f - quarter.x - quarter.y) * 0.7f;
    case Star:
      return Vector2::Dot(Vector2(0, 0.98f) - Folded(p, 5), {0.87f, 0.49f});
    case Sparkle:
      return std::min(-InCircle(quarter, {1.12f, 1.12f}, 1.12f), 0.96f - p.Magnitude());
    case Puff:
      return std::max(InCircle(Folded(p, 5), {0, 0.47f}, 0.48f), 0.6f - p.Magnitude());
    case Drop:
      return std::max(InCircle(p, {0, -0.3f}, 0.65f),
                      std::min(Vector2::Dot(Vector2(0, 0.97f) - half, {0.86f, 0.51f}), p.y + 0.05f));
    case Plus:
      return InStroke(Folded(p, 4), {}, {0, 0.66f}, 0.3f);
    case Heart:
      return InStroke(half, {0, -0.2f}, {0.42f, 0.3f}, 0.52f) + std::max(0.0f, 0.2f - half.x) * (p.y < 0 ? 0.9f : 0);
    case Snowflake:
      return std::max(InStroke(Folded(p, 6), {}, {0, 0.85f}, 0.11f),
                      InStroke(Folded(p, 6), {0, 0.45f}, {0.22f, 0.66f}, 0.09f));
    case Slash:
      return std::min(0.96f - p.Magnitude(), -InCircle(p, {0, -0.45f}, 1.04f));
    case Chevron:
      return InStroke(half, {0, 0.45f}, {0.68f, -0.35f}, 0.27f);
    case Footprint:
      // A bare foot, its toes ahead of it: a sole and a heel alone read as a "!" on the ground, a warning to keep off.
      return std::max({InStroke(p, {0.03f, -0.1f}, {-0.03f, 0.3f}, 0.32f), InCircle(p, {0.02f, -0.68f}, 0.24f),
                       InCircle(p, {-0.17f, 0.79f}, 0.15f), InCircle(p, {0.07f, 0.83f}, 0.1f),
                       InCircle(p, {0.24f, 0.76f}, 0.085f), InCircle(p, {0.37f, 0.64f}, 0.075f)});
    default:
      return 0.97f - p.Magnitude();
  }
}

float GlowOpacity(Vector2 point) { return SmoothStep(1, 0, point.Magnitude() / 0.97f); }

float Opacity(SpriteShape shape, Vector2 point) {
  if (shape == SpriteShape::Glow) return GlowOpacity(point);
  // One glow laid over the other: what each lets through of what lies behind, the two let through together.
  if (shape == SpriteShape::DoubleGlow) return 1 - (1 - GlowOpacity(point)) * (1 - GlowOpacity(point * 2));
  return Clamp01(Depth(shape, point) * kEdgeSharpness);
}

Vector2Int CellOf(SpriteShape shape) { return {int(shape) % kCellsPerSide, int(shape) / kCellsPerSide}; }

struct Atlas {
  Atlas() {
    Bitmap bitmap(kCellsPerSide * kCellPixels, kCellsPerSide * kCellPixels);
    for (const SpriteShape shape : EnumValues<SpriteShape>()) {
      const Vector2Int corner = CellOf(shape) * kCellPixels;
      for (int y = 0; y < kCellPixels; ++y) {
        for (int x = 0; x < kCellPixels; ++x) {
          const Vector2 point((2.0f * x + 1) / kCellPixels - 1, 1 - (2.0f * y + 1) / kCellPixels);
          bitmap.SetPixel(corner.x + x, corner.y + y, Color::White * Opacity(shape, point));
        }
      }
    }
    texture = New<Texture>(std::move(bitmap));
  }

  Shared<Texture> texture;
};

PerApp<Atlas> atlas;

}  // namespace

const Shared<Texture>& SpriteShapeAtlas() { return atlas->texture; }

Rect SpriteShapeUv(SpriteShape shape) {
  return {CellOf(shape).ToVector2() / kCellsPerSide, Vector2::One / kCellsPerSide};
}

float SpriteShapeReach(SpriteShape shape) {
  return shape == SpriteShape::Glow || shape == SpriteShape::DoubleGlow ? kGlowReach : 1;
}

}  // namespace engine
