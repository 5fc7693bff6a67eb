#pragma once

#include "engine/assets/asset_handle.h"
#include "engine/serial/yaml.h"

// The content dialect, which `YamlNode::Read` runs. Only this folder needs what is in here.
namespace engine {

class SceneObject;

/// While it exists, handles that are read name objects near this one; with null, only assets.
class BindingScope {
 public:
  explicit BindingScope(SceneObject* object);
  BindingScope(const BindingScope&) = delete;
  ~BindingScope();

 private:
  SceneObject* _outer;
};

/// Reads a component's fields, and binds each `Ref` that they don't mention to the descendant of its name.
void ReadComponent(const YamlNode& fields, Object& component);

/// An object of the class that the node names, which must be a `base`.
Shared<Object> CreateNamedClass(const YamlNode& name, AssetType base);

/// The object itself or one of its components, as the type asks; or null.
Object* FindPart(SceneObject& object, AssetType type);

}  // namespace engine
