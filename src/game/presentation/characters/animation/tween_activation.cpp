/*
 * Sets a weight to 1 at once, or fades it to 0 with one reusable tween.
 */
#include "game/presentation/characters/animation/tween_activation.h"

#include "engine/tween/tweens.h"

namespace torvane {

void TweenActivation::SetActive(bool isActive) {
  if (std::exchange(_isActive, isActive) == isActive) return;
  if (isActive) {
    // A running fade would overwrite the 1.
    _tween.Pause();
    _onUpdateValue(1);
  } else if (_tween) {
    _tween.Restart();
  } else {
    // Kept after it ends, so later switches can restart it.
    _tween = Tweens::Value(this, 1.0f, 0.0f, AnimationDuration, [this](float value) {
               _onUpdateValue(value);
             }).SetAutoKill(false);
  }
}

void TweenActivation::UpdateValueWithoutTween(bool isActive) {
  _isActive = isActive;
  if (_onUpdateValue) _onUpdateValue(isActive ? 1.0f : 0.0f);
}

}  // namespace torvane
