/*
 * Chases targets that move. OnInit gives these states an update period, so BaseMovementState asks
 * for a new destination about three times a second and not just on arrival. Without a hero they
 * select the place where they stand.
 */
#include "game/battle/ai/movement/pursuit_movement_states.h"

#include "game/core/helpers/random_helpers.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

namespace {

constexpr float kPursuitUpdatePeriod = 0.33f;

}  // namespace

void HunterMovementState::OnInit() {
  BaseMovementState::OnInit();
  // Set after the base OnInit, which puts the period to 0.
  _targetUpdatePeriod = kPursuitUpdatePeriod;
}

Vector3 HunterMovementState::SelectTarget() {
  return HasHero() ? GameAiMath::CalculateRamPosition(Position(), TargetPosition()) : Position();
}

void NinjaHunterMovementState::Start() {
  HunterMovementState::Start();
  SetTargetable(false);
  ShowOnGround(VfxNames::NinjaTrail, Position(), NinjaTrailTime());
}

void NinjaHunterMovementState::Stop() {
  HunterMovementState::Stop();
  // Undoes what Start did; a run that ended without this would leave the monster impossible to aim
  // at.
  SetTargetable(true);
}

void AllyGuardHunterMovementState::OnInit() {
  BaseMovementState::OnInit();
  _targetUpdatePeriod = kPursuitUpdatePeriod;
  _guardRadius = CalculateGuardRadius();
}

Vector3 AllyGuardHunterMovementState::SelectTarget() {
  constexpr float kBehind = 1.8f;
  constexpr float kFlankAngle = 30;
  if (!HasHero()) return Position();
  // The leash is measured from the ally to the hero, and comes before any pursuit.
  if (Vector3::Distance(Position(), HeroPosition()) > _guardRadius) {
    return HeroPosition() - _context->PlayerBaseController->GetTransform()->Forward() * kBehind;
  }
  const Vector3 facing = _context->TargetBaseController->GetTransform()->Forward();
  // For a target at the origin facing +z, no turn gives a point 1.8 behind it; a turn of 30
  // degrees gives about 1.56 behind and 0.9 aside.
  return TargetPosition() - Turned(facing, Helpers::RandomBetween(-kFlankAngle, kFlankAngle)) * kBehind;
}

}  // namespace torvane
