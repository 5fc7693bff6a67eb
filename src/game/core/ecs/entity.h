#pragma once

#include <array>
#include <typeinfo>

#include "game/prelude.h"

namespace torvane {

class BaseGameObjectController;

/// The groups in which the entity manager indexes entities.
struct EntityGroupNames {
  static constexpr int charactersEntityGroup = 1;
  static constexpr int shootingEntityGroup = 2;
  static constexpr int playerAimEntityGroup = 3;
  static constexpr int bulletEntityGroup = 4;
  static constexpr int SpawningRequestGroup = 5;
  static constexpr int Enemy = 6;
  static constexpr int Player = 7;
  static constexpr int Animations = 8;
  static constexpr int Damages = 9;
  static constexpr int effectEntityGroup = 10;
  static constexpr int deathEntityGroup = 12;
  static constexpr int lootEntityGroup = 13;
  static constexpr int NeutralNpc = 14;
  static constexpr int RoomGate = 15;
  static constexpr int Trap = 16;
  static constexpr int ActiveObject = 17;
  static constexpr int Obstacle = 18;
};

/// Base of the data that an entity carries.
class BaseComponent : public Object {
 public:
  /// Set when it is added to an entity.
  int EntityId = 0;
};

/// A small number for one exact component class, so that finding a component is an array read. It may differ between
/// builds, and so decides no order and is never stored.
using ComponentType = uint8_t;
inline constexpr int kMaxComponentTypes = 255;

ComponentType ComponentTypeOf(const std::type_info& type);

template <std::derived_from<BaseComponent> T>
inline const ComponentType kComponentType = ComponentTypeOf(typeid(T));

/// A thing in the battle: an id, a group, a view, and at most one component of each exact class.
class Entity : public Object {
 public:
  struct Entry {
    ComponentType type;
    Shared<BaseComponent> component;
  };

  Entity(int id, int group) : Id(id), Group(group) {}

  /// Throws if it has one of that exact class already.
  void AddComponent(const Shared<BaseComponent>& component);

  /// Makes and adds one. A registered entity's listeners hear of it before the caller can fill it in.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    const Shared<T> component = New<T>(std::forward<Args>(args)...);
    AddComponent(component);
    return component;
  }

  /// Both look for exactly `T`: a component of a derived class is not found by its base.
  template <class T>
  bool HasComponent() const {
    return _positions[kComponentType<T>] != 0;
  }
  template <class T>
  Ref<T> GetComponent() const {
    const uint8_t position = _positions[kComponentType<T>];
    if (position == 0) return nullptr;
    const Shared<BaseComponent>& component = _components[position - 1].component;
    return {static_cast<T*>(component.Get()), component.GetControl()};
  }

  /// Its `T`, made and added if it has none.
  template <class T>
  Ref<T> GetOrAddComponent() {
    if (Ref<T> found = GetComponent<T>()) return found;
    return AddComponent<T>();
  }

  /// In the order of adding.
  const std::vector<Entry>& AllComponents() const { return _components; }

  /// The manager is told of neither.
  void SwapGroup(int group) { Group = group; }
  virtual void ClearComponents();

  std::string ToString() const;
  int GetHashCode() const { return Id; }
  int CompareTo(const Entity& other) const { return (other.Id < Id) - (Id < other.Id); }

  const int Id;
  int Group;
  Ref<BaseGameObjectController> GameObjectController;
  Event<Ref<BaseComponent>, Ref<Entity>> AddComponentEvent;

 private:
  std::vector<Entry> _components;
  /// By component type: its place in `_components`, counted from 1, or 0.
  std::array<uint8_t, kMaxComponentTypes> _positions{};
  /// Cleared components stay readable for those who still refer to them.
  std::vector<Entry> _cleared;
};

}  // namespace torvane
