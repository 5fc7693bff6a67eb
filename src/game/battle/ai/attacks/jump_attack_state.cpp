/*
 * Turns the dash into a leap that ends in an attack. Dash chooses the landing point, switches the
 * agent to a flying type and takes the monster out of aim; Tick then starts the landing animation
 * and the attack by the dash's clock. Two flags, one for the animation and one for the leap, make
 * each ending happen once, whether it comes from Tick, Stop or CallOff. The static functions work
 * from their arguments alone, so a telegraph can reckon the same landing and volley before the
 * leap.
 */
#include "game/battle/ai/attacks/jump_attack_state.h"

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "game/battle/ai/aims/aim_view_base.h"
#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/monster_ai_builder.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/shooting_components.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/data/levels/prefabs_config.h"
#include "game/effects/attacks/attack_lists.h"
#include "game/effects/base_effect.h"
#include "game/effects/helpers/effects_helper.h"

namespace torvane {

namespace Names = CharacteristicsNames;

namespace {

/// Sweeps a blocked ray through half a turn, and answers the end of the first that is clear.
std::optional<Vector3> FindClearRayEnd(int step, Vector3 origin, Vector3 direction, float distance, LayerMask mask) {
  // The sign of the step picks the side. The sweep starts one step off the straight line, which is
  // already known to be blocked: a step of 5 tries 5, 10 and so on up to 180 degrees.
  for (int turned = step; std::abs(turned) <= 180; turned += step) {
    const Vector3 ray = Turned(direction, static_cast<float>(turned));
    if (!Physics::Raycast(origin, ray, distance, mask)) return origin + ray * distance;
  }
  return std::nullopt;
}

/// The clear ray end nearest to either side of a blocked jump; of two, the one farther from the target.
std::optional<Vector3> GetNearestPosition(Vector3 target, Vector3 origin, Vector3 direction, float distance,
                                          LayerMask mask) {
  constexpr int kStep = 5;
  const auto left = FindClearRayEnd(-kStep, origin, direction, distance, mask);
  const auto right = FindClearRayEnd(kStep, origin, direction, distance, mask);
  // With one side clear, that side is taken; with neither, the answer is empty and the caller must
  // find another place.
  if (!left || !right) return left ? left : right;
  return Vector3::Distance(*left, target) > Vector3::Distance(*right, target) ? left : right;
}

}  // namespace

bool JumpAttackState::IsJump(std::string_view attackType) { return MonsterAiBuilder::IsJumpAttack(attackType); }

float JumpAttackState::RangeOf(const ParametersDataCollection& parameters) {
  return parameters.FloatOr(Names::JumpRange, parameters.FloatOr(Names::DashRange));
}

void JumpAttackState::OnInit() {
  DashState::OnInit();
  // Set after the base has read the dash's own values, which stay as the fallback for the speed.
  // The clock in Tick runs on both.
  _dashRangeValue = RangeOf(Parameters());
  _dashSpeedValue = Parameters().FloatOr(Names::JumpSpeed, _dashSpeedValue);
  _attackDelay = Parameters().FloatOr(Names::TimeAttackDelay);
}

void JumpAttackState::Dash() {
  const Vector3 landing = LandingPoint(Position(), TargetPosition(), _dashRangeValue, Agent());
  _leapDirection = LeapDirection(Position(), landing, Body().Forward());
  _defaultAgentType = Agent().agentTypeId;
  // Changed before RushTo, so that the move starts under the flying type. An unknown type leaves
  // the agent with its own.
  Agent().agentTypeId = NavMesh::FindAgentType("FlyingMob").value_or(_defaultAgentType);
  RushTo(landing);
  JumpStart();
}

Vector3 JumpAttackState::LandingPoint(Vector3 from, Vector3 target, float range, const NavMeshAgent& agent) {
  // Unlike a plain dash, a jump does not overshoot: with a range of 6, a target 4 away is landed
  // on, and one 9 away is approached by 6.
  return CheckObstacles(Vector3::MoveTowards(from, target, range), target, from, agent);
}

Vector3 JumpAttackState::CheckObstacles(Vector3 landing, Vector3 target, Vector3 monster, const NavMeshAgent& agent) {
  constexpr float kRayHeight = 3;
  const LayerMask mask = LayerMask::GetMask({"Trap", "NavMesh"});
  // The ray runs well above the floor, so on level ground low things do not block the leap.
  const Vector3 origin = monster.WithY(kRayHeight);
  const Vector3 direction = (landing - monster).Normalized();
  const float distance = Vector3::Distance(monster, landing);
  const auto obstacle = Physics::Raycast(origin, direction, distance, mask);
  if (!obstacle) return landing;
  // The clear end is at the ray's height and has to be brought back to the landing's.
  if (const std::optional<Vector3> aside = GetNearestPosition(target, origin, direction, distance, mask))
    return aside->WithY(landing.y);
  // Blocked all round, it comes down on the walkable ground by the obstacle that the straight ray
  // struck.
  return Helpers::SelectPositionOnNavMesh(obstacle->point.WithY(0), agent.radius, agent.areaMask);
}

Vector3 JumpAttackState::LeapDirection(Vector3 from, Vector3 landing, Vector3 facing) {
  constexpr float kOnTheSpot = 0.1f;
  const Vector3 leap = (landing - from).WithY(0);
  // A leap of 0.05 is too short to give a steady direction, so the facing stands in for it. Height
  // is left out of both.
  return (leap.Magnitude() > kOnTheSpot ? leap : facing.WithY(0)).Normalized();
}

int JumpAttackState::LandingVolleyOf(const ParametersDataCollection& parameters) {
  // Needs both a jump type and a shell type; a negative quantity counts as 0.
  if (!IsJump(parameters.StringOr(Names::AttackType)) || parameters.StringOr(Names::ShellType).empty()) return 0;
  return std::max(0, parameters.IntOr(Names::ShellQuantity));
}

void JumpAttackState::JumpStart() {
  _jumpingAnimation = true;
  _jumpingAttack = true;
  if (GetEnemyView()) SetAnimationTrigger(AnimationTriggerNames::JumpStart);
  SetCanBeTarget(false);
  Helpers::ResetAllysTarget(_context->EntityMngr);
}

void JumpAttackState::Tick(float dt) {
  DashState::Tick(dt);
  // With a range of 8, a speed of 4 and a delay of 0.5, the landing animation starts at 6, after
  // 1.5 seconds, and the attack comes at 8, after 2. A leap to a nearer point lasts just as long,
  // since the clock ignores where the monster is.
  if (_dashRangeValue <= _currentRange + _attackDelay * _dashSpeedValue) JumpAnimationEnd();
  if (_dashRangeValue <= _currentRange) JumpAttackEnd();
}

void JumpAttackState::Stop() {
  DashState::Stop();
  JumpAnimationEnd();
  JumpAttackEnd();
  // Covers a mark handed over with no leap to follow, and a leap whose agent is gone, for which
  // EndTheLeap answers before releasing it.
  ReleaseLandingMark();
}

void JumpAttackState::TransferAimViewBase(Shared<AimViewBase> aimViewBase) {
  // The old mark goes first, since once it is overwritten this state could no longer release it.
  ReleaseLandingMark();
  _landingMark = std::move(aimViewBase);
}

void JumpAttackState::ReleaseLandingMark() {
  if (const Shared<AimViewBase> mark = std::exchange(_landingMark, nullptr)) mark->ReleaseIndicators();
}

void JumpAttackState::JumpAnimationEnd() {
  if (std::exchange(_jumpingAnimation, false)) SetAnimationTrigger(AnimationTriggerNames::JumpFinish);
}

void JumpAttackState::JumpAttackEnd() {
  if (!EndTheLeap()) return;
  // Has to come before the attack, whose shells take their direction from the aim set here.
  AimLandingVolley();
  ReleaseAttack();
}

void JumpAttackState::CallOff() {
  JumpAnimationEnd();
  // Clears the leap's flag without attacking, so a later Stop finds no leap and strikes no blow
  // either.
  EndTheLeap();
}

bool JumpAttackState::EndTheLeap() {
  // The flag is cleared even when the agent is gone, so no later call can end the same leap again.
  if (!std::exchange(_jumpingAttack, false) || !_context->NavAgent) return false;
  SetCanBeTarget(true);
  Agent().agentTypeId = _defaultAgentType;
  ReleaseLandingMark();
  return true;
}

void JumpAttackState::AimLandingVolley() const {
  // A monster's shells leave towards the point that it aimed at, which a jump has left where the hero stood as it
  // leapt: most often just under where it comes down, so that its ring would turn any way at all.
  constexpr float kFarAhead = 100;
  const Ref<Entity> owner = _context->OwnerEntity();
  const auto aim = owner && LandingVolleyOf(Parameters()) > 0 ? owner->GetComponent<AimComponent>() : nullptr;
  if (!aim || _leapDirection == Vector3::Zero) return;
  // A leap along x that lands at 5 aims at 105, far enough ahead for the direction to hold.
  aim->data.SpellAimPos = Position() + _leapDirection * kFarAhead;
  Body().SetForward(_leapDirection);
}

void JumpAttackState::SetCanBeTarget(bool value) const {
  const Ref<EnemyView> view = GetEnemyView();
  if (!view) return;
  view->CanBeTarget = value;
  if (HasTargetType()) SetTargetable(value);
}

void JumpAttackState::ReleaseAttack() const {
  const auto& attacks = _links->PrefabsConfig->EnemyAttackList->EnemyShellLists;
  if (attacks.empty()) return;
  const auto own = std::ranges::find(attacks, Parameters().StringOr(Names::AttackType),
                                     &EnemyAttackList::EnemyAttackListElement::Id);
  // An attack type with no entry of its own uses the first in the list.
  AttackState::ApplyAttackEffect((own == attacks.end() ? attacks.front() : *own).AttackEffect, *_context, *_links);
}

}  // namespace torvane
