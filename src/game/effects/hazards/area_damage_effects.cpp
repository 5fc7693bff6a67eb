/*
 * Holds four effects that hurt or slow characters over time, two built on PeriodicDamageArea and
 * two that stand on TickableEffect alone. InitEffect winds up the timers and resets what an
 * earlier use may have left; DoAction then counts them down step by step, and in three of the four
 * it also decides when the effect ends. Damage goes out through Strike or the shared
 * CharacteristicsManager, while a slow-down becomes a tickable entity of its own, tied to the
 * enemy. The two that stand alone skip their beats while the fight stands still.
 */
#include "engine/async/time.h"
#include "engine/base/type_registry.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity.h"
#include "game/core/ecs/entity_manager.h"
#include "game/data/damage_type.h"
#include "game/data/i_characteristics_manager.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/hazards/periodic_damage_area.h"
#include "game/effects/helpers/effect_targets.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/statuses/chill_effect.h"
#include "game/effects/system/effect_factory.h"
#include "game/effects/system/effect_system.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

/// A field that keeps the enemies in it slowed, and lets them go as they leave.
class SlowingSurface : public PeriodicDamageArea {
 public:
  void Describe(Archive& archive) override {
    PeriodicDamageArea::Describe(archive);
    TORVANE_FIELDS(archive, _effectCfg, _iterationTime);
  }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    // The slow-down is an effect in its own right, so its needs are added to those of the area,
    // one for each expected enemy.
    return PeriodicDamageArea::GetGamePoolPrewarmData(enemyCount, parameters).AddOtherEffect(_effectCfg, enemyCount);
  }
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override {
    PeriodicDamageArea::OnCreateInFactory(links);
    // The list holds references to enemies of an earlier use, and this surface must not release
    // slow-downs it never gave.
    _effectedEnemies.clear();
  }
  /// It holds back; it never hurts.
  bool Hurts(const Ref<Entity>&) const override { return false; }

  using PeriodicDamageArea::InitEffect;
  void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) override {
    PeriodicDamageArea::InitEffect(entity, entityManager);
    // Left empty when the caster has no Slowdown value; Check then keeps the percentage written in
    // the slow-down's own config.
    _slowDownCoef.reset();
    if (_damageInRangeOperations) {
      if (const auto slowdown =
              _damageInRangeOperations->GetParametersDataCollection()->GetFloat(CharacteristicsNames::Slowdown))
        _slowDownCoef = slowdown->Value;
    }
    _lifeLeft = data.LifeTime;
    // A full interval is wound up, so the first check comes one interval after the start and not
    // in the first step.
    _timer = _iterationTime;
  }

  // Replaces the step of the base area without calling it. Until a target position is known
  // nothing counts down, not even the life of the surface. The check comes before the life is
  // spent, so a surface may still slow someone in its last step, and the release that follows
  // covers him too.
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    if (!data.TargetPosition) return;
    // Slush that nobody can see holds nobody back, as a zone that cannot be seen does not hurt.
    if (!IsShown()) return DestroySelf(tickEntity);
    _timer -= EffectSystem::GetTimeStep();
    if (_timer <= 0) {
      Check(entityManager);
      // Set anew rather than added to, so a late check pushes back the ones after it.
      _timer = _iterationTime;
    }
    // A surface that starts with a life of zero or less stops here in each step, and so is not
    // ended by time.
    if (_lifeLeft <= 0) return;
    _lifeLeft -= EffectSystem::GetTimeStep();
    if (_lifeLeft > 0) return;
    // Must come before DestroySelf: the slow-downs are entities apart from the surface, and this
    // list is what tells whom to release.
    for (const Ref<Entity>& enemy : _effectedEnemies) RemoveSlowDown(enemy, entityManager);
    _effectedEnemies.clear();
    DestroySelf(tickEntity);
  }

 private:
  // Works in two passes. The first refreshes or creates a slow-down for each enemy in range; the
  // second releases those on the list who are no longer in range. Both use the same snapshot of
  // who is inside.
  void Check(const Ref<EntityManager>& entityManager) {
    if (!_damageInRangeOperations) return;
    DamageInRangeOperations& operations = *_damageInRangeOperations;
    const float radius = operations.GetParametersDataCollection()->FloatOr(CharacteristicsNames::DmgAreaMeters);
    const std::vector<Ref<Entity>> inRange =
        operations.GetEnemiesInRange(*data.TargetPosition, radius, entityManager).Enemies;
    for (const Ref<Entity>& enemy : inRange) {
      if (!operations.IsEnemy(enemy)) continue;
      // One that still stands in it keeps his slow-down, which would otherwise lapse between two checks.
      if (const auto slowed = SlowDownOf(enemy, entityManager)) {
        // An enemy slowed by another effect of the same class is refreshed here too, but does not
        // join the list, so his leaving makes this surface remove nothing.
        if (const auto slow = slowed->effect.As<SlownessEffect>()) slow->Refresh();
        continue;
      }
      const Shared<SlownessEffect> slow = _links->BaseEffectFactory->Create<SlownessEffect>(_effectCfg);
      if (!slow) continue;
      // The slow-down lasts just one interval, 0.2 seconds by default, and has no fading tail.
      // Refresh at the next check is what keeps it going, so ActivePeriod and _iterationTime have
      // to stay in step.
      slow->ActivePeriod = _iterationTime;
      slow->FadingPeriod = 0;
      if (_slowDownCoef) slow->SpeedSlownessPercent = *_slowDownCoef;
      _links->EffectFactory->CreateTickableEntity(slow, enemy->Id);
      // A slow-down may have run out while its enemy stayed on the list; he then gets a new one
      // but must not be listed twice.
      if (!Contains(_effectedEnemies, enemy)) _effectedEnemies.push_back(enemy);
    }
    // The predicate also does the releasing. That works because erase_if asks it exactly once for
    // each element.
    std::erase_if(_effectedEnemies, [&](const Ref<Entity>& enemy) {
      if (Contains(inRange, enemy)) return false;
      RemoveSlowDown(enemy, entityManager);
      return true;
    });
  }

  std::optional<EffectsHelper::TickEffect> SlowDownOf(const Ref<Entity>& enemy,
                                                      const Ref<EntityManager>& entityManager) const {
    // By class: a slow-down written inside the surface's asset has no name of its own, nor have many other effects.
    const std::string type = _effectCfg->TypeName();
    return EffectsHelper::TryGetTickEffect(
        enemy->Id, entityManager, [&type](const Ref<BaseEffect>& effect) { return effect->TypeName() == type; });
  }

  // Does nothing if the slow-down has already run out. DeinitEffect is given the entity that
  // carries the effect, not the enemy who is slowed.
  void RemoveSlowDown(const Ref<Entity>& enemy, const Ref<EntityManager>& entityManager) const {
    if (!enemy) return;
    if (const std::optional<EffectsHelper::TickEffect> slow = SlowDownOf(enemy, entityManager))
      slow->effect->DeinitEffect(entityManager->GetEntityById(slow->tickableEntityId), entityManager);
  }

  Shared<BaseEffect> _effectCfg;
  float _iterationTime = 0.2f;
  std::optional<float> _slowDownCoef;
  std::vector<Ref<Entity>> _effectedEnemies;
  /// A pooled copy must not inherit a spent life.
  float _lifeLeft = 0;
};

