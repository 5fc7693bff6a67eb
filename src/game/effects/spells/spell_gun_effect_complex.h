/*
 * Declares a spell that holds a list of effect assets and, while it is being cast, a list of its
 * own copies of them. The factory resets it, InitEffect prepares the copies, and then either
 * DoAction runs them or InterruptSpell destroys them. The setters store what the parts will need,
 * and DoAction hands it to each part that has the matching role.
 */
#pragma once

#include "game/battle/pools/vfx_apply_data.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"

namespace torvane {

class AimComponent;

/// A spell made of several effects. They are prepared as the cast begins, and all run when it is released.
class SpellGunEffectComplex : public BaseEffect,
                              public virtual IHaveSpecialShootingParam,
                              public virtual IHaveSpecialShootPosition,
                              public virtual IWeaponEffect,
                              public virtual IHaveDamageInRange,
                              public virtual ITargetCheckable,
                              public virtual IPreshowTarget,
                              public virtual ISoundEffect,
                              public virtual ICreatorShellEffect {
 public:
  SpellGunEffectComplex() { EventTypes = {EventType::SpellGunEffectComplex}; }

  void Describe(Archive& archive) override;
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override;
  using BaseEffect::InitEffect;
  // Ends the spell at once if the caster, the entity manager or the parts are missing. Otherwise
  // it plays the sound, so the sound has to be set before.
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  // Works on the copies that InitEffect made. Without that call no part runs.
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  /// Frees the aim if the spell has locked it, and ends this use.
  void InterruptSpell();

  // Kept here until DoAction, like the two settings below, so it may be set at any time up to the
  // release.
  void SetSpecialShootingParam(Shared<SpecialShootingParams> shootingParams) override {
    _specialShootingParams = std::move(shootingParams);
  }
  void SetSpecialShootPosition(std::optional<SpecialShootPosition> position) override {
    _specialShootPosition = position;
  }
  void SetDamageInRange(Shared<DamageInRangeOperations> operations) override {
    _damageInRangeOperations = std::move(operations);
  }
  const std::string& EffectSound() const override { return _effectSound; }
  void SetEffectSound(std::string sound) override { _effectSound = std::move(sound); }
  // Answers from the first asset that can check targets, or else by obstacles. It can be asked
  // before InitEffect.
  bool CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                   float maxShellRange) override;
  void PredrawTarget(const Ref<Entity>& entity, const Ref<Entity>& target,
                     const Ref<PreshowIndicatorManager>& preshowIndicatorManager,
                     const Ref<ParametersDataCollection>& characteristicsMainParams,
                     std::string_view weaponSubType) override;

 private:
  // Needs a caster that is not null. It does nothing for one without an aim.
  void LockAim(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager);

  // The spell's parts as read from its data. They are copied for each cast and never run
  // themselves.
  std::vector<Shared<BaseEffect>> _effectAssetsList;
  bool _lockAimOnCast = false;
  std::string _effectSound;
  VFXApplyData _vfxOnPlayerUse;

  // Filled by InitEffect, and empty again after DoAction or InterruptSpell.
  std::vector<Ref<BaseEffect>> _effectsList;
  // Remembered by LockAim, since InterruptSpell is given no caster from which to find it.
  Ref<AimComponent> _aimComponent;
  // Empty means no special position. The factory clears it, unlike the two settings that follow.
  std::optional<SpecialShootPosition> _specialShootPosition;
  Shared<SpecialShootingParams> _specialShootingParams;
  Shared<DamageInRangeOperations> _damageInRangeOperations;
};

/// Holds a place in a list of effects, and does nothing.
class SpellGunEffectDrawBase : public BaseEffect {
 public:
  SpellGunEffectDrawBase() { EventTypes = {EventType::FixedStep}; }
  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}
};

}  // namespace torvane
