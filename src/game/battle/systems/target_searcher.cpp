/*
 * Chooses whom monsters, allies and the hero attack, weighing tag, priority, distance and line of
 * sight. Monsters and allies come through GetTarget, which changes no state. The hero's search
 * goes through FindEnemyForPlayer, which notes its time and listens to the entity manager for
 * newcomers; an enemy that arrives soon after raises a flag, and the next NextTargetIsNecessary
 * consumes it and asks for another search. The obstacle and range tests are static, so they can be
 * asked without a searcher.
 */
#include "game/battle/systems/target_searcher.h"

#include "engine/async/time.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_object.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/ai/monster_ai_builder.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/input/input_manager.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/base_effect.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/statuses/charm_tickable.h"
#include "game/effects/system/effect_components.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

/// An enemy that appears this soon after a search makes the hero look again.
constexpr float kRetargetWindow = 0.5f;
// Above this stick magnitude the hero counts as moving, and his target is looked for anew.
constexpr float kLiveStick = 0.1f;

// The fallback covers an entity without characteristics as well as one that lacks the key, so a
// caller's choice of fallback decides how both are treated.
int IntOf(const Ref<Entity>& entity, std::string_view key, int fallback = 0) {
  const Ref<UnitCharacteristics> characteristics = CharacteristicsComponent::Of(entity);
  return characteristics ? characteristics->MainParams->IntOr(key, fallback) : fallback;
}

bool IsTargetable(const Ref<Entity>& entity) {
  return IntOf(entity, Names::TargetType) == GameConstants::UnitIsTargetable;
}

int PriorityOf(const Ref<Entity>& entity) { return IntOf(entity, Names::TargetPriority); }

// Passes over empty entries in the effects dictionary. The entity must have a
// CharacteristicsComponent, as it is read here directly.
bool IsCharmed(const Ref<Entity>& entity) {
  for (const auto& [id, effect] : entity->GetComponent<CharacteristicsComponent>()->data.effectsDictionary) {
    const auto tickable = effect ? effect->GetComponent<TickableEffectComponent>() : nullptr;
    if (tickable && tickable->data.baseEffect->EffectTypeName() == CharmTickable::EffectName) return true;
  }
  return false;
}

/// The nearest of those offered with the highest priority; of equals, the first.
struct BestTarget {
  /// Whether the candidate is now the best.
  bool Offer(const Ref<Entity>& candidate, float candidateDistance, int candidatePriority = 0) {
    // Priority is weighed first and distance only between equals: against a best of priority 1 at
    // distance 5, priority 2 at 30 wins, while priority 1 at 5 loses, because >= keeps the earlier
    // one. While nothing is held, whatever is offered is taken.
    if (entity && (candidatePriority != priority ? candidatePriority < priority : candidateDistance >= distance))
      return false;
    *this = {candidate, candidateDistance, candidatePriority};
    return true;
  }

  /// By distance alone; of two as near, the one of the higher priority, since the hero weighs his candidates in the
  /// order of their priorities.
  void OfferNearer(const Ref<Entity>& candidate, float candidateDistance, int candidatePriority) {
    // Against a best of priority 1 at distance 5, a candidate at 4 wins whatever its priority, and
    // one at exactly 5 wins only with priority 2 or more.
    if (entity && (candidateDistance != distance ? candidateDistance > distance : candidatePriority <= priority))
      return;
    *this = {candidate, candidateDistance, candidatePriority};
  }

  Ref<Entity> entity;
  float distance = 0;
  int priority = 0;
};

// Unlike the hero's search, this ignores priority: the nearest candidate in sight wins, and of two
// equally near and visible, the later one.
Ref<BaseGameObjectController> GetEnemyTarget(const Ref<AIComponent>& aiComponent, const Ref<Entity>& asker,
                                             const EntitySet& charactersAi) {
  if (!asker->GameObjectController) return nullptr;
  // The hero's controller is the answer when nobody is in sight, so a monster still has someone to
  // go for. The distance starts at infinity so that the first visible candidate replaces this
  // default, however far it is.
  Ref<BaseGameObjectController> nearest = aiComponent->AI->PlayerBaseController;
  float nearestDistance = Infinity;
  const Vector3 from = PositionOf(asker);
  for (const Ref<Entity>& character : charactersAi) {
    const Ref<BaseGameObjectController>& view = character->GameObjectController;
    if (!view) continue;
    const Tag tag = TagComponent::Of(character);
    // Of those tagged as allies, the ones with an AllyView are passed over; the others must also
    // be targetable. The hero is taken without that check.
    if (tag != Tag::Player && !(tag == Tag::Ally && !view.Is<AllyView>() && IsTargetable(character))) continue;
    const Vector3 to = PositionOf(character);
    const float distance = Vector3::Distance(from, to);
    // The ray last: one farther than the nearest so far needs none.
    if (distance > nearestDistance || TargetSearcher::IsTargetBehindObstacle(from, to)) continue;
    nearest = view;
    nearestDistance = distance;
  }
  return nearest;
}

}  // namespace