/// A zone that wakes late, and adds a share of the caster's magic as fire to its own blows. The caster's numbers, which
/// may be his spell gun's and serve all its casts, stay as they were.
class DrenoricPeriodicDamageArea : public PeriodicDamageArea {
 public:
  void Describe(Archive& archive) override {
    PeriodicDamageArea::Describe(archive);
    TORVANE_FIELDS(archive, _damageDelay, _fireDamageCoef);
  }

  using PeriodicDamageArea::InitEffect;
  void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) override {
    PeriodicDamageArea::InitEffect(entity, entityManager);
    // Wound up at each start, so a reused zone sleeps its full delay again.
    _delayTimer = _damageDelay;
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    // While the delay runs, the base step is not called at all. The step that uses up the delay
    // still returns: with a delay of 1 and steps of 0.25, four steps pass idle and the fifth is
    // the first to reach the base.
    if (_delayTimer > 0) {
      _delayTimer -= Time::DeltaTime();
      return;
    }
    PeriodicDamageArea::DoAction(tickEntity, entityManager);
  }

 protected:
  void DamageEnemies(const Ref<Entity>& enemy, Vector3 position, const Ref<EntityManager>& entityManager) override {
    // Without a fire share, or without the caster's numbers to take it from, the zone strikes as a
    // plain one.
    if (_fireDamageCoef <= 0 || !_damageInRangeOperations)
      return PeriodicDamageArea::DamageEnemies(enemy, position, entityManager);
    const DamageInRangeOperations& operations = *_damageInRangeOperations;
    // Taken by value, so the change below reaches this one strike and not the set it was read
    // from.
    ElementalDamageConfig statuses = operations.SubWeaponReadElementalDamage();
    // Replaces the periodic fire damage rather than adding to it: with magic damage of 40 and the
    // default coefficient of 0.5 it becomes 20, whatever stood there before.
    statuses.periodicFireDamageActiveEffectData.Damage =
        operations.GetParametersDataCollection()->FloatOr(CharacteristicsNames::MagicWeaponDMG) * _fireDamageCoef;
    Strike(enemy, position, statuses, entityManager);
  }

 private:
  float _damageDelay = 1;
  float _fireDamageCoef = 0.5f;
  float _delayTimer = 0;
};

