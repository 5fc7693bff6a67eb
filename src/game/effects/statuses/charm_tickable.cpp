#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/physics/collider.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/ai/monster_ai.h"
#include "game/battle/characters/enemy_view.h"
#include "game/battle/collisions/collider_trigger_handler.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/melee_attack_component.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/effect_targets.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// Turns an enemy to the hero's side for a while; when that is over, he turns back, and by default dies.
class CharmTickable : public TickableEffect {
 public:
  static constexpr char EffectName[] = "CharmTickable";

  struct Data {
    void Describe(Archive& archive) { TORVANE_FIELDS(archive, _charmDuration, _killOnDecharm, _vfxName); }

    float CharmDuration() const { return _charmDuration; }
    bool KillOnDecharm() const { return _killOnDecharm; }
    const std::string& VFXName() const { return _vfxName; }

    float _charmDuration = -10;
    bool _killOnDecharm = true;
    std::string _vfxName = "vfx_OathOfLoyalty";
  };

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData prewarm;
    prewarm.VFXPrewarm = {{data._vfxName, enemyCount}};
    return prewarm;
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override {
    _effectedEntity = entity;
    _isEffected = false;
    _vfx = nullptr;
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (!_isEffected && CharmTarget(_effectedEntity, entityManager)) {
      _isEffected = true;
      _timer = data.CharmDuration();
    }
    _timer -= Time::DeltaTime();
    if (_timer > 0) return;
    if (std::exchange(_isEffected, false)) DecharmTarget(_effectedEntity, entityManager);
    DestroySelf(tickEntity);
  }

  /// −1 ends the charm on the next step.
  void SetTimer(float time) { _timer = time; }
  float Timer() const { return _timer; }
  bool IsEffected() const { return _isEffected; }

  Data data;

 private:
  bool CharmTarget(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) {
    if (!entity) return false;
    SetSide(entity, Tag::Ally);
    if (const Ref<EnemyView> view = EnemyViewOf(entity)) {
      SetTriggerSide(view, InteractableObjectEnum::Ally);
      AddRigidBody(view);
      if (view->GetCollider()) view->GetCollider()->SetTrigger(true);
    }
    ClearMelee(entity);
    if (MainParamsOf(entity).GetInt(CharacteristicsNames::TargetType))
      MainParamsOf(entity).SetInt(CharacteristicsNames::TargetType, 0);
    Helpers::ResetAllysTarget(entityManager);
    if (entity->GameObjectController &&
        _links->GamePool->VFXPool->TrySpawnOnCharacter(data._vfxName, entity->GameObjectController, _vfx))
      MoveVFXToCenterForFlyMonster(entity, CharacteristicsComponent::Of(entity));
    return true;
  }

  void DecharmTarget(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) {
    if (!entity) return;
    SetSide(entity, Tag::Enemy);
    const Ref<EnemyView> view = EnemyViewOf(entity);
    if (view) {
      SetTriggerSide(view, InteractableObjectEnum::Enemy);
      RemoveRigidBody(view);
      if (view->GetCollider()) view->GetCollider()->SetTrigger(false);
    }
    ClearMelee(entity);
    if (MainParamsOf(entity).GetInt(CharacteristicsNames::TargetType))
      MainParamsOf(entity).SetInt(CharacteristicsNames::TargetType, 1);
    RequestTarget(entity);
    if (data.KillOnDecharm() && entityManager && view)
      _links->CharacteristicsManager->KillByPlayer(entity, entityManager);
    if (const Ref<VFXView> vfx = std::exchange(_vfx, nullptr)) _links->GamePool->VFXPool->Despawn(data._vfxName, vfx);
  }

  static void SetSide(const Ref<Entity>& entity, Tag tag) {
    if (const auto side = entity->GetComponent<TagComponent>()) side->data.tag = tag;
    RequestTarget(entity);
  }

  static void RequestTarget(const Ref<Entity>& entity) {
    if (const auto brain = entity->GetComponent<AIComponent>(); brain && brain->AI) brain->AI->IsTargetRequested = true;
  }

  static void SetTriggerSide(const Ref<EnemyView>& view, InteractableObjectEnum side) {
    if (const auto handler = view->GetComponentInChildren<ColliderTriggerHandler>(true))
      handler->SetOwnerInteractableType(side);
  }

  static void ClearMelee(const Ref<Entity>& entity) {
    if (const auto melee = entity->GetComponent<MeleeAttackComponent>()) melee->Data.RemoveAll();
  }

  /// A charmed monster stops at what it bumps into, as the hero's allies do.
  static void AddRigidBody(const Ref<EnemyView>& view) {
    if (!view->GetComponent<Rigidbody>()) view->GetSceneObject()->AddComponent<Rigidbody>();
    if (view->GetCollider()) view->GetCollider()->SetTrigger(false);
  }

  static void RemoveRigidBody(const Ref<EnemyView>& view) {
    if (const Ref<Rigidbody> body = view->GetComponent<Rigidbody>()) engine::Destroy(body);
    if (view->GetCollider()) view->GetCollider()->SetTrigger(true);
  }

  void MoveVFXToCenterForFlyMonster(const Ref<Entity>& monster, const Ref<UnitCharacteristics>& characteristics) const {
    const Ref<EnemyView> view = EnemyViewOf(monster);
    if (!_vfx || !view || !characteristics) return;
    if (Helpers::IsFlyMonster(_links->MonsterCharacteristicsContainer, characteristics->Id) != true) return;
    _vfx->GetTransform()->SetPosition(HitPointOf(monster));
  }

  /// Its owner ends it while the monster is charmed: he turns back, and lives.
  void OnDestroy() override {
    if (std::exchange(_isEffected, false)) DecharmTarget(_effectedEntity, nullptr);
  }

  Ref<Entity> _effectedEntity;
  float _timer = 0;
  bool _isEffected = false;
  Ref<VFXView> _vfx;
};

TORVANE_TYPE(CharmTickable);

}  // namespace torvane
