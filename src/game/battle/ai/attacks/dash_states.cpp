/*
 * Carries a monster through a straight rush, with two variants of it. Start picks the end point
 * and hands it to RushTo, which saves the agent's avoidance setting and sets it moving; Tick
 * measures the dash by time, and Stop puts the agent back as it was. In Tick the variants run the
 * base first, then read the range and time: one sizes the body by them, the other brings a
 * burrower up before the attack time runs out.
 */
#include "game/battle/ai/attacks/dash_states.h"

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/shooting_components.h"
#include "game/core/game_constants.h"
#include "game/presentation/sound/monster_sounds_container.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

namespace Names = CharacteristicsNames;

void DashState::OnInit() {
  _dashRangeValue = Parameters().FloatOr(Names::DashRange);
  _dashSpeedValue = Parameters().FloatOr(Names::DashSpeed);
}

void DashState::Start() {
  BaseAiState::Start();
  ResetCooldownToZero(Names::TimeAttack);
  if (IsEnemyOrTargetEmpty()) return;
  _currentRange = 0;
  if (HasTarget()) Dash();
}

void DashState::Dash() {
  const auto aim = _context->OwnerEntity()->GetComponent<AimComponent>();
  const Vector3 aimed = aim ? aim->data.SpellAimPos : TargetPosition();
  // The end lies a full range away however near the aim is: with a range of 6 and an aim 2 away,
  // the monster runs 4 past it unless a wall stops it.
  const Vector3 end = Position() + (aimed - Position()).Normalized() * _dashRangeValue;
  const auto wall = TraceTo(end);
  SetAnimationFloat(AnimationTriggerNames::MovementSpeed, _dashSpeedValue);
  RushTo(wall ? wall->position : end);
}

void DashState::RushTo(Vector3 destination) {
  _resultPosition = destination;
  Agent().speed = _dashSpeedValue;
  MoveTo(destination);
  // Kept for Stop to put back. A second call before Stop would save None over the real setting.
  _prevObstacleAvoidanceType = std::exchange(Agent().obstacleAvoidanceType, ObstacleAvoidanceType::None);
  ChooseAttackAnimationSoundAndRun();
}

void DashState::ChooseAttackAnimationSoundAndRun() const {
  ChooseAttackAnimationAndRun();
  PlaySound(MonsterSoundStates::DashState);
}

void DashState::Tick(float dt) {
  BaseAiState::Tick(dt);
  UpdateCooldown(dt, _timeAttack);
  _currentRange += _dashSpeedValue * dt;
}

void DashState::Stop() {
  if (!_context->NavAgent) return;
  BaseAiState::Stop();
  Agent().speed = Parameters().FloatOr(Names::MovementSpeed, Agent().speed);
  // Emptying the saved value lets a second Stop, or one after a start without a target, leave the
  // avoidance alone.
  if (const auto avoidance = std::exchange(_prevObstacleAvoidanceType, std::nullopt))
    Agent().obstacleAvoidanceType = *avoidance;
  SetAnimationFloat(AnimationTriggerNames::MovementSpeed, 0);
}

void DashChangeSizeState::OnInit() {
  DashState::OnInit();
  _dashScale = Parameters().FloatOr(Names::SizeMultiplier);
  const Ref<EnemyView> view = GetEnemyView();
  if (!view) return;
  // SetSize multiplies these first measures and not the current ones, so the changes of successive
  // ticks do not pile up.
  _defaultScale = view->GetAnimator()->GetTransform()->LocalScale();
  if (const auto capsule = view->GetCollider().As<CapsuleCollider>()) _defaultColliderScale = capsule->Radius();
  if (const auto sphere = view->GetCollider().As<SphereCollider>()) _defaultColliderScale = sphere->Radius();
}

void DashChangeSizeState::Tick(float dt) {
  constexpr float TimeForSizeChangeIn01 = 0.2f;
  DashState::Tick(dt);
  // With a range of 10 and a multiplier of 2, the body is 1.5 times its size at 1, double at 5,
  // and 1.5 times again at 9. A multiplier below 1 counts as 1 and changes nothing.
  const float toNearerEnd = std::min(_currentRange, _dashRangeValue - _currentRange);
  const float swelling = InverseLerp(0, TimeForSizeChangeIn01 * _dashRangeValue, toNearerEnd);
  SetSize(Lerp(1, std::max(1.0f, _dashScale), swelling));
}

void DashChangeSizeState::Stop() {
  DashState::Stop();
  // A dash cut short midway would otherwise leave the body and its collider swollen.
  SetSize(1);
}

void DashChangeSizeState::SetSize(float size) const {
  const Ref<EnemyView> view = GetEnemyView();
  if (!view) return;
  view->GetAnimator()->GetTransform()->SetLocalScale(_defaultScale * size);
  if (const auto capsule = view->GetCollider().As<CapsuleCollider>()) capsule->SetRadius(_defaultColliderScale * size);
  if (const auto sphere = view->GetCollider().As<SphereCollider>()) sphere->SetRadius(_defaultColliderScale * size);
}

void DashStateInBurrow::OnInit() {
  DashState::OnInit();
  // An attack time of 2 and a warp time of 0.5 give 1.5, which leaves the last 0.5 for coming up.
  // A warp longer than the attack gives 0.
  _outWarpDelay = std::max(0.0f, Parameters().FloatOr(Names::TimeAttack) -
                                     Parameters().FloatOr(Names::OutWarpTime, GameConstants::WarpTimeDefault));
}

void DashStateInBurrow::Start() {
  DashState::Start();
  _outWarpVfxIsUsed = false;
  _isSpawnUp = false;
  _risingRingLeft = 0;
}

void DashStateInBurrow::ShowTheMarkAgain() {
  // Zeroing what was left keeps a second call from laying another ring.
  if (_risingRingLeft > 0)
    _risingRing = ShowOnGroundFor(VfxNames::EnemyComingUp, _resultPosition, std::exchange(_risingRingLeft, 0));
}

void DashStateInBurrow::Tick(float dt) {
  DashState::Tick(dt);
  // The ring shows until it comes up, and no longer.
  if (_timePassed >= _outWarpDelay - GameConstants::OutWarpVfxTime && !std::exchange(_outWarpVfxIsUsed, true))
    _risingRing = ShowOnGroundFor(VfxNames::EnemyComingUp, _resultPosition, _outWarpDelay - _timePassed);
  // The flag flips only once the time has come, so the sound and the trigger go off once in a
  // dash.
  if (_timePassed >= _outWarpDelay && !std::exchange(_isSpawnUp, true)) {
    PlaySound(MonsterSoundStates::Teleport);
    SetAnimationTrigger(AnimationTriggerNames::SpawnUp);
  }
}

void DashStateInBurrow::Stop() {
  // Stopped under the sand, by its death or a state forced on it, it never comes up where its ring says.
  TakeOffTheGround(_risingRing);
  DashState::Stop();
  if (!HasTargetType()) return;
  // Done even when the dash ends before it has surfaced, so that it does not stay out of reach.
  Parameters().SetInt(Names::Invulnerability, 0);
  SetTargetable(true);
}

}  // namespace torvane
