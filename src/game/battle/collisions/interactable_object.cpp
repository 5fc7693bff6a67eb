/*
 * Keeps one map from a collider's scene object to its owner, which lasts until the object is
 * removed by hand. Lookups hand out a copy of the pair, so a caller's result outlives the entry.
 */
#include "game/battle/collisions/interactable_object.h"

#include <unordered_map>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"

namespace torvane {
namespace {

PerApp<std::unordered_map<Ref<SceneObject>, InteractableObjectPair>> _interactableObjectCache;

}  // namespace

TORVANE_TYPE(InteractableObject);

void InteractableObject::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, InteractableType);
}

std::optional<InteractableObjectPair> PhysicsCollisionCache::TryGetInteractableObjectPair(const Ref<SceneObject>& go) {
  const InteractableObjectPair* found = TryGet(*_interactableObjectCache, go);
  return found ? std::optional(*found) : std::nullopt;
}

void PhysicsCollisionCache::AddInteractableObjectPair(const Ref<SceneObject>& go, const InteractableObjectPair& pair) {
  // `emplace` leaves an existing entry alone: a second registration is only logged and the first
  // owner stays. To change an owner, remove the object first.
  if (!_interactableObjectCache->emplace(go, pair).second)
    LogError("[Physics Cache] Try add exist object:{}", go->name);
}

void PhysicsCollisionCache::RemoveInteractableObject(const Ref<SceneObject>& go) {
  _interactableObjectCache->erase(go);
}

}  // namespace torvane
