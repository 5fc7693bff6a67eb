/*
 * Fires shells that burst into further shells where they end, level by level. RemoveShell calls
 * CreateShards while the ending shell is still stored, and that makes a new shard effect through
 * the static CreateShellEffect, handing it its level and an enemy to spare. Each shard effect
 * picks its numbers from its list of levels by that depth, and the chain stops at the list's end
 * or at a level without shards. Mines put a fuse in front: they halt, count down in RangeOut, and
 * only then let the base class end them.
 */
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/factories/player_bullet_factory.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/core/ecs/entity.h"
#include "game/core/game_constants.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/effects/base_effect_helper_links.h"
#include "game/effects/damage/damage_in_range_operations.h"
#include "game/effects/helpers/effect_launcher.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/effects/shells/shards/shard_rings.h"
#include "game/effects/shells/shards/shell_countdown.h"
#include "game/effects/shells/shell_effect.h"
#include "game/effects/system/effect_system.h"
#include "game/run/session_manager.h"

namespace torvane {

/// One level of shards. Each of them may burst into the next level.
class ShardAttSubShellEffect : public ShellEffect {
 public:
  /// Starts a volley of shards where a shell of `parent` has ended. `spared` is safe from them for a moment.
  static void CreateShellEffect(const Ref<BaseEffectHelperLinks>& links, const Ref<EntityManager>& entityManager,
                                const Ref<BaseEffect>& asset, const IShellContainerEffect& parent,
                                const SpecialShootPosition& from, const Ref<Entity>& spared, int depth) {
    // The shards belong to whoever owns the parent's damage. Without an owner or an asset, or if
    // the asset makes another kind of effect, nothing bursts.
    const Ref<Entity> caster = parent.DamageInRange ? parent.DamageInRange->Owner : nullptr;
    const auto shards =
        asset && caster ? links->BaseEffectFactory->Create(asset).As<ShardAttSubShellEffect>() : nullptr;
    if (!shards) return;
    // All three are set before the burst, because InitEffect already reads the depth and the
    // spared enemy.
    shards->_asset = asset;
    shards->ShardsIgnoreEnemyEntity = spared;
    shards->_subShellDepth = depth;
    EffectLauncher(links, entityManager).Burst(shards, caster, parent.DamageInRange, from, parent.WeaponTypeName);
  }