// The tag, not the kind of view, decides which search is run; every asker not tagged Ally searches
// as a monster does.
Ref<BaseGameObjectController> TargetSearcher::GetTarget(const Ref<AIComponent>& aiComponent, const Ref<Entity>& asker,
                                                        const EntitySet& charactersAi,
                                                        const Ref<EntityManager>&) const {
  if (!asker) return nullptr;
  return TagComponent::Of(asker) == Tag::Ally ? GetAllyTarget(asker, charactersAi)
                                              : GetEnemyTarget(aiComponent, asker, charactersAi);
}

// Hostile characters come first, and a charmed ally is chosen only when there is no hostile one at
// all, even if he stands nearer. No ray is cast, so the answer may be behind an obstacle.
Ref<BaseGameObjectController> TargetSearcher::GetAllyTarget(const Ref<Entity>& asker,
                                                            const EntitySet& charactersAi) const {
  // A warrior fights what is near itself; the others guard the hero.
  const bool isWarrior =
      CharacteristicsComponent::Of(asker)->MainParams->StringOr(Names::TypeAI) == MonsterAiBuilder::WarriorMovement;
  // Without a hero there is nobody to guard, and distances are measured from the asker instead.
  const Ref<Entity> player = _localDatabase->PlayerEntity;
  const Vector3 origin = PositionOf(isWarrior || !player ? asker : player);

  BestTarget hostile;
  BestTarget charmed;
  for (const Ref<Entity>& character : charactersAi) {
    // The asker is left out because, if charmed, he would otherwise find himself at distance zero.
    if (character == asker || !character->GameObjectController || !IsTargetable(character)) continue;
    const float distance = Vector3::Distance(origin, PositionOf(character));
    const Tag tag = TagComponent::Of(character);
    if (TagComponent::IsEnemy(Tag::Ally, tag)) {
      hostile.Offer(character, distance, PriorityOf(character));
    } else if (tag == Tag::Ally && IsCharmed(character)) {
      // No priority is passed, so all the charmed stand at 0 and the nearest wins.
      charmed.Offer(character, distance);
    }
  }
  const Ref<Entity>& target = hostile.entity ? hostile.entity : charmed.entity;
  return target ? target->GameObjectController : nullptr;
}

Ref<Entity> TargetSearcher::FindEnemyForPlayer(Vector3 playerPos, const EntitySet& characters,
                                               const Ref<EntityManager>& entityManager) {
  // The subscription follows the manager: the old one is dropped first, so that entities added
  // there no longer raise the flag here.
  if (_entityManager != entityManager) {
    if (_entityManager) _entityManager->EntityAdded.Unsubscribe(this, &TargetSearcher::EntityAdded);
    _entityManager = entityManager;
    _entityManager->EntityAdded.Subscribe(this, &TargetSearcher::EntityAdded);
  }
  // Set even if the search finds nobody, so that an enemy arriving just after an empty search is
  // noticed too.
  _lastTargetTime = Time::Now();

  // A distance costs little and a line of sight a ray, so rays are cast only in the order in which the candidates
  // would win: the first that the hero can see is the best, and the nearest needs none.
  _sightCandidates.clear();
  BestTarget nearest;
  for (const Ref<Entity>& character : characters) {
    const auto view = character->GameObjectController.As<EnemyView>();
    if (!view || !view->GetSceneObject()->ActiveInHierarchy() || !IsTargetable(character) ||
        TagComponent::Of(character) != Tag::Enemy)
      continue;
    const float distance = Vector3::Distance(playerPos, PositionOf(character));
    const int priority = PriorityOf(character);
    // An enemy with CanBeTarget off or a negative priority is kept out of the sight search, but
    // can still be the answer as the nearest when no candidate is visible.
    if (view->CanBeTarget && priority >= 0) _sightCandidates.push_back({character, distance, priority});
    nearest.OfferNearer(character, distance, priority);
  }
  const Ref<Entity> visible = FirstInSight(playerPos);
  // Lets go of the entity references while the vector keeps its capacity for the next search.
  _sightCandidates.clear();
  return visible ? visible : nearest.entity;
}

