#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

class BaseGameObjectController;

/// What a collider belongs to.
enum class InteractableObjectEnum {
  Empty,
  Player,
  Enemy,
  Neutral,
  Environment,
  Bullet,
  Ally,
  RoomGate,
  Trap,
  ActiveObject,
  Obstacle
};
TORVANE_ENUM(InteractableObjectEnum, Empty, Player, Enemy, Neutral, Environment, Bullet, Ally, RoomGate, Trap,
             ActiveObject, Obstacle);

/// Tells those who touch its object what they have met.
class InteractableObject : public Component {
 public:
  void Describe(Archive& archive) override;

  InteractableObjectEnum InteractableType = InteractableObjectEnum::Empty;
};

/// The owner of a collider.
struct InteractableObjectPair {
  Ref<torvane::BaseGameObjectController> BaseGameObjectController;
  Ref<torvane::InteractableObject> InteractableObject;
};

/// Leads from a collider's object to its owner without searching the tree.
namespace PhysicsCollisionCache {

/// Empty for an object that is not registered.
std::optional<InteractableObjectPair> TryGetInteractableObjectPair(const Ref<SceneObject>& go);
void AddInteractableObjectPair(const Ref<SceneObject>& go, const InteractableObjectPair& pair);
void RemoveInteractableObject(const Ref<SceneObject>& go);

}  // namespace PhysicsCollisionCache
}  // namespace torvane
