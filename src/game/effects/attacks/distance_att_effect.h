#pragma once

#include <optional>
#include <string>

#include "game/battle/characters/views/character_interfaces.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/attacks/elemental_damage_coefs.h"
#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"
#include "game/effects/passives/ability_interfaces.h"

namespace torvane {

/// An attack that launches one volley of a projectile engine, and then ends. The volley flies on by itself.
class DistanceAttEffect : public BaseEffect,
                          public virtual IHaveSpecialShootingParam,
                          public virtual IHaveSpecialShootPosition,
                          public virtual IWeaponEffect,
                          public virtual IHaveSpecialTransform,
                          public virtual IHasShellEffect,
                          public virtual IHaveShootingOffsets,
                          public virtual ITargetCheckable,
                          public virtual IPreshowTarget,
                          public virtual ISoundEffect,
                          public virtual ICreatorShellEffect {
 public:
  void Describe(Archive& archive) override;
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override;
  using BaseEffect::InitEffect;
  /// Ends the use if the caster cannot attack: an override tests `IsReleased` after calling this.
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  /// Calls `Shoot`, unless the use has ended.
  void DoAction(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager) final;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;

  void SetSpecialShootingParam(Shared<SpecialShootingParams> shootingParams) override {
    _specialShootingParams = std::move(shootingParams);
  }
  void SetSpecialShootPosition(std::optional<SpecialShootPosition> position) override {
    _specialShootPosition = position;
  }
  /// These two lay the volley out by numbers other than the caster's.
  void SetParametersCollection(Shared<ParametersDataCollection> parameters) {
    _parametersDataCollection = std::move(parameters);
  }
  void SetCustomDataParams(bool useCustomDataParams) { _useCustomDataParams = useCustomDataParams; }
  const ShootingOffsets& GetShootingOffsets() const override { return _shootingOffsets; }
  void SetShootingOffsets(const ShootingOffsets& offsets) override { _shootingOffsets = offsets; }
  const std::string& EffectSound() const override { return _effectSound; }
  void SetEffectSound(std::string sound) override { _effectSound = std::move(sound); }

  Ref<BaseEffect> GetShellEffect() const override {
    return _shellBehaviourContainer ? _shellBehaviourContainer : _shellEffect;
  }
  bool CheckTarget(const Ref<Entity>& shooter, const Ref<Entity>& target, float shellSize,
                   float maxShellRange) override;
  void PredrawTarget(const Ref<Entity>& entity, const Ref<Entity>& target,
                     const Ref<PreshowIndicatorManager>& preshowIndicatorManager,
                     const Ref<ParametersDataCollection>& characteristicsMainParams,
                     std::string_view weaponSubType) override;

 protected:
  /// The attack itself: launches a copy of the engine, and ends this use.
  virtual void Shoot(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager);
  /// Sets a copy of an engine up with this attack's volley, and starts it.
  void CreateShellEffect(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager,
                         const Shared<BaseEffect>& shellEffect);

  Shared<BaseEffect> _shellEffect;
  /// Used in place of `_shellEffect` when it is set.
  Shared<BaseEffect> _shellBehaviourContainer;
  /// Spreads the shells at random, not evenly.
  bool _scatter = false;
  std::string _effectSound;
  std::string _effectHitSound;
  std::optional<SpecialShootPosition> _specialShootPosition;
  Shared<DamageInRangeOperations> _damageInRangeOperations;
  /// Without one, the volley is laid out from the parameters.
  Shared<SpecialShootingParams> _specialShootingParams;
  Shared<ParametersDataCollection> _parametersDataCollection;
  bool _useCustomDataParams = false;

 private:
  Shared<SpecialShootingParams> LayOutVolley(const Ref<Entity>& shooter) const;

  ShootingOffsets _shootingOffsets;
};

/// A main weapon whose every few shots fire another kind of shell.
class MainWeaponDistanceAttEffect : public DistanceAttEffect, public virtual ICounterAbility {
 public:
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  bool IsViewIconEffect() const override { return _isViewIconEffect; }

 protected:
  void Shoot(const Ref<Entity>& shooter, const Ref<EntityManager>& entityManager) override;
  virtual Shared<BaseEffect> CreateSecondShellEffect();

  /// Every shot of this number is the second kind.
  int _spellShotCounter = 3;
  Shared<BaseEffect> _secondShellEffect;
  bool _isViewIconEffect = true;
};

/// A ranged attack whose shells inflict statuses in proportion to its damage.
class ElementalEffectDistanceAttEffect : public DistanceAttEffect {
 public:
  void Describe(Archive& archive) override;
  using DistanceAttEffect::InitEffect;
  void InitEffect(const Ref<Entity>& player, const Ref<EntityManager>& entityManager) override;

 private:
  std::string _baseDamageParameterKey = CharacteristicsNames::MagicWeaponDMG;
  ElementalDamageCoefs _coefs;
};

}  // namespace torvane
