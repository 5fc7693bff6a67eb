#pragma once

#include "game/battle/characters/factories/base_entity_factory.h"
#include "game/core/ecs/entity_manager.h"

namespace torvane {

enum class LootName { Gold, AidKit, WeaponRune, ArmorRune, PetRune, Gem, AbyssCrystal };

/// Loot as an entity. What lies in a room belongs to `LootController` instead.
class LootComponent : public BaseComponent {
 public:
  LootComponent(LootName type, float amount) : lootType(type), value(amount) {}

  LootName lootType;
  float value;
};

/// Adds loot entities to the room.
class LootFactory : public BaseEntityFactory {
 public:
  Ref<Entity> CreateGoldEntity(float value) { return Create(LootName::Gold, value); }
  Ref<Entity> CreateAidKitEntity() { return Create(LootName::AidKit, 0); }

 private:
  Ref<Entity> Create(LootName type, float value) {
    const auto entity = New<Entity>(EntityMngr->RequestEntityId(), EntityGroupNames::lootEntityGroup);
    entity->AddComponent<LootComponent>(type, value);
    EntityMngr->AddEntity(entity);
    return entity;
  }
};

}  // namespace torvane
