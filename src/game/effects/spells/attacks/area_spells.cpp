/*
 * Three area attacks, each of which changes one step of a general strike and leaves the rest to
 * its base class. One alters the strike before passing it on, one replaces the dealing of damage
 * with a coroutine that takes a single enemy per frame, and one sends a wave after the usual cast.
 */
#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/cashed_random_generator.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/attacks/damage_in_range.h"
#include "game/effects/attacks/dis_area_att.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"

namespace torvane {

/// A strike around the hero that never squashes its targets.
class EmperorEdict : public DamageInRange {
 protected:
  // The strike comes by value, so the flag is cleared on this copy alone, before the base reads
  // it.
  void DealDamage(AreaStrike strike) override {
    strike.UseScaleDamage = false;
    DamageInRange::DealDamage(std::move(strike));
  }
};

/// A strike that may finish a wounded enemy: the more wounded, the likelier.
class WarChainEffect : public DamageInRange {
 public:
  void Describe(Archive& archive) override {
    DamageInRange::Describe(archive);
    TORVANE_FIELDS(archive, _vfxLifeTime, _stepChancePercentage);
    TORVANE_KEYS(archive, "vfx", _vfxName, _vfxHitName);
  }

  // The base is handed an empty list, so the caller's parameters have no effect here. Both flashes
  // are asked for once per enemy, since a single strike can show both on everyone it hits.
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = DamageInRange::GetGamePoolPrewarmData(enemyCount, {});
    data.VFXPrewarm.insert(data.VFXPrewarm.end(), {{_vfxName, enemyCount}, {_vfxHitName, enemyCount}});
    return data;
  }

 protected:
  // The coroutine owns the strike that is moved into it, so the list of enemies lasts through the
  // frames that it waits after this call returns.
  void DealDamage(AreaStrike strike) override { Lash(std::move(strike)).Forget(); }

 private:
  static constexpr float kArmorScale = 1000;

  Task<> Lash(AreaStrike strike) {
    for (const Ref<Entity>& enemy : strike.Enemies) {
      // One who fell since the lash began is struck no more: no finishing flash nor splash comes over his corpse.
      if (!DamageInRangeOperations::IsStanding(enemy, strike.Entities)) continue;
      // The statuses strike first, so that the wound they leave makes the finishing blow likelier.
      strike.Operations->SubWeaponSetElementalDamage(enemy, strike.ElementalConfig, strike.WeaponTypeName,
                                                     strike.Entities);
      const Ref<ParametersDataCollection> victim = CharacteristicsComponent::Of(enemy)->MainParams;
      const float full = victim->FloatOr(CharacteristicsNames::HealthMax);
      // Grows in a straight line with the health lost: at the default 0.3, an enemy with a quarter
      // of his health left gives 0.3 * (1 - 0.25) = 0.225, and an unhurt one gives 0.
      const float chance = _stepChancePercentage * (1 - victim->FloatOr(CharacteristicsNames::Health) / full);
      // A fresh copy for each enemy, so that a finishing blow does not carry over to the next one.
      NormalDamageConfig damage = strike.DamageConfig;
      if (CashedRandomGenerator::RangeFloat(0, 1) < chance && !Helpers::IsBossEntity(enemy)) {
        // Replaces the usual damage with full health plus a share for armour: 2000 health and 500
        // armour make 2000 + 500 * 2000 / 1000 = 3000. A boss takes the usual damage instead.
        damage.Damage = full + victim->FloatOr(CharacteristicsNames::EArmor) * full / kArmorScale;
        _links->GamePool->VFXPool->SpawnAndDestroy(_vfxName, _vfxLifeTime, PositionOf(enemy));
      }
      strike.Operations->SubWeaponSetDamage(damage, enemy, strike.WeaponTypeName, strike.Entities, strike.Epicenter);
      if (enemy->GameObjectController)
        _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_vfxHitName, _vfxLifeTime, enemy->GameObjectController);
      // Five standing enemies are thus struck over five frames, which is why each is checked again
      // when his turn comes.
      co_await NextFrame();
    }
  }

  float _vfxLifeTime = 1;
  std::string _vfxName = "vfx_WarChainRageDeath";
  float _stepChancePercentage = 0.3f;
  std::string _vfxHitName = "vfx_gold_splash";
};

/// A strike at a distance, from which an elemental wave spreads.
class ThundererDisAreaWaveAtt : public DisAreaAtt {
 public:
  void Describe(Archive& archive) override {
    DisAreaAtt::Describe(archive);
    TORVANE_FIELDS(archive, _elementalWaveEffect, _damageCoef);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return DisAreaAtt::GetGamePoolPrewarmData(enemyCount, parameters).AddOtherEffect(_elementalWaveEffect, enemyCount);
  }

 protected:
  void CastSpell(const Ref<EntityManager>& entityManager, const Shared<DamageInRangeOperations>& operations,
                 Vector3 point, Vector3 direction, const Ref<Transform>& caster) override {
    DisAreaAtt::CastSpell(entityManager, operations, point, direction, caster);
    // The usual strike lands first, then the wave starts from the same point. Its damage is a
    // share of the magic weapon's: a coefficient of 0.5 and a weapon damage of 40 give 20.
    EffectLauncher(_links, entityManager)
        .SendWave(
            _elementalWaveEffect, point,
            _damageCoef * operations->GetParametersDataCollection()->FloatOr(CharacteristicsNames::MagicWeaponDMG));
  }

 private:
  Shared<BaseEffect> _elementalWaveEffect;
  float _damageCoef = 1;
};

TORVANE_TYPE(EmperorEdict);
TORVANE_TYPE(WarChainEffect);
TORVANE_TYPE(ThundererDisAreaWaveAtt);

}  // namespace torvane
