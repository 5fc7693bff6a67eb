#include "game/battle/ai/states/imposed_states.h"

namespace torvane {

void FearState::Stop() {
  BaseMovementState::Stop();
  Context->SetMaxStateIndex();
}

Vector3 FearState::SelectTarget() {
  constexpr float kDistance = 10;
  return HasHero() ? HeroPosition() + GameAiMath::RandomHeading() * kDistance : Position();
}

void ViperBiteState::Stop() {
  IdleState::Stop();
  Context->SetMaxStateIndex();
}

}  // namespace torvane
