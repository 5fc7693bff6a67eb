/*
 * Indexes entities by id and, within each group, by component type, with a live set for each type
 * in use. Adding an entity under a new id, or removing one, updates these sets, marks the cached
 * queries that name its types as stale, and then raises the manager's event, so a listener that
 * queries sees the change. A component added later also updates its set and the queries. A stale
 * query is computed again when next asked for.
 */
#include "game/core/ecs/entity_manager.h"

#include "engine/base/log.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

std::vector<Ref<Entity>> EntitySet::ToList() const {
  std::vector<Ref<Entity>> list;
  list.reserve(size());
  for (const Ref<Entity>& entity : *this) list.push_back(entity);
  return list;
}

void EntityManager::AddEntity(int id, Shared<Entity> entity) {
  _owned.push_back(entity);
  if (_allEntities.contains(id)) {
    FirebaseAnalyticsWrapper::LogError(
        fmt::format("{0} Duplicate Entity: {1} + {2}", LogPrefix, id, entity->ToString()));
  } else {
    // Registered before it joins its sets, so that whoever hears of it there can already find it by id.
    _allEntities.try_emplace(id, entity);
    for (const Entity::Entry& entry : entity->AllComponents()) TypeSet(entity->Group, entry.type).Add(entity);
    OnEntityAdded(entity);
  }
  // Listeners may have given it more components.
  for (const Entity::Entry& entry : entity->AllComponents()) AddComponent(entity, entry.type);
  // Components added before this were covered by the loop above, where joining a set twice changes
  // nothing; later ones arrive through this event.
  entity->AddComponentEvent.Subscribe(this, &EntityManager::EntityOnAddComponentEvent);
}

void EntityManager::RemoveEntity(int id) {
  const Ref<Entity> entity = GetEntityById(id);
  if (entity) RemoveEntity(entity);
}

void EntityManager::RemoveEntity(Ref<Entity> entity) {
  _allEntities.erase(entity->Id);
  for (const Entity::Entry& entry : entity->AllComponents()) {
    // The sets are sought under the entity's present group, so it must still be the one it was
    // registered in.
    EntitySet* set = FindTypeSet(entity->Group, entry.type);
    if (!set) {
      LogError("{} Removing non-existent entity", LogPrefix);
    } else if (!set->Remove(entity)) {
      LogError("{} Cant remove entity - double remove?", LogPrefix);
    }
  }
  // Its id is no longer valid here: a component that it is given later joins no set, so no walk meets it.
  entity->AddComponentEvent.Unsubscribe(this, &EntityManager::EntityOnAddComponentEvent);
  OnEntityRemoved(entity);
}

Ref<Entity> EntityManager::GetEntityById(int id) const {
  const Ref<Entity>* entity = _allEntities.Find(id);
  return entity ? *entity : nullptr;
}

EntitySet EntityManager::QueryEntities(std::span<const ComponentType> components, int group) {
  auto& queries = At(_groups, group).queries;
  // The key keeps the order of the types, so the same types in another order are cached as a
  // separate query.
  const std::string key = GetHash(components);
  auto query = std::ranges::find(queries, key, &CachedQuery::key);
  if (query == queries.end()) query = queries.insert(query, CachedQuery{.key = key});
  if (query->stale) {
    // This replaces the old set instead of editing it, so a caller still walking an earlier result
    // is not disturbed.
    query->result = Intersect(components, group);
    query->stale = false;
  }
  return query->result;
}

void EntityManager::OnEntityAdded(const Ref<Entity>& entity) {
  CacheDirty(*entity);
  EntityAdded.Raise(entity);
}

void EntityManager::OnEntityRemoved(const Ref<Entity>& entity) {
  CacheDirty(*entity);
  EntityRemoved.Raise(entity);
}

void EntityManager::EntityOnAddComponentEvent(const Ref<BaseComponent>& component, const Ref<Entity>& entity) {
  const BaseComponent& added = *component;
  AddComponent(entity, ComponentTypeOf(typeid(added)));
}

void EntityManager::AddComponent(const Ref<Entity>& entity, ComponentType type) {
  TypeSet(entity->Group, type).Add(entity);
  CacheDirty(*entity, type);
}

void EntityManager::CacheDirty(const Entity& entity) {
  for (const Entity::Entry& entry : entity.AllComponents()) CacheDirty(entity, entry.type);
}

void EntityManager::CacheDirty(const Entity& entity, ComponentType type) {
  for (CachedQuery& query : At(_groups, entity.Group).queries) {
    // A query for types 3 and 7 goes stale when either is touched, but not for type 5. The cast
    // matches the conversion in GetHash, so numbers above 127 are found too.
    query.stale = query.stale || query.key.find(static_cast<char>(type)) != std::string::npos;
  }
}

EntitySet* EntityManager::FindTypeSet(int group, ComponentType type) {
  auto& sets = At(_groups, group).typeSets;
  return type < sets.size() && sets[type] ? &*sets[type] : nullptr;
}

EntitySet& EntityManager::TypeSet(int group, ComponentType type) {
  if (EntitySet* set = FindTypeSet(group, type)) return *set;
  auto& sets = At(_groups, group).typeSets;
  // Slots are indexed by type number: type 5 in an empty group makes six, of which only the last
  // is filled. Growth can move the sets, so a returned reference must not be kept; a copy shares
  // the members and stays valid.
  if (type >= sets.size()) sets.resize(type + 1);
  return sets[type].emplace();
}

EntitySet EntityManager::Intersect(std::span<const ComponentType> types, int group) {
  EntitySet result;
  // A type without a set has no entities in this group, so nothing can match.
  if (!std::ranges::all_of(types, [&](ComponentType type) { return FindTypeSet(group, type); })) return result;
  // The first type supplies the candidates and their order, so at least one type is needed. If its
  // set holds entities 4, 7 and 9 and the second type's holds 9 and 4, the result is 4, 9.
  for (const Ref<Entity>& entity : TypeSet(group, First(types))) {
    const auto has = [&](ComponentType type) { return TypeSet(group, type).contains(entity); };
    if (std::ranges::all_of(types.subspan(1), has)) result.Edit().insert(entity);
  }
  return result;
}

}  // namespace torvane
