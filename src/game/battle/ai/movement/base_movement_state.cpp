#include "game/battle/ai/movement/base_movement_state.h"

#include "game/battle/components/animation_trigger_names.h"
#include "game/core/helpers/scene_helpers.h"

namespace torvane {

namespace Names = CharacteristicsNames;

namespace {

constexpr float kMinimalSpeedToSetOff = 0.1f;

}  // namespace

float BaseMovementState::GetMovementSpeed(const MonsterAI& context) {
  auto& parameters = context.Parameters();
  // Statuses change these two in place, so both have to exist. Each monster asks on every frame: one look-up each.
  const auto valueOf = [&parameters](const char* name) {
    if (const std::optional<float> value = parameters.FindFloat(name)) return *value;
    parameters.SetFloat(name, 0);
    return 0.f;
  };
  const float speed = valueOf(Names::MovementSpeed);
  return speed * (1 - valueOf(Names::FreezeImmuneStateMovementSlowCoef));
}

void BaseMovementState::OnInit() {
  _targetUpdatePeriod = 0;
  _moveAnimationTrigger = MoveAnimationTrigger();
}

void BaseMovementState::Start() {
  BaseAiState::Start();
  ResetCooldownToZero(Names::TimeAfterAttack);
  _updatePeriodTime = 0;
  if (!HasTarget() || !_context->NavAgent) return SetAnimationTrigger(AnimationTriggerNames::Idle);

  const float speed = GetMovementSpeed(*_context);
  MoveTo(speed > kMinimalSpeedToSetOff ? SelectTargetOnStart() : Position());
  Agent().speed = speed;
  Agent().velocity = Body().Forward() * kStartVelocity;
  if (speed > MinimalSpeedForRunAnimation) SetAnimationTrigger(_moveAnimationTrigger);
}

void BaseMovementState::Tick(float dt) {
  BaseAiState::Tick(dt);
  UpdateCooldown(dt, Names::TimeAfterAttack);
  if (!HasTarget()) return;

  const bool arrived = IsMovementEnded();
  const bool runs = !arrived && GetMovementSpeed(*_context) > MinimalSpeedForRunAnimation;
  SetAnimationTrigger(runs ? std::string_view(_moveAnimationTrigger) : AnimationTriggerNames::Idle);
  SetAnimationFloat(AnimationTriggerNames::MovementSpeed, Agent().speed);
  MoveToDestination(dt, arrived);
}

void BaseMovementState::MoveToDestination(float dt, bool arrived) {
  _updatePeriodTime += dt;
  const bool isDue = _targetUpdatePeriod != 0 && _updatePeriodTime >= _targetUpdatePeriod;
  if (!isDue && !arrived) return;
  MoveTo(SelectTarget());
  _updatePeriodTime = 0;
}

void BaseMovementState::Stop() {
  StopAgent();
  SetAnimationTrigger(AnimationTriggerNames::Idle);
  SetAnimationFloat(AnimationTriggerNames::MovementSpeed, 0);
}

Vector3 BaseMovementState::SnapToNavMesh(Vector3 position) {
  return Helpers::SelectPositionOnNavMesh(position, MockupDistance);
}

float BaseMovementState::CalculateGuardRadius() const {
  constexpr float kAnywhere = 100;
  return Parameters().FloatOr(Names::GuardRadius, kAnywhere);
}

float BaseMovementState::NinjaTrailTime() const {
  return _context->ConfiguredParameters().FloatOr(Names::TimeAfterAttack, 1);
}

}  // namespace torvane
