/*
 * Makes effect copies from weapon assets and drives them through their life. A shot of the main
 * weapon is created, initialised and run in one go. A spell takes two steps: the cast prepares a
 * copy, and the release runs it or an interruption drops it. At both, the weapon abilities among
 * the hero's passives get copies of their own, held in their CurrentEffect. Shell hits make no
 * copies and act through the passives themselves.
 */
#include "game/effects/hero/effect_manager.h"

#include "engine/base/random.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/characters/hero/player_weapon_type.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/effect_roles.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/hero/main_weapon_shell_data_manager.h"
#include "game/effects/passives/player_passive_ability.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/effects/spells/spell_gun_effect_complex.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/inventory/inventory_manager.h"

namespace torvane {

namespace {

namespace Names = CharacteristicsNames;

// SpellAction::None falls to the default, so a hero with no spell gun in action counts as using
// the basic weapon.
std::string_view WeaponTypeOf(SpellAction action) {
  switch (action) {
    case SpellAction::Fast:
      return Names::WeaponFast;
    case SpellAction::Heavy:
      return Names::WeaponHeavy;
    case SpellAction::Magic:
      return Names::WeaponMagic;
    default:
      return Names::WeaponBasic;
  }
}

std::vector<Ref<WeaponAbilitieEffect>> WeaponAbilitiesOf(const Ref<Entity>& player) {
  std::vector<Ref<WeaponAbilitieEffect>> abilities;
  for (const Ref<BaseEffect>& effect : EffectsHelper::GetPassives(player)) {
    if (const auto ability = effect.As<WeaponAbilitieEffect>()) abilities.push_back(ability);
  }
  return abilities;
}

/// The HUD listens to the asset, and so hears every copy.
void ForwardCounter(const Ref<ICountingAbility>& copy, const Ref<ICountingAbility>& asset) {
  // Most effects do not count anything, and then there is nothing to forward.
  if (!copy || !asset) return;
  // Copies come from a pool, so this one may still carry the subscriptions of an earlier shot.
  // Without clearing them, the asset would raise its events twice for one event of the copy.
  copy->OnAbilityWorked.UnsubscribeAll(asset);
  copy->OnUpdateCounter.UnsubscribeAll(asset);
  copy->OnAbilityWorked.Subscribe(asset, [asset] { asset->OnAbilityWorked.Raise(); });
  copy->OnUpdateCounter.Subscribe(asset, [asset](int current, int max) { asset->OnUpdateCounter.Raise(current, max); });
}

void Release(Ref<BaseEffect>& prepared, const Ref<Entity>& player, const Ref<EntityManager>& entityManager) {
  // The slot is emptied before the action runs, so a second release finds nothing, and code called
  // from the action already sees the slot free.
  const Ref<BaseEffect> effect = std::exchange(prepared, nullptr);
  if (effect && !effect->IsReleased()) effect->DoAction(player, entityManager);
}

}  // namespace

// The hero's parameters must be available, as they are used unchecked. The weapon's own effect
// runs before those of the abilities.
void EffectManager::AcceptShootEffect(const Ref<Entity>& playerEntity, const Ref<EntityManager>& entityManager,
                                      const Ref<BaseEffect>& weaponEffect) {
  const auto parameters = ParametersDataCollectionReader::GetParametersDataCollection(playerEntity);
  const int shots = parameters->IntOr(Names::MainWeaponSpellCount);
  // The count rises before the effects are made, so they see this shot included: after 4 shots
  // they read 5. At the largest int it starts again from 1 instead of overflowing.
  parameters->SetInt(Names::MainWeaponSpellCount, shots == std::numeric_limits<int>::max() ? 1 : shots + 1);

  const Vector3 direction = TransformOf(playerEntity)->Forward().WithY(0);
  CreateShootEffect(playerEntity, entityManager, weaponEffect, direction);
  for (const auto& ability : WeaponAbilitiesOf(playerEntity)) {
    ability->CurrentEffect = CreateShootEffect(playerEntity, entityManager, ability->WeaponEffect, direction);
  }
}

// The order matters: the counter, volley and weapon name are set before InitEffect and DoAction,
// so the effect has them from its first step. The returned copy has already run and may be
// released.
Ref<BaseEffect> EffectManager::CreateShootEffect(const Ref<Entity>& playerEntity,
                                                 const Ref<EntityManager>& entityManager,
                                                 const Ref<BaseEffect>& weaponEffect, Vector3 direction) {
  const auto view = playerEntity->GameObjectController.As<PlayerView>();
  if (!view) return nullptr;
  const Ref<BaseEffect> effect = _baseEffectFactory->Create(weaponEffect);
  ForwardCounter(effect.As<ICountingAbility>(), weaponEffect.As<ICountingAbility>());

  if (const auto volley = effect.As<IHaveSpecialShootingParam>()) {
    const Ref<PlayerWeaponType> weapon = view->GetPlayerWeaponType();
    // The height of the root is replaced, not added to. The muzzle keeps the root's x and z, and
    // its y is the weapon's offset plus the default offset of shells.
    const Vector3 muzzle = weapon->WeaponVfxRoot()->Position().WithY(weapon->MuzzleOffsetY() +
                                                                     ShellEffect::GetDefaultVerticalSpawnOffset());
    const auto flash = weapon->UseShotVFXDirection() ? std::optional(weapon->WeaponVfxRoot()->Forward()) : std::nullopt;
    // Scatter is drawn here for each copy, so the shells of an ability can leave at another angle
    // than those of the weapon in the same shot.
    volley->SetSpecialShootingParam(
        _mainWeaponShellDataManager->RecalculateShootingSpawns(Scatter(direction), muzzle, flash));
  }
  if (const auto labelled = effect.As<IWeaponEffect>()) labelled->WeaponTypeName = Names::WeaponBasic;
  effect->InitEffect(playerEntity, entityManager);
  effect->DoAction(playerEntity, entityManager);
  return effect;
}

// Other attack types, and a hero with no basic weapon worn, keep the direction unchanged.
Vector3 EffectManager::Scatter(Vector3 direction) const {
  const auto weapon = _inventoryManager->GetWornItemByType(Names::WeaponBasic);
  if (!weapon || weapon->MultiplyParams->StringOr(Names::AttackType) != AttackTypes::ScatterAtt) return direction;
  const float degrees = weapon->MultiplyParams->FloatOr(Names::ShellDegrees);
  // The parameter is the spread to one side: 10 gives a turn between -10 and 10 degrees, a fan of
  // 20.
  return Turned(direction, CashedRandomGenerator::RangeFloat(-degrees, degrees));
}

// InActionWith must already name the gun being cast, since it picks both the weapon name and the
// abilities that join in.
void EffectManager::AcceptCastSpellEffect(const Ref<Entity>& playerEntity, const Ref<EntityManager>& entityManager,
                                          const Ref<SpellGunComponent>& spellGunComponent,
                                          const Ref<BaseEffect>& weaponEffect, Ref<BaseEffect>& currentEffect) {
  // A copy left from an earlier cast is dropped first. Overwriting the reference alone would leave
  // it neither run nor destroyed.
  AcceptInterruptSpell(currentEffect);
  currentEffect = CreateCastSpellEffect(playerEntity, entityManager, spellGunComponent, weaponEffect);
  for (const auto& ability : WeaponAbilitiesOf(playerEntity)) {
    if (!ability->GoesWith(spellGunComponent->InActionWith)) continue;
    AcceptInterruptSpell(ability->CurrentEffect);
    ability->CurrentEffect =
        CreateCastSpellEffect(playerEntity, entityManager, spellGunComponent, ability->WeaponEffect);
  }
}

// Stops short of DoAction: the copy is initialised and waits for the release.
Ref<BaseEffect> EffectManager::CreateCastSpellEffect(const Ref<Entity>& playerEntity,
                                                     const Ref<EntityManager>& entityManager,
                                                     const Ref<SpellGunComponent>& spellGunComponent,
                                                     const Ref<BaseEffect>& weaponEffect) {
  const SpellAction action = spellGunComponent->InActionWith;
  const Ref<BaseEffect> effect = _baseEffectFactory->Create(weaponEffect);
  if (const auto labelled = effect.As<IWeaponEffect>()) labelled->WeaponTypeName = WeaponTypeOf(action);
  effect->InitEffect(playerEntity, entityManager);
  // The equipment sets are told after InitEffect and before the release, so they meet an
  // initialised creator that has not yet fired.
  if (const auto creator = effect.As<ICreatorShellEffect>())
    _equipSetManagerGame->OnCreateICreatorShellEffect(creator, action);
  return effect;
}

// InActionWith must still be what it was at the cast. If it changed in between, the abilities
// matched here would be others, and the copies prepared earlier would stay unreleased.
void EffectManager::AcceptSpellReleaseEffect(const Ref<Entity>& playerEntity, const Ref<EntityManager>& entityManager,
                                             const Ref<SpellGunComponent>& spellGunComponent,
                                             Ref<BaseEffect>& currentEffect) {
  Release(currentEffect, playerEntity, entityManager);
  for (const auto& ability : WeaponAbilitiesOf(playerEntity)) {
    if (ability->GoesWith(spellGunComponent->InActionWith))
      Release(ability->CurrentEffect, playerEntity, entityManager);
  }
}

// The caller's reference is not cleared, so he must overwrite or forget it himself. Calling again
// on a released copy does nothing.
void EffectManager::AcceptInterruptSpell(const Ref<BaseEffect>& currentEffect) {
  // A copy that has run is back in its pool, and destroying it there would spoil the pool.
  if (!currentEffect || currentEffect->IsReleased()) return;
  const auto complex = currentEffect.As<SpellGunEffectComplex>();
  // A complex marked with this event type handles the interruption itself. Other prepared copies,
  // unmarked complexes included, are destroyed.
  if (complex && complex->EventTypes.contains(EffectEventType::SpellGunEffectComplex)) {
    complex->InterruptSpell();
  } else {
    currentEffect->Destroy();
  }
}

void EffectManager::AcceptPlayerBulletCollisionEffect(const Ref<Entity>& enemyEntity,
                                                      const Ref<EntityManager>& entityManager,
                                                      std::string_view weaponType, float baseDamage) {
  // A shell can land after the hero or its target has gone.
  if (!enemyEntity || !_localDataBase->PlayerEntity) return;
  for (const Ref<BaseEffect>& effect : EffectsHelper::GetPassives(_localDataBase->PlayerEntity)) {
    // The name and damage are written to the shared passive, not to a copy, and stay there until
    // the next hit. They must therefore be set before DoAction. Passives that do not react to hits
    // receive them too.
    if (const auto labelled = effect.As<IWeaponEffect>()) labelled->WeaponTypeName = weaponType;
    if (const auto elemental = effect.As<IElementalDamageEffect>()) elemental->SetDamage(baseDamage);
    if (effect->EventTypes.contains(EffectEventType::ApplyOnPlayerBulletCollision))
      effect->DoAction(enemyEntity, entityManager);
  }
}

}  // namespace torvane
