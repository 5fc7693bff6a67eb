/*
 * Finds the characters an attack reaches and carries its damage and statuses to them, leaving what
 * differs by side to virtual methods. The factory picks the variant from the caster's tag, then
 * fills in Owner, Id, tag and parameters, on which the searches and readers rely. A physics search
 * goes from colliders to entities, drops those that IsEnemy refuses, and returns the rest with the
 * nearest; a cone then narrows such a list by angle. The searches take no account of health, so
 * the methods that deal damage test for a standing target when the blow lands.
 */
#include "game/effects/damage/damage_in_range_operations.h"

#include "engine/inject/container.h"
#include "engine/physics/physics.h"
#include "game/analytics/analytics.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/views/ally_view.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/collisions/interactable_object.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/components/tag_component.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/math_helpers.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/levels/prefabs_config.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/side_damage_operations.h"
#include "game/effects/effect_roles.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_components.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

// Places in the buffer of one physics search. Each collider takes one, so a monster with three
// colliders uses three of the 50.
constexpr int kMaxColliders = 50;
// Bounds only the rays along the cone's sides; the angle test in FindEnemiesInCone has no limit of
// distance.
constexpr float kConeEdgeLength = 100;

using Colliders = std::array<Ref<Collider>, kMaxColliders>;

/// Collects characters, and keeps the first of the nearest.
class Gatherer {
 public:
  explicit Gatherer(Vector3 centre) : _centre(centre) {}

  void Add(const Ref<Entity>& entity) {
    const float distance = (PositionOf(entity) - _centre).SqrMagnitude();
    // Squared distances order the same as true ones, so no root is needed.
    if (distance < _nearest) {
      _nearest = distance;
      found.Closest = entity;
    }
    found.Enemies.push_back(entity);
  }

  EnemiesInRange found;

 private:
  Vector3 _centre;
  float _nearest = Infinity;
};

// Whether either side of the cone passes through the candidate's collider. This catches a wide
// body whose centre lies outside: in a cone of 90 degrees, a monster centred 50 degrees off fails
// the angle test, but the ray at 45 degrees may still cross it. A candidate without a collider can
// match by its centre alone.
bool TouchesConeEdge(const Ref<Entity>& candidate, Vector3 apex, Vector3 direction, float halfAngle) {
  const auto collider = candidate->GameObjectController->GetComponentInChildren<Collider>();
  if (!collider) return false;
  const PhysicsShape shape = collider->WorldShape();
  // Starting at the height of the collider's centre keeps a level ray from passing over or under a
  // body that is lower or taller than the attacker.
  const Vector3 origin = apex.WithY(shape.GetBounds().center.y);
  return std::ranges::any_of(std::array{halfAngle, -halfAngle}, [&](float angle) {
    return shape.Cast(Ray(origin, Turned(direction, angle)), 0, kConeEdgeLength).has_value();
  });
}

}  // namespace

// Goes from the collider to the object registered for it in PhysicsCollisionCache, and from there
// by the view's EntityId to the entity. Each step may come to nothing, so callers must test the
// result.
Ref<Entity> DamageInRangeOperations::CharacterOf(const Ref<Collider>& collider,
                                                 const Ref<EntityManager>& entityManager) {
  const auto owner =
      collider ? PhysicsCollisionCache::TryGetInteractableObjectPair(collider->GetSceneObject()) : std::nullopt;
  if (!owner) return nullptr;
  const Ref<BaseGameObjectController>& view = owner->BaseGameObjectController;
  const bool isCharacter = view.Is<EnemyView>() || view.Is<PlayerView>() || view.Is<AllyView>();
  return isCharacter ? entityManager->GetEntityById(view->EntityId) : nullptr;
}

