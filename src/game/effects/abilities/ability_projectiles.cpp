#include <deque>

#include "engine/async/time.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "engine/serial/enum_names.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/tag_component.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/damage_type.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/effects/abilities/active_abilities.h"
#include "game/effects/base_effect.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_roles.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shards/shard_rings.h"
#include "game/effects/system/effect_components.h"
#include "game/effects/system/effect_factory.h"
#include "game/presentation/sound/i_sound_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

namespace {

/// A wave this near the end of its range, by the square of the distance, has flown it.
constexpr float kAtTheEndSqr = 0.001f;
/// A missile this near its destination, by the square of the distance, has reached it.
constexpr float kArrivedSqr = 0.0001f;

/// The enemy that the caster aims at, and only while he is there.
Ref<Entity> TargetOf(int casterId, const Ref<EntityManager>& entityManager) {
  return AimedEnemyOf(entityManager->GetEntityById(casterId), entityManager);
}

}  // namespace

/// The visual effects of an ability's projectile: the one that carries it, and the one on each enemy it hurts.
struct AbilityProjectileVfxData {
  void Describe(Archive& archive) {
    TORVANE_KEYS(archive, "vfx", _projectileVFX, _enemyHitVFX);
    TORVANE_FIELDS(archive, _enemyHitVFXDuration);
  }

  std::string _projectileVFX;
  std::string _enemyHitVFX = "Heal";
  float _enemyHitVFXDuration = 0.5f;
};

/// What the projectiles below have in common: a view from the pool carries each, and goes back to it when the
/// projectile ends, however that comes.
template <class TData, class TView>
class AbilityProjectile : public TickableEffect {
 public:
  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }

  TData data;
  Ref<TView> projectile;

 protected:
  PrewarmData PrewarmOf(int projectiles, int hits) const {
    return PrewarmData().WithVfx(data._projectileVFX, projectiles).WithVfx(data._enemyHitVFX, hits);
  }

  void End(const Ref<Entity>& tickEntity) {
    Release();
    DestroySelf(tickEntity);
  }

  int _characterEntityId = -1;

 private:
  void Release() {
    if (const Ref<TView> view = std::exchange(projectile, nullptr))
      ReturnProjectileView(*_links, data._projectileVFX, view);
  }

  void OnDestroy() override { Release(); }
};

/// The flight and the blow of a `DragonSlaveProjectile`.
struct DragonSlaveProjectileData : AbilityProjectileVfxData {
  DragonSlaveProjectileData() { _projectileVFX = "DragonSlaveProjectile"; }
  void Describe(Archive& archive) {
    TORVANE_FIELDS(archive, speed, damage, range, _lifeTime);
    AbilityProjectileVfxData::Describe(archive);
  }

  /// Metres a second.
  float speed = 0.5f;
  float damage = 0;
  float range = 5;
  float _lifeTime = 1;
};

/// A wave that flies a fixed range toward the caster's target, hurting every enemy it touches on the way.
class DragonSlaveProjectile : public AbilityProjectile<DragonSlaveProjectileData, CollidedVFXView> {
 public:
  using Data = DragonSlaveProjectileData;

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmOf(1, 2 * enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster) override {
    _characterEntityId = caster->Id;
    _timer = data._lifeTime;
    _direction.reset();
    _waitingForDamage.clear();
    projectile = nullptr;
    const Ref<VFXView> view =
        _links->GamePool->VFXPool->TrySpawn(data._projectileVFX, PositionOf(caster), Quaternion::Identity, nullptr);
    if (!view) return;
    _startPosition = PositionOf(caster);
    view->PlaySound(_links->SoundManager);
    if ((projectile = view.As<CollidedVFXView>())) {
      projectile->TriggerEnter.Subscribe(this, &DragonSlaveProjectile::Enqueue);
      projectile->CollisionEnter.Subscribe(this, &DragonSlaveProjectile::Enqueue);
    }
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    _timer -= Time::DeltaTime();
    if (!_direction && projectile) {
      if (const Ref<Entity> enemy = TargetOf(_characterEntityId, entityManager)) {
        _direction = FlatDirection(_startPosition, PositionOf(enemy));
        projectile->GetTransform()->SetRotation(Quaternion::LookRotation(*_direction));
      }
    }
    if (!entityManager->GetEntityById(_characterEntityId) || !_direction || _timer <= 0) return End(tickEntity);

    while (!_waitingForDamage.empty()) {
      const int id = _waitingForDamage.front();
      _waitingForDamage.pop_front();
      Damage(id, entityManager);
    }
    const Ref<Transform> transform = projectile->GetTransform();
    const Vector3 end = _startPosition + *_direction * data.range;
    transform->SetPosition(Vector3::MoveTowards(transform->Position(), end, data.speed * Time::FixedDeltaTime()));
    if ((transform->Position() - end).SqrMagnitude() < kAtTheEndSqr) End(tickEntity);
  }