  // The depth, the asset and the spared enemy are not stored: they belong to one burst and are set
  // by CreateShellEffect.
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _shardAttSubShellEffect, _multiSubShell, _damageCoef);
  }

  using ShellEffect::InitEffect;
  // Replaces the quantity, delay and spread of the standard spawn data with those for this level,
  // then hands over to the base class with the request and the spared enemy in place.
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    const ParametersDataCollection& parameters = *DamageInRange->GetParametersDataCollection();
    ShellSpawnStandart::SpawnData spawnData =
        ShellSpawnStandart::ReadShellsSpawnData(DamageInRange->GetParametersDataCollection());
    spawnData.ShellQuantity = parameters.IntOr(Level().ShellQuantityParamName);
    spawnData.ShellDelay = parameters.FloatOr(CharacteristicsNames::ShellDelay);
    spawnData.ShellDegrees = Level().ChaoticSpread(parameters, spawnData.ShellQuantity);
    SetSpecialShootingParam(ShellSpawnStandart().CreateShellsRequest(SpecialShootiShootPosition, caster, spawnData));
    // A copy may be started again, so what the last volley left is cleared. A timer still running
    // from then would end the new enemy's respite too early.
    _hitedEnemy = nullptr;
    _ignoreTimer.Cancel();
    if (ShardsIgnoreEnemyEntity) _ignoreTimer = ShardsIgnoreTimer();
    ShellEffect::InitEffect(caster, entityManager);
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    PrewarmData data = ShellEffect::GetGamePoolPrewarmData(enemyCount, parameters);
    if (!_parametersDataCollection) {
      // The asset has no caster: whoever pools it counts the levels by his numbers.
      for (const SubShellData& level : _multiSubShell)
        data.ShardLevels.push_back({level.ShardsTypeParamName, level.ShellQuantityParamName});
      return data;
    }
    for (const SubShellData& level : _multiSubShell) {
      // A level of 6 shards with 3 enemies asks for 18 shells of its type.
      data.ShellPrewarm.push_back({_parametersDataCollection->StringOr(level.ShardsTypeParamName),
                                   _parametersDataCollection->IntOr(level.ShellQuantityParamName) * enemyCount});
    }
    return data;
  }

  /// An enemy whom the shards pass through unharmed.
  Ref<Entity> ShardsIgnoreEnemyEntity;

 protected:
  // The name is empty until there are both parameters and a level, since Level() throws on an
  // empty list.
  std::string GetShellName() const override {
    return _parametersDataCollection && !_multiSubShell.empty()
               ? _parametersDataCollection->StringOr(Level().ShardsTypeParamName)
               : "";
  }

  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    // The config is filled from the level alone, without the base class's reading. The spread
    // comes last because it depends on the quantity.
    const Shared<ShellConfigParams> config = NewShellConfigParams();
    Level().WriteTo(*config, *_parametersDataCollection);
    config->ShellDegrees = TryToReadShellDegreesFromHaoticAttDegrees(config->ShellQuantity);
    return config;
  }

  float TryToReadShellDegreesFromHaoticAttDegrees(int shellQuantity) const override {
    return Level().ChaoticSpread(*_parametersDataCollection, shellQuantity);
  }

  // With a caster, the data passed in is dropped and made anew from him, then scaled. The factors
  // of successive levels therefore do not multiply: 0.5 on two levels gives half his damage on
  // both, not a quarter on the second. Without a caster the data is kept unscaled.
  void AcceptBulletData(ShellElement& shell, BulletData bulletData) override {
    if (_casterEntity) {
      bulletData = _links->PlayerBulletFactory->CreatePlayerBulletDataCleared(_casterEntity);
      bulletData.Damage *= _damageCoef;
    }
    shell.BulletData = bulletData;
  }

  // The shard counts its own starting point as its owner's position, not the place where the
  // caster stands.
  void PrepareShell(ShellElement& shell) override { shell.ShellOwnerPosition = shell.StartPosition; }

  using ShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    // Leaving here also keeps the spared enemy out of _hitedEnemy, so he is not recorded as hurt
    // by this volley.
    if (enemy == ShardsIgnoreEnemyEntity) return;
    ShellEffect::DamageEnemies(enemy, view);
    _hitedEnemy = enemy;
  }

  void RemoveShell(const Ref<ShellView>& view) override {
    if (!view) return;
    // The burst must come before the base class removes the shell, as it reads the position from
    // the view. A view that is not among the shells does not burst.
    if (Shells().contains(view)) CreateShards(view);
    ShellEffect::RemoveShell(view);
  }

  /// The next level bursts from this shard, unless there is none or it has no shards. It is of the kind that this
  /// level names, or of this one's: an asset naming itself would make each copy own itself, and never be freed.
  void CreateShards(const Ref<ShellView>& view) {
    // With two levels, a shard of depth 0 bursts into level 1, while one of depth 1 finds no level
    // 2 and just ends. The growing depth is what ends the chain when the same asset is used again.
    const int next = _subShellDepth + 1;
    if (next >= std::ssize(_multiSubShell) ||
        _parametersDataCollection->IntOr(_multiSubShell[next].ShellQuantityParamName) == 0)
      return;
    SpecialShootiShootPosition = ShootPositionOf(view);
    CreateShellEffect(_links, _entityManager,
                      _shardAttSubShellEffect ? Ref<BaseEffect>(_shardAttSubShellEffect) : _asset, *this,
                      *SpecialShootiShootPosition, _hitedEnemy, next);
  }

 private:
  // How long the spared enemy is passed through, counted from InitEffect.
  static constexpr float kIgnoreTime = 0.5f;

  // A depth outside the list throws, so CreateShards checks the next one before it starts a burst.
  const SubShellData& Level() const { return _multiSubShell.at(_subShellDepth); }

  // Once the wait is over, the shards still flying can hurt the enemy whom they spared.
  Task<> ShardsIgnoreTimer() {
    co_await SessionManager::AwaitInCurrentGameScene(kIgnoreTime, true);
    ShardsIgnoreEnemyEntity = nullptr;
  }

  // The kind of the next level; null means the same kind as this one.
  Shared<BaseEffect> _shardAttSubShellEffect;
  /// What this copy was made from.
  Ref<BaseEffect> _asset;
  // One level from the start, so that depth 0 exists before any are read.
  std::vector<SubShellData> _multiSubShell{1};
  float _damageCoef = 1;
  int _subShellDepth = 0;
  // The last enemy hurt by any shard of this volley, whom the next level spares. One slot serves
  // all its shards.
  Ref<Entity> _hitedEnemy;
  Task<> _ignoreTimer;
};

