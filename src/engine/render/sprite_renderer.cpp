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

Bounds SpriteRenderer::GetBounds() const {
  const Vector2 scaled = size * GetTransform()->LossyScale().XY();
  return {GetTransform()->Position(), Vector3::One * std::max(std::abs(scaled.x), std::abs(scaled.y))};
}

void SpriteRenderer::Submit(DrawList& list) {
  if (!list.Sees(GetBounds())) return;
  const Transform& transform = *GetTransform();
  const Vector3 scale = transform.LossyScale();
  const bool alongForward = facing == Facing::Ground || facing == Facing::Motion;
  Billboard picture{.centre = transform.Position(),
                    .size = size * Vector2(scale.x, alongForward ? scale.z : scale.y),
                    .facing = facing,
                    .orientation = transform.Rotation(),
                    .shape = shape,
                    .color = color * list.TintOf(*this),
                    .glow = glow};
  QuadBatch& batch = list.Quads(sortingOrder, texture.Get());
  batch.Add(picture);
  if (core <= 0) return;
  picture.size *= core;
  picture.color = Color::White.WithAlpha(std::min(2 * picture.color.a, 1.0f));
  batch.Add(picture);
}

}  // namespace engine
