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
  /// What it builds stays built for the application's life.
  static Shared<Object> Find(std::string_view key, AssetType type, std::string_view from = {});

  /// What `Claim` gives: the asset, and the key to give back for it, empty when there is none.
  struct Claimed {
    Shared<Object> asset;
    std::string key;
  };
  /// A prefab's template for a load or a copy made through a handle, which `Unclaim`s it when released. A template
  /// that only such handles have asked for is built again after the last of them has gone, rather than kept: a room's
  /// monsters and effects go with the room. One that something else still holds then goes at the end of a frame in
  /// which nothing does.
  static Claimed Claim(std::string_view key, AssetType type);
  static void Unclaim(std::string_view claimed);

  /// A definition with what it `extends` laid under it, and what it `include`s added to it.
  static YamlNode Flatten(const YamlNode& definition);
  /// The key that a value of `extends` or `use` names.
  static std::string KeyOfBase(const YamlNode& name);

 private:
  /// As `Build`, but whether the asset stays is left to the caller.
  static Shared<Object> Make(const std::string& key);
};

/// How deep definitions may build on one another. Only a circle gets there.
inline constexpr int kMaxDefinitionDepth = 64;

}  // namespace engine