/// Shells that burst into shards wherever they end. The shards spare the enemy whom the shell hurt last.
class ShardAttShellEffect : public ShellEffect {
 public:
  void Describe(Archive& archive) override {
    ShellEffect::Describe(archive);
    TORVANE_FIELDS(archive, _shardAttSubShellEffect);
  }

  using ShellEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override {
    ShellEffect::InitEffect(caster, entityManager);
    // An enemy hurt by an earlier volley must not be spared by the shards of this one.
    _shardsIgnoreEnemyEntity = nullptr;
  }

  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override {
    return ShellEffect::GetGamePoolPrewarmData(enemyCount, parameters)
        .AddOtherEffect(_shardAttSubShellEffect, enemyCount);
  }

 protected:
  using ShellEffect::DamageEnemies;
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) override {
    ShellEffect::DamageEnemies(enemy, view);
    _shardsIgnoreEnemyEntity = enemy;
  }

  void RemoveShell(const Ref<ShellView>& view) override {
    if (!view) return;
    // Bursts first and is removed after, since the shards start from the view's position. A view
    // that is not stored gives no shards.
    if (Shells().contains(view)) CreateShards(view);
    ShellEffect::RemoveShell(view);
  }

  /// The first level of shards, whatever level a pooled copy of theirs burst at before.
  void CreateShards(const Ref<ShellView>& view) {
    SpecialShootiShootPosition = ShootPositionOf(view);
    ShardAttSubShellEffect::CreateShellEffect(_links, _entityManager, _shardAttSubShellEffect, *this,
                                              *SpecialShootiShootPosition, _shardsIgnoreEnemyEntity, 0);
  }

 private:
  Shared<BaseEffect> _shardAttSubShellEffect;
  // Written by DamageEnemies and read by CreateShards; null when the volley has hurt nobody, and
  // then no one is spared.
  Ref<Entity> _shardsIgnoreEnemyEntity;
};

/// Shard shells that pierce everyone, lie where they stop, and burst after "ShellDestroyTimer" seconds.
class TimerShardMineAttShellEffect : public ShardAttShellEffect {
 public:
  /// A volley of mines, with their fuse, read as it is fired.
  struct TimerShellConfigParams : ShellConfigParams {
    float _explosionTimer = 0;
  };
  /// A mine, with its fuse as it burns.
  struct TimerShellElement : ShellElement {
    // Seconds left. It falls only in RangeOut, so flight time does not use it up.
    float _explosionTimer = 0;
    /// The next second to show.
    float _visualTimerNextStep = 0;
  };

 protected:
  Shared<ShellElement> NewShellElement() const override { return New<TimerShellElement>(); }
  Shared<ShellConfigParams> NewShellConfigParams() const override { return New<TimerShellConfigParams>(); }

  Shared<ShellConfigParams> ReadShellsQuantity(const Ref<Entity>& caster, Vector3 position,
                                               Vector3 direction) override {
    const Shared<ShellConfigParams> config = ShardAttShellEffect::ReadShellsQuantity(caster, position, direction);
    // The fuse is set only if the base class returned the config type that NewShellConfigParams
    // makes here.
    if (const auto timed = config.As<TimerShellConfigParams>())
      timed->_explosionTimer = Parameter(CharacteristicsNames::ShellDestroyTimer);
    _attackFeedback = _parametersDataCollection->StringOr(CharacteristicsNames::AttackFeedback);
    return config;
  }