 private:
  void Enqueue(int entityId) { _waitingForDamage.push_back(entityId); }

  void Damage(int id, const Ref<EntityManager>& entityManager) {
    const Ref<Entity> enemy = id == _characterEntityId ? nullptr : entityManager->GetEntityById(id);
    if (!enemy || !EnemyViewOf(enemy)) return;
    _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(data._enemyHitVFX, data._enemyHitVFXDuration,
                                                          enemy->GameObjectController);
    HurtByAbility(*_links, data.damage, enemy, _characterEntityId, entityManager, EffectTag());
  }

  float _timer = 0;
  std::deque<int> _waitingForDamage;
  Vector3 _startPosition;
  std::optional<Vector3> _direction;
};

/// The flight and the blast of a `HomingMissileProjectile`.
struct HomingMissileProjectileData : AbilityProjectileVfxData {
  HomingMissileProjectileData() { _projectileVFX = "HomingMissileProjectile"; }
  void Describe(Archive& archive) {
    TORVANE_FIELDS(archive, Speed, Damage, Range);
    AbilityProjectileVfxData::Describe(archive);
  }

  float Speed = 0.5f;
  float Damage = 0;
  float Range = 5;
};

/// A missile that follows the caster's target and bursts on arrival, hurting the enemies around.
class HomingMissileProjectile : public AbilityProjectile<HomingMissileProjectileData, VFXView> {
 public:
  using Data = HomingMissileProjectileData;

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmOf(enemyCount, enemyCount);
  }

  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster) override {
    _characterEntityId = caster->Id;
    target = nullptr;
    _targetId = -1;
    _destination.reset();
    projectile = nullptr;
    _position = PositionOf(caster);
    projectile = _links->GamePool->VFXPool->TrySpawn(data._projectileVFX, _position, Quaternion::Identity, nullptr);
    if (projectile) projectile->PlaySound(_links->SoundManager);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (!entityManager->GetEntityById(_characterEntityId)) return Explode(tickEntity, entityManager);
    FollowTheAim(entityManager);
    if (target) {
      _destination = target->Position();
    } else if (!_destination || !Helpers::EnemiesExist(entityManager)) {
      return Explode(tickEntity, entityManager);
    }
    _position = Vector3::MoveTowards(_position, *_destination, data.Speed * Time::FixedDeltaTime());
    if (projectile) projectile->GetTransform()->SetPosition(_position);
    if ((_position - *_destination).SqrMagnitude() < kArrivedSqr) Explode(tickEntity, entityManager);
  }

  /// Where the aimed enemy stands.
  Ref<Transform> target;

 private:
  void Explode(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) {
    for (const Ref<Entity>& enemy : Helpers::GetAllEnemies(entityManager)) {
      if (Vector3::Distance(PositionOf(enemy), _position) >= data.Range) continue;
      _links->GamePool->VFXPool->SpawnAndDestroy(data._enemyHitVFX, data._enemyHitVFXDuration, PositionOf(enemy));
      HurtByAbility(*_links, data.Damage, enemy, _characterEntityId, entityManager, EffectTag());
    }
    End(tickEntity);
  }

  /// Takes the caster's aimed enemy for its target while it has none. A fallen one's view stays behind for its death,
  /// so the missile lets it go as it leaves the room; until the caster aims anew, it flies on to where that one fell.
  void FollowTheAim(const Ref<EntityManager>& entityManager) {
    if (target && entityManager->GetEntityById(_targetId)) return;
    target = nullptr;
    if (const Ref<Entity> enemy = TargetOf(_characterEntityId, entityManager)) {
      target = TransformOf(enemy);
      _targetId = enemy->Id;
    }
  }

  /// Without a view of its own, it still knows where it is.
  Vector3 _position;
  int _targetId = -1;
  /// Where the target stood when last seen.
  std::optional<Vector3> _destination;
};