/// Damage over time on one character, a share of the hero's weapon at each beat.
class PeriodicDamagePassiveEffect : public TickableEffect {
 public:
  struct Data {
    void Describe(Archive& archive) {
      TORVANE_FIELDS(archive, damageTime, period, DamageCoefficient, DamageVFXType);
      TORVANE_KEYS(archive, "vfx", _duringLiveVFX);
      TORVANE_FIELDS(archive, MyDamageType);
    }
    const std::string& DuringLiveVfx() const { return _duringLiveVFX; }

    float damageTime = 2;
    float period = 0.25f;
    float DamageCoefficient = 0.15f;
    std::string DamageVFXType = DamageLabels::Default;
    std::string _duringLiveVFX = "Fire";
    DamageType MyDamageType = DamageType::fire;
  };

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, _data);
  }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(_data._duringLiveVFX, enemyCount);
  }

  using BaseEffect::InitEffect;
  // The visual is given the whole damage time at the start and is not touched again, so it does
  // not follow an early end of the effect.
  void InitEffect(const Ref<Entity>& character) override {
    _timer = _data.damageTime;
    _periodicTimer = 0;
    _characterEntityId = character->Id;
    NeedDestroySelf = false;
    if (character->GameObjectController)
      _links->GamePool->VFXPool->SpawnOnCharacterAndDestroy(_data._duringLiveVFX, _data.damageTime,
                                                            character->GameObjectController);
  }

  // The total time is paid in whole periods, one at each beat. With the defaults, 2 seconds at
  // 0.25 a beat give eight beats, the first one period after the start. A damage time of zero ends
  // the effect in its first step, before any beat unless that step already fills a period.
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    const Ref<Entity> character = entityManager->GetEntityById(_characterEntityId);
    if (NeedDestroySelf || !character) return DestroySelf(tickEntity);
    _periodicTimer += Time::FixedDeltaTime();
    if (_periodicTimer >= _data.period) {
      Beat(character, entityManager);
      // The surplus is dropped, so beats fall on whole steps: at a fixed step of 0.02 a beat comes
      // every 0.26 seconds, and the eight take 2.08.
      _periodicTimer = 0;
      // Paid even when Beat returned early, so beats that fall while the fight stands still are
      // lost, not put off.
      _timer -= _data.period;
    }
    if (_timer <= 0) DestroySelf(tickEntity);
  }

 private:
  void Beat(const Ref<Entity>& character, const Ref<EntityManager>& entityManager) const {
    // While the hero lies fallen the fight stands still, as it does for the statuses: a beat lands on nobody.
    if (_links->FightStandsStill()) return;
    const LocalDataBase& run = *_links->LocalDataBase;
    // Read afresh at each beat, so a change of weapon damage shows at once. With 100 and the
    // default coefficient of 0.15 a beat deals 15; with no cached value it deals 0.
    const float weapon = run.CachedValues.PlayerBasicWeaponDamage.value_or(0);
    _links->CharacteristicsManager->DealDamage(weapon * _data.DamageCoefficient, character,
                                               run.PlayerEntity ? run.PlayerEntity->Id : -1, entityManager, Tag::Player,
                                               _data.MyDamageType, DamageLabels::Default);
  }

  Data _data;
  float _timer = 0;
  float _periodicTimer = 0;
  int _characterEntityId = -1;
};

/// A patch that its caster throws at his target, hurting the enemies who stand in it.
class AreaProjectile : public TickableEffect {
 public:
  struct Data {
    void Describe(Archive& archive) {
      TORVANE_FIELDS(archive, damage, _lifeTime);
      TORVANE_KEYS(archive, "vfx", _projectileVFX);
      TORVANE_FIELDS(archive, _period);
    }

    float damage = 0;
    float _lifeTime = 1;
    std::string _projectileVFX = "DragonSlaveProjectile";
    float _period = 0.2f;
  };

