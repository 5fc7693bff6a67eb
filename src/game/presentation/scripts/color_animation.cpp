/*
 * Drives the colour of a set of graphics, and optionally the object's scale, through one tween
 * sequence. Enabling with autoplay builds an endless loop there and back, while a request for one
 * colour replaces whatever sequence is held with a single blend.
 */
#include "game/presentation/scripts/color_animation.h"

#include "engine/async/time.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"

namespace torvane {

TORVANE_TYPE(ColorAnimation);

void ColorAnimation::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _autoplay, _startColor, _endColor, _duration, _tweenErace, _scaling, _startScale, _endScale);
  TORVANE_OPTIONAL_FIELDS(archive, _images, _texts);
}

void ColorAnimation::SetColors(Color color) {
  // Remembered so that AnimateColor can start its blend from the colour now shown, even halfway
  // through another.
  _color = color;
  for (const Ref<Graphic>& image : _images) image->color = color;
  for (const Ref<Graphic>& text : _texts) text->color = color;
}

void ColorAnimation::SetScale(float scale) { GetTransform()->SetLocalScale(Vector3::One * scale); }

void ColorAnimation::AnimateColor(int colorNumber) {
  const Color target = colorNumber != 0 ? _startColor : _endColor;
  if (Time::TimeScale() == 0) return SetColors(target);
  // The old sequence has to go first, or two of them would write the same colours.
  _sequence.Kill();
  _sequence = Tweens::Sequence(this);
  AppendBlend(_color, target);
}

void ColorAnimation::OnEnable() {
  if (!_autoplay) return;
  _sequence = Tweens::Sequence(this);
  // Each scale joins the blend appended just before it, so the order of these calls matters. One
  // round lasts twice _duration and ends on the colour and scale it began with, so the loop
  // repeats without a jump.
  AppendBlend(_startColor, _endColor);
  JoinScale(_startScale, _endScale);
  AppendBlend(_endColor, _startColor);
  JoinScale(_endScale, _startScale);
  _sequence.SetLoops(Tween::kForever);
}

void ColorAnimation::OnDisable() {
  _sequence.Rewind();
  _sequence.Kill(true);
}

void ColorAnimation::AppendBlend(Color from, Color to) {
  _sequence.Append(
      Tweens::Value(this, from, to, _duration, [this](Color color) { SetColors(color); }).SetEase(_tweenErace));
}

void ColorAnimation::JoinScale(float from, float to) {
  // Only the colour blend is given _tweenErace; the scale is not.
  if (_scaling) _sequence.Join(Tweens::Value(this, from, to, _duration, [this](float scale) { SetScale(scale); }));
}

}  // namespace torvane
