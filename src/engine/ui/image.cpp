/*
 * Paints images: a sprite's picture or a shape, which may turn, be partly filled or be crossed by
 * a streak of light, and plain textures. For an image, the rectangle and the turn are settled
 * first; a partial fill then sets its cuts before the body is drawn, while a full image draws its
 * body and then the streak. Fills and streaks work through the painter's state, so the order of
 * those steps matters.
 */
#include "engine/ui/image.h"

#include "engine/async/time.h"
#include "engine/render/texture.h"
#include "engine/serial/archive.h"
#include "engine/ui/drawing/painter.h"

namespace engine {
namespace {

// A streak starts every 2.5 seconds and crosses in 0.7, which leaves 1.8 seconds without one.
constexpr float kShinePeriod = 2.5f;
constexpr float kShineSeconds = 0.7f;
constexpr float kShineWidth = 70;
constexpr float kShineStrength = 0.3f;
constexpr Vector2 kShineDirection{0.91f, -0.41f};

Rect SquareIn(Rect rect) {
  const Vector2 size = Vector2::One * std::min(rect.width, rect.height);
  return {rect.Center() - size / 2, size};
}

// Turns clockwise for positive degrees. Turning the axes alone would swing the picture round the
// origin of its space, so the origin is then shifted by as much as the centre has moved.
void TurnAbout(Affine2& transform, Vector2 centre, float degrees) {
  const float cosine = std::cos(degrees * Deg2Rad);
  const float sine = std::sin(degrees * Deg2Rad);
  const Vector2 fixed = transform.Apply(centre);
  const Vector2 xAxis = transform.xAxis * cosine - transform.yAxis * sine;
  transform.yAxis = transform.xAxis * sine + transform.yAxis * cosine;
  transform.xAxis = xAxis;
  transform.origin += fixed - transform.Apply(centre);
}

}  // namespace

TORVANE_TYPE(Image);
TORVANE_TYPE(RawImage);

void Shape::Describe(Archive& archive) { TORVANE_FIELDS(archive, radius, outline, outlineColor, lip, gloss, softness); }

void Graphic::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, color, raycastTarget, greyscale, additive);
}

void Image::Describe(Archive& archive) {
  Graphic::Describe(archive);
  TORVANE_FIELDS(archive, shape, bottomColor, fillCenter, preserveAspect, fillAmount, fillMethod, fillReversed, shine,
                 shineFactor, spin);
  TORVANE_OPTIONAL_FIELDS(archive, _sprite);
}

void Image::SetSprite(const Shared<Sprite>& sprite) {
  _sprite = sprite;
  // The image keeps its own alpha, so a faded image stays faded when it is recoloured.
  if (sprite && sprite->ShapeColor()) color = sprite->ShapeColor()->WithAlpha(color.a);
}

void Image::Paint(Painter& painter, Rect rect) {
  // Written as a negation so that a NaN amount also draws nothing. Past this line an image without
  // a sprite picture has a shape, which the methods below dereference unchecked.
  if (!(fillAmount > 0) || (!ShowsSprite() && !shape)) return;
  if (ShowsSprite() && preserveAspect) rect = SquareIn(rect);
  if (spin != 0) TurnAbout(painter.state.toScreen, rect.Center(), spin * Time::UnscaledNow());
  // A partly filled image returns here, so it gets no streak.
  if (fillAmount < 1) {
    fillMethod == FillMethod::Radial ? PaintRadialFill(painter, rect) : PaintLinearFill(painter, rect);
    return;
  }
  PaintBody(painter, rect);
  if (shine || shineFactor) PaintShine(painter, rect);
}

void Image::PaintBody(Painter& painter, Rect rect) const {
  if (ShowsSprite()) return painter.PaintSprite(rect, *_sprite, color);
  Shape shown = *shape;
  if (!fillCenter) {
    shown.outlineColor = color;
    return painter.PaintShape(rect, shown, Color::Clear, Color::Clear);
  }
  shown.outlineColor.a *= color.a;
  // The bottom edge rises by the sink and the lip loses the same: with a lip of 10 and a sink of
  // 4, the rectangle starts 4 higher and the lip is 6.
  shown.lip -= painter.state.sink;
  painter.PaintShape(Rect::MinMax({rect.x, rect.y + painter.state.sink}, rect.Max()), shown, color,
                     bottomColor.value_or(color));
}

