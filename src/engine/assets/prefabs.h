#pragma once

#include <string_view>

#include "engine/base/type_registry.h"
#include "engine/serial/yaml.h"

/// Adds a key to the prefab format, from any `.cpp`:
///
///     TORVANE_SHORTHAND({.key = "size", .apply = [](SceneObject& object, const YamlNode& value) { ... }});
#define TORVANE_SHORTHAND(...)                                               \
  [[maybe_unused]] static const bool TORVANE_JOIN(kShorthand, __COUNTER__) = \
      ::engine::Prefabs::AddShorthand(__VA_ARGS__)

/// Has a `void(SceneObject&)` called for each object of a prefab, once it has its parent and before its components.
#define TORVANE_PREFAB_HOOK(...) \
  [[maybe_unused]] static const bool TORVANE_JOIN(kPrefabHook, __COUNTER__) = ::engine::Prefabs::AddHook(__VA_ARGS__)

namespace engine {

class SceneObject;

/// A key of a prefab's object that stands for components and their fields.
struct Shorthand {
  std::string_view key;
  /// Called once per template, with `extends`, overrides and parameters worked out. The components that the object
  /// names exist by then, so get a component before adding one. Report a mistake with `value.Fail`.
  void (*apply)(SceneObject& object, const YamlNode& value) = nullptr;
  /// A list value, or the `children` of a map value, are children of the object. `apply` gets the rest: a map or null.
  bool holdsChildren = false;
  /// An early shorthand runs before the object's children exist and before its fields are read, so fields override it.
  /// A late one runs when the whole prefab is complete, children first; `value.As<Ref<T>>()` then finds objects by
  /// name.
  bool late = false;
  /// The shorthands of one object run by rising order, and then as written.
  int order = 0;
};

/// Builds prefab templates from YAML; docs/content.md has the format. A template is in no scene and gets no callbacks.
class Prefabs {
 public:
  /// Built once, then shared. Throws ContentError.
  static Ref<SceneObject> Get(std::string_view key);
  /// A template that no key names.
  static Shared<SceneObject> Build(const YamlNode& definition, std::string_view name = "object");

  /// For a shorthand: the value that the object being built has for another shorthand, or null.
  static const YamlNode* FindShorthand(std::string_view key);

  static bool AddShorthand(const Shorthand& shorthand);
  static bool AddHook(void (*hook)(SceneObject& object));
};

}  // namespace engine
