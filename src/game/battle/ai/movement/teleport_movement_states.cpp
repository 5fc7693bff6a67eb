/*
 * Carries a monster through timed rounds of digging in, leaving the room, showing a ring and
 * rising. OnInit lays out two step tables with times counted from the round's start; Start rewinds
 * to the first step and Tick advances by at most one step a tick. MoveDown asks the subclass's
 * SelectTarget for a point and keeps it in _movementTargetPos, which the ring, the body and the
 * agent then share. One subclass picks random points in the room, the other points around its
 * target.
 */
#include "game/battle/ai/movement/teleport_movement_states.h"

#include <limits>

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/random_helpers.h"
#include "game/presentation/sound/monster_sounds_container.h"
#include "game/presentation/vfx/vfx_names.h"

namespace torvane {

namespace Names = CharacteristicsNames;

void BaseTeleportMovementState::OnInit() {
  using Self = BaseTeleportMovementState;
  // Drawn once, so later rounds of this state last equally long. With a total of 4 and warps of 1
  // each, `back` is 3: it digs in on the first tick, is gone after 1, shows the ring after 2.5,
  // rises after 3 and is done after 4.
  const float total = Parameters().GetRandomFromRange(Names::TimeAfterAttack);
  const float in = Parameters().FloatOr(Names::InWarpTime, GameConstants::WarpTimeDefault);
  const float out = Parameters().FloatOr(Names::OutWarpTime, GameConstants::WarpTimeDefault);
  // Each step lasts until its time: it digs in, is gone, shows its ring where it will rise, and rises at `back`,
  // the ring having shown since `marker`, half a second before, or for half its time underground if that is less.
  const float back = total - out;
  // If it is gone at 1 and rises at 1.4, half a second before would be 0.9, so the ring shows at
  // 1.2, the middle.
  const auto marker = [back](float gone) {
    return back - GameConstants::OutWarpVfxTime > gone ? back - GameConstants::OutWarpVfxTime : (gone + back) / 2;
  };
  _statesOrder = {{},
                  {&Self::MoveDown, in},
                  {&Self::FromSceneTeleport, marker(in)},
                  {&Self::ShowVFXBeforeMoveToScene, back},
                  {&Self::ToSceneTeleport, total},
                  {}};
  _firstLaunchStatesOrder = {{},
                             {&Self::Rise, out},
                             {&Self::MoveDown, in + out},
                             {&Self::FromSceneTeleport, marker(in + out)},
                             {&Self::ShowVFXBeforeMoveToScene, back},
                             {&Self::ToSceneTeleport, total},
                             {}};
  _inWarpVfx = Parameters().StringOr(Names::InWarpVfx, VfxNames::EnemyDigIn);
  _outWarpVfx = Parameters().StringOr(Names::OutWarpVfx, VfxNames::EnemyComingUp);
}

void BaseTeleportMovementState::Start() {
  BaseAiState::Start();
  ResetCooldownToZero(Names::TimeAfterAttack);
  _currentStateIndex = 0;
  _risingRingLeft = 0;
  // An owner id of -1 counts as no summoner, and such a monster skips the opening Rise.
  const auto& summoner = _context->GetCharacteristicsComponent()->data.SummonedOwnerData;
  if (!summoner || summoner->OwnerEntityId == -1) _isNonFirstLaunch = true;
}

void BaseTeleportMovementState::Tick(float dt) {
  BaseAiState::Tick(dt);
  UpdateCooldown(dt, _timeAfterAttack);
  // The last step is reached in one tick and left in the next, so IsFinishedState can answer true
  // in between. Start puts _timePassed back to 0, which is not past the first step's 0, so digging
  // in waits for another tick.
  if (IsOnLastStep() && !BaseAiState::IsFinishedState()) {
    Start();
    _isNonFirstLaunch = true;
  }
  if (IsOnLastStep() || _timePassed <= GetStatesOrder()[_currentStateIndex].until) return;
  // The index moves before the action runs, because ShowVFXBeforeMoveToScene reads its own step's
  // `until` through it. The empty first and last steps have no action.
  if (const auto action = GetStatesOrder()[++_currentStateIndex].action) (this->*action)();
}

void BaseTeleportMovementState::Stop() {
  // Stopped under the ground, by its death or a state forced on it, it never rises where its ring says.
  TakeOffTheGround(_risingRing);
  _isNonFirstLaunch = true;
  StopAgent();
  SetAnimationTrigger(AnimationTriggerNames::Idle);
}

void BaseTeleportMovementState::StopWithDeath() {
  // The body returns before Stop, whose StopAgent would send an active agent to Position(). A
  // plain Stop leaves _wentDownAt set, for a later round to keep.
  if (const std::optional<Vector3> wentDownAt = std::exchange(_wentDownAt, std::nullopt))
    Body().SetPosition(*wentDownAt);
  Stop();
}

void BaseTeleportMovementState::ShowTheMarkAgain() {
  if (_risingRingLeft > 0)
    _risingRing = ShowOnGroundFor(_outWarpVfx, _movementTargetPos, std::exchange(_risingRingLeft, 0));
}

void BaseTeleportMovementState::MoveDown() {
  SetAnimationTrigger(AnimationTriggerNames::SpawnDown);
  ShowOnGround(_inWarpVfx, Position());
  // Chosen before the body leaves, since the searches fall back on Position(). The point then
  // stays fixed, even if the target walks away meanwhile.
  _movementTargetPos = SelectTarget();
}

void BaseTeleportMovementState::FromSceneTeleport() {
  constexpr float kOffStage = 200;
  const Ref<EnemyView> view = GetEnemyView();
  // An ally has no such view and stays where it is until ToSceneTeleport moves it.
  if (!view) return;
  view->EnableNavMeshAndSetActiveTarget(false);
  if (HasTargetType()) SetTargetable(false);
  // Once gone, a state forced on it may leave it out of the room, and its next round would take it from there.
  if (!_wentDownAt) _wentDownAt = Position();
  // From (3, 0, 4) this leads to (203, 200, 204), or to (203, 0, 204) for a monster with a
  // TargetType.
  Body().SetPosition(Position() + Vector3(kOffStage, HasTargetType() ? 0 : kOffStage, kOffStage));
}

// Ticks overshoot, so the ring's time is measured from now: entered at 2.52 with the rise due at
// 3, it lasts 0.48.
void BaseTeleportMovementState::ShowVFXBeforeMoveToScene() {
  // Until it rises, and no longer: a ring left behind would warn of a second one coming.
  _risingRing =
      ShowOnGroundFor(_outWarpVfx, _movementTargetPos, GetStatesOrder()[_currentStateIndex].until - _timePassed);
  PlaySound(MonsterSoundStates::Teleport);
}

void BaseTeleportMovementState::ToSceneTeleport() {
  // The body goes first: an agent that is switched on looks for the mesh where it stands.
  _wentDownAt.reset();
  Body().SetPosition(_movementTargetPos);
  if (const Ref<EnemyView> view = GetEnemyView()) {
    view->EnableNavMeshAndSetActiveTarget(true);
    if (HasTargetType()) SetTargetable(true);
  }
  Agent().Warp(_movementTargetPos);
  // The point is taken at its own height, so that the body turns without tilting.
  if (HasTarget() || HasHero()) Body().LookAt((HasTarget() ? TargetPosition() : HeroPosition()).WithY(Position().y));
  Rise();
}

std::optional<Vector3> BaseTeleportMovementState::FindOnNavMesh(Vector3 position, float radius) const {
  // The agent's own mask and type limit the search to ground that this monster can walk, so
  // NavAgent must exist here.
  const auto found = NavMesh::SamplePosition(position, radius, Agent().areaMask, Agent().agentTypeId);
  return found ? std::optional(found->position) : std::nullopt;
}

Vector3 BaseTeleportMovementState::GetAnyPointOnNavMesh() const {
  return FindOnNavMesh(Position(), std::numeric_limits<float>::max()).value_or(Position());
}

Vector3 HaoticTeleportMovementState::SelectTarget() {
  // With five draws inside each try, up to 50 points are drawn before it settles for the mesh
  // nearest itself.
  for (int i = 0; i < MaxGetPoints; ++i) {
    const std::optional<Vector3> point = TryFindRandomPositionOnNavMesh();
    if (point && (!HasHero() || Vector3::Distance(*point, HeroPosition()) > IgnoreRadius)) return *point;
  }
  return GetAnyPointOnNavMesh();
}

std::optional<Vector3> HaoticTeleportMovementState::TryFindRandomPositionOnNavMesh() const {
  constexpr int kTries = 5;
  constexpr float kSnapRadius = 0.4f;
  for (int i = 0; i < kTries; ++i) {
    const Vector3 point = GetRandomPointInLevelBounds();
    if (IsObstaclePoint(point)) continue;
    if (const auto found = FindOnNavMesh(point, kSnapRadius)) return found;
  }
  return std::nullopt;
}

Vector3 HaoticTeleportMovementState::GetRandomPointInLevelBounds() const {
  constexpr float kMargin = 2;
  const LevelBounds& room = _levelBounds;
  const float x = Helpers::RandomRangeBetweenFloat(room.SouthWest.x + kMargin, room.SouthEast.x - kMargin);
  const float z = Helpers::RandomRangeBetweenFloat(room.SouthWest.z + kMargin, room.NorthWest.z - kMargin);
  return {x, 0, z};
}

bool HaoticTeleportMovementState::IsObstaclePoint(Vector3 point) {
  constexpr float kFromHeight = 4;
  constexpr float kDepth = 3.5f;
  // The ray starts 4 above the point and ends 0.5 above it, so a floor at the point's height is
  // not hit, but something of that layer reaching higher than 0.5 is.
  return Physics::Raycast(point + Vector3::Up * kFromHeight, Vector3::Down, kDepth, LayerMask::GetMask({"NavMesh"}))
      .has_value();
}

void TargetTeleportMovementState::OnInit() {
  BaseTeleportMovementState::OnInit();
  _ignoreAttackCondition = Parameters().StringOr(Names::AttackType) == AttackTypes::AreaAtt;
}

bool TargetTeleportMovementState::IsFinishedState() const {
  // An area attack is over after one round, whatever its Condition says.
  return _ignoreAttackCondition ? IsOnLastStep() : BaseTeleportMovementState::IsFinishedState();
}

Vector3 TargetTeleportMovementState::SelectTarget() {
  const Vector3 centre = HasTarget() ? TargetPosition() : Position();
  // An area of 2 is raised to 3, so the distance is 3; without the parameter it lies between 3 and
  // 5.
  const float radius = std::max(kMinimumRadius, Parameters().FloatOr(Names::DmgAreaMeters, kRadiusAroundTarget));
  for (int i = 0; i < MaxGetPoints; ++i) {
    const float distance = Helpers::RandomRangeBetweenFloat(kMinimumRadius, radius);
    const Vector3 direction = AiCalculationsHelpers::CalculateTeleportDirection(centre, distance, _levelBounds);
    if (const auto found = FindOnNavMesh(centre + direction * distance, kRadius)) return *found;
  }
  return GetAnyPointOnNavMesh();
}

}  // namespace torvane
