#pragma once

#include "engine/base/gradient.h"
#include "engine/base/time_span.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class Image;
class ParticleSystem;
class Texture;
}  // namespace engine

// Small components that only change how something looks. Those that act by themselves are in the source file alone.
namespace torvane {

/// Greys an image out.
class ImageDisablerAsGrayscaled : public Component {
 public:
  void Describe(Archive& archive) override;
  /// Of the image, not of this component. The colours go by the opposite names: true takes `_disabledColor`.
  void SetEnabled(bool flag);

 private:
  bool _changeImageColor = false;
  Color _disabledColor{1, 1, 1, 0.25f};
  Color _enabledColor = Color::White;
  Ref<Image> _image;
};

/// Lights a glow on a button after a wait.
class GlowButton : public Component {
 public:
  void Describe(Archive& archive) override;
  /// Each call puts out the glow; true then begins the wait anew.
  void SetView(bool value);

 private:
  Ref<SceneObject> _glowObject;
  float _delay = 3;
  Tween _glowSequence;
};

/// Gives an image one of some colours.
class ColorChanger : public Component {
 public:
  void Describe(Archive& archive) override;
  void SetColor(int id);

 private:
  std::vector<Color> _colors;
  Ref<Image> _image;
};

/// Eases some images towards one of two colours, for an owner that calls it each frame.
struct ColorToggle {
  void Describe(Archive& archive);
  void Update(float deltaTime);

  std::vector<Ref<Image>> images;
  Color activeColor;
  Color innactiveColor;
  bool isOn = false;
};

/// A gradient that can paint itself into a texture, from left to right.
class RuntimeGradient {
 public:
  void Describe(Archive& archive);
  void ApplyGradientToTexture(Texture& texture) const;

 private:
  Gradient _gradient;
};

/// A clock face. Any of its hands may be missing.
class Clock : public Component {
 public:
  static constexpr float SecondsOrMinutesCount = 60;
  static constexpr float HoursCountInClock = 12;
  static constexpr float DegreesCount = 360;

  void Describe(Archive& archive) override;
  void SetTime(TimeSpan time);
  void SetCurrentTime();

 private:
  static void SetHandRotation0to1OnGo(const Ref<Transform>& hand, float fraction);

  Ref<Transform> _hourHand;
  Ref<Transform> _minuteHand;
  Ref<Transform> _secondHand;
};

/// Stops and starts some emitters. The particles that are out live on.
class VfxEmissionEnabler : public Component {
 public:
  void Describe(Archive& archive) override;
  void EnableEmission() { SetEmission(true); }
  void DisableEmission() { SetEmission(false); }

 private:
  void SetEmission(bool isOn);

  std::vector<Ref<ParticleSystem>> _particles;
};

}  // namespace torvane
