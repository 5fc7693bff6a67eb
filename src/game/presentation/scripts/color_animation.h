#pragma once

#include "engine/base/maths.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace engine {
class Graphic;
}  // namespace engine

namespace torvane {

/// Pulses some images and texts between two colours, or blends them to one of the two.
class ColorAnimation : public Component {
 public:
  void Describe(Archive& archive) override;

  /// 0 for the end colour, anything else for the start colour.
  void AnimateColor(int colorNumber);
  void OnComplete() { _sequence.PlayBackwards(); }
  void SetColors(Color color);
  void SetScale(float scale);

 private:
  void Awake() override { SetColors(_startColor); }
  void OnEnable() override;
  void OnDisable() override;
  void AppendBlend(Color from, Color to);
  void JoinScale(float from, float to);

  bool _autoplay = true;
  Color _startColor;
  Color _endColor;
  float _duration = 1;
  std::vector<Ref<Graphic>> _images;
  std::vector<Ref<Graphic>> _texts;
  Ease _tweenErace = Ease::Linear;
  bool _scaling = false;
  float _startScale = 1;
  float _endScale = 1;
  Color _color;
  Tween _sequence;
};

}  // namespace torvane
