/*
 * Defines two spreading strikes that add an effect of their own to each hit and then let
 * StepChainElectric deal the strike itself. One leaves a periodic bolt status on the enemy, the
 * other releases a wave from an enemy whose health the carried damage covers. Both scale the added
 * effect by the damage the lightning still carries, so it weakens as the spread goes on.
 */
#include "engine/base/type_registry.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/statuses/elemental_wave_effect.h"
#include "game/effects/statuses/lightning_effects.h"
#include "game/effects/statuses/periodic_elemental_damage_effect_active.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/quests/journal/game_event_records.h"

namespace torvane {

/// A spreading strike that runs for a time, and leaves every enemy crackling.
class TesloChainElectric : public StepChainElectric {
 public:
  void Describe(Archive& archive) override {
    StepChainElectric::Describe(archive);
    TORVANE_FIELDS(archive, _damageCoef, _damageTime, _periodicDamageArea);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return StepChainElectric::GetGamePoolPrewarmData(enemyCount, parameters)
        .AddOtherEffect(_periodicDamageArea, enemyCount);
  }

 private:
  // The running time sets the number of steps in place of the target count: 3.1 at a delay of 0.2
  // gives 15.5, so 15 steps. The delay must be above zero.
  int GetIndexCounter() const override { return FloorToInt(_damageTime / _nextShellDelay); }

  void DealDamage(const Charge& charge, const Ref<Entity>& enemy, float damage) override {
    const auto bolt = _links->BaseEffectFactory->Create<BoltPeriodicAttackEffect>(_periodicDamageArea);
    bolt->SetDamageInRange(charge.operations);
    bolt->WeaponTypeName = charge.dealer.weaponTypeName;
    // A carried damage of 100 at a coefficient of 0.1 makes hits of 10. If a stronger status
    // already holds the element on this enemy, the new one ends itself on its first tick.
    bolt->SetDamage(_damageCoef * damage);
    bolt->InitEffect(enemy);
    // Ticking starts the status's work, so its range operations, weapon name, damage and carrier
    // are all set before this.
    _links->EffectFactory->CreateTickableEntity(bolt, TickableEffectComponent::kNoOwner);
    StepChainElectric::DealDamage(charge, enemy, damage);
  }

  float _damageCoef = 0.1f;
  float _damageTime = 3;
  Shared<BaseEffect> _periodicDamageArea;
};

/// A spreading strike that releases a wave wherever the damage it carries would kill.
class SteamTowerChainElectric : public StepChainElectric {
 public:
  void Describe(Archive& archive) override {
    StepChainElectric::Describe(archive);
    TORVANE_FIELDS(archive, _damageCoef, _elementalWaveEffect);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return StepChainElectric::GetGamePoolPrewarmData(enemyCount, parameters)
        .AddOtherEffect(_elementalWaveEffect, enemyCount);
  }

 private:
  void DealDamage(const Charge& charge, const Ref<Entity>& enemy, float damage) override {
    // Health is read before the strike below lowers it. With 50 health left, a carried 50 is
    // enough, and a carried 60 releases a wave of 18 at a coefficient of 0.3.
    if (damage >= MainParamsOf(enemy).FloatOr(CharacteristicsNames::Health)) {
      const auto wave = _links->BaseEffectFactory->Create<ElementalWaveEffect>(_elementalWaveEffect);
      // The wave belongs to the hero, though it starts at the struck enemy's position.
      wave->InitEffect(_links->LocalDataBase->PlayerEntity);
      wave->SetData(PositionOf(enemy), true, _damageCoef * damage);
      _links->EffectFactory->CreateTickableEntity(wave, _links->LocalDataBase->PlayerEntity->Id);
    }
    StepChainElectric::DealDamage(charge, enemy, damage);
  }

  float _damageCoef = 0.3f;
  Shared<BaseEffect> _elementalWaveEffect;
};

TORVANE_TYPE(TesloChainElectric);
TORVANE_TYPE(SteamTowerChainElectric);

}  // namespace torvane
