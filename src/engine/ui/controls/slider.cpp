/*
 * Each change of value goes through SetValueWithoutNotify, which limits it and moves the fill and
 * the handle; SetValue adds the event, and touches arrive there as a share of the track.
 */
#include "engine/ui/controls/slider.h"

#include "engine/serial/archive.h"
#include "engine/ui/image.h"

namespace engine {

TORVANE_TYPE(Slider);

void Slider::Describe(Archive& archive) {
  Selectable::Describe(archive);
  TORVANE_FIELDS(archive, _minValue, _maxValue, _value, wholeNumbers);
  TORVANE_OPTIONAL_FIELDS(archive, _fill, _handle);
}

void Slider::SetValue(float value) {
  const float before = _value;
  SetValueWithoutNotify(value);
  // Compared after rounding and clamping, so dragging within one whole number raises nothing.
  if (_value != before) OnValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  // Rounding comes first, so that a limit which is not whole still holds: with a maximum of 2.5,
  // 2.6 becomes 3 and then 2.5.
  _value = std::isnan(value) ? _minValue : Clamp(wholeNumbers ? Round(value) : value, _minValue, _maxValue);
  const float share = NormalizedValue();
  if (_fill) _fill->fillAmount = share;
  if (_handle) _handle->SetAnchors({share, _handle->AnchorMin().y}, {share, _handle->AnchorMax().y});
}

void Slider::SetMaxValue(float value) {
  _maxValue = value;
  // Sets the same value again to fit the new range and redraw its share.
  SetValue(_value);
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  OnDrag(event);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (!IsInteractable()) return;
  const Ref<RectTransform> track = _handle ? _handle->Parent().As<RectTransform>() : GetRectTransform();
  const Rect& span = track->GetRect();
  SetNormalizedValue(InverseLerp(span.x, span.XMax(), track->ScreenPointToLocal(event.position).x));
}

}  // namespace engine
