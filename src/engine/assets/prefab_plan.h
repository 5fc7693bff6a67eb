#pragma once

#include <string>
#include <vector>

#include "engine/assets/prefabs.h"

namespace engine {

/// One object of a prefab, with every `extends`, `use`, parameter and override worked out. No object exists yet.
struct PrefabPlan {
  struct PlannedComponent {
    const TypeInfo* type;
    /// What follows the `#` of a second component of one class.
    std::string tag;
    /// One map for each layer that mentions it, merged.
    YamlNode fields;
  };

  /// Throws ContentError.
  static PrefabPlan Expand(std::vector<YamlNode> layers, int depth = 0);

  /// The maps that were written for this object: where it was introduced, then each override.
  std::vector<YamlNode> layers;
  /// The parameters of the prefabs that it is made from.
  std::vector<std::string> parameters;

  std::string name;
  /// `active`, `layer` and `tag`.
  YamlNode objectFields;
  /// `position`, `rotation` and `scale`.
  YamlNode pose;
  std::vector<PlannedComponent> components;
  std::vector<std::pair<const Shorthand*, YamlNode>> shorthands;
  std::vector<PrefabPlan> children;
};

/// Null for a key that no module has added.
const Shorthand* FindRegisteredShorthand(std::string_view key);

}  // namespace engine
