#pragma once

#include "game/effects/base_effect.h"

namespace torvane {

class DamageInRangeOperations;
class TickableEffectComponent;
class VFXView;

/// Drops points behind a moving character, which hurt his enemies, or else slow them and hold a status on them.
class TrailDamageEffect : public TickableEffect {
 public:
  struct Data {
    float Damage = 0;
    /// How long a point lasts.
    float LifeTime = 0;
    float Period = 0;
    std::string VFXName;
    std::optional<float> CheckDistance;
    /// With one, the trail deals no plain damage.
    Ref<BaseEffect> ElementalEffect;
    float ElementalEffectDamage = 0;
    float SpeedSlownessPercent = 0;
  };

  void Describe(Archive& archive) override;
  using TickableEffect::SetData;
  void SetData(Data data) { _data = std::move(data); }
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& character) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;
  /// Where its points lie on the floor, if they would hurt that character, or hold their status on him; each reaches
  /// `Reach()` round it.
  std::vector<Vector3> PointsAgainst(const Ref<Entity>& character) const;
  float Reach() const { return Spacing(); }

 private:
  /// A spot of the trail, with its look and the time that it has left.
  struct Point {
    Vector3 Position;
    Ref<torvane::VFXView> VFXView;
    float LifeTimer = 0;
  };

  float Spacing() const { return _data.CheckDistance.value_or(_checkDistance); }
  void DropPoint();
  void DamageRound(const Ref<EntityManager>& entityManager);
  void SetSlowness(const Ref<Entity>& enemy, float coefficient) const;
  void RemoveSlowness(const Ref<Entity>& enemy) const { SetSlowness(enemy, 0); }
  /// Puts the trail's status on the enemy, and returns the id of its tick entity.
  int SetElementalEffect(const Ref<Entity>& enemy) const;
  static void RemoveElementalEffect(const Ref<TickableEffectComponent>& component);

  /// The distance between points, and their radius.
  float _checkDistance = 1.85f;

  Data _data;
  Shared<DamageInRangeOperations> _damageInRangeOperations;
  Ref<Entity> _characterEntity;
  Vector3 _prevPos;
  std::vector<Point> _points;
  /// The ids of the enemies found on the trail in this round: one hit each, however many points they stand on.
  std::set<int> _damagedEnemies;
  /// The tick entity of the status on each slowed enemy, by their ids.
  std::map<int, int> _slownessEnemies;
  float _damageTimer = 0;
};

}  // namespace torvane
