#pragma once

#include "game/battle/collisions/interactable_object.h"

namespace torvane {

class Entity;

namespace CollisionData {
enum class EnterType { Enter, Exit };
}  // namespace CollisionData

/// One side of a contact. The entity may have gone.
struct CollisionDataRawItem {
  InteractableObjectEnum InteractableType = InteractableObjectEnum::Empty;
  Ref<torvane::Entity> Entity;
};

/// A contact that has begun or ended; `Owner` is the side that reported it.
struct CollisionDataRaw {
  CollisionDataRawItem Owner;
  CollisionDataRawItem Other;
  CollisionData::EnterType EnterType = CollisionData::EnterType::Enter;
};

}  // namespace torvane
