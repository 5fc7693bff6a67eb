#pragma once

#include <memory>
#include <span>

#include "engine/async/scope.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ordered_set.h"
#include "game/core/ecs/entity.h"

namespace torvane {

/// The answer to a query, in order of registration. Entities may be added and removed while it is walked. Copies are
/// cheap, and are the same set.
class EntitySet {
 public:
  auto begin() const { return Members().begin(); }
  auto end() const { return Members().end(); }
  size_t size() const { return Members().size(); }
  bool empty() const { return Members().empty(); }
  bool contains(const Ref<Entity>& entity) const { return Members().contains(entity); }

  std::vector<Ref<Entity>> ToList() const;

  /// Whether the two are the very same set.
  bool operator==(const EntitySet&) const = default;

  /// For a live set of one type: raised with each entity that joins it (true) or leaves it (false), just after the
  /// change and before anything else can change it again, so that a listener can keep a copy in the same order.
  Event<Ref<Entity>, bool>& Changed() const { return _block->changed; }

 private:
  friend class EntityManager;

  struct Block {
    OrderedSet<Ref<Entity>> members;
    Event<Ref<Entity>, bool> changed;
  };

  /// These two tell the listeners of a change.
  void Add(const Ref<Entity>& entity) {
    if (Edit().insert(entity)) _block->changed.Raise(entity, true);
  }
  bool Remove(const Ref<Entity>& entity) {
    if (!Edit().erase(entity)) return false;
    _block->changed.Raise(entity, false);
    return true;
  }

  const OrderedSet<Ref<Entity>>& Members() const { return _block->members; }
  OrderedSet<Ref<Entity>>& Edit() { return _block->members; }

  std::shared_ptr<Block> _block = std::make_shared<Block>();
};

/// The entities of one room, by id and, within each group, by component. It owns every entity that was ever registered,
/// so a `Ref` to a removed one stays readable until the room ends.
class EntityManager : public Object {
 public:
  static constexpr int kGroupCount = 30;
  static constexpr std::string_view LogPrefix = "[EntityManager]";

  int RequestEntityId() { return _entityIdIncrement++; }

  void AddEntity(const Shared<Entity>& entity) { AddEntity(entity->Id, entity); }
  void AddEntity(int id, Shared<Entity> entity);
  /// Does nothing for an unknown id.
  void RemoveEntity(int id);
  /// Logs errors for an entity that is not registered. Either way the manager stops following its components.
  void RemoveEntity(Ref<Entity> entity);

  /// Empty for an unknown id.
  Ref<Entity> GetEntityById(int id) const;
  const OrderedMap<int, Ref<Entity>>& GetAllEntities() const { return _allEntities; }

  /// For one type, the live set. For several, a cached result that does not follow later changes.
  template <class T, class... More>
  EntitySet QueryEntities(int group) {
    if constexpr (sizeof...(More) == 0) {
      return TypeSet(group, kComponentType<T>);
    } else {
      return QueryEntities(std::array{kComponentType<T>, kComponentType<More>...}, group);
    }
  }
  EntitySet QueryEntities(std::span<const ComponentType> components, int group);

  /// Ends with the room, and with it the tasks of the systems and of whatever it has adopted.
  const Shared<Scope> RoomScope = New<Scope>();
  Event<Ref<Entity>> EntityAdded;
  Event<Ref<Entity>> EntityRemoved;

 protected:
  virtual void OnEntityAdded(const Ref<Entity>& entity);
  virtual void OnEntityRemoved(const Ref<Entity>& entity);

 private:
  struct CachedQuery {
    std::string key;
    EntitySet result;
    bool stale = true;
  };

  struct GroupIndex {
    std::vector<std::optional<EntitySet>> typeSets;
    std::vector<CachedQuery> queries;
  };

  /// A query's key: one character for each of its types.
  static std::string GetHash(std::span<const ComponentType> types) { return {types.begin(), types.end()}; }

  void EntityOnAddComponentEvent(const Ref<BaseComponent>& component, const Ref<Entity>& entity);
  void AddComponent(const Ref<Entity>& entity, ComponentType type);
  void CacheDirty(const Entity& entity);
  void CacheDirty(const Entity& entity, ComponentType type);
  EntitySet* FindTypeSet(int group, ComponentType type);
  EntitySet& TypeSet(int group, ComponentType type);
  EntitySet Intersect(std::span<const ComponentType> types, int group);

  OrderedMap<int, Ref<Entity>> _allEntities;
  std::array<GroupIndex, kGroupCount> _groups;
  std::vector<Shared<Entity>> _owned;
  int _entityIdIncrement = 0;
};

}  // namespace torvane
