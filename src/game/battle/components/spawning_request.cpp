/*
 * Builds requests for characters and counts those still waiting. A request is an entity in the
 * spawning group whose component holds a factory type and a data record, and the count walks that
 * same group.
 */
#include "game/battle/components/spawning_request.h"

#include "engine/scene/transform.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

int CountWaitingRequests(EntityManager& room,
                         const std::function<bool(const Shared<BaseSpawningRequestData>&)>& matches) {
  int waiting = 0;
  for (const Ref<Entity>& entity :
       room.QueryEntities<EntitySpawningRequestComponent>(EntityGroupNames::SpawningRequestGroup)) {
    // The predicate sees only the data, not the factory type, so it must tell kinds apart by the
    // record itself.
    if (matches(entity->GetComponent<EntitySpawningRequestComponent>()->Data)) ++waiting;
  }
  return waiting;
}

Shared<AllySpawningRequestData> AllySpawningRequestData::BesideHero(const Transform& hero, std::string allyTypeName,
                                                                    std::string spawnVfxName) {
  const auto request = New<AllySpawningRequestData>();
  request->Position = hero.Position();
  request->Rotation = hero.Rotation();
  request->AllyTypeName = std::move(allyTypeName);
  // Has to be read before the next line moves the name away.
  request->SpawnVfxIsUsed = !spawnVfxName.empty();
  request->SpawnVfxName = std::move(spawnVfxName);
  // The rest keep their defaults: `EquipForce` is -1, below 1, so rarity and level decide the
  // scaling, both 0 until the caller sets them.
  return request;
}

Shared<Entity> EntitySpawningRequestFactory::Create(int entityId, FactoryTypeEnum factoryType,
                                                    Shared<BaseSpawningRequestData> data) const {
  auto entity = New<Entity>(entityId, EntityGroupNames::SpawningRequestGroup);
  // The record is shared, not copied.
  entity->AddComponent<EntitySpawningRequestComponent>(factoryType, std::move(data));
  return entity;
}

Ref<Entity> EntitySpawningRequestFactory::Request(const Ref<EntityManager>& entities, FactoryTypeEnum factoryType,
                                                  Shared<BaseSpawningRequestData> data) const {
  const Shared<Entity> entity = Create(entities->RequestEntityId(), factoryType, std::move(data));
  entities->AddEntity(entity);
  return entity;
}

}  // namespace torvane
