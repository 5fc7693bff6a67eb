/*
 * Resolves an entity id and hands the result to the death system's DestroyEntity.
 */
#include "game/run/death/death_factory.h"

#include "game/core/ecs/entity_manager.h"
#include "game/run/death/death_system.h"

namespace torvane {

void DeathFactory::KillEntity(int entityId) { _deathSystem->DestroyEntity(EntityMngr->GetEntityById(entityId)); }

}  // namespace torvane
