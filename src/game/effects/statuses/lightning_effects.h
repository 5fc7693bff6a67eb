#pragma once

#include "engine/base/ordered_set.h"
#include "game/effects/effect_roles.h"
#include "game/effects/statuses/status_effect.h"

namespace torvane {

class DamageInRangeOperations;
class VFXView;

/// A status that strikes once, gives its copy back, and lets the lightning travel on by itself.
class LightningEffect : public StatusEffect {
 public:
  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  void DoAction(const Ref<Entity>& target, const Ref<EntityManager>& entityManager) override;
  /// Strikes the enemy, who may be empty, and ends this use.
  void DestroyAndDealDamage(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager);
  DamageType GetDamageType() const { return DamageType::electric; }

 protected:
  virtual void Strike(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) = 0;
  void Shock(const Dealer& dealer, const Ref<Entity>& enemy, float damage) const;
  /// Shows a bolt, and a hit where it ends.
  void ViewVFX(Vector3 start, Vector3 end) const;

  std::string _vfxName = "Electric_Damage";
  float _vfxDuration = 0.5f;
  std::string _linkVFXName = "BoltVFX";
};

/// Hits every enemy around the struck one, one in each frame.
class ElectricEffect : public LightningEffect, public virtual IElementalDamageEffect {
 public:
  void Describe(Archive& archive) override;
  void SetDamage(float damage) override { _damage = damage; }

 private:
  void Strike(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) override {
    AsyncDealAoeDamage(enemy, entityManager, GetDealer(), _damage).Forget();
  }
  Task<> AsyncDealAoeDamage(Ref<Entity> struck, Ref<EntityManager> entityManager, Dealer dealer, float damage);
  /// Keeps a bolt stretched between two enemies.
  Task<> CheckPosition(Ref<VFXView> bolt, Ref<Entity> owner, Ref<Entity> target);

  float _damage = 0;
  /// The share of the damage that the others take.
  float _chainDamageCoef = 1;
  float _linkVFXTime = 0.25f;
  float _range = 7;
};

/// Lightning that leaves the hero and then jumps on from enemy to enemy.
class JumpingLightningEffect : public LightningEffect {
 public:
  void Describe(Archive& archive) override;

 protected:
  float _nextShellDelay = 0.2f;
  float _nextTargetRange = 6;
  /// The first hit included.
  int _countTarget = 3;
  float _damageReduction = 0.1f;
};

/// Jumps to the nearest enemy not yet hit, and weakens with each jump.
class ChainElectric : public JumpingLightningEffect, public virtual IElementalDamageEffect {
 public:
  void Describe(Archive& archive) override;
  void SetDamage(float damage) override { _damage = damage; }

 private:
  void Strike(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) override {
    AsyncDealDamage(enemy, entityManager, GetDealer(), _damage).Forget();
  }
  Task<> AsyncDealDamage(Ref<Entity> target, Ref<EntityManager> entityManager, Dealer dealer, float damage);
  /// The nearest enemy around the point that the chain has not struck yet, if any.
  Ref<Entity> GetNextEnemy(const DamageInRangeOperations& operations, Vector3 point,
                           const OrderedSet<Ref<Entity>>& struck, const Ref<EntityManager>& entityManager) const;

  float _damage = 0;
};

/// Spreads in waves: each enemy struck in one step sends bolts to three more in the next.
class StepChainElectric : public JumpingLightningEffect {
 public:
  void Describe(Archive& archive) override;
  void SetDamage(float normalDamage, float electricDamage) {
    _normalDamage = normalDamage;
    _electricDamage = electricDamage;
  }

 protected:
  /// What one use strikes with.
  struct Charge {
    Dealer dealer;
    float normalDamage = 0;
    float electricDamage = 0;
    Shared<DamageInRangeOperations> operations;
    Ref<EntityManager> entities;
  };

  /// The number of steps, the first strike included.
  virtual int GetIndexCounter() const { return _countTarget; }
  /// `damage` is what the lightning still carries. The amounts dealt are always the charge's.
  virtual void DealDamage(const Charge& charge, const Ref<Entity>& enemy, float damage);

 private:
  void Strike(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) override;
  /// The hero's bolt to the first enemy, after which the lightning spreads by itself.
  Task<> DealDamageFromPlayerToEnemiesAsync(Charge charge, Ref<Entity> target);
  Task<> DealDamageOnEnemiesAsync(Charge charge, Ref<Entity> firstEnemy);
  /// One step of the spread: each enemy of `current` strikes those around it, weakening what the lightning
  /// carries. Returns the enemies struck, twice if two reached one.
  std::vector<Ref<Entity>> ApplyDamageOnEnemies(const Charge& charge, float& carried,
                                                const std::vector<Ref<Entity>>& current,
                                                const OrderedSet<Ref<Entity>>& ignored);
  std::vector<Ref<Entity>> GetNextEnemies(const Charge& charge, Vector3 point,
                                          const OrderedSet<Ref<Entity>>& ignored) const;

  float _normalDamage = 0;
  float _electricDamage = 0;
};

}  // namespace torvane
