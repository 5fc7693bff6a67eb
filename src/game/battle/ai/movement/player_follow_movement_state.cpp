/*
 * Keeps an ally near the hero. On each tick it finds the point on the line to the hero that leaves
 * the follower's own distance, and sends the agent there. OnInit draws that distance once, and
 * reads the speed once, so later slowing does not reach the agent from here.
 */
#include "game/battle/ai/movement/player_follow_movement_state.h"

#include "engine/base/random.h"
#include "game/battle/ai/movement/base_movement_state.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/core/logging/log_facade.h"
#include "game/data/local_data_base.h"
#include "game/effects/helpers/effects_helper.h"

namespace torvane {

void PlayerFollowMovementState::OnInit() {
  constexpr float kNearest = 3;
  constexpr float kFurthest = 5;
  Agent().speed = BaseMovementState::GetMovementSpeed(*_context);
  Agent().obstacleAvoidanceType = ObstacleAvoidanceType::MediumQuality;
  // The counter is shared by the followers: after a reset the first adds 0, the second 1, the
  // third 2.
  Agent().avoidancePriority += (*_instanceCounter)++;
  _minimumDistanceForPlayer = Random::RangeFloat(kNearest, kFurthest);
  _moveAnimationTrigger = MoveAnimationTrigger();
}

void PlayerFollowMovementState::Tick(float) {
  constexpr float kArrivalSlack = 0.1f;
  const std::optional<Vector3> destination = TryGetTargetPosition();
  // Without a destination the agent keeps its last path and animation.
  if (!destination) return;
  // Asked first: a destination, even the place where it stands, gives the agent a path.
  const bool stands = IsMovementEnded(kArrivalSlack);
  MoveTo(*destination);
  SetAnimationTrigger(stands ? AnimationTriggerNames::Idle : std::string_view(_moveAnimationTrigger));
}

void PlayerFollowMovementState::Stop() {
  BaseAiState::Stop();
  SetAnimationTrigger(AnimationTriggerNames::Idle);
}

std::optional<Vector3> PlayerFollowMovementState::TryGetTargetPosition() const {
  if (!_context->MonsterController) {
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("[PlayerFollowMovementState] Monster go is null :{} ", _context->MonsterType));
    return std::nullopt;
  }
  const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
  if (!hero || !hero->GameObjectController) {
    FirebaseAnalyticsWrapper::LogError("[PlayerFollowMovementState] Player go is null");
    return std::nullopt;
  }
  const Vector3 toHero = PositionOf(hero) - Position();
  // With a distance of 4, a hero 10 away gives a point 6 ahead. A hero 2 away gives the follower's
  // own position: it waits and does not back off.
  return Position() + toHero.Normalized() * std::max(0.0f, toHero.Magnitude() - _minimumDistanceForPlayer);
}

}  // namespace torvane
