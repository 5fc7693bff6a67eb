/*
 * Casts an attack at the point its caster aims at. DoAction creates the operations, asks them for
 * that point and calls the virtual CastSpell, which by default strikes a cone there and shows an
 * effect. The periodic variant replaces this step and leaves a damage zone instead. The operations
 * are kept in a member for the current use, because UseVfx and CreateDamageArea do not receive
 * them as an argument.
 */
#include "game/effects/attacks/dis_area_att.h"

#include "engine/base/type_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/spells/abilities_activation_config.h"

namespace torvane {

TORVANE_TYPE(DisAreaAtt);
TORVANE_TYPE(PeriodicDisAreaAtt);

void DisAreaAtt::Describe(Archive& archive) {
  AreaAttack::Describe(archive);
  TORVANE_KEYS(archive, "vfx", _vfxOnStart);
}

PrewarmData DisAreaAtt::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  return PrewarmData().WithVfx(_vfxOnStart, enemyCount);
}

void DisAreaAtt::DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) {
  _damageInRangeOperations = CreateOperations(caster);
  // Without operations or an aimed point nothing is cast, yet the attack is still released below.
  if (const auto point =
          _damageInRangeOperations ? _damageInRangeOperations->GetAimedPoint(entityManager) : std::nullopt) {
    CastSpell(entityManager, _damageInRangeOperations, *point, FlatDirection(PositionOf(caster), *point),
              TransformOf(caster));
  }
  DestroySelf();
}

// Enemies are gathered around the aimed point, but the strike's epicentre is the caster's own
// position. The cone's direction runs from caster to point, so it covers the far side of the
// circle.
void DisAreaAtt::CastSpell(const Ref<EntityManager>& entityManager, const Shared<DamageInRangeOperations>& operations,
                           Vector3 checkPosition, Vector3 direction, const Ref<Transform>& characterTransform) {
  const auto inCircle = operations->GetEnemiesInRange(checkPosition, entityManager).Enemies;
  DealDamage(PrepareStrike(operations->FindEnemiesInCone(direction, checkPosition, inCircle), operations, entityManager,
                           characterTransform->Position()));
  // The damage radius in metres doubles as the scale of the effect: an area of 3 shows it at three
  // times its size.
  UseVfx(checkPosition, Quaternion::LookRotation(direction),
         operations->GetParametersDataCollection()->FloatOr(CharacteristicsNames::DmgAreaMeters));
}

void DisAreaAtt::UseVfx(Vector3 position, Quaternion rotation, float scale) {
  ShowScaledVfx(VfxKeyOr(_vfxOnStart, _damageInRangeOperations->GetParametersDataCollection()), position, rotation,
                scale);
}

// Distance alone decides, height included; shell size and shell range play no part. Squares are
// compared to spare a root. With a reach of 10, a target offset by (6, 0, 8) gives 100 against 100
// and is just out of range.
bool DisAreaAtt::CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                             float maxShellRange) {
  const float reach = VantoricCheat::Get()->GetAbilitesActivationConfiguration()->MAXDistance;
  return (PositionOf(target) - PositionOf(shooter)).SqrMagnitude() < reach * reach;
}

void PeriodicDisAreaAtt::Describe(Archive& archive) {
  DisAreaAtt::Describe(archive);
  TORVANE_FIELDS(archive, _damageArea);
}

PrewarmData PeriodicDisAreaAtt::GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) {
  // Its zone shows a view of its own, which the pool must hold before the fight.
  return DisAreaAtt::GetGamePoolPrewarmData(enemyCount, parameters).AddOtherEffect(_damageArea, enemyCount);
}

// The base version is not called, so there is neither a direct strike nor a start effect. The zone
// takes its operations from the member that DoAction has just set.
void PeriodicDisAreaAtt::CastSpell(const Ref<EntityManager>& entityManager, const Shared<DamageInRangeOperations>&,
                                   Vector3 checkPosition, Vector3, const Ref<Transform>&) {
  CreateDamageArea(checkPosition, entityManager);
}

void PeriodicDisAreaAtt::CreateDamageArea(Vector3 point, const Ref<EntityManager>& entityManager) {
  PlaceDamageArea(_damageArea, _damageInRangeOperations, point, entityManager, WeaponTypeName);
}

}  // namespace torvane