/// What launching one of the projectiles above has in common.
template <class Projectile>
class ProjectileAbility : public InstantEffect, public virtual IKillsCoolDown {
 public:
  struct Data : StartVfxData {
    void Describe(Archive& archive) {
      StartVfxData::Describe(archive);
      TORVANE_FIELDS(archive, _effect, _damage, _killsAmount);
    }

    Shared<BaseEffect> _effect;
    float _damage = 120;
    int _killsAmount = 5;
  };

  void Describe(Archive& archive) override {
    InstantEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }
  int KillsAmount() const override { return data._killsAmount; }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(data._startVFX, enemyCount).AddOtherEffect(data._effect, enemyCount);
  }

  void DoAction(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    ShowOn(*_links, caster, data._startVFX, data._startVFXLifeTime);
    if (const Shared<Projectile> shot = _links->BaseEffectFactory->Create<Projectile>(data._effect)) {
      SetDamage(*shot);
      shot->SetTag(EffectTag());
      LaunchAsync(_links, shot, caster, entityManager).Forget();
    }
    DestroySelf();
  }

  Data data;

 private:
  void SetDamage(Projectile& shot) const;

  // Runs on after the ability's copy has ended.
  static Task<> LaunchAsync(Ref<BaseEffectHelperLinks> links, Shared<Projectile> shot, Ref<Entity> caster,
                            Ref<EntityManager> entityManager) {
    co_await PoolMissingVfx(links, shot->GetGamePoolPrewarmData(1, {}));
    if (!caster || !links) co_return;
    shot->InitEffect(caster, entityManager);
    links->EffectFactory->CreateTickableEntity(shot, caster->Id);
  }
};

template <>
void ProjectileAbility<DragonSlaveProjectile>::SetDamage(DragonSlaveProjectile& shot) const {
  shot.data.damage = data._damage;
}

template <>
void ProjectileAbility<HomingMissileProjectile>::SetDamage(HomingMissileProjectile& shot) const {
  shot.data.Damage = data._damage;
}

/// Sends a wave toward the aimed enemy.
class DragonSlave : public ProjectileAbility<DragonSlaveProjectile> {};
/// Sends a missile after the aimed enemy.
class HomingMissile : public ProjectileAbility<HomingMissileProjectile> {};

/// A burst of shards from above a character.
class SharpnelExplosionAbilityEffect : public BaseEffect {
 public:
  static constexpr float kHeight = 3;

  SharpnelExplosionAbilityEffect() { EventTypes = {EventType::Null}; }

  void Describe(Archive& archive) override {
    BaseEffect::Describe(archive);
    TORVANE_FIELDS(archive, _shrapnelExplosionShardsAbilityEffect);
  }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData::ForEffect(_shrapnelExplosionShardsAbilityEffect, enemyCount);
  }

  void DoAction(const Ref<Entity>& character, const Ref<EntityManager>& entityManager) override {
    const Shared<BaseEffect> shards = _links->BaseEffectFactory->Create(_shrapnelExplosionShardsAbilityEffect);
    const Ref<Transform> body = TransformOf(character);
    const SpecialShootPosition from{body->Position() + Vector3::Up * kHeight, body->Forward()};
    const Ref<Entity> hero = _links->LocalDataBase->PlayerEntity;
    if (const auto operations = shards.As<IHaveDamageInRange>())
      operations->SetDamageInRange(_links->DamageInRangeOperationsFactory->Create(hero));
    if (const auto position = shards.As<IHaveSpecialShootPosition>()) position->SetSpecialShootPosition(from);
    shards->InitEffect(hero, entityManager);
    _links->EffectFactory->CreateTickableEntity(shards, TickableEffectComponent::kNoOwner);
    DestroySelf();
  }

 private:
  Shared<BaseEffect> _shrapnelExplosionShardsAbilityEffect;
};

/// A ray of sunlight that has yet to be designed: it only says that it was set up.
class SunRay : public TickableEffect {
 public:
  using BaseEffect::InitEffect;
  void InitEffect(const Ref<Entity>& entity) override {
    LogInfo("PereodicDamageEffect setted, invokerEntity {}",
            entity ? EnumName(TagComponent::Of(entity)) : std::string());
  }
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {}
};

TORVANE_TYPE(DragonSlaveProjectile);
TORVANE_TYPE(HomingMissileProjectile);
TORVANE_TYPE(DragonSlave);
TORVANE_TYPE(HomingMissile);
TORVANE_TYPE(SharpnelExplosionAbilityEffect);
TORVANE_TYPE(SunRay);

}  // namespace torvane
