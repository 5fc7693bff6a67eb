/*
 * Sends runners across the floor to the edge that a trace finds. Each tick stores the facing, so
 * that a later Start can go on in that direction, and Start and Stop borrow and return the agent's
 * avoidance priority. The dash alternates between walking at a target out of sight and charging
 * past a visible one. The burrowing kind puts a digging phase before its dash, during which
 * ordinary movement is not ticked.
 */
#include "game/battle/ai/movement/runner_movement_states.h"

#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/statuses/elemental_effect.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

namespace Names = CharacteristicsNames;

void RunnerMovementState::Start() {
  constexpr int kRunningPriority = 49;
  BaseMovementState::Start();
  // The base Start has already selected the destination by now, so this random facing has no
  // effect on it.
  Body().SetForward(GameAiMath::RandomDiagonal());
  _startAvoidancePriority = std::exchange(Agent().avoidancePriority, kRunningPriority);
}

void RunnerMovementState::Tick(float dt) {
  BaseMovementState::Tick(dt);
  _lastDirection = Body().Forward();
}

void RunnerMovementState::Stop() {
  BaseMovementState::Stop();
  RestoreAvoidancePriority();
}

void RunnerMovementState::RestoreAvoidancePriority() {
  // The stored value is taken out as it is used, so a second call, or one before Start, leaves the
  // agent alone.
  if (const auto priority = std::exchange(_startAvoidancePriority, std::nullopt)) Agent().avoidancePriority = *priority;
}

bool RunnerMovementState::ResumesRun() {
  // Asking uses up the first-start flag, for a boss too, so this is to be asked once per start.
  return !std::exchange(_nonBossSearchTargetOnStartOnce, false) && !_context->PhaseCfg;
}

Vector3 RunnerMovementState::RunTo(Vector3 direction) const {
  const auto wall = TraceAlong(direction);
  return wall ? wall->position : Position() + Body().Forward();
}

Vector3 RushRunnerMovementState::GetDirectionInFreeSpace() const {
  constexpr float kCloseWallRange = 1.5f;
  constexpr float kJitter = 30;
  Vector3 walls;
  for (const Vector3 axis : {Vector3::Right, Vector3::Left, Vector3::Forward, Vector3::Back}) {
    if (TraceTo(Position() + axis * kCloseWallRange)) walls += axis;
  }
  // Walls to the right and ahead add up to (1, 0, 1), so it heads back and to the left, with some
  // jitter. Walls on opposite sides cancel, and it then picks any heading, as with no walls.
  return walls == Vector3::Zero ? GameAiMath::RandomHeading() : GameAiMath::Jittered(-walls.Normalized(), kJitter);
}

void DashRunnerMovementState::Tick(float dt) {
  // A dash runs to its end.
  _targetUpdatePeriod = _lastSelectTargetTypeIsDash ? 0 : UpdateSearchTime;
  // Reads the period just set, and may select a new target, which changes the dash flag for the
  // next tick.
  RunnerMovementState::Tick(dt);
}

Vector3 DashRunnerMovementState::SelectTargetOnStart() {
  // ResumesRun comes first so that its flag is used up even when the last leg was not a dash.
  return ResumesRun() && _lastSelectTargetTypeIsDash ? RunTo(LastDirection()) : SelectTarget();
}

Vector3 DashRunnerMovementState::SelectTarget() {
  _lastSelectTargetTypeIsDash = IsICanSeeTarget();
  return _lastSelectTargetTypeIsDash ? GetPositionThroughTarget() : TargetPosition();
}

bool DashRunnerMovementState::IsICanSeeTarget() const { return !TraceTo(TargetPosition()); }

Vector3 DashRunnerMovementState::GetPositionThroughTarget() const {
  const Vector3 target = TargetPosition();
  const auto wallBehind = TraceAlong((target - Position()).Normalized());
  return wallBehind ? wallBehind->position : target;
}

void DashRunnerInBurrowMovementState::OnInit() {
  DashRunnerMovementState::OnInit();
  _inWarpTime = Parameters().FloatOr(Names::InWarpTime, GameConstants::WarpTimeDefault);
}

void DashRunnerInBurrowMovementState::Start() {
  DashRunnerMovementState::Start();
  _isSpawnDown = true;
  // Has to follow the base Start, which may have set the run animation.
  SetAnimationTrigger(AnimationTriggerNames::SpawnDown);
  ShowOnGround(VfxNames::EnemyDigIn, Position());
}

void DashRunnerInBurrowMovementState::Tick(float dt) {
  if (!_isSpawnDown) return DashRunnerMovementState::Tick(dt);
  // The movement tick is skipped while it digs, as it would replace the digging animation with
  // running or idling; the state's own tick and the cooldown still advance.
  BaseAiState::Tick(dt);
  UpdateCooldown(dt, _timeAfterAttack);
  if (_timePassed < _inWarpTime) return;
  // Cleared so that Hide runs once per start; the dash itself goes on from the next tick.
  _isSpawnDown = false;
  Hide();
}

void DashRunnerInBurrowMovementState::Hide() const {
  // Without an enemy view nothing is hidden, and only the allies' target is reset.
  if (!GetEnemyView()) return Helpers::ResetAllysTarget(_context->EntityMngr);
  if (!HasTargetType()) return;
  SetTargetable(false);
  Parameters().SetInt(Names::Invulnerability, 1);
  RemoveElementalEffects(
      EffectsHelper::TryGetTickables<ElementalEffect>(_context->OwnerEntityId, _context->EntityMngr));
}

void DashRunnerInBurrowMovementState::RemoveElementalEffects(const std::vector<Ref<ElementalEffect>>& effects) {
  for (const Ref<ElementalEffect>& effect : effects) effect->Remove();
}

void DashRunnerInBurrowMovementState::Stop() {
  // The base Stop is not called, so no idle animation is set. The monster also stays impossible to
  // aim at and invulnerable, because it is still underground when the next state takes over.
  StopAgent();
  RestoreAvoidancePriority();
}

}  // namespace torvane
