/*
 * Links scene colliders to the character or thing that owns them, and turns trigger events into
 * contacts for the collision system. `Awake` finds the owner, and `Start` enters it in
 * `PhysicsCollisionCache` under the object of each collider, or under this object alone. When a
 * trigger fires, the same cache tells who owns the other collider. Nothing is reported before
 * `Init` has supplied the collision system and the entities.
 */
#include "game/battle/collisions/collider_trigger_handler.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/collisions/collision_system.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {
namespace {

/// A visual effect worn by the object, such as a monster's shield: its colliders belong to it, not to the wearer,
/// and the pool hands it on to the next wearer.
bool IsWornEffect(const Ref<SceneObject>& object, const Ref<Transform>& wearer) {
  // The walk goes up from the collider's object and stops short of the wearer, so an effect
  // component on the wearer himself does not count. For a collider below a shield below a monster,
  // it finds the effect at the shield.
  for (Ref<Transform> node = object->GetTransform(); node && node != wearer; node = node->Parent()) {
    if (node->GetComponent<VFXView>()) return true;
  }
  return false;
}

}  // namespace

TORVANE_TYPE(ColliderTriggerHandler);
TORVANE_TYPE(PlayerTriggerHandler);

void ColliderTriggerHandler::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _useChildCollider);
}

void ColliderTriggerHandler::Init(Ref<CollisionSystem> collisionSystem, Ref<EntityManager> entityManager) {
  _collisionSystem = std::move(collisionSystem);
  _entityManager = std::move(entityManager);
}

void ColliderTriggerHandler::SetOwnerInteractableType(InteractableObjectEnum type) {
  // The type is kept twice and both must agree: this handler's reports use its own copy, while a
  // report by the other side reads the component. The owner must have that component.
  _ownerInteractableType = type;
  _ownerInteractableComponent->InteractableType = type;
}

void ColliderTriggerHandler::Awake() {
  SetOwner(GetComponent<BaseGameObjectController>(), GetComponent<InteractableObject>());
}

void PlayerTriggerHandler::Awake() {
  // The hero's view may be above this object, so the parents are searched too.
  SetOwner(GetComponentInParent<BaseGameObjectController>(), GetComponentInParent<InteractableObject>());
}

void ColliderTriggerHandler::SetOwner(Ref<BaseGameObjectController> view, Ref<InteractableObject> interactable) {
  _ownerEntityView = std::move(view);
  _ownerInteractableComponent = std::move(interactable);
  _ownerInteractableType =
      _ownerInteractableComponent ? _ownerInteractableComponent->InteractableType : InteractableObjectEnum::Empty;
}

// The owner must be known by now, since the pairs hold it as `Awake` found it.
void ColliderTriggerHandler::Start() {
  if (_useChildCollider) {
    RegisterChildColliders();
  } else {
    PhysicsCollisionCache::AddInteractableObjectPair(GetSceneObject(), {_ownerEntityView, _ownerInteractableComponent});
  }
}

void ColliderTriggerHandler::OnDestroy() {
  // Both ways of registering are undone, whichever was used.
  PhysicsCollisionCache::RemoveInteractableObject(GetSceneObject());
  UnregisterChildColliders();
}

// The list is built afresh, so this can be called again when the child colliders have changed.
void ColliderTriggerHandler::RegisterChildColliders() {
  if (!_useChildCollider) return;
  UnregisterChildColliders();
  for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>()) {
    const Ref<SceneObject>& object = collider->GetSceneObject();
    // The cache goes by object, so one that carries two colliders is entered once.
    if (Contains(_childColliders, object) || IsWornEffect(object, GetTransform())) continue;
    _childColliders.push_back(object);
    PhysicsCollisionCache::AddInteractableObjectPair(object, {_ownerEntityView, _ownerInteractableComponent});
  }
}

void ColliderTriggerHandler::UnregisterChildColliders() {
  for (const Ref<SceneObject>& object : _childColliders) PhysicsCollisionCache::RemoveInteractableObject(object);
  _childColliders.clear();
}

void ColliderTriggerHandler::Report(const Ref<Collider>& other, CollisionData::EnterType enterType) {
  // A pooled view still names the room that it was last used in.
  if (!_collisionSystem || !_entityManager || _entityManager->RoomScope->HasEnded()) return;
  const std::optional<InteractableObjectPair> otherOwner =
      PhysicsCollisionCache::TryGetInteractableObjectPair(other->GetSceneObject());
  // An object without a registered owner, such as plain scenery, makes no contact.
  if (!otherOwner) return;

  // Entities are looked up by id at the moment of contact, and a side without a view gets none.
  const auto entityOf = [this](const Ref<BaseGameObjectController>& view) {
    return view ? _entityManager->GetEntityById(view->EntityId) : nullptr;
  };
  CollisionDataRaw contact{
      {_ownerInteractableType, entityOf(_ownerEntityView)},
      {otherOwner->InteractableObject->InteractableType, entityOf(otherOwner->BaseGameObjectController)},
      enterType};

  // The gate is no entity of the room, so one stands in for it during the call.
  Shared<Entity> gate;
  if (contact.Other.InteractableType == InteractableObjectEnum::RoomGate) {
    // `gate` owns this entity until the method returns, so whoever handles the contact must not
    // count on it afterwards. The ids of -1 keep it apart from the room's entities, and the
    // controller is what the room's finish needs from it.
    contact.Other.Entity = gate = New<Entity>(-1, -1);
    gate->GameObjectController = otherOwner->BaseGameObjectController;
  }
  _collisionSystem->ApplyCollision(contact);
}

}  // namespace torvane
