#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/maths.h"
#include "game/battle/components/summoned_owner_struct.h"
#include "game/core/ecs/entity.h"
#include "game/data/run_enums.h"

namespace torvane {

class EntityManager;

enum class FactoryTypeEnum { Empty, Player, Enemy, Ally, NeutralNpc };
TORVANE_ENUM(FactoryTypeEnum, Empty, Player, Enemy, Ally, NeutralNpc);

/// A character that is still to be made. The hero's request is just this.
class BaseSpawningRequestData : public Object {
 public:
  Vector3 Position;
  Quaternion Rotation;
  /// Seconds from when the request is due.
  float SpawnDelay = 0;
  bool SpawnVfxIsUsed = false;
  std::string SpawnVfxName;
  /// No enemy is made if its summoner has gone by then.
  std::optional<SummonedOwnerStruct> SummonedOwnerData;
  /// Seconds for which a new enemy stands idle before it acts; 0 for none.
  float StartDelay = 0;
};

/// A monster of a type, in the wave that it belongs to.
class EnemySpawningRequestData : public BaseSpawningRequestData {
 public:
  std::string EnemyTypeName;
  int WaveNumber = 0;
};

/// A companion of the hero's: a pet that he wears, or one that a summon brings out.
class AllySpawningRequestData : public BaseSpawningRequestData {
 public:
  /// An ally that a summon brings out where the hero stands, facing his way, in its own spawn effect if it has one.
  static Shared<AllySpawningRequestData> BesideHero(const Transform& hero, std::string allyTypeName,
                                                    std::string spawnVfxName);

  std::string AllyTypeName;
  int AllyId = -1;
  int Rarity = 0;
  int Level = 0;
  /// Below 1, the ally is scaled by rarity and level instead.
  int EquipForce = -1;
  float ImmortalityTime = 0;
  /// 0 for full health.
  float StartHP = 0;
  /// Places the ally near the position, whether or not the hero can reach it.
  bool IgnorePathToPlayer = false;
};

/// A character who fights for neither side: an angel, a trader, a card sharper and the like.
class NeutralNpcSpawningRequestData : public BaseSpawningRequestData {
 public:
  NeutralNpcEnum NeutralNpcType = NeutralNpcEnum::Empty;
};

/// Makes its entity a request, which the spawning system turns into a character.
class EntitySpawningRequestComponent : public BaseComponent {
 public:
  EntitySpawningRequestComponent(FactoryTypeEnum factoryType, Shared<BaseSpawningRequestData> data)
      : FactoryType(factoryType), Data(std::move(data)) {}

  FactoryTypeEnum FactoryType;
  Shared<BaseSpawningRequestData> Data;
};

/// How many of the room's requests whose data `matches` the spawning system has still to meet. Each takes a view from
/// its pool only as its character comes up, so a view that one will take is not free for another.
int CountWaitingRequests(EntityManager& room,
                         const std::function<bool(const Shared<BaseSpawningRequestData>&)>& matches);

/// Makes request entities.
class EntitySpawningRequestFactory : public Object {
 public:
  /// The caller adds it to the entity manager.
  Shared<Entity> Create(int entityId, FactoryTypeEnum factoryType, Shared<BaseSpawningRequestData> data) const;

  /// Makes a request under the manager's next id and adds it there, as every spawn does; the caller may follow it.
  Ref<Entity> Request(const Ref<EntityManager>& entities, FactoryTypeEnum factoryType,
                      Shared<BaseSpawningRequestData> data) const;
};

}  // namespace torvane
