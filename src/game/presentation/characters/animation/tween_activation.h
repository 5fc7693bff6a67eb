#pragma once

#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace torvane {

/// A switch for a weight: on at once, and off with a short fade.
class TweenActivation : public Object {
 public:
  static constexpr float AnimationDuration = 0.25f;

  explicit TweenActivation(Action<float> onUpdateValue) : _onUpdateValue(std::move(onUpdateValue)) {}

  void SetActive(bool isActive);
  /// It leaves a running fade alone.
  void UpdateValueWithoutTween(bool isActive);

 private:
  Action<float> _onUpdateValue;
  bool _isActive = false;
  Tween _tween;
};

}  // namespace torvane