  Shared<ShellElement> AddShell(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                ShellConfigParams& config, std::optional<BulletData> bulletData) override {
    const Shared<ShellElement> shell = ShardAttShellEffect::AddShell(caster, position, direction, config, bulletData);
    const auto mine = shell.As<TimerShellElement>();
    // Each mine burns its own copy of the fuse, as the mines of a volley may halt at different
    // times. Both values start equal, so the first step of the countdown shows the full time.
    if (const auto* timed = dynamic_cast<TimerShellConfigParams*>(&config); mine && timed)
      mine->_explosionTimer = mine->_visualTimerNextStep = timed->_explosionTimer;
    // Set on the finished shell, so that it overrides the piercing count that came with its bullet
    // data.
    shell->BulletData.PiercingCount = GameConstants::PiercingCountEndless;
    return shell;
  }

  void MoveShellStandard(const Ref<ShellView>& view, ShellElement& shell) override {
    // A mine whose range is used up stays where it is; a shell of another type moves on
    // regardless.
    if (!dynamic_cast<TimerShellElement*>(&shell) || shell.ShellRangeCounter > 0)
      ShardAttShellEffect::MoveShellStandard(view, shell);
  }

  /// It runs in every step once the mine lies still, and so counts down.
  void RangeOut(const Ref<ShellView>& view, ShellElement& shell) override {
    if (auto* mine = dynamic_cast<TimerShellElement*>(&shell)) {
      mine->_explosionTimer -= EffectSystem::GetTimeStep();
      // With a fuse of 3 and steps of 0.02, the first step leaves 2.98, so 3 is shown and the mark
      // drops to 2, which is shown once less than 2 seconds are left.
      if (mine->_visualTimerNextStep > mine->_explosionTimer) {
        ShowTimer(mine->_visualTimerNextStep, view->Position());
        mine->_visualTimerNextStep -= 1;
      }
      // Returning here keeps the mine alive. At 0 or below it falls through to the base class, so
      // a fuse of 0 ends in the first step.
      if (mine->_explosionTimer > 0) return;
    }
    ShardAttShellEffect::RangeOut(view, shell);
  }

  /// A lying mine is not set off by a touch.
  void HitSomeOne(const Ref<Collider>& other, const Ref<ShellView>& view) override {
    if (IsShellExist(view) && ElementOf(view).ShellRangeCounter > 0) ShardAttShellEffect::HitSomeOne(other, view);
  }
  // Walls, obstacles and shields only stop a mine; it then waits for its fuse like one that has
  // flown its full range.
  void DestroyShellByWall(const Ref<Collider>& other, const Ref<ShellView>& view) override { Halt(view); }
  void DestroyShellByObstacle(const Ref<Collider>& other, const Ref<ShellView>& view) override { Halt(view); }
  void OnShieldCollisionEnter(const Ref<Collider>& other, const Ref<ShellView>& view) override { Halt(view); }

  /// The seconds left, over the mine, when its attack asks for them.
  void ShowTimer(float time, Vector3 position) const {
    if (_attackFeedback == CharacteristicsNames::FeedTimer) ShowShellTimer(*_links, time, position);
  }

 private:
  // Using up the range is enough to lay the mine: MoveShellStandard and HitSomeOne both test it,
  // and the shell stays stored for its later burst.
  void Halt(const Ref<ShellView>& view) {
    if (IsShellExist(view)) ElementOf(view).ShellRangeCounter = 0;
  }

  // Read again with each volley and shared by all mines of this effect.
  std::string _attackFeedback;
};

TORVANE_TYPE(ShardAttSubShellEffect);
TORVANE_TYPE(ShardAttShellEffect);
TORVANE_TYPE(TimerShardMineAttShellEffect);

}  // namespace torvane
