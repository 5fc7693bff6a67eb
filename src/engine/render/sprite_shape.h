#pragma once

#include "engine/base/maths.h"
#include "engine/base/ref.h"
#include "engine/serial/enum_names.h"

namespace engine {

class Texture;

/// The white pictures of sprites, lines and particles. They share one texture, and so one draw call.
/// A `DoubleGlow` looks like a `Glow` with another `Glow` of half its size drawn over its middle, in one quad.
// clang-format off
enum class SpriteShape {
  Disc, Glow, Ring, Bubble, Square, Diamond, Star, Sparkle, Puff, Drop, Plus, Heart, Snowflake, Slash, Chevron, Footprint,
  DoubleGlow
};
TORVANE_ENUM(SpriteShape, Disc, Glow, Ring, Bubble, Square, Diamond, Star, Sparkle, Puff, Drop, Plus, Heart, Snowflake,
             Slash, Chevron, Footprint, DoubleGlow);
// clang-format on

/// Which way a flat picture is turned.
enum class Facing {
  Camera,
  /// Lying down, with its top towards the object's forward direction.
  Ground,
  /// Towards the camera, with its top in the direction in which it moves: for a sprite, the object's forward direction.
  Motion,
  /// In the object's own XY plane.
  Object,
};
TORVANE_ENUM(Facing, Camera, Ground, Motion, Object);

/// The premultiplied texture of all the shapes, drawn on first use.
const Shared<Texture>& SpriteShapeAtlas();
/// Where a shape lies in it. The rectangle's lowest v is the shape's top.
Rect SpriteShapeUv(SpriteShape shape);
/// How much of its square, from the middle out, a shape shows: its quad need cover no more than that share of it.
float SpriteShapeReach(SpriteShape shape);

}  // namespace engine
