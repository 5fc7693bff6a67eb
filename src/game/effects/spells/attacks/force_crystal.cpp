#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/character_interfaces.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/effects/attacks/dis_area_att.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

namespace {

/// Keeps an enemy in place for as long as any field holds him.
class ForceCrystalHoldComponent : public BaseComponent {
 public:
  static void Hold(const Ref<Entity>& enemy) {
    if (!enemy->HasComponent<ForceCrystalHoldComponent>()) enemy->AddComponent<ForceCrystalHoldComponent>();
    ForceCrystalHoldComponent& hold = *enemy->GetComponent<ForceCrystalHoldComponent>();
    if (hold._count++ == 0) hold.EnableEffect(enemy);
  }

  static void Release(const Ref<Entity>& enemy) {
    const auto hold = enemy ? enemy->GetComponent<ForceCrystalHoldComponent>() : nullptr;
    if (!hold || --hold->_count > 0) return;
    hold->DisableEffect(enemy);
  }

 private:
  static Ref<NavMeshAgent> AgentOf(const Ref<Entity>& enemy) {
    const auto walker = enemy->GameObjectController.As<INavMeshAgent>();
    return walker ? walker->GetNavMeshAgent() : nullptr;
  }

  void EnableEffect(const Ref<Entity>& enemy) {
    ParametersDataCollection& parameters = *CharacteristicsComponent::Of(enemy)->MainParams;
    _defaultSpeed = parameters.FloatOr(CharacteristicsNames::MovementSpeed);
    parameters.SetFloat(CharacteristicsNames::MovementSpeed, 0);
    if (const auto agent = AgentOf(enemy)) _currentSpeed = std::exchange(agent->speed, 0.f);
  }

  void DisableEffect(const Ref<Entity>& enemy) {
    CharacteristicsComponent::Of(enemy)->MainParams->SetFloat(CharacteristicsNames::MovementSpeed,
                                                              std::exchange(_defaultSpeed, 0.f));
    if (const auto agent = AgentOf(enemy)) agent->speed = _currentSpeed;
    _currentSpeed = 0;
  }

  int _count = 0;
  /// His speed before the first field held him.
  float _defaultSpeed = 0;
  /// And his agent's.
  float _currentSpeed = 0;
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
    return PrewarmData().WithVfx(_vfx, enemyCount);
  }

  void Raise(Shared<DamageInRangeOperations> operations, Vector3 center, float duration) {
    _damageInRangeOperations = std::move(operations);
    _center = center;
    _currentTime = duration;
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfx, duration, center);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    _currentTime -= EffectSystem::GetTimeStep();
    if (_currentTime < 0) return DisableEffect();
    for (const Ref<Entity>& enemy : _damageInRangeOperations->GetEnemiesInRange(_center, entityManager).Enemies) {
      if (std::ranges::find(_entitiesOnEffect, enemy) != _entitiesOnEffect.end()) continue;
      if (Helpers::IsBossEntity(enemy)) return DisableEffect();
      ForceCrystalHoldComponent::Hold(enemy);
      _entitiesOnEffect.push_back(enemy);
    }
  }

 private:
  /// Lets every enemy go, and ends the field.
  void DisableEffect() {
    for (const Ref<Entity>& enemy : std::exchange(_entitiesOnEffect, {})) ForceCrystalHoldComponent::Release(enemy);
    DestroySelf();
  }

  std::string _vfx = "vfx_Force_Crystal_EnergyField";
  Shared<DamageInRangeOperations> _damageInRangeOperations;
  Vector3 _center;
  float _currentTime = 0;
  /// The enemies that it holds.
  std::vector<Ref<Entity>> _entitiesOnEffect;
};

/// A strike at a distance that leaves a holding field.
class BigForceCrystalDisAreaAtt : public DisAreaAtt {
 public:
  void Describe(Archive& archive) override {
    DisAreaAtt::Describe(archive);
    TORVANE_FIELDS(archive, _elementalEffect, _duration);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return DisAreaAtt::GetGamePoolPrewarmData(enemyCount, parameters).AddOtherEffect(_elementalEffect, enemyCount);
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
