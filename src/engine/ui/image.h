#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/shape.h"
#include "engine/ui/sprite.h"

namespace engine {

class Texture;

/// How an image shows its `fillAmount`. `Radial` sweeps clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };
TORVANE_ENUM(FillMethod, Horizontal, Vertical, Radial);

/// A sprite, or else a shape in its `color`. Shapes keep their corners at any size, so nothing needs slicing.
class Image : public Graphic {
 public:
  void Describe(Archive& archive) override;
  void Paint(Painter& painter, Rect rect) override;

  const Shared<Sprite>& GetSprite() const { return _sprite; }
  /// A "colour:..." sprite recolours the shape.
  void SetSprite(const Shared<Sprite>& sprite);
  /// Whether it draws its sprite's picture, not a shape.
  bool ShowsSprite() const { return _sprite && !_sprite->ShapeColor(); }
  /// A gradient may fade in from nothing at its top.
  float MostAlpha() const override { return std::max(color.a, bottomColor.value_or(color).a); }
  /// Turns `shine` on with its first streak crossing now, for a thing that has just been won.
  void ShineNow();

  /// With neither a shape nor a sprite nothing is drawn.
  std::optional<Shape> shape = Shape();
  /// Makes the shape a gradient from `color` at the top to this.
  std::optional<Color> bottomColor;
  /// Off, the shape is only its outline, in `color`.
  bool fillCenter = true;
  bool preserveAspect = true;

  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Fills from the right, from the top, or anticlockwise.
  bool fillReversed = false;

  /// A streak of light crosses it now and then.
  bool shine = false;
  /// Puts the streak where a tween wants it: 0 before it enters, 1 once it has crossed. Without it, `shine` keeps time.
  std::optional<float> shineFactor;
  /// Degrees a second, clockwise. Only the picture turns.
  float spin = 0;

 private:
  void PaintBody(Painter& painter, Rect rect) const;
  void PaintLinearFill(Painter& painter, Rect rect) const;
  void PaintRadialFill(Painter& painter, Rect rect) const;
  void PaintShine(Painter& painter, Rect rect) const;

  Shared<Sprite> _sprite;
  /// The unscaled moment from which the streaks are counted.
  float _shineSince = 0;
};

/// Shows a texture, such as what a camera draws. Without one it shows nothing.
class RawImage : public Graphic {
 public:
  void Describe(Archive& archive) override;
  void Paint(Painter& painter, Rect rect) override;

  Shared<Texture> texture;
  /// The part that is shown, from the bottom left.
  Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine
