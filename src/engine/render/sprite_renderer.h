#pragma once

#include "engine/render/renderer.h"
#include "engine/render/sprite_shape.h"

namespace engine {

/// A flat picture in the world: a glowing shot, a status icon, a mark on the ground.
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() : Renderer(ShaderKind::Transparent) {}

  void Describe(Archive& archive) override;
  Bounds GetBounds() const override { return BoundsOf(ShownSize()); }
  void Submit(DrawList& list) override;

  SpriteShape shape = SpriteShape::Disc;
  /// Shown instead of the shape. In content, the key of an icon.
  Shared<Texture> texture;
  Color color;
  Vector2 size = Vector2::One;
  Facing facing = Facing::Camera;
  /// At 0 it covers what lies behind it; at 1 it only adds light.
  float glow = 0;
  /// The size of a white centre, as a share of the whole.
  float core = 0;

 private:
  /// Its width and height in the world: along its object's forward direction where that is its top.
  Vector2 ShownSize() const;
  Bounds BoundsOf(Vector2 shown) const;
};

}  // namespace engine
