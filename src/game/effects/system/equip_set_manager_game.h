#pragma once

#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/inject/inject.h"
#include "engine/inject/lifecycle.h"
#include "game/data/damage_type.h"
#include "game/effects/spells/spell_action.h"

namespace torvane {

class BaseEffect;
class Entity;
class EntityManager;
class IAnalytics;
class ICreatorShellEffect;
class LoadoutApplier;

/// The battle's event hub: systems report here what happens, and effects listen. One serves a whole run.
///
/// Hit events pass the label and the damage by reference. Each handler sees what the one before left, and the dealer
/// goes on with what the last one leaves.
class EquipSetManagerGame : public Object, public virtual IDisposable {
 public:
  /// The character hit, the entities, the kind of damage, the weapon's item type, the label and the damage.
  using MyActionOnPlayerHitEnemy =
      Event<Ref<Entity>, Ref<EntityManager>, DamageType, std::string_view, std::string&, float&>;
  /// The hero, the entities, the kind of damage, the attacker's id or -1, and the damage.
  using MyActionePlayerWasHit = Event<Ref<Entity>, Ref<EntityManager>, DamageType, int, float&>;

  void OnInjected() override;
  void Dispose() override { ClearEvents(); }
  void ClearEvents();

  /// Gives a room's new hero the effects of what he wears.
  void OnPlayerSpawn(Ref<Entity> player, Ref<EntityManager> entities);
  void OnRoomStart(Ref<Entity> player, Ref<EntityManager> entities) { ActionRoomStart.Raise(player, entities); }
  void OnRoomFinish() { ActionRoomFinish.Raise(); }
  void OnEnemySpawn(Ref<Entity> character);
  void OnAllySpawn(Ref<Entity> ally) { ActionOnAllySpawn.Raise(ally); }
  void OnAllyDeath(Ref<Entity> ally) { ActionOnAllyDeath.Raise(ally); }

  void OnPlayerKillEnemyBeforeDeath(Ref<Entity> character, Ref<EntityManager> entities, std::string_view weaponType);
  void OnKillBy(Ref<Entity> dead, Ref<Entity> killer, Ref<EntityManager> entities, bool isCriticalDamage);
  void OnEnemyKillByWeaponType(Ref<Entity> dead, Ref<Entity> killer, Ref<EntityManager> entities,
                               std::string_view weaponType);

  void OnEnemyAddElementalEffect(Ref<Entity> character, DamageType type) {
    ActionOnEnemyAddElementalEffect.Raise(character, type);
  }
  void OnEnemyRemoveElementalEffect(Ref<Entity> character, DamageType type) {
    ActionOnEnemyRemoveElementalEffect.Raise(character, type);
  }

  void OnPlayerShoot(Ref<Entity> player, Ref<EntityManager> entities) { ActionOnPlayerShoot.Raise(player, entities); }
  /// The main weapon casts nothing.
  void OnCastSpell(SpellAction spellAction);
  void OnCreateICreatorShellEffect(Ref<ICreatorShellEffect> effect, SpellAction spellAction) {
    ActionOnCreateICreatorShellEffect.Raise(effect, spellAction);
  }

