#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/inline_list.h"
#include "engine/scene/component.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

/// A named node of a scene, with a transform and other components. Its parent owns it, or its scene if it is a root.
///
/// `New<SceneObject>()` makes one that belongs to no scene. Such a tree (a prefab, or a copy being put together)
/// sleeps: nothing in it gets a callback until it is moved into a scene or under a parent that is in one.
class SceneObject final : public SceneMember {
 public:
  explicit SceneObject(std::string name = {});
  /// With `transform`, new and attached to nothing, in place of a plain one, and room for that many components in
  /// all: a copy of a prefab makes each object as it will stay, with no plain transform to throw away.
  SceneObject(std::string name, const Shared<Transform>& transform, size_t componentCount);

  /// A new object under `parent`, or else in the active scene.
  static Ref<SceneObject> Create(std::string name = {}, const Ref<Transform>& parent = nullptr);

  /// The first active object of that name in the loaded scenes. It walks every object.
  static Ref<SceneObject> Find(std::string_view name);

  /// Stores name, tag, layer and `active`.
  void Describe(Archive& archive) override;

  bool ActiveSelf() const { return _activeSelf; }
  /// Whether it and all its ancestors are active, in a scene.
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  /// "Untagged" unless it is given another.
  const std::string& Tag() const { return *_tag; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view other) const { return *_tag == other; }
  /// 0 to 31; see layers.h.
  int Layer() const { return _layer; }
  void SetLayer(int layer);
  void SetLayerRecursively(int newLayer);
  /// Counts every change of any object's layer, so that those who sort objects by layer need not look at each of them
  /// every step.
  static uint64_t LayerChanges() { return layerChanges; }

  /// Empty for a prefab.
  const Ref<Scene>& GetScene() const { return _scene; }

  /// On an active object, the component wakes before this returns. A class derived from `Transform` takes the place of
  /// the present transform, with its pose, parent and children; handles of the old one then test false.
  template <class T, class... Args>
  Ref<T> AddComponent(Args&&... args) {
    const Shared<T> component = New<T>(std::forward<Args>(args)...);
    AddComponent(component);
    return component;
  }
  void AddComponent(const Shared<Component>& component);

  template <class T>
  Ref<T> GetOrAddComponent() {
    const Ref<T> present = GetComponent<T>();
    return present ? present : AddComponent<T>();
  }

  /// The transform first. Those destroyed in this frame are still here, and test false.
  std::span<const Shared<Component>> Components() const { return {_components.begin(), _components.end()}; }
  /// Changes with every change to `Components()`, and no two objects ever share a value: what someone remembers of an
  /// object's components holds for as long as this reads the same, which is one read beside the object's flags.
  uint64_t ComponentsVersion() const { return _componentsVersion; }
  /// The newest version of any object: no object's components have changed while this reads the same.
  static uint64_t ComponentsChanges() { return componentsChanges; }

 private:
  friend class SceneLifecycle;
  friend class Transform;

  void AttachAsleep(const Shared<Component>& component);
  void ReplaceTransform(const Shared<Transform>& replacement);
  void SetSceneOfTree(const Ref<Scene>& scene);
  void RefreshActive();
  /// `inActivePlace`: its parent is active in the hierarchy, or, for a root, it is in a scene.
  void UpdateActiveFlags(std::vector<Component*>& affected, bool inActivePlace);
  void ComponentsChanged() { _componentsVersion = ++componentsChanges; }

  // What switching an object on or off reads of it, as most of those who ask after it do, follows the handle of its
  // transform, which ends its bases: the flags, its scene and its list of components. Its name comes last.
  // Sixteen bytes that share a cache line, whatever the object's place: the flags and the version are read together.
  uint64_t _componentsVersion = 0;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _doomed = false;
  Ref<Scene> _scene;
  // Most objects have a transform and one or two more, kept inside the object rather than in a block of their own.
  static constexpr size_t kInlineComponents = 3;
  InlineList<Shared<Component>, kInlineComponents> _components;
  // Tags are few and objects many: each object keeps its tag's place in the list of all those ever given.
  const std::string* _tag;

  static inline uint64_t layerChanges = 0;
  static inline uint64_t componentsChanges = 0;

 public:
  std::string name;
};

}  // namespace engine
