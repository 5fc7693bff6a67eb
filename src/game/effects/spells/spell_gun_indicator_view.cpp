/*
 * Colours and places the marks that show where a spell will go. Awake stores the look that the
 * view starts with, ApplyInactiveColor paints over it, and Reset brings it back through
 * ApplyDefaultColor. The line view adds its gradient to each of these steps by calling the base
 * version first.
 */
#include "game/effects/spells/spell_gun_indicator_view.h"

#include "engine/render/material.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(SpellGunIndicatorView);
TORVANE_TYPE(SpellGunLineIndicatorView);
TORVANE_TYPE(SpellGunScaledIndicatorView);

void SpellGunIndicatorView::Describe(Archive& archive) {
  ZoneIndicatorView::Describe(archive);
  TORVANE_FIELDS(archive, _inactiveColor);
}

void SpellGunIndicatorView::RememberLook() {
  // Without a renderer no colour is stored, and ApplyDefaultColor then changes nothing.
  if (_renderer) _defaultColor = _renderer->GetMaterial()->GetColor(TintColorParam);
}

void SpellGunIndicatorView::Reset(float angle, float radius) {
  Angle = angle;
  Radius = radius;
  // ApplyDefaultColor is virtual, so for a line this restores the gradient as well. It uses the
  // renderer unchecked, hence the test.
  if (_renderer) ApplyDefaultColor();
}

void SpellGunIndicatorView::ApplyDefaultColor() {
  if (_defaultColor) _renderer->GetMaterial()->SetColor(TintColorParam, *_defaultColor);
}

void SpellGunIndicatorView::ApplyInactiveColor() { _renderer->GetMaterial()->SetColor(TintColorParam, _inactiveColor); }

void SpellGunLineIndicatorView::Describe(Archive& archive) {
  SpellGunIndicatorView::Describe(archive);
  TORVANE_FIELDS(archive, _signTransform, _signOffset, _lineRenderer, _inactiveLineStartColor, _inactiveLineEndColor);
}

void SpellGunLineIndicatorView::RememberLook() {
  SpellGunIndicatorView::RememberLook();
  _defaultLineColors = _lineRenderer->colorGradient;
}

void SpellGunLineIndicatorView::ApplyPosition(Vector3 start, Vector3 end) {
  // A view without a separate sign moves the object of its renderer instead.
  const Ref<Transform> sign = _signTransform ? _signTransform : _renderer->GetTransform();
  sign->SetPosition(end - (end - start).Normalized() * _signOffset);
  _lineRenderer->positions = {start, end};
}

void SpellGunLineIndicatorView::ApplyDefaultColor() {
  SpellGunIndicatorView::ApplyDefaultColor();
  if (_defaultLineColors) _lineRenderer->colorGradient = *_defaultLineColors;
}

void SpellGunLineIndicatorView::ApplyInactiveColor() {
  SpellGunIndicatorView::ApplyInactiveColor();
  _lineRenderer->GetMaterial()->SetColor(TintColorParam, _inactiveColor);
  // The two keys are the start and the end of the line, with a blend between them.
  _lineRenderer->colorGradient = {{0, _inactiveLineStartColor}, {1, _inactiveLineEndColor}};
}

void SpellGunScaledIndicatorView::ApplyScale(float scaleZ) {
  const Ref<Transform> shape = _renderer->GetTransform();
  // Only z changes. The width and height set on the object are kept.
  shape->SetLocalScale({shape->LocalScale().x, shape->LocalScale().y, scaleZ});
}

}  // namespace torvane
