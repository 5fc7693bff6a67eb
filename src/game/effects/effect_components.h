#pragma once

#include "game/core/ecs/entity.h"

namespace torvane {

class BaseEffect;

/// Makes its entity an effect that a character carries.
class PlayerPassiveAbilityComponent : public BaseComponent {
 public:
  struct Data {
    Shared<BaseEffect> baseEffect;
    int characterEntityId = 0;
  };

  Data data;
};

/// Has its effect ticked in every physics step.
class TickableEffectComponent : public BaseComponent {
 public:
  struct Data {
    int characterEntityId = 0;
    Shared<BaseEffect> baseEffect;
  };

  Data data;
};

}  // namespace torvane
