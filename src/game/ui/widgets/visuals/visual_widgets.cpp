/*
 * Drives small visual effects: greying and tinting of images, a delayed glow, a gradient painted
 * into a texture, clock hands and particle emission. The components in the unnamed namespace start
 * from engine callbacks such as Awake, Start, OnEnable and Update, while those declared in the
 * header wait for a caller. The two groups meet where GradientMapper has RuntimeGradient paint its
 * texture, and where ClockAutoRotator feeds its running time to Clock::SetTime.
 */
#include "game/ui/widgets/visuals/visual_widgets.h"

#include "engine/async/time.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"
#include "engine/ui/controls/selectable.h"
#include "engine/ui/image.h"

namespace torvane {
namespace {

/// Greys an image out in some states of the control around it.
class GrayscaleImageTransition : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _target, _states);
  }

 private:
  void Awake() override {
    const Ref<Selectable> control = GetComponentInParent<Selectable>(true);
    control->StateChanged.Subscribe(this, &GrayscaleImageTransition::ApplyState);
    // The subscription tells only of later changes, so the state the control already has is
    // applied by hand.
    ApplyState(control->State());
  }

  // Writes the flag both ways, so leaving a listed state brings the colours back. With the default
  // list, Disabled sets it and any other state clears it.
  void ApplyState(SelectionState state) {
    if (_target) _target->greyscale = Contains(_states, state);
  }

  Ref<Image> _target;
  std::vector<SelectionState> _states{SelectionState::Disabled};
};

/// Gives a renderer's own material a texture of a gradient.
class GradientMapper : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _gradientMapDimensions, _gradientParam, _renderer, _runtimeGradient);
  }

 private:
  void Start() override { ApplyGradientAsTexture(); }

  // Runs once, from Start, so a gradient that changes later does not reach the material. Without a
  // renderer or a parameter name it does nothing.
  void ApplyGradientAsTexture() {
    if (!_renderer || _gradientParam.empty()) return;
    const auto texture = New<Texture>(Bitmap(_gradientMapDimensions.x, _gradientMapDimensions.y));
    _runtimeGradient.ApplyGradientToTexture(*texture);
    _renderer->GetMaterial()->SetTexture(_gradientParam, texture);
  }

  Vector2Int _gradientMapDimensions{64, 4};
  std::string _gradientParam;
  Ref<Renderer> _renderer;
  RuntimeGradient _runtimeGradient;
};

/// Sets one colour of the mesh on its object.
class ColorMapper : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _color, _colorParameter);
  }

 private:
  void OnEnable() override {
    const Ref<MeshRenderer> mesh = GetComponent<MeshRenderer>();
    // The block is read, changed and written back, so that other values already set in it are
    // kept.
    MaterialPropertyBlock block = mesh->GetPropertyBlock();
    block.SetColor(_colorParameter, _color);
    mesh->SetPropertyBlock(std::move(block));
  }

  Color _color;
  std::string _colorParameter = "_Color";
};

/// Turns its object clockwise for ever, also while the game is paused.
class RotateAnimation : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _duration);
  }

 private:
  void Update() override {
    // A duration of zero or less leaves the object still and keeps the division below from meeting
    // a zero. With a duration of 2, a frame of 0.02 seconds turns it by -360 * 0.02 / 2 = -3.6
    // degrees.
    if (_duration > 0)
      GetTransform()->Rotate(Vector3(0, 0, -Clock::DegreesCount * Time::UnscaledDeltaTime() / _duration));
  }

  /// Seconds for a turn.
  float _duration = 1;
};

/// Runs a clock on from the time of day.
class ClockAutoRotator : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _clock, _timeSpeed);
  }

 private:
  // The time of day is read only here; from then on the clock runs on frame times alone.
  void Awake() override { _currentTime = DateTime::Now().TimeOfDay(); }

  void Update() override {
    // A speed of 60 adds an hour for each minute of game time, which is one full turn of the
    // minute hand.
    _currentTime = _currentTime + TimeSpan::FromSeconds(Time::DeltaTime() * _timeSpeed);
    if (_clock) _clock->SetTime(_currentTime);
  }

  Ref<Clock> _clock;
  float _timeSpeed = 1;
  TimeSpan _currentTime;
};

TORVANE_TYPE(GrayscaleImageTransition);
TORVANE_TYPE(GradientMapper);
TORVANE_TYPE(ColorMapper);
TORVANE_TYPE(RotateAnimation);
TORVANE_TYPE(ClockAutoRotator);

}  // namespace

