#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/character_interfaces.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/attacks/dis_area_att.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_launcher.h"
#include "game/effects/effect_system.h"
#include "game/effects/effects_helper.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

namespace {

constexpr char kMovementSpeed[] = "MovementSpeed";

/// Keeps an enemy in place for as long as any field holds him.
class ForceCrystalHoldComponent : public BaseComponent {
 public:
  static void Hold(const Ref<Entity>& enemy) {
    if (!enemy->HasComponent<ForceCrystalHoldComponent>()) enemy->AddComponent<ForceCrystalHoldComponent>();
    ForceCrystalHoldComponent& hold = *enemy->GetComponent<ForceCrystalHoldComponent>();
    if (hold._count++ == 0) hold.SwapSpeeds(enemy);
  }

  static void Release(const Ref<Entity>& enemy) {
    const auto hold = enemy ? enemy->GetComponent<ForceCrystalHoldComponent>() : nullptr;
    if (!hold || --hold->_count > 0) return;
    hold->SwapSpeeds(enemy);
    hold->_defaultSpeed = hold->_agentSpeed = 0;
  }

 private:
  void SwapSpeeds(const Ref<Entity>& enemy) {
    ParametersDataCollection& parameters = *CharacteristicsComponent::Of(enemy)->MainParams;
    parameters.SetFloat(kMovementSpeed, std::exchange(_defaultSpeed, parameters.FloatOr(kMovementSpeed)));
    const auto walker = enemy->GameObjectController.As<INavMeshAgent>();
    if (const auto agent = walker ? walker->GetNavMeshAgent() : nullptr) std::swap(agent->speed, _agentSpeed);
  }

  int _count = 0;
  float _defaultSpeed = 0;
  float _agentSpeed = 0;
};

}  // namespace

/// A field that holds every enemy who enters it. A boss breaks it.
class BigForceCrystalPeriodicDamageArea : public TickableEffect {
 public:
  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _vfx);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data;
    data.VFXPrewarm.push_back({_vfx, enemyCount});
    return data;
  }

  void Raise(Shared<DamageInRangeOperations> operations, Vector3 center, float duration) {
    _damageInRangeOperations = std::move(operations);
    _center = center;
    _currentTime = duration;
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfx, duration, center);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    _currentTime -= EffectSystem::GetTimeStep();
    if (_currentTime < 0) return Collapse();
    for (const Ref<Entity>& enemy : _damageInRangeOperations->GetEnemiesInRange(_center, entityManager).Enemies) {
      if (std::ranges::find(_held, enemy) != _held.end()) continue;
      if (CharacteristicsComponent::Of(enemy)->MainParams->StringOr("Type") == "EnemyBoss") return Collapse();
      ForceCrystalHoldComponent::Hold(enemy);
      _held.push_back(enemy);
    }
  }

 private:
  void Collapse() {
    for (const Ref<Entity>& enemy : std::exchange(_held, {})) ForceCrystalHoldComponent::Release(enemy);
    DestroySelf();
  }

  std::string _vfx = "vfx_Force_Crystal_EnergyField";
  Shared<DamageInRangeOperations> _damageInRangeOperations;
  Vector3 _center;
  float _currentTime = 0;
  std::vector<Ref<Entity>> _held;
};

/// A strike at a distance that leaves a holding field.
class BigForceCrystalDisAreaAtt : public DisAreaAtt {
 public:
  void Describe(Archive& archive) override {
    DisAreaAtt::Describe(archive);
    TORVANE_FIELDS(archive, _elementalEffect, _duration);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = DisAreaAtt::GetGamePoolPrewarmData(enemyCount, parameters);
    data.AddOtherEffect(_elementalEffect, enemyCount);
    return data;
  }

 protected:
  void CastSpell(const Ref<EntityManager>& entityManager, const Shared<DamageInRangeOperations>& operations,
                 Vector3 point, Vector3 direction, const Ref<Transform>& caster) override {
    DisAreaAtt::CastSpell(entityManager, operations, point, direction, caster);
    const auto field = _links->BaseEffectFactory->Create(_elementalEffect).Cast<BigForceCrystalPeriodicDamageArea>();
    field->Raise(operations, point, _duration);
    EffectLauncher(_links, entityManager).Tick(field);
  }

  void UseVfx(Vector3 position, Quaternion rotation, float) override {
    ShowScaledVfx(_vfxOnStart, position, rotation, 1);
  }

 private:
  Shared<BaseEffect> _elementalEffect;
  float _duration = 3;
};

TORVANE_TYPE(BigForceCrystalPeriodicDamageArea);
TORVANE_TYPE(BigForceCrystalDisAreaAtt);

}  // namespace torvane
