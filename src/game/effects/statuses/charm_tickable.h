#pragma once

#include <string>

#include "game/battle/collisions/interactable_object.h"
#include "game/effects/base_effect.h"

namespace torvane {

class EnemyView;
class UnitCharacteristics;
class VFXView;

/// Turns an enemy to the hero's side for a while; when that is over, he turns back, and by default dies.
class CharmTickable : public TickableEffect {
 public:
  static constexpr char EffectName[] = "CharmTickable";

  struct Data {
    void Describe(Archive& archive);

    float CharmDuration() const { return _charmDuration; }
    bool KillOnDecharm() const { return _killOnDecharm; }
    const std::string& VFXName() const { return _vfxName; }

    float _charmDuration = -10;
    bool _killOnDecharm = true;
    std::string _vfxName = "vfx_OathOfLoyalty";
  };

  void Describe(Archive& archive) override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;

  bool IsEffected() const { return _isEffected; }

  Data data;
  /// The seconds of the charm left; −1 ends it on the next step.
  float Timer = 0;

 private:
  bool CharmTarget(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager);
  void DecharmTarget(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager);
  /// A monster that fell while charmed, and has left the room, takes his charm with him: there is nobody to turn back.
  void EndWithItsMonster(const Ref<Entity>& tickEntity);
  static void SetSide(const Ref<Entity>& entity, Tag tag);
  static void RequestTarget(const Ref<Entity>& entity);
  static void SetTriggerSide(const Ref<EnemyView>& view, InteractableObjectEnum side);
  /// Gives the view back its place among the monsters in collisions.
  static void TurnViewBack(const Ref<EnemyView>& view);
  static void ClearMelee(const Ref<Entity>& entity);
  /// A charmed monster stops at what it bumps into, as the hero's allies do.
  static void AddRigidBody(const Ref<EnemyView>& view);
  static void RemoveRigidBody(const Ref<EnemyView>& view);
  void MoveVFXToCenterForFlyMonster(const Ref<Entity>& monster, const Ref<UnitCharacteristics>& characteristics) const;
  /// Its owner ends it while the monster is charmed: he turns back, and lives.
  void OnDestroy() override;

  Ref<Entity> _effectedEntity;
  bool _isEffected = false;
  Ref<VFXView> _vfx;
};

}  // namespace torvane