// Goes through the entities of the characters group instead of asking physics, so neither
// colliders nor the limit of 50 matter here. A distance of about zero finds nobody, not even one
// standing on the spot.
EnemiesInRange DamageInRangeOperations::GetInRange(Vector3 position, float distance,
                                                   const Ref<EntityManager>& entityManager,
                                                   bool (*isWanted)(const Ref<Entity>&)) {
  if (std::abs(distance) < Helpers::Eps) return {};
  Gatherer gatherer(position);
  for (const Ref<Entity>& entity :
       entityManager->QueryEntities<CharacteristicsComponent>(EntityGroupNames::charactersEntityGroup)) {
    if (isWanted(entity) && (PositionOf(entity) - position).SqrMagnitude() <= distance * distance) gatherer.Add(entity);
  }
  return std::move(gatherer.found);
}

// Turns the raw colliders of the sphere and box searches into distinct enemies, in the order in
// which the colliders came. Closest is measured from the attack's position brought down to height
// 0, not from the centre of a box.
EnemiesInRange DamageInRangeOperations::EnemiesAmong(std::span<const Ref<Collider>> colliders, Vector3 position,
                                                     const Ref<EntityManager>& entityManager,
                                                     const Ref<Entity>& exception) const {
  Gatherer gatherer(position.WithY(0));
  for (const Ref<Collider>& collider : colliders) {
    const Ref<Entity> entity = CharacterOf(collider, entityManager);
    if (!entity || entity == exception || !IsEnemy(entity)) continue;
    // A large monster may have several colliders.
    if (std::ranges::count(gatherer.found.Enemies, entity) == 0) gatherer.Add(entity);
  }
  return std::move(gatherer.found);
}

// Without a parameters collection the radius is 0, and the search finds nobody.
EnemiesInRange DamageInRangeOperations::GetEnemiesInRange(Vector3 position,
                                                          const Ref<EntityManager>& entityManager) const {
  return GetEnemiesInRange(position, Parameter(Names::DmgAreaMeters), entityManager);
}

EnemiesInRange DamageInRangeOperations::GetEnemiesInRange(Vector3 position, float radius,
                                                          const Ref<EntityManager>& entityManager,
                                                          const Ref<Entity>& exception) const {
  if (std::abs(radius) < Helpers::Eps) return {};
  Colliders colliders;
  const int count =
      Physics::OverlapSphere(position.WithY(0), radius, colliders, GameConstants::GetCharacterLayerMask());
  return EnemiesAmong(std::span(colliders).first(count), position, entityManager, exception);
}

EnemiesInRange DamageInRangeOperations::GetEnemiesInSquareRange(Vector3 position, Quaternion orientation,
                                                                const Ref<EntityManager>& entityManager,
                                                                const Ref<Entity>& exception) const {
  const float length = Parameter(Names::DmgAreaLength);
  const float width = Parameter(Names::DmgAreaWidth);
  // The product is near zero as soon as either side is, so a box that lacks a length or a width is
  // not searched.
  if (std::abs(length * width) < Helpers::Eps) return {};
  // The box is given by its centre and half sizes, so the centre lies half a length ahead. With
  // length 6 and width 2 it is centred 3 ahead, runs from 0 to 6 and reaches 1 to each side. The
  // vertical half size is the larger of the two, here 6, so small differences in height do not
  // matter.
  const Vector3 centre = position.WithY(0) + orientation * Vector3(0, 0, length / 2);
  Colliders colliders;
  const int count = Physics::OverlapBox(centre, {width / 2, std::max(width, length), length / 2}, colliders,
                                        orientation, GameConstants::GetCharacterLayerMask());
  return EnemiesAmong(std::span(colliders).first(count), position, entityManager, exception);
}

std::vector<Ref<Entity>> DamageInRangeOperations::FindEnemiesInCone(Vector3 direction, Vector3 position,
                                                                    const std::vector<Ref<Entity>>& candidates) const {
  return FindEnemiesInCone(direction, position, candidates, Parameter(Names::DmgAreaDegrees));
}

