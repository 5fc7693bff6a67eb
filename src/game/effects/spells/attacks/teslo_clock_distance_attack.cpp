/*
 * Resolves a cast in one call and then removes itself. The aimed enemy receives a lightning effect
 * created from the serialized template, with the caster's magic weapon damage split by a ratio
 * into a magic and an electric share. The attacker's id and weapon name are copied onto that
 * effect before it is run, because this object ends with the cast.
 */
#include "engine/serial/archive.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/statuses/lightning_effects.h"
#include "game/effects/system/effect_factory.h"

namespace torvane {

/// Puts stepping lightning on the aimed enemy. Part of it is magic damage, and the rest electric.
class TesloClockDistanceAttack : public BaseEffect, public virtual IHaveAttackerId, public virtual IWeaponEffect {
 public:
  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _elementalEffect, _damageRatio);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_elementalEffect, enemyCount);
  }

  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    const auto operations = _links->DamageInRangeOperationsFactory->Create(caster);
    const Ref<Entity> enemy = AimedEnemyOf(caster, entityManager);
    if (enemy && operations && operations->GetParametersDataCollection()) {
      const float damage = operations->GetParametersDataCollection()->FloatOr(CharacteristicsNames::MagicWeaponDMG);
      const auto& hero = _links->LocalDataBase->PlayerCharacteristics();
      const auto lightning = _links->BaseEffectFactory->Create(_elementalEffect).Cast<StepChainElectric>();
      lightning->InitEffect(enemy);
      // The split comes before the formulas, so the two inputs add up to the whole: 100 damage at
      // the default ratio of 0.8 sends 80 to the magic formula and 20 to the electric one.
      lightning->SetDamage(DamageFormulas::PlayerMagicWeaponDMG(damage * _damageRatio, hero, caster),
                           DamageFormulas::GetPlayerElementalDamageToEnemy(damage * (1 - _damageRatio), hero,
                                                                           DamageType::electric, caster));
      lightning->AttackerId = AttackerId;
      lightning->WeaponTypeName = WeaponTypeName;
      _links->EffectFactory->TickOrRun(lightning, enemy);
    }
    // Reached with or without a target, so a cast that finds no enemy or no parameters ends here
    // too.
    DestroySelf();
  }

 private:
  Shared<BaseEffect> _elementalEffect;
  float _damageRatio = 0.8f;
};

TORVANE_TYPE(TesloClockDistanceAttack);

}  // namespace torvane