  void Describe(Archive& archive) override {
    TickableEffect::Describe(archive);
    TORVANE_FIELDS(archive, data);
  }
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return PrewarmData().WithVfx(data._projectileVFX, enemyCount);
  }

  using BaseEffect::InitEffect;
  // Spawns the patch at the caster, since the target is only looked up in the first step. Contacts
  // reported by the view are gathered by id and dealt with in DoAction.
  void InitEffect(const Ref<Entity>& caster) override {
    _characterEntityId = caster->Id;
    _waitingForDamage.clear();
    _enemyPosition.reset();
    _timer = data._lifeTime;
    // The first bite comes one period after the start, not on contact.
    _periodicTimer = data._period;
    _startPosition = PositionOf(caster);
    const Ref<VFXView> view =
        _links->GamePool->VFXPool->TrySpawn(data._projectileVFX, _startPosition, Quaternion::Identity, nullptr);
    // The effect runs on without a view, but no contact is ever reported to it, so it hurts nobody
    // and ends in the usual way.
    if (!view) return;
    if (!(_projectile = view.As<CollidedVFXView>())) return;
    // Trigger and collision contacts share one list of ids; Enter keeps an id from being listed
    // twice.
    _projectile->TriggerEnter.Subscribe(this, &AreaProjectile::Enter);
    _projectile->CollisionEnter.Subscribe(this, &AreaProjectile::Enter);
    _projectile->TriggerExit.Subscribe(this, &AreaProjectile::Exit);
    _projectile->CollisionExit.Subscribe(this, &AreaProjectile::Exit);
  }

  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override {
    _timer -= Time::DeltaTime();
    _periodicTimer -= Time::DeltaTime();
    // The aim is taken once. The patch then stays where the enemy stood and does not follow him.
    if (!_enemyPosition) {
      if (const Ref<Entity> enemy = AimedEnemyOf(entityManager->GetEntityById(_characterEntityId), entityManager)) {
        _enemyPosition = PositionOf(enemy);
        if (_projectile) _projectile->GetTransform()->SetPosition(*_enemyPosition);
      }
    }
    // Also ends the effect in its first step if no aimed enemy was found, so there is no waiting
    // for one to appear.
    if (!entityManager->GetEntityById(_characterEntityId) || !_enemyPosition || _timer <= 0) return End(tickEntity);
    if (_periodicTimer > 0) return;
    // Added to, not set, so lateness is made up: a timer at -0.05 with a period of 0.2 goes to
    // 0.15. It comes before the check for a fallen hero, so a beat skipped there is gone.
    _periodicTimer += data._period;
    // While the hero lies fallen the fight stands still: a patch that bit on could win the room under his body.
    if (_links->FightStandsStill()) return;
    for (const int id : _waitingForDamage) {
      // The list takes whatever the view touched, so the caster himself, entities already gone and
      // those without an enemy view are sorted out here.
      const Ref<Entity> enemy = id == _characterEntityId ? nullptr : entityManager->GetEntityById(id);
      if (!enemy || !EnemyViewOf(enemy)) continue;
      _links->CharacteristicsManager->DealDamage(data.damage, enemy, _characterEntityId, entityManager, EffectTag(),
                                                 DamageType::normalDamage, DamageLabels::Default);
    }
  }

  Data data;

 private:
  void Enter(int id) {
    if (!Contains(_waitingForDamage, id)) _waitingForDamage.push_back(id);
  }
  void Exit(int id) { std::erase(_waitingForDamage, id); }

  void End(const Ref<Entity>& tickEntity) {
    Release();
    DestroySelf(tickEntity);
  }

  void Release() {
    // The member is emptied before the view is handed back, so when both End and OnDestroy come
    // here the view is returned once.
    if (const Ref<CollidedVFXView> view = std::exchange(_projectile, nullptr))
      ReturnProjectileView(*_links, data._projectileVFX, view);
  }

  void OnDestroy() override { Release(); }

  float _timer = 0;
  float _periodicTimer = 0;
  int _characterEntityId = -1;
  Ref<CollidedVFXView> _projectile;
  std::vector<int> _waitingForDamage;
  Vector3 _startPosition;
  // Empty until an enemy has been aimed at; DoAction takes this as the sign that the patch is not
  // yet placed.
  std::optional<Vector3> _enemyPosition;
};

TORVANE_TYPE(SlowingSurface);
TORVANE_TYPE(DrenoricPeriodicDamageArea);
TORVANE_TYPE(PeriodicDamagePassiveEffect);
TORVANE_TYPE(AreaProjectile);

}  // namespace torvane
