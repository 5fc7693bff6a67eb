/*
 * Gives a monster a damaging trail at the moment it is initialised. The damage, lifetime and
 * period are worked out once from the monster's parameters and the configured defaults, then
 * handed to a newly created trail effect, which runs on a tickable entity owned by the monster.
 * Later changes to those parameters do not reach the numbers already handed over.
 */
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/math_helpers.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/hazards/enemy_mech_effect.h"
#include "game/effects/hazards/trail_damage_effect.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/system/effect_factory.h"

namespace torvane {

/// A monster that leaves a harmful trail. Its mechanic may name the trail's visual effect.
class EnemyTrailDamageEffect : public EnemyMechEffect {
 public:
  void Describe(Archive& archive) override {
    EnemyMechEffect::Describe(archive);
    TORVANE_FIELDS(archive, _trailDamageEffect, _damageCoef, _effectLifeTime, _period);
    TORVANE_KEYS(archive, "vfx", _vfxName);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    constexpr int kPoints = 20;
    // Chooses the name by the same rule as SetParameters, so the visual effect warmed up is the
    // one the trail will use.
    return PrewarmData().WithVfx(parameters.empty() ? _vfxName : parameters.front(), kPoints);
  }

  void SetParameters(std::span<const std::string> parameters) override {
    if (!parameters.empty()) _vfxName = parameters.front();
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& monster) override {
    if (std::exchange(_init, true) || !_trailDamageEffect) return;
    const ParametersDataCollection& numbers = MainParamsOf(monster);
    const float attack = numbers.FloatOr(CharacteristicsNames::EnemyDMG);
    const auto trail = _links->BaseEffectFactory->Create<TrailDamageEffect>(_trailDamageEffect);
    // The attack damage counts if it is above Eps, otherwise the touch damage does. With a
    // coefficient of 0.5, an attack of 20 gives 10; an attack of 0 with a touch damage of 12 gives
    // 6. A lifetime among the monster's parameters takes precedence over _effectLifeTime.
    trail->SetData(TrailDamageEffect::Data{
        .Damage = (attack > Helpers::Eps ? attack : numbers.FloatOr(CharacteristicsNames::TouchDMG)) * _damageCoef,
        .LifeTime = numbers.FloatOr(CharacteristicsNames::TrailLifetime, _effectLifeTime),
        .Period = _period,
        .VFXName = _vfxName});
    trail->InitEffect(monster);
    _links->EffectFactory->CreateTickableEntity(trail, monster->Id);
  }

 private:
  Shared<BaseEffect> _trailDamageEffect;
  std::string _vfxName = "vfx_DarkTentacles";
  float _damageCoef = 1;
  float _effectLifeTime = 3;
  float _period = 1;
};

TORVANE_TYPE(EnemyTrailDamageEffect);

}  // namespace torvane