// Tests direction only and keeps the candidates' order; how far the cone reaches depends on the
// search that supplied them.
std::vector<Ref<Entity>> DamageInRangeOperations::FindEnemiesInCone(Vector3 direction, Vector3 position,
                                                                    const std::vector<Ref<Entity>>& candidates,
                                                                    float degrees) {
  // A full circle has no edge, and so no gap straight behind.
  if (degrees >= kFullCircle) return candidates;
  const float half = degrees / 2;
  std::vector<Ref<Entity>> inside;
  std::ranges::copy_if(candidates, std::back_inserter(inside), [&](const Ref<Entity>& candidate) {
    // Height is dropped, so the angle is measured on the ground. A cone of 60 degrees accepts a
    // centre less than 30 off its direction. The rays are cast only when this test fails.
    return Vector3::Angle((PositionOf(candidate) - position).WithY(0), direction) < half ||
           TouchesConeEdge(candidate, position, direction, half);
  });
  return inside;
}

// True means that nothing stands in the way of a new effect: none was recorded, the recorded one
// has gone, or it was removed just now. Against a stored Value of 5, a strength of 5 displaces the
// effect and 4 leaves it. StackId has to name the entity of an effect.
bool DamageInRangeOperations::RemoveEffectStack(const EffectStackElement& element,
                                                const Ref<EntityManager>& entityManager, float currentValue) {
  const Ref<Entity> entity = element.StackId ? entityManager->GetEntityById(*element.StackId) : nullptr;
  if (!entity) return true;
  if (currentValue < element.Value) return false;
  // The effect ends itself while its entity still exists; only then is the entity removed.
  if (const auto effect = entity->GetComponent<TickableEffectComponent>()->data.baseEffect.As<TickableEffect>())
    effect->DestroySelf();
  entityManager->RemoveEntity(entity->Id);
  return true;
}

// Tests the target once, before the first status. Unlike CanHurt, it does not ask whether the
// battle is on.
void DamageInRangeOperations::SubWeaponSetElementalDamage(const Ref<Entity>& enemy, const ElementalDamageConfig& config,
                                                          std::string_view weaponTypeName,
                                                          const Ref<EntityManager>& entityManager) {
  if (!IsStanding(enemy, entityManager)) return;
  for (const ElementalEffectData* status :
       {&config.periodicFireDamageActiveEffectData, &config.periodicIceDamageActiveEffectData,
        &config.periodicPoisonDamageActiveEffectData, &config.periodicElectricDamageActiveEffectData}) {
    if (status->Effect && status->Damage > 0) AddElementalEffect(enemy, *status, weaponTypeName, entityManager);
  }
}

// Leaves out the rules of the side: it asks neither IsEnemy nor for a dodge, and pushes nobody.
// The attacker must be given, as his id and present tag go with the damage.
void DamageInRangeOperations::SetDamage(float damage, const Ref<Entity>& enemy, const Ref<Entity>& attacker,
                                        const Ref<EntityManager>& entityManager, DamageType damageType,
                                        std::string_view damageTypeLabel) {
  if (!CanHurt(enemy, entityManager)) return;
  _links->CharacteristicsManager->DealDamage(damage, enemy, attacker->Id, entityManager, TagComponent::Of(attacker),
                                             damageType, damageTypeLabel, {}, false);
  UseSound(enemy);
}

// Looks the caster up by Id rather than using Owner, which is how a caster that has left is
// noticed.
Ref<AimComponent> DamageInRangeOperations::GetAimComponent(const Ref<EntityManager>& entityManager) const {
  const Ref<Entity> caster = entityManager->GetEntityById(Id);
  return caster ? caster->GetComponent<AimComponent>() : nullptr;
}

std::optional<Vector3> DamageInRangeOperations::GetAimedPoint(const Ref<EntityManager>& entityManager) const {
  const Ref<AimComponent> aim = GetAimComponent(entityManager);
  if (!aim) return std::nullopt;
  // Comes before the lookup of the aimed character, so a locked point holds even after that
  // character has gone.
  if (aim->data.LockAim) return aim->data.SpellAimPos;
  const Ref<Entity> target = entityManager->GetEntityById(aim->data.aimEnemyId);
  return target && target->GameObjectController ? std::optional(PositionOf(target)) : std::nullopt;
}

// The tag Player is final, and without an Owner the stored tag stands. Otherwise the caster's
// present tag wins: operations stored as Enemy answer Ally once their monster is charmed.
Tag DamageInRangeOperations::OwnerTag() const {
  return _ownerTag == Tag::Player || !Owner ? _ownerTag : TagComponent::Of(Owner);
}

