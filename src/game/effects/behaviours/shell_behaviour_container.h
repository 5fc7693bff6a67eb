#pragma once

#include "game/effects/base_effect.h"
#include "game/effects/behaviours/shell_behaviour.h"
#include "game/effects/behaviours/spawn_shells_on_tick_impl.h"
#include "game/effects/shells/shell_container_effect.h"
#include "game/effects/shells/volley_caster.h"
#include "game/prelude.h"

namespace torvane {

/// The projectile engine that content puts together from behaviours. With none named, it flies plain straight shells.
class ShellBehaviourContainer : public TickableEffect, public IShellContainerEffect {
 public:
  ShellBehaviourContainer();

  void Describe(Archive& archive) override;
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override;
  using TickableEffect::DestroySelf;
  using TickableEffect::InitEffect;
  void InitEffect(const Ref<Entity>& caster, const Ref<EntityManager>& entityManager) override;
  void DoAction(const Ref<Entity>& tickEntity, const Ref<EntityManager>& entityManager) override;
  void DestroySelf() override;
  PrewarmData GetGamePoolPrewarmData(int enemyCount, std::span<const std::string> parameters) override;
  /// Stored only: what the launcher hands every volley.
  const ShootingOffsets& GetShootingOffsets() const override { return _shootingOffsets; }
  void SetShootingOffsets(const ShootingOffsets& offsets) override { _shootingOffsets = offsets; }

  /// Those of all slots that take the role `T`.
  template <class T>
  std::vector<Ref<T>> GetBehaviours() {
    std::vector<Ref<T>> found;
    for (const Ref<Object>& behaviour : AllBehaviours()) {
      if (const Ref<T> wanted = behaviour.template As<T>()) found.push_back(wanted);
    }
    return found;
  }

  // For the behaviours to use.
  void OnShellEnterAction(const Ref<Collider>& other, const Ref<ShellView>& view, ShellView::EnterCollisionType type);
  void ShellHitFx(const Ref<ShellView>& view);
  void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view);
  /// Does nothing to a shell that has been ended already.
  void DestroyShellView(Ref<ShellView> view);
  /// Ends a live shell with its flash and gives its view back to the pool. What else its end leaves, the destroy
  /// behaviours make.
  void PutAwayShell(const Ref<ShellView>& view);
  /// Its listeners hear only of the first shell to end.
  void DestroyShellInvoke();
  Ref<Entity> GetEnemyFromCollider(const Ref<Collider>& other) const;
  bool IsHaveBouncingShell(const Ref<ShellView>& view) const;
  const Ref<BaseEffectHelperLinks>& Links() const { return _links; }
  const Ref<EntityManager>& Entities() const { return _entityManager; }
  const Ref<Entity>& Caster() const { return _shellCastOwner; }
  const ParametersDataCollection& Parameters() const;

  std::vector<Shared<IShellCreateConfigDecoratorBehaviour::IConfigDecorator>> CreateConfigDecoratorDatas;
  // The slots that behaviours call on each other.
  const Shared<IShellProcessRicochetBehaviour>& ProcessRicochetBehaviour() const { return _processRicochetBehaviour; }
  const Shared<IShellProcessPiercingBehaviour>& ProcessPiercingBehaviour() const { return _processPiercingBehaviour; }
  const Shared<IShellProcessBouncingBehaviour>& ProcessBouncingBehaviour() const { return _processBouncingBehaviour; }
  const Shared<IShellMoveBehaviour>& MoveShellStandardBehaviour() const { return _moveShellStandardBehaviour; }
  const Shared<IShellObstacleCollisionLayerBehaviour>& ObstacleCollisionLayerBehaviour() const {
    return _shellObstacleCollisionLayerBehaviour;
  }

 protected:
  std::vector<Ref<Object>> AllBehaviours() override;

 private:
  template <class T>
  using List = std::vector<Shared<T>>;

  /// Fills the slots. It is beside the default behaviours.
  void UseDefaultBehaviours();
  void CreateConfig();
  bool CasterStillFires() const { return _casterAtStart.StillFires(_shellCastOwner); }
  void SpawnStep();
  void UpdateShells();
  /// A monster's, once the room's last monster has fallen or while the hero lies fallen.
  bool IsSpentMonsterVolley() const;
  /// Once the room is won, or while the hero lies fallen, a monster's shells end where they are.
  bool BurstOnceTheFightStops();
  void CheckNewShellsForCollisions(const Ref<ShellView>& view);

  Shared<IShellCreateConfigBehaviour> _createConfigBehaviour;
  List<IShellBehaviour> _configDecoratorBehaviours;
  Shared<IShellCreateConfigForFirstShellBehaviour> _createConfigFirstShellBehaviour;
  Shared<IShellCreateElementBehaviour> _shellCreateElementBehaviour;
  Shared<IShellCreateViewBehaviour> _shellCreateViewBehaviour;
  List<IShellTickBehaviour> _tickBehaviours;
  List<IShellColliderEnterBehaviour> _hitCharacterBehaviours;
  Shared<IShellColliderEnterBehaviour> _hitCharacterAfterBattle;
  List<IShellColliderEnterBehaviour> _hitObstacleBehaviours;
  List<IShellColliderEnterBehaviour> _hitShieldBehaviours;
  List<IShellColliderEnterBehaviour> _hitWallBehaviours;
  List<IShellHitFXBehaviour> _shellHitFXBehaviours;
  List<IShellDamageEnemiesBehaviour> _damageEnemiesBehaviours;
  Shared<IShellProcessRicochetBehaviour> _processRicochetBehaviour;
  Shared<IShellProcessPiercingBehaviour> _processPiercingBehaviour;
  Shared<IShellProcessBouncingBehaviour> _processBouncingBehaviour;
  Shared<IShellMoveBehaviour> _moveShellStandardBehaviour;
  Shared<IShellMoveBehaviour> _moveShellBouncingBehaviour;
  Shared<IShellCollisionCheckerBehaviour> _enemyCollisionChecker;
  Shared<IShellCollisionCheckerBehaviour> _obstacleCollisionChecker;
  Shared<IShellObstacleCollisionLayerBehaviour> _shellObstacleCollisionLayerBehaviour;
  Shared<IShellRangeOutBehaviour> _rangeOutBehaviour;
  List<IShellDestroyShellViewBehaviour> _destroyShellBehaviours;

  Ref<EntityManager> _entityManager;
  Ref<Entity> _shellCastOwner;
  VolleyCaster _casterAtStart;
  std::vector<Ref<IShellTickBehaviour>> _tickCachedBehaviours;
  /// Made at the first spawn step of each use.
  std::optional<SpawnShellsOnTickImpl> _spawnShellsOnTickImpl;
  ShootingOffsets _shootingOffsets;
};

}  // namespace torvane