TORVANE_TYPE(ImageDisablerAsGrayscaled);
TORVANE_TYPE(GlowButton);
TORVANE_TYPE(ColorChanger);
TORVANE_TYPE(Clock);
TORVANE_TYPE(VfxEmissionEnabler);

void ImageDisablerAsGrayscaled::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _changeImageColor, _disabledColor, _enabledColor, _image);
}

void ImageDisablerAsGrayscaled::SetEnabled(bool flag) {
  if (!_image) return LogError("ImageDisablerAsGrayscaled: image reference is null");
  if (_changeImageColor) _image->color = flag ? _disabledColor : _enabledColor;
  // This follows the flag whatever _changeImageColor says; with that at its default of false, it
  // is the only thing that changes.
  _image->greyscale = !flag;
}

void GlowButton::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _glowObject, _delay);
}

void GlowButton::SetView(bool value) {
  // Killing the old sequence runs its OnKill callback, which puts out a glow it had lit or drops a
  // wait still under way. This has to come before the test of ActiveSelf, or a glow from the last
  // call would stop the new wait from starting.
  _glowSequence.Kill();
  if (!value || _glowObject->ActiveSelf()) return;
  const auto light = [this](bool isOn) {
    return Action<>(_glowObject, [glow = _glowObject, isOn] { glow->SetActive(isOn); });
  };
  // Auto-kill is off because the end of the sequence would otherwise kill it, and OnKill would put
  // out the glow as soon as it was lit.
  _glowSequence =
      Tweens::Sequence(this).AppendInterval(_delay).AppendCallback(light(true)).SetAutoKill(false).OnKill(light(false));
}

void ColorChanger::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _colors, _image);
}

void ColorChanger::SetColor(int id) { _image->color = At(_colors, id); }

void ColorToggle::Describe(Archive& archive) { TORVANE_FIELDS(archive, images, activeColor, innactiveColor, isOn); }

// Each call covers the share deltaTime of the distance that is left, so the change is quick at
// first and then slows. At 0.02, a channel going from 0 to 1 moves to 0.02, then to 0.0396.
void ColorToggle::Update(float deltaTime) {
  for (const Ref<Image>& image : images)
    image->color = Color::Lerp(image->color, isOn ? activeColor : innactiveColor, deltaTime);
}

void RuntimeGradient::Describe(Archive& archive) { archive.Value(_gradient); }

// The colour depends on x alone, so it is evaluated once for a column and repeated down it. In a
// texture 64 wide, column 0 samples the gradient at 0, column 32 at 0.5 and column 63 at 63/64.
void RuntimeGradient::ApplyGradientToTexture(Texture& texture) const {
  Bitmap bitmap(texture.Width(), texture.Height());
  for (int x = 0; x < bitmap.width; ++x) {
    const Color color = _gradient.Evaluate(static_cast<float>(x) / static_cast<float>(bitmap.width));
    for (int y = 0; y < bitmap.height; ++y) bitmap.SetPixel(x, y, color);
  }
  texture.SetPixels(std::move(bitmap));
}

void Clock::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _hourHand, _minuteHand, _secondHand);
}

// Each hand takes in the share of the next finer one, so it creeps instead of jumping. At 15:30:00
// the minute fraction is 0.5 and the hour fraction (0.5 + 15) / 12, about 1.29: a turn of -465
// degrees, which looks the same as -105, half past three.
void Clock::SetTime(TimeSpan time) {
  const float seconds = static_cast<float>(time.Seconds()) / SecondsOrMinutesCount;
  const float minutes = (seconds + static_cast<float>(time.Minutes())) / SecondsOrMinutesCount;
  SetHandRotation0to1OnGo(_secondHand, seconds);
  SetHandRotation0to1OnGo(_minuteHand, minutes);
  SetHandRotation0to1OnGo(_hourHand, (minutes + static_cast<float>(time.Hours())) / HoursCountInClock);
}

void Clock::SetCurrentTime() { SetTime(DateTime::Now().TimeOfDay()); }

void Clock::SetHandRotation0to1OnGo(const Ref<Transform>& hand, float fraction) {
  // The angle is set outright, not added to the last one, so no error builds up over time. The x
  // and y angles of the hand stay as they are, and the minus sign makes it run clockwise.
  if (hand) hand->SetLocalEulerAngles(hand->LocalEulerAngles().WithZ(fraction * -DegreesCount));
}

void VfxEmissionEnabler::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _particles);
}

void VfxEmissionEnabler::SetEmission(bool isOn) {
  for (const Ref<ParticleSystem>& system : _particles) system->settings.emissionEnabled = isOn;
}

}  // namespace torvane
