#pragma once

#include <string>

#include "game/data/damage_type.h"
#include "game/effects/base_effect.h"

namespace torvane {

class MeleeAttackComponent;
class UnitCharacteristics;
class VFXView;

/// A timed state that a weapon forces on an enemy: its AI does something else, and a visual effect shows why.
class ChangeStatePeriodicEffect : public TickableEffect {
 public:
  class Data : public IEffectData {
   public:
    float Duration = 0;
    std::string VfxName;
    /// Shows the state without changing the AI.
    bool OnlyVfx = false;
  };

  /// Starts a copy of the asset on the enemy.
  static void PutOn(const BaseEffectHelperLinks& links, const Ref<BaseEffect>& asset, const Ref<Entity>& enemy,
                    Shared<Data> data);

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& enemy) override;
  /// Also starts the state.
  void SetData(const Shared<IEffectData>& data) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;

  float Duration = 0;

 protected:
  virtual void EnableEffect(const Ref<Entity>& enemy);
  virtual void RemoveEffect();

  Ref<Entity> _character;
  std::string _vfxName;
  bool _onlyVfx = false;

 private:
  void OnPlayerKillEnemy(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager,
                         std::string_view weaponType);
  /// Whether the enemy is still in the room: one who has died and left it ends his state at once.
  bool IsOnItsMonster(const Ref<EntityManager>& entityManager) const;

  float _currentTime = 0;
  Ref<VFXView> _vfxView;
};

/// The enemy runs from the hero and hurts nobody by touch.
class FearPeriodicEffect : public ChangeStatePeriodicEffect {
 protected:
  void EnableEffect(const Ref<Entity>& enemy) override;
  void RemoveEffect() override;

 private:
  Ref<MeleeAttackComponent> _meleeAttackComponent;
};

/// The enemy stands paralysed.
class ViperBitePeriodicEffect : public ChangeStatePeriodicEffect {
 protected:
  void EnableEffect(const Ref<Entity>& enemy) override;
};

/// The enemy loses its aim and starts its cycle over.
class WolfWhipPeriodicEffect : public ChangeStatePeriodicEffect {
 protected:
  void EnableEffect(const Ref<Entity>& enemy) override;
};

/// A weapon's mechanic: each of its hits puts a state on the enemy, unless it already has one or is a boss.
class BaseChangeStateEffect : public BaseEffect {
 public:
  /// Whether a monster counts as a boss.
  static bool CheckEnemyIsBoss(const Ref<UnitCharacteristics>& characteristics);
  /// Whether a monster carries a state of this kind, from whichever weapon.
  static bool HasChangeState(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager);

  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& player) override;
  void DoAction(const Ref<Entity>& targetEntity, const Ref<EntityManager>& entityManager) override {}

  void CreateEffect(const Ref<Entity>& enemy, bool onlyVfx);

 protected:
  /// The item type of the weapon whose hits count.
  virtual std::string GetWeaponType() const = 0;
  virtual bool IsOnlyVfx(const UnitCharacteristics& enemy) const { return false; }
  void ActionOnPlayerHitEnemy(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager, DamageType damageType,
                              std::string_view weaponType, std::string& damageTypeLabel, float& damage);

  std::string _vfxName;
  float _vfxDuration = 3;
  Shared<ChangeStatePeriodicEffect> _elementalEffect;
};

/// The club frightens.
class ClubWeaponEffect : public BaseChangeStateEffect {
 public:
  static constexpr char EffectName[] = "ClubWeaponEffect";

 protected:
  std::string GetWeaponType() const override;
};

/// The viper's fang paralyses.
class ViperBiteEffect : public BaseChangeStateEffect {
 public:
  static constexpr char EffectName[] = "ViperBiteEffect";

 protected:
  std::string GetWeaponType() const override;
};

/// The wolf whip blinds an archer or a caster. A brawler only looks dazed.
class WolfWhipEffect : public BaseChangeStateEffect {
 public:
  static constexpr char EffectName[] = "WolfWhipEffect";

  static bool CheckMelee(const UnitCharacteristics& characteristics);

 protected:
  std::string GetWeaponType() const override;
  bool IsOnlyVfx(const UnitCharacteristics& enemy) const override { return CheckMelee(enemy); }
};

}  // namespace torvane
