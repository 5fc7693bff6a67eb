/*
 * Strikes the enemies around a caster in a single use, then shows the effects and releases the
 * attack. DoAction finds the targets, packs them into a strike and passes it to the virtual
 * DealDamage, while ShowVfx works from the same list of targets. One variant replaces DealDamage
 * to add a freeze after each hit; another replaces GetElementalConfig to write its coefficients
 * before the elemental damage is read. The static range check stands apart from this path and asks
 * the physics scene instead of the operations.
 */
#include "game/effects/attacks/damage_in_range.h"

#include "engine/base/type_registry.h"
#include "engine/physics/physics.h"
#include "engine/serial/archive.h"
#include "game/battle/collisions/interactable_object.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/math_helpers.h"
#include "game/core/helpers/parameter_helpers.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/side_damage_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shell_view.h"
#include "game/effects/spells/abilities_activation_config.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

namespace Names = CharacteristicsNames;

TORVANE_TYPE(DamageInRange);
TORVANE_TYPE(CustomDamageTypeDamageInRange);
TORVANE_TYPE(ElementalEffectDamageInRange);

void DamageInRange::Describe(Archive& archive) {
  AreaAttack::Describe(archive);
  TORVANE_FIELDS(archive, _areaType, _vfxOnEnemyHit, _vfxOffset, _useScaleDamage);
  TORVANE_KEYS(archive, "vfx", _vfxOnStart);
  TORVANE_KEYS(archive, "sound", _soundEffect);
}

PrewarmData DamageInRange::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  // The start effect is held five seconds and more, and the quickest casters strike again in under two.
  constexpr int kStartsShownAtOnce = 4;
  // For three enemies this asks for twelve start effects and six hit effects.
  return PrewarmData()
      .WithVfx(_vfxOnStart, kStartsShownAtOnce * enemyCount)
      .WithVfx(_vfxOnEnemyHit.VFXKey, 2 * enemyCount);
}

// A caster without operations deals and shows nothing, but the attack is still released. The
// strike receives its own copy of the targets, because ShowVfx needs the list after the strike has
// been moved away.
void DamageInRange::DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  if (const auto operations = CreateOperations(caster)) {
    const std::vector<Ref<Entity>> targets = FindTargets(caster, *operations, entityManager);
    AreaStrike strike = PrepareStrike(targets, operations, entityManager, PositionOf(caster));
    strike.UseScaleDamage = _useScaleDamage;
    DealDamage(std::move(strike));
    ShowVfx(caster, targets);
  }
  DestroySelf();
}

std::vector<Ref<Entity>> DamageInRange::FindTargets(const Ref<Entity>& caster,
                                                    const DamageInRangeOperations& operations,
                                                    const Ref<EntityManager>& entityManager) const {
  const Ref<Transform> body = TransformOf(caster);
  const Vector3 position = body->Position();
  // The box follows the body's rotation and ignores the aimed point, which matters to the circle
  // alone.
  if (_areaType == AreaType::Square)
    return operations.GetEnemiesInSquareRange(position, body->Rotation(), entityManager).Enemies;
  const std::optional<Vector3> aimed = operations.GetAimedPoint(entityManager);
  // Height is dropped so that the cone lies flat. A caster at (2, 0, 3) aiming at (5, 1, 7) gets
  // the direction (3, 0, 4), which is passed on with its length of 5, not normalised. Without an
  // aimed point the body's forward direction serves.
  const Vector3 direction = (aimed ? *aimed - position : body->Forward()).WithY(0);
  return operations.FindEnemiesInCone(direction, position,
                                      operations.GetEnemiesInRange(position, entityManager).Enemies);
}

void DamageInRange::ShowVfx(const Ref<Entity>& caster, const std::vector<Ref<Entity>>& enemies) const {
  constexpr float kDefaultSeconds = 5;
  VFXPool& pool = *_links->GamePool->VFXPool;
  const Ref<Transform> body = TransformOf(caster);
  const std::string key = VfxKeyOr(_vfxOnStart, CharacteristicsComponent::Of(caster)->MainParams);
  // If the pool gives no view, its sound and its despawning are skipped, while the one-shot sound
  // and the hit effects below still run.
  if (const Ref<VFXView> vfx =
          pool.TrySpawn(key, body->Position() + body->Forward() * _vfxOffset, body->Rotation(), nullptr)) {
    // The view's own sound is a fallback for an attack that names none, so the two do not play
    // over each other.
    if (_soundEffect.empty()) vfx->PlaySound(_links->SoundManager);
    const auto shell = vfx->GetComponent<ShellView>();
    // A view that carries a ShellView stays for the lifetime set there; another stays for the
    // default five seconds.
    pool.DespawnAsync(key, vfx, shell ? shell->ShellViewVfx.ShellLifeTime : kDefaultSeconds);
  }
  _links->SoundManager->OneShotSound(_soundEffect);
  for (const Ref<Entity>& enemy : enemies) pool.SpawnOnCharacterWithCustomData(_vfxOnEnemyHit, enemy);
}

