#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "game/battle/components/tag.h"
#include "game/core/ecs/entity.h"
#include "game/data/damage_type.h"
#include "game/effects/damage/damage_configs.h"

namespace engine {
class Collider;
}  // namespace engine

namespace torvane {

class AimComponent;
class BaseEffectHelperLinks;
struct BulletData;
class CameraShakeManager;
class EntityManager;
class IAnalytics;
class ParametersDataCollection;

/// The characters that a search found, and the one nearest to where it was made.
struct EnemiesInRange {
  std::vector<Ref<Entity>> Enemies;
  Ref<Entity> Closest;
};

/// The rules by which one attack hurts: who counts as an enemy of its caster, what it deals, and how that sounds. Each
/// use of an attack has its own, from the factory.
class DamageInRangeOperations : public Object {
 public:
  using NormalDamageConfig = torvane::NormalDamageConfig;
  using ElementalDamageConfig = torvane::ElementalDamageConfig;

  /// The character that a collider belongs to; empty for anything else.
  static Ref<Entity> CharacterOf(const Ref<Collider>& collider, const Ref<EntityManager>& entityManager);
  /// The characters of any side whose view is a `T`.
  template <class T>
  static EnemiesInRange GetByTypeInRange(Vector3 position, float distance, const Ref<EntityManager>& entityManager) {
    return GetInRange(position, distance, entityManager,
                      [](const Ref<Entity>& entity) { return entity->GameObjectController.Is<T>(); });
  }
  static std::vector<Ref<Entity>> FindEnemiesInCone(Vector3 direction, Vector3 position,
                                                    const std::vector<Ref<Entity>>& candidates, float degrees);
  /// Whether the target still stands: in the room, with health left. A blow that strikes its targets one frame after
  /// another, or a status that outlasts its target, may come to one that has fallen meanwhile, and must not kill it
  /// again.
  static bool IsStanding(const Ref<Entity>& target, const Ref<EntityManager>& entityManager);
  /// Ends the element's effect if `currentValue` is at least as strong. False when that effect stays.
  static bool RemoveEffectStack(const EffectStackElement& element, const Ref<EntityManager>& entityManager,
                                float currentValue);

  /// The hit of a shell that carries its own damage.
  virtual void MainWeaponSetDamage(const BulletData& data, const Ref<Entity>& enemy,
                                   const Ref<EntityManager>& entityManager, std::string_view weaponTypeName,
                                   std::string_view damageTypeLabel = DamageLabels::Default) = 0;
  virtual NormalDamageConfig SubWeaponCalculatedDamage(const Ref<EntityManager>& entityManager) = 0;
  /// Any push goes away from the epicentre.
  virtual void SubWeaponSetDamage(const NormalDamageConfig& damageConfig, const Ref<Entity>& enemy,
                                  std::string_view weaponTypeName, const Ref<EntityManager>& entityManager,
                                  Vector3 epicenterPosition, std::string_view damageTypeLabel = DamageLabels::Default,
                                  DamageType damageType = DamageType::normalDamage) = 0;
  virtual bool IsEnemy(const Ref<Entity>& enemy) const = 0;
  /// Plays the sound of the target being hit.
  virtual void UseSound(const Ref<Entity>& enemy) = 0;
  /// The four standard statuses at this attack's strength. Monsters and traps inflict none.
  virtual ElementalDamageConfig SubWeaponReadElementalDamage() const { return {}; }
  virtual void AddElementalEffect(const Ref<Entity>& enemy, const ElementalEffectData& item,
                                  std::string_view weaponTypeName, const Ref<EntityManager>& entityManager) {}

  void SubWeaponSetElementalDamage(const Ref<Entity>& enemy, const ElementalDamageConfig& config,
                                   std::string_view weaponTypeName, const Ref<EntityManager>& entityManager);
  /// Plain damage in anyone's name.
  void SetDamage(float damage, const Ref<Entity>& enemy, const Ref<Entity>& attacker,
                 const Ref<EntityManager>& entityManager, DamageType damageType = DamageType::normalDamage,
                 std::string_view damageTypeLabel = DamageLabels::Default);
  /// Whether the hero's hits squash their targets.
  void SetUseScaleDamage(bool useScaleDamage) { _useScaleDamage = useScaleDamage; }

