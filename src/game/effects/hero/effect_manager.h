#pragma once

#include <string_view>

#include "engine/base/maths.h"
#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;
class BaseEffectFactory;
class Entity;
class EntityManager;
class EquipSetManagerGame;
class InventoryManager;
class LocalDataBase;
class MainWeaponShellDataManager;
class SpellGunComponent;

/// Turns the hero's weapons into effects, along with the abilities that fire with them.
class EffectManager : public Object {
 public:
  /// The main weapon fires.
  void AcceptShootEffect(const Ref<Entity>& playerEntity, const Ref<EntityManager>& entityManager,
                         const Ref<BaseEffect>& weaponEffect);
  /// Makes and runs one shot. Empty when the entity is not the hero.
  Ref<BaseEffect> CreateShootEffect(const Ref<Entity>& playerEntity, const Ref<EntityManager>& entityManager,
                                    const Ref<BaseEffect>& weaponEffect, Vector3 direction);

  /// A spell gun begins its cast. The caller keeps the prepared copy in `currentEffect`.
  void AcceptCastSpellEffect(const Ref<Entity>& playerEntity, const Ref<EntityManager>& entityManager,
                             const Ref<SpellGunComponent>& spellGunComponent, const Ref<BaseEffect>& weaponEffect,
                             Ref<BaseEffect>& currentEffect);
  Ref<BaseEffect> CreateCastSpellEffect(const Ref<Entity>& playerEntity, const Ref<EntityManager>& entityManager,
                                        const Ref<SpellGunComponent>& spellGunComponent,
                                        const Ref<BaseEffect>& weaponEffect);
  /// Runs the prepared copies, and forgets them.
  void AcceptSpellReleaseEffect(const Ref<Entity>& playerEntity, const Ref<EntityManager>& entityManager,
                                const Ref<SpellGunComponent>& spellGunComponent, Ref<BaseEffect>& currentEffect);
  /// Drops a prepared copy.
  void AcceptInterruptSpell(const Ref<BaseEffect>& currentEffect);

  /// A shell of the hero has hit: his on-hit abilities act on the enemy.
  void AcceptPlayerBulletCollisionEffect(const Ref<Entity>& enemyEntity, const Ref<EntityManager>& entityManager,
                                         std::string_view weaponType, float baseDamage);

 private:
  Vector3 Scatter(Vector3 direction) const;

  Inject<LocalDataBase> _localDataBase;
  Inject<BaseEffectFactory> _baseEffectFactory;
  Inject<MainWeaponShellDataManager> _mainWeaponShellDataManager;
  Inject<InventoryManager> _inventoryManager;
  Inject<EquipSetManagerGame> _equipSetManagerGame;
};

}  // namespace torvane