bool DamageInRange::CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                                float maxShellRange) {
  return IsEnemyInRange(shooter, PositionOf(shooter), target, maxShellRange);
}

// A range of 0 means "not given" and is replaced by the caster's area parameter; the caster serves
// no other purpose here. The configured multiplier applies in both cases, so a range of 4 with a
// multiplier of 1.5 searches 6 metres around the position.
bool DamageInRange::IsEnemyInRange(const Ref<Entity>& caster, Vector3 position, const Ref<Entity>& target,
                                   float maxShellRange) {
  constexpr int kMaxColliders = 50;
  if (maxShellRange == 0)
    maxShellRange = Helpers::GetFloatOrDefault(ParametersDataCollectionReader::GetParametersDataCollection(caster),
                                               Names::DmgAreaMeters);
  const float range = maxShellRange * VantoricCheat::Get()->GetAbilitesActivationConfiguration()->DmgAreaMetersMult;
  // A range that is still practically zero ends the check before the physics query.
  if (range * range < Helpers::Eps) return false;
  std::array<Ref<Collider>, kMaxColliders> colliders;
  // The sphere is centred at height zero, whatever the height of the given position. The array
  // bounds the answer to fifty colliders.
  const int count = Physics::OverlapSphere(position.WithY(0), range, colliders, GameConstants::GetCharacterLayerMask());
  // Colliders are traced back to their owners and compared by entity id. Those with no registered
  // owner or no controller are passed over.
  return std::ranges::any_of(std::span(colliders).first(count), [&](const Ref<Collider>& collider) {
    const auto owner = PhysicsCollisionCache::TryGetInteractableObjectPair(collider->GetSceneObject());
    return owner && owner->BaseGameObjectController && owner->BaseGameObjectController->EntityId == target->Id;
  });
}

void CustomDamageTypeDamageInRange::Describe(Archive& archive) {
  DamageInRange::Describe(archive);
  TORVANE_FIELDS(archive, _freezeEffect, _freezeDamageCoef);
}

// Outside battle, or with operations that are not the player's, the whole strike is dropped,
// ordinary damage included. Freeze time and damage are worked out once, before the strike is moved
// away, and are the same for all its enemies. With a weapon damage of 50 and the default share of
// 0.2, the ice formula starts from 10.
void CustomDamageTypeDamageInRange::DealDamage(AreaStrike strike) {
  if (!_links->InBattle() || !strike.Operations.Is<PlayerDamageInRangeOperations>()) return;
  const ParametersDataCollection& weapon = *strike.Operations->GetParametersDataCollection();
  const LocalDataBase& run = *_links->LocalDataBase;
  const float damage =
      DamageFormulas::GetPlayerElementalDamageToEnemy(weapon.FloatOr(Names::FastWeaponDMG) * _freezeDamageCoef,
                                                      run.PlayerCharacteristics(), DamageType::ice, run.PlayerEntity);
  const float time = weapon.FloatOr(Names::FreezeTime);
  StrikeInTurn(std::move(strike), [this, time, damage](const Ref<Entity>& enemy) {
    CreateFreezeEffect(enemy, time, damage);
  }).Forget();
}

// The asset must offer both IFreezeTime and IElementalDamageEffect: without the first nothing is
// created, and the second is taken for granted. Time and damage are set before InitEffect, so they
// are in place when the effect starts on the enemy and is handed over for ticking.
void CustomDamageTypeDamageInRange::CreateFreezeEffect(const Ref<Entity>& enemy, float freezeTime, float damage) const {
  if (!_freezeEffect.Is<IFreezeTime>()) return;
  const Shared<BaseEffect> freeze = _links->BaseEffectFactory->Create(_freezeEffect);
  freeze.Cast<IFreezeTime>()->SetFreezeTime(freezeTime);
  freeze.Cast<IElementalDamageEffect>()->SetDamage(damage);
  freeze->InitEffect(enemy);
  _links->EffectFactory->CreateTickableEntity(freeze, enemy->Id);
}

void ElementalEffectDamageInRange::Describe(Archive& archive) {
  DamageInRange::Describe(archive);
  _coefs.Describe(archive);
}

ElementalDamageConfig ElementalEffectDamageInRange::GetElementalConfig(DamageInRangeOperations& operations) const {
  // The coefficients go into the operations' own parameters, and must be there before the base
  // class reads the elemental damage.
  _coefs.WriteTo(*operations.GetParametersDataCollection(), Names::FastWeaponDMG);
  return DamageInRange::GetElementalConfig(operations);
}

}  // namespace torvane
