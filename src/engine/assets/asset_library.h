#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset_handle.h"
#include "engine/serial/yaml.h"

namespace engine {

/// Builds definitions into objects, once each. Code outside this folder uses `Assets`.
class AssetLibrary {
 public:
  /// The configuration asset or the prefab template of a key that exists.
  static Shared<Object> Build(const std::string& key);
  /// What a key or a bare name means to the file `from`. Empty when it names nothing; throws for another class.
  static Shared<Object> Find(std::string_view key, AssetType type, std::string_view from = {});

  /// A definition with what it `extends` laid under it, and what it `include`s added to it.
  static YamlNode Flatten(const YamlNode& definition);
  /// The key that a value of `extends` or `use` names.
  static std::string KeyOfBase(const YamlNode& name);
};

/// How deep definitions may build on one another. Only a circle gets there.
inline constexpr int kMaxDefinitionDepth = 64;

}  // namespace engine
