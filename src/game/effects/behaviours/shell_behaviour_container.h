#pragma once

#include <vector>

#include "game/effects/base_effect.h"
#include "game/effects/behaviours/shell_behaviour.h"
#include "game/effects/shells/shell_container_effect.h"

namespace torvane {

/// The projectile engine that content puts together from behaviours.
class ShellBehaviourContainer : public TickableEffect, public IShellContainerEffect {
 public:
  std::vector<Shared<IShellCreateConfigDecoratorBehaviour::IConfigDecorator>> CreateConfigDecoratorDatas;
};

}  // namespace torvane
