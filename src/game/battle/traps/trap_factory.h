#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"

namespace torvane {

class BaseTrapData;
class Entity;

/// Makes the entity of a trap. The caller adds it to the room.
class TrapFactory : public BaseEntityFactory {
 public:
  Shared<Entity> Create(int entityId, std::string trapTypeName, Shared<BaseTrapData> trapData) const;
};

}  // namespace torvane
