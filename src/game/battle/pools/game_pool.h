#pragma once

#include <string_view>

#include "engine/inject/inject.h"
#include "game/prelude.h"

namespace torvane {

class BaseGameObjectController;

/// The pool of visual effects.
class VFXPool : public Object {
 public:
  void SpawnOnCharacterAndDestroy(std::string_view key, float destroyTime, Ref<BaseGameObjectController> character);
};

/// Owns every object pool of a battle.
class GamePool : public Object {
 public:
  Inject<torvane::VFXPool> VFXPool;
};

}  // namespace torvane
