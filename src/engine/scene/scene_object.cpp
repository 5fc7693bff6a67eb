#include "engine/scene/scene_object.h"

#include <mutex>
#include <set>

#include "engine/base/per_app.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform_replacements.h"
#include "engine/serial/yaml.h"

namespace engine {
namespace {

/// Lists of affected components that switching objects on and off gave back, to be filled again: a crowded step
/// switches dozens of pooled shells and effects, and a component's callback may switch another object meanwhile.
PerApp<std::vector<std::vector<Component*>>> spareLists;

PerApp<uint64_t> transformReplacements;

/// The one copy of a tag, which stays where it is for as long as the program runs.
const std::string* Interned(std::string_view tag) {
  static std::mutex guard;
  static std::set<std::string, std::less<>> tags;
  const std::scoped_lock lock(guard);
  auto found = tags.find(tag);
  if (found == tags.end()) found = tags.emplace(tag).first;
  return &*found;
}

const std::string* Untagged() {
  static const std::string* const untagged = Interned("Untagged");
  return untagged;
}

template <class Predicate>
Ref<SceneObject> FindActive(Predicate matches) {
  for (const Ref<Transform>& transform : SceneManager::FindObjectsOfType<Transform>()) {
    if (matches(*transform->GetSceneObject())) return transform->GetSceneObject();
  }
  return nullptr;
}

}  // namespace

uint64_t TransformReplacements() { return *transformReplacements; }

TORVANE_TYPE(SceneObject);

SceneObject::SceneObject(std::string name) : SceneObject(std::move(name), New<Transform>(), 1) {}

SceneObject::SceneObject(std::string name, const Shared<Transform>& transform, size_t componentCount)
    : _tag(Untagged()), name(std::move(name)) {
  if (!transform->_sceneObject.IsEmpty()) throw std::logic_error(transform->TypeName() + " is attached already");
  _sceneObject = transform->_sceneObject = this;
  _transform = transform->_transform = transform;
  _components.reserve(std::max<size_t>(componentCount, 1));
  _components.push_back(transform);
  ComponentsChanged();
}

Ref<SceneObject> SceneObject::Create(std::string name, const Ref<Transform>& parent) {
  const Shared<SceneObject> object = New<SceneObject>(std::move(name));
  object->_transform->MoveTo(parent, SceneManager::GetActiveScene(), false);
  return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
  return FindActive([&](const SceneObject& object) { return object.name == name; });
}

void SceneObject::Describe(Archive& archive) {
  std::string tag = *_tag;
  TORVANE_FIELDS(archive, name, tag);
  SetTag(tag);
  if (archive.Is(Dialect::Content)) {
    std::string layerName(LayerMask::LayerToName(_layer));
    archive.Field("layer", layerName);
    if (!layerName.empty()) SetLayer(LayerMask::NameToLayer(layerName));
    if (_layer < 0) archive.Fail("unknown layer '" + layerName + "'");
  } else {
    int layer = _layer;
    TORVANE_FIELDS(archive, layer);
    SetLayer(layer);
  }
  bool active = _activeSelf;
  TORVANE_FIELDS(archive, active);
  SetActive(active);
}

void SceneObject::SetTag(std::string_view tag) {
  if (*_tag != tag) _tag = Interned(tag);
}

void SceneObject::SetActive(bool active) {
  if (std::exchange(_activeSelf, active) != active) RefreshActive();
}

void SceneObject::SetLayer(int layer) {
  // The colliders of an object that is off read its layer when they are switched on.
  if (std::exchange(_layer, layer) != layer && _activeInHierarchy) ++layerChanges;
}

void SceneObject::SetLayerRecursively(int newLayer) {
  SetLayer(newLayer);
  for (const Shared<SceneObject>& child : _transform->_children) child->SetLayerRecursively(newLayer);
}

void SceneObject::AddComponent(const Shared<Component>& component) {
  AttachAsleep(component);
  component->Refresh();
}

void SceneObject::AttachAsleep(const Shared<Component>& component) {
  if (!component->_sceneObject.IsEmpty()) throw std::logic_error(component->TypeName() + " is attached already");
  component->_sceneObject = this;
  component->_transform = _transform;
  if (IsDestroyed()) {
    component->_doomed = true;
    component->MarkDestroyed();
  } else if (const Shared<Transform> transform = component.As<Transform>()) {
    return ReplaceTransform(transform);
  }
  _components.push_back(component);
  ComponentsChanged();
}

void SceneObject::ReplaceTransform(const Shared<Transform>& replacement) {
  ++*transformReplacements;
  Transform& old = *_transform;
  old.MarkWorldStale();
  old._doomed = true;
  old.Refresh();
  old.MarkDestroyed();

  replacement->_localPosition = old._localPosition;
  replacement->_localRotation = old._localRotation;
  replacement->_localScale = old._localScale;
  replacement->LinkParent(old._parent);
  replacement->_children = std::exchange(old._children, {});
  replacement->_siblingHint = old._siblingHint;
  replacement->_keepsChildOrder = old._keepsChildOrder;
  _components.front() = replacement;
  ComponentsChanged();
  _transform = replacement;
  for (const Shared<Component>& component : _components) component->_transform = replacement;
  for (const Shared<SceneObject>& child : replacement->_children) child->_transform->_parent = replacement;
  old.SyncFirstChildren();
  replacement->SyncFirstChildren();
  replacement->SiblingsChanged();

  replacement->OnParentChanged();
  for (const Ref<Transform>& child : replacement->Children()) child->OnParentChanged();
  if (replacement->_parent) replacement->_parent->OnChildrenChanged();
}

void SceneObject::SetSceneOfTree(const Ref<Scene>& scene) {
  if (_scene == scene) return;
  _scene = scene;
  for (const Shared<SceneObject>& child : _transform->_children) child->SetSceneOfTree(scene);
}

void SceneObject::RefreshActive() {
  // All flags change before the first callback. Nothing is freed before the frame ends, so the pointers hold.
  std::vector<Component*> affected;
  if (!spareLists->empty()) {
    affected = std::move(spareLists->back());
    spareLists->pop_back();
  }
  const Ref<Transform>& parent = _transform->_parent;
  UpdateActiveFlags(affected, parent ? parent->_sceneObject->_activeInHierarchy : static_cast<bool>(_scene));
  for (Component* component : affected) component->Refresh();
  affected.clear();
  spareLists->push_back(std::move(affected));
}

void SceneObject::UpdateActiveFlags(std::vector<Component*>& affected, bool inActivePlace) {
  const bool active = _activeSelf && !_doomed && inActivePlace;
  if (std::exchange(_activeInHierarchy, active) == active) return;

  Transform& transform = *_transform;
  transform.OnActiveChanged();
  for (const Shared<Component>& component : _components) affected.push_back(component.Get());
  // The children learn their place from this one, and a leaf, as most of a pooled copy's objects are, is told apart
  // by the line of its transform that the components' refresh reads: neither its parent's nor its children's is read.
  if (transform._childless) return;
  for (const Shared<SceneObject>& child : transform._children) child->UpdateActiveFlags(affected, active);
}

}  // namespace engine
