/*
 * Tweens a model's local height to the ground offset. The delay is only reported, so the caller
 * must wait before StartMove.
 */
#include "game/presentation/characters/damage/move_on_death.h"

#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/tween/tweens.h"

namespace torvane {

TORVANE_TYPE(MoveOnDeath);

void MoveOnDeath::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _active, _delayToStartMove, _moveTime, _moveToZeroVisual, _zeroOffset);
}

float MoveOnDeath::MoveDownDistance(const Ref<Transform>& model) const {
  // A height of 2 and an offset of 0.5 give 1.5; a model below the offset also gives a positive
  // distance.
  return model ? std::abs(model->LocalPosition().y - _zeroOffset) : 0;
}

void MoveOnDeath::StartMove(const Ref<Transform>& model) {
  if (_active && model && _moveToZeroVisual) _moveTween = Tweens::LocalMoveY(model, _zeroOffset, _moveTime);
}

}  // namespace torvane
