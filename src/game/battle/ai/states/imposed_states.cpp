/*
 * Ends each forced state with its base's Stop and then the context's SetMaxStateIndex, after which
 * the monster's cycle starts over.
 */
#include "game/battle/ai/states/imposed_states.h"

namespace torvane {

void FearState::Stop() {
  BaseMovementState::Stop();
  _context->SetMaxStateIndex();
}

Vector3 FearState::SelectTarget() {
  constexpr float kDistance = 10;
  return HasHero() ? HeroPosition() + GameAiMath::RandomHeading() * kDistance : Position();
}

void ViperBiteState::Stop() {
  IdleState::Stop();
  _context->SetMaxStateIndex();
}

}  // namespace torvane
