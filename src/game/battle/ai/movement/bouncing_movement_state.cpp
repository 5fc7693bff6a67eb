/*
 * Keeps a monster running in straight legs. Start aims the first at the hero or at the edge
 * straight ahead; whenever Tick finds the body within half a unit of `_targetPosition`, it picks a
 * new leg, turns the body and sends the agent off. The speed is read once, in OnInit, so a later
 * change of the parameter does not alter the run.
 */
#include "game/battle/ai/movement/bouncing_movement_state.h"

#include "game/battle/ai/movement/base_movement_state.h"
#include "game/battle/components/animation_trigger_names.h"

namespace torvane {

namespace Names = CharacteristicsNames;

void BouncingMovementState::OnInit() {
  _speed = Parameters().FloatOr(Names::MovementSpeed);
  _setPlayerAsTarget = Parameters().IntOr(Names::AI_eUnstoppable_ToPlayer) == 1;
  _moveAnimationTrigger = MoveAnimationTrigger();
}

void BouncingMovementState::Start() {
  constexpr int kAvoidancePriority = 60;
  BaseAiState::Start();
  ResetCooldownToZero(Names::TimeAfterAttack);
  // Off only until the first tick that has a hero, which turns it on again. Stop does the same, in
  // case no such tick came.
  Agent().updateRotation = false;
  Agent().obstacleAvoidanceType = ObstacleAvoidanceType::None;
  Agent().avoidancePriority = kAvoidancePriority;
  if (!HasHero()) {
    _targetPosition = Position();
    return SetAnimationTrigger(AnimationTriggerNames::Idle);
  }
  _targetPosition = _setPlayerAsTarget ? HeroPosition() : GetHitPosition(Body().Forward());
  MoveTo(_targetPosition);
  Agent().speed = _speed;
  Agent().velocity = Body().Forward() * BaseMovementState::kStartVelocity;
  SetAnimationTrigger(_moveAnimationTrigger);
}

void BouncingMovementState::Tick(float dt) {
  constexpr float kBounceDistance = 0.5f;
  BaseAiState::Tick(dt);
  UpdateCooldown(dt, _timeAfterAttack);
  if (!HasHero()) return;
  if (IsMovementEnded()) SetAnimationTrigger(AnimationTriggerNames::Idle);
  Agent().updateRotation = true;
  if (Vector3::Distance(Position(), _targetPosition) >= kBounceDistance) return;

  _targetPosition = GetNewTarget();
  // A destination on the spot gives no heading, so the body keeps the diagonal that GetNewTarget
  // gave it.
  if (const Vector3 heading = (_targetPosition - Position()).WithY(0); heading != Vector3::Zero)
    Body().SetForward(heading.Normalized());
  MoveTo(_targetPosition);
}

void BouncingMovementState::Stop() {
  BaseAiState::Stop();
  if (_context->NavAgent) Agent().updateRotation = true;
  SetAnimationTrigger(AnimationTriggerNames::Idle);
}

Vector3 BouncingMovementState::GetHitPosition(Vector3 direction) const {
  const auto edge = TraceAlong(direction);
  // With no edge found the distance left is 0, so the next tick tries another diagonal.
  return edge ? edge->position : Position();
}

Vector3 BouncingMovementState::GetNewTarget() const {
  const Vector3 direction = GameAiMath::RandomDiagonal();
  Body().SetForward(direction);
  const auto edge = TraceAlong(direction);
  // A heading of (0.7, 0, 0.7) that meets a wall with the normal (-1, 0, 0) becomes (-0.7, 0,
  // 0.7). Only this heading goes into the second trace, not the point that was hit.
  return GetHitPosition(edge ? Vector3::Reflect(direction, edge->normal) : -direction);
}

}  // namespace torvane
