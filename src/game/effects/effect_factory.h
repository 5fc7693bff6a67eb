#pragma once

#include "engine/base/ref.h"
#include "game/prelude.h"

namespace torvane {

class BaseEffect;
class Entity;

/// Attaches effect copies to characters.
class EffectFactory : public Object {
 public:
  /// The new effect entity.
  Ref<Entity> CreateEffect(Shared<BaseEffect> baseEffect, int characterEntityId);
};

}  // namespace torvane
