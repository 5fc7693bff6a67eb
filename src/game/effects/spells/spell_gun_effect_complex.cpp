/*
 * Runs several effects as one spell. InitEffect makes a copy of each asset and prepares it,
 * DoAction hands the copies the spell's settings and runs them, and InterruptSpell throws them
 * away instead. Either of the last two empties the list of copies and ends the spell, so a new use
 * has to go through InitEffect again. Target checks and pool warming read the assets themselves,
 * and so need no cast.
 */
#include "game/effects/spells/spell_gun_effect_complex.h"

#include "engine/serial/archive.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/spells/preshow_indicator_manager.h"
#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

TORVANE_TYPE(SpellGunEffectComplex);
TORVANE_TYPE(SpellGunEffectDrawBase);

void SpellGunEffectComplex::Describe(Archive& archive) {
  BaseEffect::Describe(archive);
  TORVANE_FIELDS(archive, _effectAssetsList, _lockAimOnCast, _vfxOnPlayerUse);
  TORVANE_KEYS(archive, "sound", _effectSound);
}

// Drops the listeners, copies and shoot position of an earlier use, so that a new one starts
// without them.
void SpellGunEffectComplex::OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) {
  BaseEffect::OnCreateInFactory(links);
  OnCreateShellEffect.Clear();
  _effectsList.clear();
  _specialShootPosition.reset();
}

void SpellGunEffectComplex::InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  // A spell with no caster, no entity manager or no parts ends here, before any sound or copy.
  if (!caster || !entityManager || _effectAssetsList.empty()) return DestroySelf();
  _links->SoundManager->OneShotSound(_effectSound);
  for (const Shared<BaseEffect>& asset : _effectAssetsList) {
    const Ref<BaseEffect> copy = _links->BaseEffectFactory->Create(asset);
    if (const auto labelled = copy.As<IWeaponEffect>()) labelled->WeaponTypeName = WeaponTypeName;
    if (const auto creator = copy.As<ICreatorShellEffect>()) {
      // Passes on the volleys of the parts, so a listener on the spell hears them without knowing
      // its parts.
      creator->OnCreateShellEffect.Subscribe(
          this, [this](const Ref<IShellContainerEffect>& volley) { OnCreateShellEffect.Raise(volley); });
    }
    _effectsList.push_back(copy);
  }
  // A second loop, so that all parts are copied and connected before the first one starts. A
  // volley made during its InitEffect is then already heard.
  for (const Ref<BaseEffect>& copy : _effectsList) copy->InitEffect(caster, entityManager);
  if (_lockAimOnCast) LockAim(caster, entityManager);
}

void SpellGunEffectComplex::LockAim(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  _aimComponent = caster->GetComponent<AimComponent>();
  if (!_aimComponent) return;
  // Set before the target is looked up, so the aim is locked even when there is no enemy to aim
  // at.
  _aimComponent->data.LockAim = true;
  const Ref<Entity> target = entityManager->GetEntityById(_aimComponent->data.aimEnemyId);
  if (!target) return;
  const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(target);
  // A target without the parameter counts as 1 and can be aimed at. Only an explicit 0 rules it
  // out, and then SpellAimPos keeps its former value.
  const bool isUntargetable = unit && unit->MainParams->IntOr(CharacteristicsNames::TargetType, 1) == 0;
  if (!isUntargetable) _aimComponent->data.SpellAimPos = PositionOf(target);
}

void SpellGunEffectComplex::DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  if (!caster || !entityManager) {
    _links->SoundManager->OneShotSound(_effectSound);
    return;
  }
  // The list is emptied before the parts run, so a call that comes back into this spell meanwhile
  // finds none of them to run or destroy again.
  for (const Ref<BaseEffect>& copy : std::exchange(_effectsList, {})) {
    if (!copy) continue;
    // The settings are handed over at release and not when the copies are made, so those set on
    // the spell after InitEffect still reach the parts.
    if (const auto role = copy.As<IHaveSpecialShootingParam>()) role->SetSpecialShootingParam(_specialShootingParams);
    if (const auto role = copy.As<IHaveSpecialShootPosition>()) role->SetSpecialShootPosition(_specialShootPosition);
    if (const auto role = copy.As<IHaveDamageInRange>()) role->SetDamageInRange(_damageInRangeOperations);
    if (const auto role = copy.As<IWeaponEffect>()) role->WeaponTypeName = WeaponTypeName;
    if (const auto role = copy.As<IHaveAttackerId>()) role->AttackerId = caster->Id;
    copy->DoAction(caster, entityManager);
  }
  _init = true;
  _links->GamePool->VFXPool->SpawnOnCharacterWithCustomData(_vfxOnPlayerUse, caster);
  // Ends this spell only. The parts that have just run are no longer in its list and are not
  // destroyed with it.
  DestroySelf();
}

void SpellGunEffectComplex::InterruptSpell() {
  // The aim is freed only by a spell that locks it itself, and only if LockAim found the
  // component.
  if (_lockAimOnCast && _aimComponent) _aimComponent->data.LockAim = false;
  for (const Ref<BaseEffect>& copy : std::exchange(_effectsList, {})) {
    if (copy) copy->DestroySelf();
  }
  DestroySelf();
}

bool SpellGunEffectComplex::CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                                        float maxShellRange) {
  // Goes through the assets, because the copies exist only during a cast. The first part that can
  // check targets decides alone, and later ones are not asked.
  for (const Shared<BaseEffect>& asset : _effectAssetsList) {
    if (const auto own = asset.As<ITargetCheckable>())
      return own->CheckTarget(shooter, target, shellSize, maxShellRange);
  }
  // With no such part, a target counts as reachable when no obstacle stands between it and the
  // shooter for a shell of this size.
  return !TargetSearcher::IsTargetBehindObstacle(PositionOf(shooter), PositionOf(target), shellSize);
}

void SpellGunEffectComplex::PredrawTarget(const Ref<Entity>& entity, const Ref<Entity>& target,
                                          const Ref<PreshowIndicatorManager>& preshowIndicatorManager,
                                          const Ref<ParametersDataCollection>& characteristicsMainParams,
                                          std::string_view weaponSubType) {
  preshowIndicatorManager->Draw(entity, target, characteristicsMainParams, weaponSubType);
}

PrewarmData SpellGunEffectComplex::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  PrewarmData data;
  // An empty key means no effect on the hero, so nothing is reserved for it.
  if (!_vfxOnPlayerUse.VFXKey.empty()) data.VFXPrewarm.push_back({_vfxOnPlayerUse.VFXKey, 2});
  for (const Shared<BaseEffect>& asset : _effectAssetsList) data.AddOtherEffect(asset, enemyCount);
  return data;
}

}  // namespace torvane
