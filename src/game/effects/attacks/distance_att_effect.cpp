/*
 * Fires a volley of shells by creating a shell container effect, filling it in and setting it
 * ticking, after which the attack releases itself. The order of a use is fixed: OnCreateInFactory
 * clears what the last use left, InitEffect obtains the operations, and DoAction shoots with them.
 * Settings for a single use, such as the target or special shooting parameters, must therefore be
 * given after creation and before DoAction. One variant swaps in a second shell at regular counts,
 * and another writes elemental coefficients into the parameters during InitEffect.
 */
#include "game/effects/attacks/distance_att_effect.h"

#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/effect_pool.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/systems/target_searcher.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_container_effect.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/spells/preshow_indicator_manager.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"

namespace torvane {

namespace Names = CharacteristicsNames;

TORVANE_TYPE(DistanceAttEffect);
TORVANE_TYPE(MainWeaponDistanceAttEffect);
TORVANE_TYPE(ElementalEffectDistanceAttEffect);

void DistanceAttEffect::Describe(Archive& archive) {
  BaseEffect::Describe(archive);
  TORVANE_FIELDS(archive, _shellEffect, _shellBehaviourContainer, _scatter, _parametersDataCollection,
                 _useCustomDataParams);
  TORVANE_KEYS(archive, "sound", _effectSound, _effectHitSound);
}

void DistanceAttEffect::OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) {
  BaseEffect::OnCreateInFactory(links);
  // These belonged to the use before.
  _specialShootingParams = nullptr;
  _specialShootPosition.reset();
  TargetTransform = nullptr;
  OnCreateShellEffect.Clear();
}

void DistanceAttEffect::InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  _damageInRangeOperations = _links->DamageInRangeOperationsFactory->Create(caster);
  // A caster without usable operations releases the attack here. DoAction tests for that, so Shoot
  // can use the operations without checking them again.
  if (!_damageInRangeOperations || !_damageInRangeOperations->GetParametersDataCollection()) DestroySelf();
}

void DistanceAttEffect::DoAction(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager) {
  if (!IsReleased()) Shoot(shooter, entityManager);
}

void DistanceAttEffect::Shoot(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager) {
  CreateShellEffect(shooter, entityManager, _links->BaseEffectFactory->Create(GetShellEffect()));
  DestroySelf();
}

// The effect must be an IShellContainerEffect. Sounds, layout, target and offsets are set before
// InitEffect, so that it finds them in place. Listeners are told after InitEffect but before
// ticking begins, which lets them adjust a finished volley before its first tick.
void DistanceAttEffect::CreateShellEffect(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager,
                                          const Shared<BaseEffect>& shellEffect) {
  const auto volley = shellEffect.Cast<IShellContainerEffect>();
  volley->SetDamageInRange(_damageInRangeOperations);
  // An empty name leaves the volley the sound it came with.
  if (!_effectSound.empty()) volley->ShellSoundName = _effectSound;
  if (!_effectHitSound.empty()) volley->ShellHitSoundName = _effectHitSound;
  volley->WeaponTypeName = WeaponTypeName;
  // Special parameters replace the layout altogether. LayOutVolley is then not run, and sectors
  // marked by a telegraph stay unspent.
  volley->SetSpecialShootingParam(_specialShootingParams ? _specialShootingParams : LayOutVolley(shooter));
  volley->TargetTransform = TargetTransform;
  volley->SetShootingOffsets(_shootingOffsets);
  shellEffect->InitEffect(shooter, entityManager);
  OnCreateShellEffect.Raise(volley);

  EffectLauncher(_links, entityManager).Tick(shellEffect);
}

Shared<SpecialShootingParams> DistanceAttEffect::LayOutVolley(const Ref<Entity>& shooter) const {
  const auto spawnData = ShellSpawnStandart::ReadShellsSpawnData(
      _useCustomDataParams ? _parametersDataCollection : _damageInRangeOperations->GetParametersDataCollection());
  if (!_scatter) return ShellSpawnStandart().CreateShellsRequest(_specialShootPosition, shooter, spawnData);
  // A spray goes where its telegraph marked it.
  std::vector<float> sectors;
  // The sectors are taken out of the component and leave it empty, so one telegraph serves one
  // spray. A shooter without the component sprays with an empty list.
  if (const auto telegraph = shooter->GetComponent<BeforeAttackStateDataComponent>())
    sectors = std::exchange(telegraph->SpraySectors, {});
  return ShellSpawnScatter(std::move(sectors)).CreateShellsRequest(_specialShootPosition, shooter, spawnData);
}

