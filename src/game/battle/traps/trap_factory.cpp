/*
 * Builds an entity in the trap group and moves the type name and parameters into its one
 * TrapComponent, whose other fields keep their defaults.
 */
#include "game/battle/traps/trap_factory.h"

#include "game/battle/traps/trap_component.h"

namespace torvane {

Shared<Entity> TrapFactory::Create(int entityId, std::string trapTypeName, Shared<BaseTrapData> trapData) const {
  auto entity = New<Entity>(entityId, EntityGroupNames::Trap);
  const Ref<TrapComponent> trap = entity->AddComponent<TrapComponent>();
  trap->TrapTypeName = std::move(trapTypeName);
  trap->TrapData = std::move(trapData);
  return entity;
}

}  // namespace torvane
