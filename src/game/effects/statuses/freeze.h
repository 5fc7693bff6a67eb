#pragma once

#include "game/data/damage_type.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"
#include "game/effects/statuses/status_effect.h"

namespace torvane {

class ParametersDataCollection;

/// Ice. A first hit chills; another may freeze the enemy solid, after which it resists freezing for a while. The state
/// is kept in the enemy's parameters, where its AI and every copy of the status can read it.
class Freeze : public StatusEffect, public virtual IElementalDamageEffect, public virtual IFreezeTime {
 public:
  enum class FreezeState { None, Chill, Freezed };
  enum class ImmuneState { None, FreezedImmune };

  static FreezeState GetFreezeState(const ParametersDataCollection& parameters);

  Freeze() { EventTypes = {EventType::FixedStep}; }
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override;
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& character) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;

  void SetDamage(float damage) override { _damage = damage; }
  /// Both are lengthened by the hero's bonus when they are set before `InitEffect`.
  void SetFreezeTime(float time) override { _freezeTimeCurrent = time; }
  void SetFullFreezeTime(float time) { _fullFreezeTimeCurrent = time; }
  /// Has the next tick end the chill or the freeze.
  void ResetTimers();

 private:
  /// The ice state of the enemy as a tick finds it.
  struct TickData {
    Freeze::FreezeState FreezeState = Freeze::FreezeState::None;
    float FreezeStateTimer = 0;
    Freeze::ImmuneState ImmuneState = Freeze::ImmuneState::None;
    float ImmuneStateTimer = 0;

    bool IsImmune() const { return ImmuneState != Freeze::ImmuneState::None; }
  };

  TickData ReadTickData() const;
  void FirstTick(int tickId, const TickData& ice);
  void Tick(int tickId, const TickData& ice);
  void Chill(int tickId, bool isFirst);
  void FullFreeze(int tickId, bool wasChilled);
  void Thaw(FreezeState state);
  /// Slows the character's walk and, but for a boss, his animation and the AI's timings, by the chill's share.
  void SetSlowness(bool on) const;
  /// Stretches the limits of the AI's timings by `1 + coef` while chilled, and shrinks them back after.
  void StretchTimings(bool on, float coef) const;
  void SetMobile(bool mobile) const;
  void SetState(FreezeState state, float seconds) const;
  void SetImmunity(ImmuneState state, float seconds) const;
  void ReportOnce();
  bool IsBoss() const;

  float _damage = 0;
  float _freezeTime = 2;
  float _freezeSlownessCoef = 0.3f;
  float _freezeSlownessBossCoef = 0.3f;
  /// How long after a first chill the enemy cannot be frozen.
  float _freezeHitMicroTimeResistance = 0.35f;
  float _fullFreezeChance = 0.3f;
  float _fullFreezeTime = 1;
  float _resistanceTime = 3.5f;
  std::string _vfxFreezeName = "FreezeVFX";
  bool _immediatelyFreeze = false;
  DamageType _damageType = DamageType::ice;

  Ref<Entity> _character;
  float _freezeTimeCurrent = 0;
  float _fullFreezeTimeCurrent = 0;
  bool _startOnce = true;
  bool _freezeTriggerUsed = false;
};

}  // namespace torvane