void Image::PaintLinearFill(Painter& painter, Rect rect) const {
  const Axis axis = fillMethod == FillMethod::Horizontal ? kHorizontal : kVertical;
  Vector2 inward;
  inward[axis] = fillReversed ? -1 : 1;
  const Vector2 start = fillReversed ? rect.Max() : rect.Min();
  const float length = rect.Size()[axis] * fillAmount;
  painter.state.cuts[0] = HalfPlane::Through(start + inward * length, -inward);
  if (!ShowsSprite()) {
    // A bar keeps its round end: the shape gets shorter, and is cut only once it is too short for its corners.
    Vector2 size = rect.Size();
    // With a radius of 10 in a bar of 200 by 40, a quarter fill is a shape 50 long; at a twentieth
    // the shape stays 20 long and the cut shows 10 of it.
    size[axis] = std::max(length, std::min({2 * shape->radius, rect.width, rect.height}));
    rect = {fillReversed ? rect.Max() - size : rect.Min(), size};
  }
  PaintBody(painter, rect);
}

void Image::PaintRadialFill(Painter& painter, Rect rect) const {
  const float turn = fillReversed ? -1 : 1;
  const auto ahead = [&](float share) { return Vector2(turn * std::cos(share * 2 * Pi), -std::sin(share * 2 * Pi)); };
  // Two cuts make a wedge of at most half a turn.
  constexpr float kHalfTurn = 0.5f;
  // At 0.75 the first pass paints the right half and the second the quarter from the bottom to the
  // left.
  for (float from = 0; from < fillAmount; from += kHalfTurn) {
    painter.state.cuts = {HalfPlane::Through(rect.Center(), ahead(from)),
                          HalfPlane::Through(rect.Center(), -ahead(std::min(fillAmount, from + kHalfTurn)))};
    PaintBody(painter, rect);
  }
}

void Image::ShineNow() {
  shine = true;
  _shineSince = Time::UnscaledNow();
}

void Image::PaintShine(Painter& painter, Rect rect) const {
  // Kept time runs past 1 between streaks, up to about 3.6, and the next line then draws nothing.
  const float progress =
      shineFactor ? *shineFactor : Repeat(Time::UnscaledNow() - _shineSince, kShinePeriod) / kShineSeconds;
  if (!(progress > 0) || progress >= 1) return;
  // Half the diagonal plus the streak's width: in a box of 300 by 400 the front travels from -320
  // to 320, so the streak has left even the far corner when it ends.
  const float reach = rect.Size().Magnitude() / 2 + kShineWidth;
  const Vector2 front = rect.Center() + kShineDirection * Lerp(-reach, reach, progress);
  painter.state.cuts = {HalfPlane::Through(front, -kShineDirection),
                        HalfPlane::Through(front - kShineDirection * kShineWidth, kShineDirection)};
  painter.state.additive = true;
  const Color light = Color::White.WithAlpha(kShineStrength * color.a);
  if (ShowsSprite()) return painter.PaintSprite(rect, *_sprite, light);
  painter.PaintShape(rect, {.radius = shape->radius, .outline = shape->outline, .outlineColor = Color::Clear}, light,
                     light);
}

void RawImage::Describe(Archive& archive) {
  Graphic::Describe(archive);
  TORVANE_FIELDS(archive, uvRect);
}

void RawImage::Paint(Painter& painter, Rect rect) {
  if (!texture) return;
  // Turns a part measured from the bottom into one measured from the top: y 0.25 with height 0.5
  // becomes 0.75 with height -0.5.
  const Rect flipped(uvRect.x, 1 - uvRect.y, uvRect.width, -uvRect.height);
  painter.PaintTexture(rect, texture, texture->IsBottomUp() ? uvRect : flipped, color);
}

}  // namespace engine
