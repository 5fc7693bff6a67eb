#pragma once

#include "engine/ui/controls/selectable.h"

namespace engine {

/// A value in a range, from left to right. It fills its descendant image "fill", and moves "handle" across that one's
/// parent. Not interactable, it is a progress bar.
class Slider : public Selectable, public IDragHandler {
 public:
  Slider() { sinks = greysOut = false; }
  void Describe(Archive& archive) override;

  float Value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const { return InverseLerp(_minValue, _maxValue, _value); }
  void SetNormalizedValue(float share) { SetValue(Lerp(_minValue, _maxValue, share)); }
  float MinValue() const { return _minValue; }
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float value);

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;

  bool wholeNumbers = false;
  Event<float> OnValueChanged;

 protected:
  void OnEnable() override { SetValueWithoutNotify(_value); }

 private:
  float _minValue = 0;
  float _maxValue = 1;
  float _value = 0;
  Ref<Image> _fill;
  Ref<RectTransform> _handle;
};

}  // namespace engine
