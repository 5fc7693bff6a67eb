#pragma once

#include "game/battle/ai/movement/base_movement_state.h"
#include "game/battle/ai/states/simple_states.h"

namespace torvane {

// Statuses force these on a monster with `MonsterAI::CreateState`. Afterwards its cycle starts over.

/// Runs about at a distance from the hero.
class FearState : public BaseMovementState {
 public:
  void Stop() override;
  Vector3 SelectTarget() override;
};

/// Stands paralysed.
class ViperBiteState : public IdleState {
 public:
  void Stop() override;
};

/// The blindness of a wolf's howl: no status imposes it yet, so it holds nothing.
class WolfBlindState {
 public:
  WolfBlindState() = default;
};

}  // namespace torvane
