#pragma once

#include "engine/physics/collider.h"
#include "game/battle/collisions/collision_data.h"

namespace torvane {

class BaseGameObjectController;
class CollisionSystem;
class EntityManager;

/// Registers the colliders of a character, gate or trap as its own, but for those of the effects that it wears (a
/// monster's shield). On a character it also reports their contacts.
class ColliderTriggerHandler : public Component, public ITriggerListener {
 public:
  void Describe(Archive& archive) override;

  /// Contacts are reported from now on.
  void Init(Ref<CollisionSystem> collisionSystem, Ref<EntityManager> entityManager);
  void SetOwnerInteractableType(InteractableObjectEnum type);

  void RegisterChildColliders();
  void UnregisterChildColliders();

  void OnTriggerEnter(Ref<Collider> other) override { Report(other, CollisionData::EnterType::Enter); }
  void OnTriggerExit(Ref<Collider> other) override { Report(other, CollisionData::EnterType::Exit); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetOwner(Ref<BaseGameObjectController> view, Ref<InteractableObject> interactable);

 private:
  void Report(const Ref<Collider>& other, CollisionData::EnterType enterType);

  bool _useChildCollider = true;
  Ref<CollisionSystem> _collisionSystem;
  Ref<EntityManager> _entityManager;
  Ref<BaseGameObjectController> _ownerEntityView;
  Ref<InteractableObject> _ownerInteractableComponent;
  InteractableObjectEnum _ownerInteractableType = InteractableObjectEnum::Empty;
  std::vector<Ref<SceneObject>> _childColliders;
};

/// The hero's handler, which may sit on a child of his view.
class PlayerTriggerHandler : public ColliderTriggerHandler {
 protected:
  void Awake() override;
};

}  // namespace torvane
