/*
 * Zeroes a named timer at the start and adds each tick's time to it, so that a TimeCondition on
 * the same parameter can end the standing.
 */
#include "game/battle/ai/states/simple_states.h"

#include "game/battle/components/animation_trigger_names.h"

namespace torvane {

void StandingState::Start() {
  BaseAiState::Start();
  ResetCooldownToZero(_timer);
  SetAnimationTrigger(AnimationTriggerNames::Idle);
}

void StandingState::Tick(float dt) {
  BaseAiState::Tick(dt);
  UpdateCooldown(dt, _timer);
}

}  // namespace torvane
