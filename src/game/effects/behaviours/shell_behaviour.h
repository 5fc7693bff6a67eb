#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "game/battle/pools/prewarm_data.h"
#include "game/effects/shells/shell_storage_impl.h"
#include "game/effects/shells/shell_view.h"

namespace torvane {

class BaseEffectHelperLinks;
class Entity;
class EntityManager;
class ShellBehaviourContainer;

/// One part of a `ShellBehaviourContainer`. It takes its roles by implementing their interfaces.
class IShellBehaviour {
 public:
  virtual ~IShellBehaviour() = default;
};

/// It is made ready with its shell engine, as the factory makes the engine and as each use begins.
class IShellInitBehaviour : public virtual IShellBehaviour {
 public:
  virtual void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) = 0;
  virtual void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) = 0;
};

/// It is told its container at the start of every use.
class IShellInitOwnerBehaviour : public virtual IShellBehaviour {
 public:
  virtual void InitOwner(const Ref<ShellBehaviourContainer>& owner) = 0;
};

/// It changes a volley once, when its configuration has been read.
class IShellCreateConfigDecoratorBehaviour : public virtual IShellBehaviour {
 public:
  /// A record that it leaves for other behaviours.
  class IConfigDecorator : public Object {};

  virtual void ApplyConfigCreationModification(Shared<ShellConfigParams>& configParams,
                                               std::vector<Shared<IConfigDecorator>>& decorators) = 0;
};

/// It changes each shell as that is made.
class IShellElementModifyBehaviour : public virtual IShellBehaviour {
 public:
  virtual void ModifyShellElement(const Shared<ShellElement>& shellElement, const ShellConfigParams& shellConfigParams,
                                  const Ref<Entity>& characterEntity) = 0;
};

/// It needs pooled things of its own.
class IShellPrewarmBehaviour : public virtual IShellBehaviour, public virtual IGamePoolPrewarm {};

/// Reads the volley's configuration.
class IShellCreateConfigBehaviour : public virtual IShellBehaviour {
 public:
  virtual Shared<ShellConfigParams> CreateShellConfig(const ShellBehaviourContainer& owner) = 0;
};

/// May replace the configuration of the first group.
class IShellCreateConfigForFirstShellBehaviour : public virtual IShellBehaviour {
 public:
  virtual Shared<ShellConfigParams> ModifyConfigForFirstShell(Shared<ShellConfigParams> config) = 0;
};

/// Builds one shell's element.
class IShellCreateElementBehaviour : public virtual IShellBehaviour {
 public:
  virtual Shared<ShellElement> CreateShellElement(const Ref<Entity>& caster, Vector3 position, Vector3 direction,
                                                  const ShellConfigParams& config, const BulletData& bulletData) = 0;
};

/// Shows and registers a shell. Empty when the pool has none left.
class IShellCreateViewBehaviour : public virtual IShellBehaviour {
 public:
  virtual Ref<ShellView> TryCreateShellView(const Shared<ShellElement>& shell) = 0;
};

/// Runs in every step, after the shells have moved.
class IShellTickBehaviour : public virtual IShellBehaviour {
 public:
  virtual void Tick() = 0;
};

/// Handles a contact.
class IShellColliderEnterBehaviour : public virtual IShellBehaviour {
 public:
  virtual void OnShellEnterAction(const Ref<Collider>& other, const Ref<ShellView>& view,
                                  ShellView::EnterCollisionType type) = 0;
};

/// Looks between the caster and a new shell.
class IShellCollisionCheckerBehaviour : public virtual IShellBehaviour {
 public:
  virtual void CheckCollision(const Ref<ShellView>& view, const Ray& ray, Vector3 gap, ShellElement& shell) = 0;
};

/// Says what shells bounce off.
class IShellObstacleCollisionLayerBehaviour : public virtual IShellBehaviour {
 public:
  virtual LayerMask GetObstacleLayerMask() const = 0;
};

/// Shows a hit.
class IShellHitFXBehaviour : public virtual IShellBehaviour {
 public:
  virtual void HitFx(const Ref<ShellView>& view, Vector3 position, Quaternion rotation) = 0;
};

/// Hurts the enemy that a shell has hit.
class IShellDamageEnemiesBehaviour : public virtual IShellBehaviour {
 public:
  virtual void DamageEnemies(const Ref<Entity>& enemy, const Ref<ShellView>& view) = 0;
};

/// Moves a shell by one step.
class IShellMoveBehaviour : public virtual IShellBehaviour {
 public:
  virtual void MoveShell(const Ref<ShellView>& view, ShellElement& shell) = 0;
};

/// Each of these three answers whether the shell flies on.
class IShellProcessRicochetBehaviour : public virtual IShellBehaviour {
 public:
  virtual bool ProcessRicochet(const Ref<Entity>& enemy, Vector3 position, const Ref<ShellView>& view) = 0;
};

/// Takes a shell through an enemy.
class IShellProcessPiercingBehaviour : public virtual IShellBehaviour {
 public:
  virtual bool ProcessPiercing(const Ref<ShellView>& view) = 0;
};

/// Uses one of a shell's bounces.
class IShellProcessBouncingBehaviour : public virtual IShellBehaviour {
 public:
  virtual bool ProcessBouncing(const Ref<ShellView>& view) = 0;
};

/// Ends one shell.
class IShellDestroyShellViewBehaviour : public virtual IShellBehaviour {
 public:
  virtual void DestroyShellView(const Ref<ShellView>& view) = 0;
};

/// Handles a shell that has flown its range.
class IShellRangeOutBehaviour : public virtual IShellBehaviour {
 public:
  virtual void RangeOut(const Ref<ShellView>& view, ShellElement& shell) = 0;
};

/// It is told when the volley is over.
class IShellDestroyEffectBehaviour : public virtual IShellBehaviour {
 public:
  virtual void DestroySelf() = 0;
};

/// The base of behaviours that work through their container.
class OwnedShellBehaviour : public Object, public virtual IShellInitOwnerBehaviour {
 public:
  void InitOwner(const Ref<ShellBehaviourContainer>& owner) override { _owner = owner; }

 protected:
  Ref<ShellBehaviourContainer> _owner;
};

}  // namespace torvane
