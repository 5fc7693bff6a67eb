#pragma once

#include "game/effects/effect_roles.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;
class BaseEffectHelperLinks;
class DamageInRangeOperations;
class Entity;
class EntityManager;

/// The ways in which one effect sets another going. It is a value, so a task can keep it after its effect has ended.
class EffectLauncher {
 public:
  EffectLauncher(Ref<BaseEffectHelperLinks> links, Ref<EntityManager> entityManager)
      : _links(std::move(links)), _entityManager(std::move(entityManager)) {}

  /// Puts a status of the hero's on an enemy. An empty asset does nothing, here and below.
  void Inflict(const Ref<BaseEffect>& status, const Ref<Entity>& enemy, float damage, std::string_view weaponTypeName,
               std::optional<float> freezeTime = {}) const;
  /// Starts an effect on a character afresh, in place of the copy that is running there.
  void Refresh(const Ref<BaseEffect>& effect, const Ref<Entity>& character) const;
  /// One elemental wave of the hero's.
  void SendWave(const Ref<BaseEffect>& wave, Vector3 center, float damage) const;
  void PlaceDamageArea(const Ref<BaseEffect>& area, const Shared<DamageInRangeOperations>& operations, Vector3 point,
                       std::string_view weaponTypeName) const;
  /// Starts a copy of a projectile engine that lays its own volley out.
  void Burst(const Shared<BaseEffect>& volley, const Ref<Entity>& caster,
             const Shared<DamageInRangeOperations>& operations, const SpecialShootPosition& from,
             std::string_view weaponTypeName) const;
  /// Ticks an initialised copy until it ends.
  void Tick(const Shared<BaseEffect>& copy) const;

 private:
  Ref<BaseEffectHelperLinks> _links;
  Ref<EntityManager> _entityManager;
};

/// Where a character's shells leave him: at his spawn point if he has one, and at a height at which they can hit.
Vector3 ShellOriginOf(const Ref<Entity>& caster);

}  // namespace torvane
