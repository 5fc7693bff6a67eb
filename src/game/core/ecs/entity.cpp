/*
 * Numbers component classes as they are first asked for, and uses the numbers to find an entity's
 * components. The component list and the position table describe the same contents, so they have
 * to change together.
 */
#include "game/core/ecs/entity.h"

#include <fmt/format.h>

#include <unordered_map>

namespace torvane {

ComponentType ComponentTypeOf(const std::type_info& type) {
  static std::unordered_map<const std::type_info*, size_t> numbers;
  // The size is read before the insertion, so the first class gets 0 and the next 1; a known class
  // keeps its number.
  const size_t number = numbers.try_emplace(&type, numbers.size()).first->second;
  if (number >= kMaxComponentTypes) throw RangeError("There are more component classes than ComponentType can number");
  return static_cast<ComponentType>(number);
}

void Entity::AddComponent(const Shared<BaseComponent>& component) {
  BaseComponent& added = *component;
  const ComponentType type = ComponentTypeOf(typeid(added));
  if (_positions[type] != 0) throw std::runtime_error("duplicate component: " + FullTypeName(typeid(added)));

  added.EntityId = Id;
  _components.push_back({type, component});
  _positions[type] = static_cast<uint8_t>(_components.size());
  // Raised last, so that listeners already find the component on the entity, with its id set.
  AddComponentEvent.Raise(&added, this);
}

void Entity::ClearComponents() {
  _cleared.insert(_cleared.end(), _components.begin(), _components.end());
  _components.clear();
  _positions.fill(0);
}

std::string Entity::ToString() const {
  std::vector<std::string> names;
  for (const Entry& entry : _components) names.push_back(entry.component->TypeName());
  return fmt::format("Group={0};Components={1}", Group, fmt::join(names, ","));
}

}  // namespace torvane
