/*
 * Turns a sprite into one quad, or two with a core, in the batch for its sorting order and
 * texture. Culling and drawing use the same scaled size.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/pipeline/draw_list.h"
#include "engine/scene/transform.h"

namespace engine {

TORVANE_TYPE(SpriteRenderer);

void SpriteRenderer::Describe(Archive& archive) {
  Renderer::Describe(archive);
  TORVANE_FIELDS(archive, shape, size, facing, glow, core);
  archive.Field("colour", color);
  TORVANE_OPTIONAL_FIELDS(archive, texture);
}

Vector2 SpriteRenderer::ShownSize() const {
  const Vector3 scale = GetTransform()->LossyScale();
  // For these two the top points along the object's z axis, so height takes that scale: a size of
  // 1 by 2 scaled by (3, 1, 5) shows as 3 by 10.
  const bool alongForward = facing == Facing::Ground || facing == Facing::Motion;
  return size * Vector2(scale.x, alongForward ? scale.z : scale.y);
}

Bounds SpriteRenderer::BoundsOf(Vector2 shown) const {
  // However the picture is turned, it reaches no farther from its centre than half its diagonal.
  return {GetTransform()->Position(), Vector3::One * shown.Magnitude()};
}

void SpriteRenderer::Submit(DrawList& list) {
  const Vector2 shown = ShownSize();
  // Tested first, so that an unseen sprite asks for no batch.
  if (!list.Sees(BoundsOf(shown))) return;
  const Transform& transform = *GetTransform();
  Billboard picture{.centre = transform.Position(),
                    .size = shown,
                    .facing = facing,
                    .orientation = transform.Rotation(),
                    .shape = shape,
                    .color = color * list.TintOf(*this),
                    .glow = glow};
  QuadBatch& batch = list.Quads(sortingOrder, texture.Get());
  batch.Add(picture);
  if (core <= 0) return;
  picture.size *= core;
  // Doubling the tinted alpha keeps the core stronger than its surround while both fade: 0.3 gives
  // 0.6, and from 0.5 up it is solid.
  picture.color = Color::White.WithAlpha(std::min(2 * picture.color.a, 1.0f));
  batch.Add(picture);
}

}  // namespace engine
