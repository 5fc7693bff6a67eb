#pragma once

#include "game/core/ecs/entity.h"
#include "game/prelude.h"

namespace torvane {

class BaseGameObjectController;
struct StringPrefabPair;

/// The footprints and dust of a character.
class StepsComponent : public BaseComponent {
 public:
  StepsComponent(Ref<BaseGameObjectController> view, const StringPrefabPair* defaultCloud);
};

}  // namespace torvane
