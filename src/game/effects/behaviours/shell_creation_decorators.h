/*
 * Declares container behaviours that alter where a volley's shells start, which way they fly and
 * how they bounce. The decorators act on the whole volley through the owner's shooting params, the
 * modifiers on each shell as it is made. Where a class keeps an _owner, InitOwner has to come
 * before its other work, which reads its data through that owner.
 */
#pragma once

#include "game/effects/behaviours/shell_behaviour.h"

namespace torvane {

class ParametersDataCollection;

/// Starts the shells at the cells listed in "ShellSpawnPoints", flying down the room turned by "ShellDegrees".
class PlaceShellsAtDmgAreaSpawnPointsDecorator : public Object,
                                                 public virtual IShellCreateConfigDecoratorBehaviour,
                                                 public virtual IShellInitOwnerBehaviour {
 public:
  void InitOwner(const Ref<ShellBehaviourContainer>& owner) override { _owner = owner; }
  void ApplyConfigCreationModification(Shared<ShellConfigParams>& configParams,
                                       std::vector<Shared<IConfigDecorator>>& decorators) override;

 private:
  Ref<ShellBehaviourContainer> _owner;
};

/// Starts each shell at a random walkable point of the room.
class PlaceShellSpawnOnRandomPointsWithLevelNavmeshDecorator : public Object,
                                                               public virtual IShellCreateConfigDecoratorBehaviour,
                                                               public virtual IShellInitOwnerBehaviour,
                                                               public virtual IShellInitBehaviour {
 public:
  void OnCreateInFactory(const Ref<BaseEffectHelperLinks>& links) override { _links = links; }
  // Nothing to prepare: the points are drawn when the config is made.
  void InitEffect(const Ref<Entity>& entity, const Ref<EntityManager>& entityManager) override {}
  void InitOwner(const Ref<ShellBehaviourContainer>& owner) override { _owner = owner; }
  void ApplyConfigCreationModification(Shared<ShellConfigParams>& configParams,
                                       std::vector<Shared<IConfigDecorator>>& decorators) override;

 private:
  Ref<ShellBehaviourContainer> _owner;
  Ref<BaseEffectHelperLinks> _links;
};

/// Fans the shells out "HaoticAttDegrees" apart about the fixed bearing "TargetDegrees", wherever the caster faces.
class FixedHaoticShellConfigDecorator : public Object,
                                        public virtual IShellElementModifyBehaviour,
                                        public virtual IShellInitOwnerBehaviour {
 public:
  // Keeps no state: the index alone places a shell in the fan, and the result is the given
  // direction turned by that shell's share.
  static Vector3 CalculateDirection(const ParametersDataCollection& parameters, Vector3 direction, int shellIndex);

  // Also sets the counter back to 0, so a new use starts again at the first edge of the fan.
  void InitOwner(const Ref<ShellBehaviourContainer>& owner) override;
  void ModifyShellElement(const Shared<ShellElement>& shellElement, const ShellConfigParams& shellConfigParams,
                          const Ref<Entity>& characterEntity) override;

 private:
  Ref<ShellBehaviourContainer> _owner;
  // Index of the next shell to be modified. It goes up by one per call, also for a shell that then
  // gets no view.
  int _shellCounter = 0;
};

/// Lets each shell bounce off two walls.
class BouncingShellModifyBehaviour : public Object, public virtual IShellElementModifyBehaviour {
 public:
  void ModifyShellElement(const Shared<ShellElement>& shellElement, const ShellConfigParams& shellConfigParams,
                          const Ref<Entity>& characterEntity) override;
};

}  // namespace torvane
