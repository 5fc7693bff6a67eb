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
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// Holds one enemy in place for as long as its field lasts. The holds of fields that overlap hand his speeds on, so
/// that the last of them to end gives him back those that he had before the first, as slowed as he is by then.
class BigForceCrystalTickableEffect : public BaseEffect {
 public:
  struct Data : IEffectData {
    float Duration = 0;
  };

  void SetData(const Shared<IEffectData>& data) override {
    if (const auto hold = data.As<Data>()) _duration = hold->Duration;
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& enemy) override {
    _enemy = enemy;
    EnableEffect();
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {}

  /// Lets the enemy go, unless another field still holds him, and ends the hold.
  void DisableEffect() {
    const Ref<UnitCharacteristics> unit = CharacteristicsComponent::Of(_enemy);
    if (unit && !OtherHold()) {
      unit->MainParams->SetFloat(CharacteristicsNames::MovementSpeed, _defaultSpeed);
      if (const auto agent = AgentOf(_enemy)) agent->speed = AgentSpeed(*unit->MainParams);
    }
    DestroySelf();
  }

 private:
  static Ref<NavMeshAgent> AgentOf(const Ref<Entity>& enemy) {
    const auto walker = enemy->GameObjectController.As<INavMeshAgent>();
    return walker ? walker->GetNavMeshAgent() : nullptr;
  }

  /// His agent's pace before the hold, unless a chill or a bog has begun or ended meanwhile: then the pace that it
  /// would have set him had he walked, as a chill sets it.
  float AgentSpeed(const ParametersDataCollection& parameters) const {
    const float slowing = parameters.FloatOr(CharacteristicsNames::FreezeImmuneStateMovementSlowCoef);
    return slowing == _slowing ? _currentSpeed : _defaultSpeed * (1 - slowing);
  }

  void EnableEffect() {
    if (const Ref<BigForceCrystalTickableEffect> other = OtherHold()) {
      _defaultSpeed = other->_defaultSpeed;
      _currentSpeed = other->_currentSpeed;
      _slowing = other->_slowing;
      return;
    }
    ParametersDataCollection& parameters = *CharacteristicsComponent::Of(_enemy)->MainParams;
    _defaultSpeed = parameters.FloatOr(CharacteristicsNames::MovementSpeed);
    _slowing = parameters.FloatOr(CharacteristicsNames::FreezeImmuneStateMovementSlowCoef);
    parameters.SetFloat(CharacteristicsNames::MovementSpeed, 0);
    if (const auto agent = AgentOf(_enemy)) _currentSpeed = std::exchange(agent->speed, 0.f);
  }

  /// A hold of another field on the same enemy.
  Ref<BigForceCrystalTickableEffect> OtherHold() const {
    for (const auto& hold :
         EffectsHelper::TryGetTickables<BigForceCrystalTickableEffect>(_enemy->Id, _links->EffectFactory->EntityMngr)) {
      if (hold != this) return hold;
    }
    return nullptr;
  }

  Ref<Entity> _enemy;
  /// His speed before the first field held him.
  float _defaultSpeed = 0;
  /// And his agent's.
  float _currentSpeed = 0;
  /// How much a chill or a bog slowed him then.
  float _slowing = 0;
  float _duration = 0;
};

/// A field that holds every enemy who enters it. A boss breaks it.
class BigForceCrystalPeriodicDamageArea : public TickableEffect,
                                          public virtual IHaveDamageInRange,
                                          public virtual IWeaponEffect {
 public:
  struct Data : IEffectData {
    Vector3 TargetPosition;
    float Range = 0;
    float Duration = 0;
  };

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _bigForceCrystalTickableEffect);
    TORVANE_KEYS(archive, "vfx", _vfx);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_vfx, enemyCount).AddOtherEffect(_bigForceCrystalTickableEffect, enemyCount);
  }

  void SetDamageInRange(Shared<DamageInRangeOperations> operations) override {
    _damageInRangeOperations = std::move(operations);
  }

  void SetData(const Shared<IEffectData>& data) override {
    if (const auto field = data.As<Data>()) {
      _targetPosition = field->TargetPosition;
      _range = field->Range;
      _duration = field->Duration;
    }
    _currentTime = _duration;
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override {
    _links->GamePool->VFXPool->SpawnAndDestroy(_vfx, _duration, _targetPosition);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    _currentTime -= EffectSystem::GetTimeStep();
    if (_currentTime < 0) return DisableEffect();
    for (const Ref<Entity>& enemy :
         _damageInRangeOperations->GetEnemiesInRange(_targetPosition, _range, entityManager).Enemies) {
      if (Contains(_entitiesOnEffect, enemy)) continue;
      if (Helpers::IsBossEntity(enemy)) return DisableEffect();
      Hold(enemy);
    }
  }

 private:
  void Hold(const Ref<Entity>& enemy) {
    const auto hold = _links->BaseEffectFactory->Create<BigForceCrystalTickableEffect>(_bigForceCrystalTickableEffect);
    if (!hold) return;
    const auto data = New<BigForceCrystalTickableEffect::Data>();
    data->Duration = _duration;
    hold->SetData(data);
    hold->InitEffect(enemy);
    _links->EffectFactory->CreateTickableEntity(hold, enemy->Id);
    _entitiesOnEffect.push_back(enemy);
    _holds.push_back(hold);
  }

  /// Lets every enemy go, and ends the field.
  void DisableEffect() {
    for (const Ref<BigForceCrystalTickableEffect>& hold : std::exchange(_holds, {})) {
      if (hold && !hold->IsReleased()) hold->DisableEffect();
    }
    _entitiesOnEffect.clear();
    DestroySelf();
  }

  std::string _vfx = "vfx_Force_Crystal_EnergyField";
  /// What it puts on each enemy who walks in.
  Shared<BaseEffect> _bigForceCrystalTickableEffect = New<BigForceCrystalTickableEffect>();
  Shared<DamageInRangeOperations> _damageInRangeOperations;
  Vector3 _targetPosition;
  float _range = 0;
  float _duration = 0;
  float _currentTime = 0;
  /// The enemies that it holds, and its holds on them.
  std::vector<Ref<Entity>> _entitiesOnEffect;
  std::vector<Ref<BigForceCrystalTickableEffect>> _holds;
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
    field->SetDamageInRange(operations);
    field->WeaponTypeName = WeaponTypeName;
    const auto data = New<BigForceCrystalPeriodicDamageArea::Data>();
    data->TargetPosition = point;
    data->Range = operations->GetParametersDataCollection()->FloatOr(CharacteristicsNames::DmgAreaMeters);
    data->Duration = _duration;
    field->SetData(data);
    Ref<BaseEffect>(field)->InitEffect(nullptr, entityManager);
    EffectLauncher(_links, entityManager).Tick(field);
  }

  void UseVfx(Vector3 position, Quaternion rotation, float) override {
    ShowScaledVfx(_vfxOnStart, position, rotation, 1);
  }

 private:
  Shared<BaseEffect> _elementalEffect;
  float _duration = 3;
};

TORVANE_TYPE(BigForceCrystalTickableEffect);
TORVANE_TYPE(BigForceCrystalPeriodicDamageArea);
TORVANE_TYPE(BigForceCrystalDisAreaAtt);

}  // namespace torvane
