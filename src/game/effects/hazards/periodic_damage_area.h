#pragma once

#include "game/effects/base_effect.h"
#include "game/effects/effect_roles.h"

namespace torvane {

class DamageInRangeOperations;
class ParametersDataCollection;
struct ElementalDamageConfig;
class VFXView;

/// A patch of floor that hurts again and again, by the rules of whoever made it.
class PeriodicDamageArea : public TickableEffect, public virtual IWeaponEffect, public virtual IHaveDamageInRange {
 public:
  struct Data {
    void Describe(Archive& archive);

    float LifeTime = 3;
    /// Its radius, and the scale of its visual effect.
    float Size = 1;
    std::string ProjectileVfx = "vfx_EnemyPoisonArea";
    float Period = 1;
    /// Whether the first hit comes at once, or after one period.
    bool FirstHitInFirstSecond = true;
    std::optional<Vector3> TargetPosition;
  };

  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override;
  /// Without a position from `SetData`, it lies where the entity is.
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;
  using TickableEffect::DestroySelf;
  void DestroySelf(const Ref<Entity>& tickEntity) override;

  using TickableEffect::SetData;
  void SetData(Vector3 position) { data.TargetPosition = position; }
  void SetDamageInRange(Shared<DamageInRangeOperations> operations) override {
    _damageInRangeOperations = std::move(operations);
  }
  /// These two give it numbers other than its caster's.
  void SetCustomDataParams(bool useCustomDataParams) { _useCustomDataParams = useCustomDataParams; }
  void SetParametersCollection(Shared<ParametersDataCollection> parameters) {
    _parametersDataCollection = std::move(parameters);
  }
  /// Whether it lies on the floor, still to strike, and would hurt that character if he stood in it.
  virtual bool Hurts(const Ref<Entity>& character) const;

  Data data;

 protected:
  virtual void DamageEnemies(const Ref<Entity>& enemy, Vector3 position, const Ref<EntityManager>& entityManager);
  /// Hurts one whom its operations count as an enemy by their damage, and puts those statuses on him.
  void Strike(const Ref<Entity>& enemy, Vector3 position, const ElementalDamageConfig& statuses,
              const Ref<EntityManager>& entityManager);

  /// Whether its look lies on the floor: a zone that the pool had no look for acts on nobody.
  bool IsShown() const { return static_cast<bool>(_projectile); }

  Shared<DamageInRangeOperations> _damageInRangeOperations;
  /// The seconds that it has left.
  float _timer = 0;

 private:
  void ReadParameters(const ParametersDataCollection& parameters);
  /// Its use has ended: it holds nothing of whoever laid it, also while it waits in the pool.
  void ForgetThrower();
  void DamageAll(const Ref<EntityManager>& entityManager);

  /// Keeps the asset's numbers, whatever its caster's are.
  bool _useDefaultData = false;
  bool _useCustomDataParams = false;
  Shared<ParametersDataCollection> _parametersDataCollection;
  /// The asset's numbers, which each use starts from.
  std::optional<Data> _assetData;
  float _periodicTimer = 0;
  Ref<VFXView> _projectile;
};

}  // namespace torvane