  void OnPlayerCrit(Ref<Entity> character, Ref<EntityManager> entities) {
    ActionOnPlayerCrit.Raise(character, entities);
  }
  void OnPlayerHit(Ref<Entity> character, Ref<EntityManager> entities, DamageType type, std::string_view weaponType,
                   std::string& label, float& damage) {
    ActionOnPlayerHitEnemy.Raise(character, entities, type, weaponType, label, damage);
  }
  void OnPlayerDamageEnemy(Ref<Entity> character, Ref<EntityManager> entities, DamageType type,
                           std::string_view weaponType, std::string& label, float& damage) {
    ActionOnPlayerDamageEnemy.Raise(character, entities, type, weaponType, label, damage);
  }
  void OnAllyDamageEnemy(Ref<Entity> character, Ref<EntityManager> entities, DamageType type,
                         std::string_view weaponType, std::string& label, float& damage) {
    ActionOnAllyDamageEnemy.Raise(character, entities, type, weaponType, label, damage);
  }
  void OnPlayerHitByHeavyWeapon(Ref<Entity> character, Ref<EntityManager> entities) {
    ActionOnPlayerHitEnemyWithHeavyWeapon.Raise(character, entities);
  }
  void OnPlayerHitByFastWeapon(Ref<Entity> character, Ref<EntityManager> entities) {
    ActionOnPlayerHitEnemyWithFastWeapon.Raise(character, entities);
  }
  void OnPlayerHitByMagicWeapon(Ref<Entity> character, Ref<EntityManager> entities) {
    ActionOnPlayerHitEnemyWithMagicWeapon.Raise(character, entities);
  }
  void OnPlayerWasHit(Ref<Entity> player, Ref<EntityManager> entities, DamageType type, int attackerId, float& damage) {
    ActionOnPlayerWasHit.Raise(player, entities, type, attackerId, damage);
  }
  /// The hero lost health to someone who is still there. Nothing listens yet.
  void OnPlayerTakeDamage(float damage, Ref<Entity> player, Ref<Entity> enemy, Ref<EntityManager> entities) {}
  /// Negative for damage to any character, positive for the hero's healing.
  void OnHPChange(float change) { ActionHPChange.Raise(change); }

  Event<Ref<BaseEffect>> OnAddEffect;
  Event<Ref<Entity>, Ref<EntityManager>> ActionRoomStart;
  Event<> ActionRoomFinish;
  /// The dead, the killer (who may be empty), the entities, and whether the hit was critical.
  Event<Ref<Entity>, Ref<Entity>, Ref<EntityManager>, bool> ActionOnKill;
  Event<Ref<Entity>> ActionOnEnemySpawn;
  Event<> ActionOnEnemyKill;
  /// A handler that gives the enemy health keeps it alive.
  Event<Ref<Entity>, Ref<EntityManager>, std::string_view> ActionOnPlayerKillEnemyBeforeDeath;
  Event<Ref<Entity>, DamageType> ActionOnEnemyAddElementalEffect;
  Event<Ref<Entity>, DamageType> ActionOnEnemyRemoveElementalEffect;
  Event<Ref<Entity>, Ref<Entity>, Ref<EntityManager>> ActionOnKillWithBasicWeapon;
  Event<Ref<Entity>, Ref<Entity>, Ref<EntityManager>, std::string_view> ActionOnEnemyKillByWeapon;
  Event<Ref<Entity>, Ref<EntityManager>> ActionOnPlayerCrit;
  Event<Ref<Entity>, Ref<EntityManager>> ActionOnPlayerShoot;
  MyActionOnPlayerHitEnemy ActionOnPlayerHitEnemy;
  /// After the hit event, unless a handler of that has had the hit ignored.
  MyActionOnPlayerHitEnemy ActionOnPlayerDamageEnemy;
  MyActionOnPlayerHitEnemy ActionOnAllyDamageEnemy;
  Event<Ref<Entity>, Ref<EntityManager>> ActionOnPlayerHitEnemyWithHeavyWeapon;
  Event<Ref<Entity>, Ref<EntityManager>> ActionOnPlayerHitEnemyWithFastWeapon;
  Event<Ref<Entity>, Ref<EntityManager>> ActionOnPlayerHitEnemyWithMagicWeapon;
  MyActionePlayerWasHit ActionOnPlayerWasHit;
  Event<SpellAction> ActionOnSpellCast;
  Event<float> ActionHPChange;
  Event<Ref<Entity>> ActionOnAllySpawn;
  Event<Ref<Entity>> ActionOnAllyDeath;
  Event<Ref<ICreatorShellEffect>, SpellAction> ActionOnCreateICreatorShellEffect;

 private:
  /// Feeds the weapon statistics of the analytics.
  void SetupEvents();

  Inject<IAnalytics> _analytics;
  InjectLazy<LoadoutApplier> _loadout;
};

}  // namespace torvane
