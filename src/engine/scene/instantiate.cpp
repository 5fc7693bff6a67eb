/*
 * Copies object trees, places and wakes the copies, and destroys objects now or later. A copy is
 * built asleep in two passes, first the shape and then the fields, after which `Instantiate`
 * places it, injects it if a container is given, and wakes it last. `CloneTree` stops after the
 * copying, so its result is in no scene.
 */
#include "engine/scene/instantiate.h"

#include "engine/async/waits.h"
#include "engine/base/scope_guard.h"
#include "engine/base/type_registry.h"
#include "engine/inject/container.h"
#include "engine/scene/scene_lifecycle.h"
#include "engine/serial/clone.h"

namespace engine {
namespace {

/// Copies a tree, and follows one of its members into the copy.
class TreeCopier {
 public:
  explicit TreeCopier(const Object* followed) : _followed(followed) {}

  Shared<SceneObject> Copy(SceneObject& original) {
    _cloner.Reserve(CountParts(original));
    Shared<SceneObject> copy = CopyShape(original, nullptr);
    // Fields wait until the whole tree is paired, since a reference may lead to a part that is
    // copied later than the one holding it.
    _cloner.CopyFields();
    return copy;
  }

  Ref<Object> followedCopy;

 private:
  // Each copy is made with its own kind of transform and the room for its components and children that the original
  // has, so that a copied tree leaves no plain transform or outgrown list behind for the allocator to fit around.
  Shared<SceneObject> CopyShape(SceneObject& original, const Ref<Transform>& parent) {
    const std::span<const Shared<Component>> components = original.Components();
    Transform& transform = *original.GetTransform();
    Shared<SceneObject> copy =
        New<SceneObject>(std::string(), TypeRegistry::CreateLike(transform).Cast<Transform>(), components.size());
    Pair(original, *copy);
    Pair(transform, *copy->GetTransform());
    for (const Shared<Component>& component : components) {
      // The transform came with the new object and is paired above; a second one must not be
      // attached.
      if (!component || component.Get() == &transform) continue;
      const Shared<Component> twin = TypeRegistry::CreateLike(*component).Cast<Component>();
      SceneLifecycle::AttachAsleep(*copy, twin);
      Pair(*component, *twin);
    }
    // The top of the tree has no parent here and stays outside any scene until `Place`.
    if (parent) SceneLifecycle::PlaceAsleep(*copy, parent, nullptr, false);
    const std::vector<Shared<SceneObject>>& children = transform.ChildObjects();
    SceneLifecycle::ReserveChildren(*copy->GetTransform(), children.size());
    for (const Shared<SceneObject>& child : children) CopyShape(*child, copy->GetTransform());
    return copy;
  }

  // The objects and components of a tree, each of which the cloner pairs with its copy.
  static size_t CountParts(const SceneObject& object) {
    // The components include the transform: an object with a transform and two more counts 4, and
    // with one such child 8.
    size_t count = 1 + object.Components().size();
    for (const Shared<SceneObject>& child : object.GetTransform()->ChildObjects()) count += CountParts(*child);
    return count;
  }

  void Pair(Object& original, Object& copy) {
    _cloner.Add(original, copy);
    // Remembers the twin of the object or component that the caller asked for, which may be a
    // component rather than the tree's top.
    if (&original == _followed) followedCopy = &copy;
  }

  const Object* _followed;
  Cloner _cloner;
};

void Place(SceneObject& copy, const Transform& original, const detail::Placement& placement) {
  Transform& transform = *copy.GetTransform();
  // The copied local pose is relative to the original's parent. With no new parent it would be
  // read as a world pose: an original at x = 1 under an unturned, unscaled parent at x = 10 would
  // land at 1, not 11. So the world pose is set while the copy still has no parent.
  const bool keepsWorldPose = placement.worldPositionStays || placement.parent.IsEmpty();
  if (keepsWorldPose && original.Parent()) {
    transform.SetPositionAndRotation(original.Position(), original.Rotation());
    if (placement.worldPositionStays) transform.SetLocalScale(original.LossyScale());
  }
  SceneLifecycle::PlaceAsleep(copy, placement.parent ? placement.parent : nullptr, SceneManager::GetActiveScene(),
                              placement.worldPositionStays);
  // Comes after the parenting, as this is a world pose. The rotation is read whenever a position
  // is given, so the two must be passed together.
  if (placement.position) transform.SetPositionAndRotation(*placement.position, *placement.rotation);
}

// The reference is taken by value, as the coroutine outlives its caller's arguments. If the object
// is destroyed during the wait, `Destroy` finds it so and does nothing.
Task<> DestroyLater(Ref<Object> object, float delay) {
  co_await Delay(delay);
  Destroy(object);
}

}  // namespace

Ref<Object> detail::Instantiate(const Ref<Object>& original, const Placement& placement) {
  const Ref<SceneMember> member = original.Cast<SceneMember>();
  if (!member) throw NullError("The object to instantiate is missing or destroyed");

  TreeCopier copier(original.Get());
  const Shared<SceneObject> copy = copier.Copy(*member->GetSceneObject());
  Place(*copy, *member->GetTransform(), placement);

  // Throws away the half-made copy if injection throws, or if the parent turns out to be
  // destroyed.
  ScopeGuard discard([&] { Destroy(copy); });
  if (placement.container) placement.container->InjectTree(copy);
  // True for a live parent or for none given. A parent that was given but is destroyed fails both
  // tests, so the copy never wakes and the guard destroys it.
  if (placement.parent || placement.parent.IsEmpty()) {
    discard.Dismiss();
    SceneLifecycle::Wake(*copy);
  }
  return copier.followedCopy;
}

Shared<SceneObject> CloneTree(const Ref<SceneObject>& original) { return TreeCopier(nullptr).Copy(*original); }

void Destroy(const Ref<Object>& object) {
  if (!object) return;
  if (const Ref<SceneObject> sceneObject = object.As<SceneObject>()) {
    SceneLifecycle::Destroy(*sceneObject);
  } else if (const Ref<Component> component = object.As<Component>(); component && component->GetSceneObject()) {
    // A component that has no object falls through to the plain marking below.
    SceneLifecycle::Destroy(*component);
  } else {
    object->MarkDestroyed();
  }
}

void Destroy(const Ref<Object>& object, float delay) {
  if (delay > 0) {
    DestroyLater(object, delay).Forget();
  } else {
    Destroy(object);
  }
}

}  // namespace engine
