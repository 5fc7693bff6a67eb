/*
 * Turns battle reports into events, filtering some by the tag of the character or by the weapon so
 * that handlers needn't do so. On injection it subscribes its own handlers to the shooting,
 * casting and hit events, which feed the weapon usage statistics. Reports are passed on
 * synchronously by `Raise`, and disposal clears handlers through `ClearEvents`.
 */
#include "game/effects/system/equip_set_manager_game.h"

#include "game/analytics/analytics.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/components/tag_component.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/loadout/loadout_applier.h"

namespace torvane {

// Subscribing waits for injection, because `SetupEvents` reads `_analytics`.
void EquipSetManagerGame::OnInjected() { SetupEvents(); }

void EquipSetManagerGame::SetupEvents() {
  const Ref<WeaponUsageWatcher> usage = _analytics->GetWatchersCollection().WeaponUsageWatcher;
  // Builds a handler that ignores the event's arguments and holds its own slot and reference to
  // the watcher.
  const auto countHit = [usage](SpellAction slot) {
    return [usage, slot] { usage->OnWeaponHit(static_cast<int>(slot)); };
  };
  ActionOnPlayerShoot.Subscribe(this, [usage] { usage->OnWeaponUsed(static_cast<int>(SpellAction::Basic)); });
  ActionOnSpellCast.Subscribe(this, [usage](SpellAction slot) { usage->OnWeaponUsed(static_cast<int>(slot)); });
  // This event carries the weapon type, so other weapons are filtered out here; fast, magic and
  // heavy hits are counted through their own events below. The label and the damage are left
  // unchanged.
  ActionOnPlayerHitEnemy.Subscribe(
      this, [count = countHit(SpellAction::Basic)](Ref<Entity>, Ref<EntityManager>, DamageType,
                                                   std::string_view weaponType, std::string&, float&) {
        if (weaponType == CharacteristicsNames::WeaponBasic) count();
      });
  ActionOnPlayerHitEnemyWithFastWeapon.Subscribe(this, countHit(SpellAction::Fast));
  ActionOnPlayerHitEnemyWithMagicWeapon.Subscribe(this, countHit(SpellAction::Magic));
  ActionOnPlayerHitEnemyWithHeavyWeapon.Subscribe(this, countHit(SpellAction::Heavy));
}

void EquipSetManagerGame::ClearEvents() {
  // The events differ in type, so a generic lambda takes them by reference and a fold clears them
  // from left to right.
  const auto clear = [](auto&... events) { (events.Clear(), ...); };
  clear(ActionRoomStart, ActionRoomFinish, ActionOnKill, ActionOnEnemySpawn, ActionOnEnemyKill,
        ActionOnKillWithBasicWeapon, ActionOnEnemyKillByWeapon, ActionOnPlayerCrit, ActionOnPlayerShoot,
        ActionOnPlayerHitEnemy, ActionOnPlayerDamageEnemy, ActionOnPlayerHitEnemyWithHeavyWeapon,
        ActionOnPlayerHitEnemyWithFastWeapon, ActionOnPlayerHitEnemyWithMagicWeapon, ActionOnPlayerWasHit,
        ActionOnSpellCast, ActionHPChange, ActionOnAllySpawn, ActionOnAllyDeath, ActionOnCreateICreatorShellEffect);
}

void EquipSetManagerGame::OnPlayerSpawn(Ref<Entity> player, Ref<EntityManager> entities) {
  _loadout->Apply(player, entities);
}

void EquipSetManagerGame::OnEnemySpawn(Ref<Entity> character) {
  if (TagComponent::Of(character) == Tag::Enemy) ActionOnEnemySpawn.Raise(character);
}

void EquipSetManagerGame::OnPlayerKillEnemyBeforeDeath(Ref<Entity> character, Ref<EntityManager> entities,
                                                       std::string_view weaponType) {
  if (TagComponent::Of(character) == Tag::Enemy)
    ActionOnPlayerKillEnemyBeforeDeath.Raise(character, entities, weaponType);
}

void EquipSetManagerGame::OnKillBy(Ref<Entity> dead, Ref<Entity> killer, Ref<EntityManager> entities,
                                   bool isCriticalDamage) {
  // The general event comes before the specific one: a dead enemy raises `ActionOnKill` and then
  // `ActionOnEnemyKill`, a dead ally `ActionOnKill` and then `ActionOnAllyDeath`.
  ActionOnKill.Raise(dead, killer, entities, isCriticalDamage);
  if (TagComponent::Of(dead) == Tag::Enemy) ActionOnEnemyKill.Raise();
  if (TagComponent::Of(dead) == Tag::Ally) OnAllyDeath(dead);
}

void EquipSetManagerGame::OnEnemyKillByWeaponType(Ref<Entity> dead, Ref<Entity> killer, Ref<EntityManager> entities,
                                                  std::string_view weaponType) {
  // A kill with the basic weapon raises both events, the narrower one first.
  if (weaponType == CharacteristicsNames::WeaponBasic) ActionOnKillWithBasicWeapon.Raise(dead, killer, entities);
  ActionOnEnemyKillByWeapon.Raise(dead, killer, entities, weaponType);
}

void EquipSetManagerGame::OnCastSpell(SpellAction spellAction) {
  // The check relies on `None` being the lowest value and `Basic` the highest, so a slot added
  // after `Basic` would throw. Both ends are valid but raise nothing; basic shots are counted
  // through `ActionOnPlayerShoot`.
  if (spellAction < SpellAction::None || spellAction > SpellAction::Basic)
    throw RangeError(fmt::format("spellAction: {}", spellAction));
  if (spellAction != SpellAction::None && spellAction != SpellAction::Basic) ActionOnSpellCast.Raise(spellAction);
}

}  // namespace torvane
