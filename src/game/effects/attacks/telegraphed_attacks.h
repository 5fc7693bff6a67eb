#pragma once

#include <memory>

#include "game/effects/attacks/area_attack.h"
#include "game/effects/system/effect_components.h"

namespace torvane {

class CrackControll;

/// An attack on the spots that a monster has marked on the floor.
class TelegraphedAttack : public AreaAttack, public virtual ITransferAimViewBase {
 public:
  using Indicators = std::vector<SpawnVisualIndicatorData>;

  using AreaAttack::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  void TransferAimViewBase(Shared<AimViewBase> aimViewBase) override { _aimViewBase = std::move(aimViewBase); }

 protected:
  /// The marks of one use, which a routine takes with it.
  struct Telegraph {
    /// Clears the oldest mark.
    void RemoveNext() const;
    void ReleaseIndicators() const;

    Indicators indicators;
    Shared<AimViewBase> view;
  };

  Telegraph TakeTelegraph();
  /// Strikes one spot every `delay` seconds of the room's time. It gives up when the caster, if there is one, falls,
  /// and once the fight stands still.
  Task<> StrikeOneByOne(Telegraph telegraph, Ref<Entity> caster, float delay,
                        std::function<void(const SpawnVisualIndicatorData&)> strike);

  Indicators _spawnVisualIndicators;

 private:
  Shared<AimViewBase> _aimViewBase;
};

/// Strikes every marked circle at once, and may leave a damage zone in each.
class DisRandomAreaAtt : public TelegraphedAttack {
 public:
  void Describe(Archive& archive) override;
  using TelegraphedAttack::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;

  /// These two are for an effect that marks its own spots and deals its own damage, one spot every "ShellDelay".
  void InitCustom(Indicators indicators) { _spawnVisualIndicators = std::move(indicators); }
  Task<> DealDamageCustom(Ref<ParametersDataCollection> parameters,
                          Action<const SpawnVisualIndicatorData&> damageAction);

 private:
  Task<> DamageInAreasAsync(Telegraph telegraph, Ref<EntityManager> entityManager, Ref<Entity> caster,
                            Shared<DamageInRangeOperations> operations, Vector3 direction);
  /// Holds the marks for `shellDelay` seconds of the room's time, or until the caster falls, if that is sooner.
  static Task<> WaitAttackAsync(Ref<Entity> caster, float shellDelay);
  void DealDamageFromIndicator(const Ref<EntityManager>& entityManager,
                               const Shared<DamageInRangeOperations>& operations,
                               const SpawnVisualIndicatorData& indicator);
  /// Leaves the damage zone on a mark. The zone is nobody's weapon.
  void CreateEffectFromIndicator(const Ref<EntityManager>& entityManager,
                                 const Shared<DamageInRangeOperations>& operations,
                                 const SpawnVisualIndicatorData& indicator) const;

  Shared<BaseEffect> _damageArea;
  std::string _vfxOnStart;
  bool _ignoreDamage = false;
  /// Where the caster stood when it began: the strikes face away from there.
  Vector3 _characterEntityPosition;
};

/// Strikes marked rectangles of the room, one after another.
class SquareAreaRoomAtt : public TelegraphedAttack {
 public:
  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;

 protected:
  ElementalDamageConfig GetElementalConfig(DamageInRangeOperations&) const override { return {}; }

 private:
  /// The cracks that one use's strips opened, each until it goes. The routine holds them, not the copy, which may
  /// strike for another caster before they close.
  using Cracks = std::shared_ptr<std::vector<Ref<CrackControll>>>;

  Task<> DamageInAreas(Telegraph telegraph, Ref<EntityManager> entityManager, Ref<Entity> caster,
                       Shared<DamageInRangeOperations> operations);
  void DealDamageFromIndicator(const Ref<EntityManager>& entityManager,
                               const Shared<DamageInRangeOperations>& operations,
                               const SpawnVisualIndicatorData& indicator, const Cracks& cracks);
  void SpawnVFX(Vector3 position, const ParametersDataCollection& parameters, const Cracks& cracks);
  /// Closes the cracks of the strips struck as soon as the caster falls, while any is still open.
  static Task<> CloseTheCracksAsTheCasterFalls(Ref<Entity> caster, Ref<BaseGameObjectController> body, Cracks cracks);
};

}  // namespace torvane