PrewarmData DistanceAttEffect::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return PrewarmData::ForEffect(GetShellEffect(), enemyCount);
}

// A shell behaviour with a target check of its own decides alone. Otherwise the target must be
// within reach and not behind an obstacle.
bool DistanceAttEffect::CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                                    float maxShellRange) {
  if (const auto own = GetShellEffect().Cast<IShellContainerEffect>()->GetBehaviour<ITargetCheckable>()) {
    return own->CheckTarget(shooter, target, shellSize, maxShellRange);
  }
  const auto config = VantoricCheat::Get()->GetAbilitesActivationConfiguration();
  const Vector3 from = PositionOf(shooter);
  const Vector3 to = PositionOf(target);
  // A shell range of 0 means no limit but the configured maximum. With a maximum of 20 and a
  // multiplier of 1.5, a range of 10 reaches 15, while a range of 20 would reach 30 and is cut to
  // 20.
  const float reach =
      maxShellRange == 0 ? config->MAXDistance : std::min(config->MAXDistance, config->ShellRangeMult * maxShellRange);
  // The cheap distance test comes first, so the obstacle search is spared for targets out of
  // reach.
  return (to - from).SqrMagnitude() < reach * reach && !TargetSearcher::IsTargetBehindObstacle(from, to, shellSize);
}

void DistanceAttEffect::PredrawTarget(const Ref<Entity>& entity, const Ref<Entity>& target,
                                      const Ref<PreshowIndicatorManager>& preshowIndicatorManager,
                                      const Ref<ParametersDataCollection>& characteristicsMainParams,
                                      std::string_view weaponSubType) {
  preshowIndicatorManager->Draw(entity, target, characteristicsMainParams, weaponSubType);
}

void MainWeaponDistanceAttEffect::Describe(Archive& archive) {
  DistanceAttEffect::Describe(archive);
  TORVANE_FIELDS(archive, _spellShotCounter, _secondShellEffect, _isViewIconEffect);
}

PrewarmData MainWeaponDistanceAttEffect::GetGamePoolPrewarmData(int enemyCount,
                                                                std::span<const std::string> parameters) {
  // Either shell may be fired in battle, so both are prewarmed for the same number of enemies.
  return DistanceAttEffect::GetGamePoolPrewarmData(enemyCount, {}).AddOtherEffect(_secondShellEffect, enemyCount);
}

void MainWeaponDistanceAttEffect::Shoot(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager) {
  // The lower bound of 1 keeps the remainder below from dividing by zero; with a period of 1 every
  // shot uses the second shell.
  const int period = std::max(_spellShotCounter, 1);
  // The shot count is read here, not advanced. With a period of 3, counts 0, 3 and 6 give 0 and
  // fire the second shell, while 1, 2, 4 and 5 fire the ordinary one.
  const int count =
      _damageInRangeOperations->GetParametersDataCollection()->IntOr(Names::MainWeaponSpellCount) % period;
  OnUpdateCounter.Raise(count, period);
  if (count == 0) OnAbilityWorked.Raise();
  CreateShellEffect(shooter, entityManager,
                    count == 0 ? CreateSecondShellEffect() : _links->BaseEffectFactory->Create(_shellEffect));
  DestroySelf();
}

Shared<BaseEffect> MainWeaponDistanceAttEffect::CreateSecondShellEffect() {
  return _links->BaseEffectFactory->Create(_secondShellEffect);
}

void ElementalEffectDistanceAttEffect::Describe(Archive& archive) {
  DistanceAttEffect::Describe(archive);
  TORVANE_FIELDS(archive, _baseDamageParameterKey);
  _coefs.Describe(archive);
}

void ElementalEffectDistanceAttEffect::InitEffect(const Ref<Entity>& player, const Ref<EntityManager>& entityManager) {
  DistanceAttEffect::InitEffect(player, entityManager);
  // The base InitEffect may have released the attack for want of operations, and then there are no
  // parameters to write to. Writing at this stage puts the coefficients in place before Shoot
  // hands the operations to the volley.
  if (!IsReleased()) _coefs.WriteTo(*_damageInRangeOperations->GetParametersDataCollection(), _baseDamageParameterKey);
}

}  // namespace torvane