  /// The forms without a size take it from "DmgAreaMeters", "DmgAreaDegrees", "DmgAreaWidth" and "DmgAreaLength".
  EnemiesInRange GetEnemiesInRange(Vector3 position, const Ref<EntityManager>& entityManager) const;
  EnemiesInRange GetEnemiesInRange(Vector3 position, float radius, const Ref<EntityManager>& entityManager,
                                   const Ref<Entity>& exception = nullptr) const;
  std::vector<Ref<Entity>> FindEnemiesInCone(Vector3 direction, Vector3 position,
                                             const std::vector<Ref<Entity>>& candidates) const;
  /// The box begins at the position, and runs forward from there.
  EnemiesInRange GetEnemiesInSquareRange(Vector3 position, Quaternion orientation,
                                         const Ref<EntityManager>& entityManager,
                                         const Ref<Entity>& exception = nullptr) const;

  /// Empty when the caster has gone.
  Ref<AimComponent> GetAimComponent(const Ref<EntityManager>& entityManager) const;
  /// The locked aim, or else where the aimed character stands, if he is still there.
  std::optional<Vector3> GetAimedPoint(const Ref<EntityManager>& entityManager) const;

  /// It follows a monster that is charmed after its attack began.
  Tag OwnerTag() const;
  void SetOwnerTag(Tag tag) { _ownerTag = tag; }

  const Shared<torvane::ParametersDataCollection>& GetParametersDataCollection() const { return _parameters; }
  void SetParametersDataCollection(Shared<torvane::ParametersDataCollection> parameters) {
    if (_watched) ++watchedEdits;
    _parameters = std::move(parameters);
  }
  /// Grows as the numbers of any operations that a volley watches are replaced, so that the volley need not read its
  /// operations again in each step to see that they still give it the same numbers.
  static uint64_t WatchedEdits() { return watchedEdits; }
  void Watch() { _watched = true; }

  /// The caster, and his id.
  Ref<Entity> Owner;
  int Id = 0;

 protected:
  /// The parameters that hold an attack's damage of each element.
  struct ElementalKeys {
    std::string_view fire, ice, poison, electric;
  };

  float Parameter(std::string_view key) const;
  bool IsPlayer(const Ref<Entity>& entity) const;
  /// Whether a blow may land on the target now: in battle, and on one that still stands.
  bool CanHurt(const Ref<Entity>& target, const Ref<EntityManager>& entityManager) const;
  ElementalDamageConfig ReadElementalDamage(const ElementalKeys& keys) const;
  /// A copy of the status with the attacker, damage and freeze time filled in, and not yet initialised.
  Shared<BaseEffect> CreateStatus(const ElementalEffectData& item, Tag tag) const;

  Inject<BaseEffectHelperLinks> _links;
  bool _useScaleDamage = false;

 private:
  static EnemiesInRange GetInRange(Vector3 position, float distance, const Ref<EntityManager>& entityManager,
                                   bool (*isWanted)(const Ref<Entity>&));
  EnemiesInRange EnemiesAmong(std::span<const Ref<Collider>> colliders, Vector3 position,
                              const Ref<EntityManager>& entityManager, const Ref<Entity>& exception) const;

  static inline uint64_t watchedEdits = 0;

  Shared<torvane::ParametersDataCollection> _parameters;
  Tag _ownerTag = Tag::Player;
  bool _watched = false;
};

/// Makes the damage operations that suit a caster's side: the hero's, an ally's or a monster's.
class DamageInRangeOperationsFactory : public Object {
 public:
  /// By the caster's side; empty for one that is on none.
  Shared<DamageInRangeOperations> Create(const Ref<Entity>& caster) const;

 private:
  Inject<Container> _container;
  Inject<IAnalytics> _analytics;
};

}  // namespace torvane