float DamageInRangeOperations::Parameter(std::string_view key) const {
  return _parameters ? _parameters->FloatOr(key) : 0;
}

bool DamageInRangeOperations::IsStanding(const Ref<Entity>& target, const Ref<EntityManager>& entityManager) {
  // The entity found under the id must be this very one, so an id that now belongs to another does
  // not pass.
  if (!target || !entityManager || entityManager->GetEntityById(target->Id) != target) return false;
  // A monster that bursts some time after its death stays in the room until then, with no health left.
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(target);
  // A character without characteristics or a health value counts as standing.
  const auto health = unit ? unit->MainParams->GetFloat(Names::Health) : nullptr;
  return !health || health->Value > 0;
}

bool DamageInRangeOperations::CanHurt(const Ref<Entity>& target, const Ref<EntityManager>& entityManager) const {
  return _links->InBattle() && IsStanding(target, entityManager);
}

bool DamageInRangeOperations::IsPlayer(const Ref<Entity>& entity) const {
  return entity == _links->LocalDataBase->PlayerEntity;
}

// The entries are filled by position, so their order must match the fields of
// ElementalDamageConfig. Only ice gets a freeze time.
ElementalDamageConfig DamageInRangeOperations::ReadElementalDamage(const ElementalKeys& keys) const {
  const StandartElementalEffects& statuses = _links->PrefabsConfig->StandartElementalEffects;
  return {{statuses.PeriodicFireDamageActiveEffectDataPrefab, Parameter(keys.fire)},
          {statuses.PeriodicIceDamageActiveEffectDataPrefab, Parameter(keys.ice), Parameter(Names::FreezeTime)},
          {statuses.PeriodicPoisonDamageActiveEffectDataPrefab, Parameter(keys.poison)},
          {statuses.PeriodicElectricDamageActiveEffectDataPrefab, Parameter(keys.electric)}};
}

// Each value is set only on a status that implements its interface, so one method serves every
// element. Callers run InitEffect afterwards, once they have added the weapon name.
Shared<BaseEffect> DamageInRangeOperations::CreateStatus(const ElementalEffectData& item, Tag tag) const {
  const Shared<BaseEffect> status = _links->BaseEffectFactory->Create(item.Effect);
  if (const auto attributed = status.As<IHaveAttackerId>()) attributed->AttackerId = Id;
  if (const auto damaging = status.As<IElementalDamageEffect>()) damaging->SetDamage(item.Damage);
  if (const auto freezing = status.As<IFreezeTime>(); freezing && item.FreezeTime)
    freezing->SetFreezeTime(*item.FreezeTime);
  status->SetTag(tag);
  return status;
}

// The charmed monster's side is changed before the switch, so it gets the monster's operations and
// adds nothing to PetShots. OwnerTag still reads its live tag, Ally, and by that its attacks take
// other monsters as enemies.
Shared<DamageInRangeOperations> DamageInRangeOperationsFactory::Create(const Ref<Entity>& caster) const {
  Tag side = TagComponent::Of(caster);
  // A charmed monster goes on attacking by a monster's rules.
  if (side == Tag::Ally && caster->GameObjectController.Is<EnemyView>()) side = Tag::Enemy;

  Shared<DamageInRangeOperations> operations;
  switch (side) {
    case Tag::Player:
      operations = _container->Create<PlayerDamageInRangeOperations>();
      break;
    case Tag::Enemy:
      operations = _container->Create<EnemyDamageInRangeOperations>();
      break;
    case Tag::Ally:
      // Counts an attack when its operations are made, whether or not it hits anyone.
      ++_analytics->GetWatchersCollection().BattleLevelEndData.PetShots;
      operations = _container->Create<AllyDamageInRangeOperations>();
      break;
    default:
      return nullptr;
  }
  operations->Owner = caster;
  operations->Id = caster->Id;
  operations->SetOwnerTag(side);
  // Until this is set, Parameter answers 0 for every key.
  operations->SetParametersDataCollection(ParametersDataCollectionReader::GetParametersDataCollection(caster));
  return operations;
}

}  // namespace torvane
