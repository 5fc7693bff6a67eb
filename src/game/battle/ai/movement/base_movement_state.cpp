/*
 * Moves an agent from one selected destination to the next. Start picks the first one and hands
 * the agent its speed; each Tick then asks SelectTarget again on arrival or when the update period
 * has run out, and Stop halts agent and animation. The speed is worked out afresh on every tick,
 * but there it only decides between the run and idle animations.
 */
#include "game/battle/ai/movement/base_movement_state.h"

#include "game/battle/components/animation_trigger_names.h"
#include "game/core/helpers/scene_helpers.h"

namespace torvane {

namespace Names = CharacteristicsNames;

namespace {

constexpr float kMinimalSpeedToSetOff = 0.1f;

}  // namespace

namespace {

float SpeedOf(ParametersDataCollection& parameters, KnownFloat& speed, KnownFloat& slowing) {
  // Statuses change these two in place, so both have to exist.
  const auto valueOf = [&parameters](KnownFloat& known) {
    if (const std::optional<float> value = parameters.FindFloat(known)) return *value;
    parameters.SetFloat(known.Key(), 0);
    return 0.f;
  };
  const float base = valueOf(speed);
  // A speed of 4 with a slowing of 0.25 gives 3; a slowing of 1 gives 0.
  return base * (1 - valueOf(slowing));
}

}  // namespace

float BaseMovementState::GetMovementSpeed(const MonsterAI& context) {
  KnownFloat speed(Names::MovementSpeed);
  KnownFloat slowing(Names::FreezeImmuneStateMovementSlowCoef);
  return SpeedOf(context.Parameters(), speed, slowing);
}

float BaseMovementState::MovementSpeed() { return SpeedOf(_context->Parameters(), _speed, _slowing); }

void BaseMovementState::OnInit() {
  // A subclass that wants a period has to set it after calling this, or it is back at 0 and only
  // an arrival brings a new destination.
  _targetUpdatePeriod = 0;
  _moveAnimationTrigger = MoveAnimationTrigger();
}

void BaseMovementState::Start() {
  BaseAiState::Start();
  ResetCooldownToZero(Names::TimeAfterAttack);
  _updatePeriodTime = 0;
  if (!HasTarget() || !_context->NavAgent) return SetAnimationTrigger(AnimationTriggerNames::Idle);

  const float speed = MovementSpeed();
  // At a speed of 0.1 or less the destination is the place where it stands, so it does not set
  // off.
  MoveTo(speed > kMinimalSpeedToSetOff ? SelectTargetOnStart() : Position());
  Agent().speed = speed;
  Agent().velocity = Body().Forward() * kStartVelocity;
  if (speed > MinimalSpeedForRunAnimation) SetAnimationTrigger(_moveAnimationTrigger);
}

void BaseMovementState::Tick(float dt) {
  BaseAiState::Tick(dt);
  UpdateCooldown(dt, _timeAfterAttack);
  if (!HasTarget()) return;

  const bool arrived = IsMovementEnded();
  const bool runs = !arrived && MovementSpeed() > MinimalSpeedForRunAnimation;
  SetAnimationTrigger(runs ? std::string_view(_moveAnimationTrigger) : AnimationTriggerNames::Idle);
  SetAnimationFloat(AnimationTriggerNames::MovementSpeed, Agent().speed);
  MoveToDestination(dt, arrived);
}

void BaseMovementState::MoveToDestination(float dt, bool arrived) {
  _updatePeriodTime += dt;
  // With a period of 0.33 and ticks of 0.1, the fourth tick is due, at 0.4. The timer then
  // restarts from 0 and the extra 0.07 is dropped; an arrival restarts it too.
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
