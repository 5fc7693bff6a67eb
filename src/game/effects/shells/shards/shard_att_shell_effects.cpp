#include "engine/async/waits.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/core/ecs/entity.h"
#include "game/data/parameters/characteristics_names.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/effect_launcher.h"
#include "game/effects/effect_system.h"
#include "game/effects/effects_helper.h"
#include "game/effects/shells/shards/shard_rings.h"
#include "game/effects/shells/shards/shell_countdown.h"
#include "game/effects/shells/shell_effect.h"

namespace torvane {

/// One level of shards. Each of them may burst into the next level.
class ShardAttSubShellEffect : public ShellEffect {
 public:
  /// Starts a copy of `asset`, whose shards spare an enemy for their first moment.
  static void Launch(const Ref<BaseEffectHelperLinks>& links, const Ref<EntityManager>& entityManager,
                     const Ref<BaseEffect>& asset, const IShellContainerEffect& parent, const Ref<ShellView>& from,
                     const Ref<Entity>& spared, int depth) {
    const Ref<Entity> caster = parent.DamageInRange->Owner;
    const auto shards = asset && caster ? links->BaseEffectFactory->Create<ShardAttSubShellEffect>(asset) : nullptr;
    if (!shards) return;
    shards->ShardsIgnoreEnemyEntity = spared;
    shards->_subShellDepth = depth;
    EffectLauncher(links, entityManager)
        .Burst(shards, caster, parent.DamageInRange, ShootPositionOf(from), parent.WeaponTypeName);
  }

  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _shardAttSubShellEffect, _multiSubShell, _damageCoef);
  }

  using ShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    const auto spawnData = Level().ReadSpawnData(*DamageInRange->ParametersDataCollection);
    SetSpecialShootingParam(ShellSpawnStandart().CreateShellsRequest(SpecialShootiShootPosition, caster, spawnData));
    _hitedEnemy = nullptr;
    _ignoreTimer.Cancel();
    if (ShardsIgnoreEnemyEntity) _ignoreTimer = ShardsIgnoreTimer();
    ShellEffect::InitEffect(caster, entityManager);
  }

  Ref<Entity> ShardsIgnoreEnemyEntity;

 protected:
  std::string GetShellName() const override {
    return _parametersDataCollection ? _parametersDataCollection->StringOr(Level().ShardsTypeParamName) : "";
  }

  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    const Shared<ShellConfigParams> config = NewShellConfigParams();
    Level().WriteTo(*config, *_parametersDataCollection);
    return config;
  }

  void AcceptBulletData(ShellElement& shell, BulletData) override {
    shell.BulletData = _links->PlayerBulletFactory->CreatePlayerBulletDataCleared(_casterEntity);
    shell.BulletData.Damage *= _damageCoef;
  }

  void PrepareShell(ShellElement& shell) override { shell.ShellOwnerPosition = shell.StartPosition; }

  using ShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    if (enemy == ShardsIgnoreEnemyEntity) return;
    ShellEffect::DamageEnemies(enemy, view);
    _hitedEnemy = enemy;
  }

  void RemoveShell(const Ref<ShellView>& view) override {
    const int next = _subShellDepth + 1;
    const bool hasNextLevel = next < std::ssize(_multiSubShell) &&
                              _parametersDataCollection->IntOr(_multiSubShell[next].ShellQuantityParamName) != 0;
    if (hasNextLevel && Shells().contains(view))
      Launch(_links, _entityManager, _shardAttSubShellEffect, *this, view, _hitedEnemy, next);
    ShellEffect::RemoveShell(view);
  }

 private:
  static constexpr float kIgnoreTime = 0.5f;

  const SubShellData& Level() const { return _multiSubShell.at(_subShellDepth); }

  Task<> ShardsIgnoreTimer() {
    co_await DelayRealtime(kIgnoreTime);
    ShardsIgnoreEnemyEntity = nullptr;
  }

  Shared<BaseEffect> _shardAttSubShellEffect;
  std::vector<SubShellData> _multiSubShell{1};
  float _damageCoef = 1;
  int _subShellDepth = 0;
  Ref<Entity> _hitedEnemy;
  Task<> _ignoreTimer;
};

/// Shells that burst into shards wherever they end.
class ShardAttShellEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _shardAttSubShellEffect);
  }

  using ShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    ShellEffect::InitEffect(caster, entityManager);
    _shardsIgnoreEnemyEntity = nullptr;
  }

 protected:
  using ShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    ShellEffect::DamageEnemies(enemy, view);
    _shardsIgnoreEnemyEntity = enemy;
  }

  void RemoveShell(const Ref<ShellView>& view) override {
    if (Shells().contains(view))
      ShardAttSubShellEffect::Launch(_links, _entityManager, _shardAttSubShellEffect, *this, view,
                                     _shardsIgnoreEnemyEntity, 0);
    ShellEffect::RemoveShell(view);
  }

 private:
  Shared<BaseEffect> _shardAttSubShellEffect;
  Ref<Entity> _shardsIgnoreEnemyEntity;
};

/// Shard shells that pierce everyone, lie where they stop, and burst after "ShellDestroyTimer" seconds.
class TimerShardMineAttShellEffect : public ShardAttShellEffect {
 protected:
  struct TimerShellElement : ShellElement {
    float _explosionTimer = 0;
    /// The next second to show.
    float _visualTimerNextStep = 0;
  };

  Shared<ShellElement> NewShellElement() const override { return New<TimerShellElement>(); }

  void PrepareShell(ShellElement& shell) override {
    auto& mine = static_cast<TimerShellElement&>(shell);
    mine._explosionTimer = mine._visualTimerNextStep = Parameter("ShellDestroyTimer");
    shell.BulletData.PiercingCount = kEndlessPiercing;
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    if (shell.ShellRangeCounter > 0) ShardAttShellEffect::MoveShellStandard(view, shell);
  }

  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    auto& mine = static_cast<TimerShellElement&>(shell);
    mine._explosionTimer -= EffectSystem::GetTimeStep();
    if (mine._visualTimerNextStep > mine._explosionTimer) {
      if (_parametersDataCollection->StringOr("AttackFeedback") == "feedTimer")
        ShowShellTimer(*_links, mine._visualTimerNextStep, view->Position());
      mine._visualTimerNextStep -= 1;
    }
    if (mine._explosionTimer <= 0) ShardAttShellEffect::RangeOut(view, shell);
  }

  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (IsShellExist(view) && ElementOf(view).ShellRangeCounter > 0) ShardAttShellEffect::HitSomeOne(other, view);
  }
  void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& view) override { Halt(view); }
  void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& view) override { Halt(view); }
  void OnShieldCollisionEnter(const Ref<Collider>& other, const Ref<ShellView>& view) override { Halt(view); }

 private:
  static constexpr int kEndlessPiercing = 999;

  void Halt(const Ref<ShellView>& view) {
    if (IsShellExist(view)) ElementOf(view).ShellRangeCounter = 0;
  }
};

TORVANE_TYPE(ShardAttSubShellEffect);
TORVANE_TYPE(ShardAttShellEffect);
TORVANE_TYPE(TimerShardMineAttShellEffect);

}  // namespace torvane
