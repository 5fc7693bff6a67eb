#pragma once

#include "game/prelude.h"
#include "game/core/ecs/entity.h"

namespace torvane {

class BaseGameObjectController;
struct StringPrefabPair;

/// The footprints and dust of a character.
class StepsComponent : public BaseComponent {
public:
StepsComponent(Ref<BaseGameObjectController> view, const StringPrefabPair* defaultCloud);
};

}  // namespace torvane