// Picks the best, casts one ray, and drops it if hidden, until one is seen. With priority 2 at
// distance 20 behind a wall and priority 1 at 3 in the open, two rays are cast and the second
// candidate is returned. Erasing keeps the others in order, which decides ties. The list is used
// up on the way, so it must be filled anew before each call.
Ref<Entity> TargetSearcher::FirstInSight(Vector3 playerPos) {
  while (!_sightCandidates.empty()) {
    BestTarget best;
    size_t bestIndex = 0;
    for (size_t i = 0; i < _sightCandidates.size(); ++i) {
      const SightCandidate& candidate = _sightCandidates[i];
      if (best.Offer(candidate.entity, candidate.distance, candidate.priority)) bestIndex = i;
    }
    if (!IsTargetBehindObstacle(playerPos, PositionOf(best.entity))) return best.entity;
    _sightCandidates.erase(_sightCandidates.begin() + static_cast<std::ptrdiff_t>(bestIndex));
  }
  return nullptr;
}

bool TargetSearcher::NextTargetIsNecessary(const Ref<IInputManager>& inputManager, const Ref<Entity>& prevTargetEntity,
                                           Vector3 playerPos) {
  // Read and cleared before any return, so that one arrival causes one new search and not one at
  // every later call.
  const bool enemyAppeared = std::exchange(_enemySpawnedTooSoon, false);
  if (enemyAppeared || !prevTargetEntity || !prevTargetEntity->GameObjectController ||
      inputManager->CurrentInput().inputVector.Magnitude() > kLiveStick)
    return true;
  // A target can change sides while it is held; once tagged Ally it must be let go.
  if (!prevTargetEntity->HasComponent<TagComponent>() || TagComponent::Of(prevTargetEntity) == Tag::Ally) return true;
  // The ray last, since the other two need none.
  const Vector3 targetPos = PositionOf(prevTargetEntity);
  // At exactly MaxDistance the target is still kept. The fallback means that a target without a
  // TargetType is not dropped on that account.
  return Vector3::Distance(playerPos, targetPos) > MaxDistance ||
         IntOf(prevTargetEntity, Names::TargetType, GameConstants::UnitIsTargetable) ==
             GameConstants::UnitIsNotTargetable ||
         IsTargetBehindObstacle(playerPos, targetPos);
}

bool TargetSearcher::IsTargetBehindObstacle(Vector3 shooterPos, Vector3 targetPos, float shellSize) {
  static const LayerMask kObstacles = LayerMask::GetMask({"Floor", "NavMesh", "Environment"});
  const float distance = Vector3::Distance(shooterPos, targetPos);
  // Only the start is raised; the direction comes from the unraised positions, so the ray runs
  // parallel to the line between them at that height.
  const Vector3 start = shooterPos + Vector3::Up * GameConstants::StandartRayCastOffsetYAxis;
  const Vector3 direction = (targetPos - shooterPos).Normalized();
  if (shellSize == 0) return Physics::Raycast(start, direction, distance, kObstacles).has_value();
  // A shell with a size is swept as a sphere. The check at the start also counts an obstacle that
  // the sphere already touches there, as when the shooter stands against a wall.
  return Physics::SphereCast(start, shellSize, direction, distance, kObstacles) ||
         Physics::CheckSphere(start, shellSize, kObstacles);
}

// Both limits are exclusive, and a maxShellRange of 0 leaves just the general one. If
// ShellRangeMult were 1.5, a range of 10 would reach targets nearer than 15.
bool TargetSearcher::IsTargetInRange(const Ref<Entity>& shooter, const Ref<Entity>& target, float,
                                     float maxShellRange) {
  const AbilitiesActivationConfig& limits = *VantoricCheat::Get()->GetAbilitesActivationConfiguration();
  const float distance = Vector3::Distance(PositionOf(shooter), PositionOf(target));
  return distance < limits.MAXDistance && (maxShellRange == 0 || distance < limits.ShellRangeMult * maxShellRange);
}

// After a search at 10.0, an enemy added at 10.3 raises the flag and one added at 10.6 does not.
// The view must already be set when the event comes, or the entity is not recognised as an enemy.
void TargetSearcher::EntityAdded(const Ref<Entity>& entity) {
  if (entity->GameObjectController.Is<EnemyView>() && Time::Now() - _lastTargetTime < kRetargetWindow)
    _enemySpawnedTooSoon = true;
}

}  // namespace torvane
