#pragma once

#include <vector>

#include "game/effects/shells/shell_storage_impl.h"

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
  virtual void ModifyShellElement(Shared<ShellElement>& shellElement, const ShellConfigParams& shellConfigParams,
                                  const Ref<Entity>& characterEntity) = 0;
};

}  // namespace torvane
