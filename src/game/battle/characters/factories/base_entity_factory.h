#pragma once

#include "game/prelude.h"

namespace torvane {

class Entity;
class EntityManager;

/// The base of the factories of a battle. They last as long as the game scene, and are pointed at each new room.
class BaseEntityFactory : public Object {
 public:
  Ref<EntityManager> EntityMngr;
};

}  // namespace torvane
