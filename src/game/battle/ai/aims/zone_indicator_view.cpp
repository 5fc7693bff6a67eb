/*
 * Sizes and fills an attack's ground marks by scaling a body and setting its material's
 * properties, the circle evenly and the arrow along its length alone.
 */
#include "game/battle/ai/aims/zone_indicator_view.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(CircleZoneIndicatorView);
TORVANE_TYPE(ArrowZoneIndicatorView);

void ZoneIndicatorView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _body, _renderer);
}

void ZoneIndicatorView::Fill(float fillAmount) {
  FillAmount = fillAmount;
  _renderer->GetMaterial()->SetFloat("_Duration", fillAmount);
}

void ZoneIndicatorView::SetShape(float angle, float radius, Vector3 bodyScale) {
  Angle = angle;
  Radius = radius;
  _body->SetLocalScale(bodyScale);
  _renderer->GetMaterial()->SetFloat("_Angle", angle);
}

void CircleZoneIndicatorView::Reset(float angle, float radius) {
  // Without a body or a renderer the whole reset is skipped, Angle and Radius included.
  if (_body && _renderer) SetShape(angle, radius, Vector3::One * radius);
}

void ArrowZoneIndicatorView::Describe(Archive& archive) {
  ZoneIndicatorView::Describe(archive);
  TORVANE_FIELDS(archive, _arrowOffset);
}

void ArrowZoneIndicatorView::Reset(float angle, float radius) {
  SetShape(angle, radius, {1, 1, radius});
  _renderer->GetMaterial()->SetTextureScale("_MainTex", {1, radius});
  // Scale and offset together keep texture coordinate 1 at _arrowOffset for any length: with
  // radius 5 and _arrowOffset 1, the texture runs from -4 to 1.
  _renderer->GetMaterial()->SetTextureOffset("_MainTex", {0, _arrowOffset - radius});
}

}  // namespace torvane
