#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/prelude.h"

namespace torvane {

/// Sinks a dead flyer to the ground.
class MoveOnDeath : public Component {
 public:
  void Describe(Archive& archive) override;

  float DelayToStartMove() const { return _delayToStartMove; }
  float MoveDownDistance(const Ref<Transform>& model) const;
  void StartMove(const Ref<Transform>& model);
  void Stop() { _moveTween.Kill(); }

 private:
  bool _active = false;
  float _delayToStartMove = 0.5f;
  float _moveTime = 0.25f;
  bool _moveToZeroVisual = true;
  /// The model's local height when it lies on the ground.
  float _zeroOffset = 0;
  Tween _moveTween;
};

}  // namespace torvane
