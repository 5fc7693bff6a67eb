#include "game/battle/ai/states/simple_states.h"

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
