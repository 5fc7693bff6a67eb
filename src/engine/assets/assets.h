#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/base/type_registry.h"

/// Lets a module supply the assets of one class by key. `load` is `Shared<T>(std::string_view key)`, and gives an empty
/// handle for a key that names nothing.
#define TORVANE_ASSET_LOADER(Type, load)                                                                    \
  [[maybe_unused]] static const bool TORVANE_JOIN(kAssetLoader, __COUNTER__) = ::engine::Assets::AddLoader( \
      ::engine::TypeOf<Type>(),                                                                             \
      [](std::string_view key) -> ::engine::Shared<::engine::Object> { return (load)(key); })

namespace engine {

class SceneObject;
class Transform;
struct Quaternion;
struct Vector3;

/// Configuration assets and prefabs by key ("config/chests", "ui/kit/button"). Each is built once per application, but
/// for a template that only handles have asked for: that one goes with the last of them (`AssetLibrary::Claim`).
/// A prefab loads as its template, to be passed to `Instantiate`: as a `SceneObject`, or as a component of its root.
class Assets {
 public:
  /// Throws ContentError when the key names nothing, or something of another class, or has a mistake in it.
  template <class T>
  static Shared<T> Load(std::string_view key) {
    return detail::AssetAs<T>(Load(key, AssetType::Of<T>()).Get());
  }
  /// Empty when the key names nothing.
  template <class T>
  static Shared<T> TryLoad(std::string_view key) {
    return detail::AssetAs<T>(TryLoad(key, AssetType::Of<T>()).Get());
  }
  /// The asset with this name at any depth under a folder, or an empty handle.
  template <class T>
  static Shared<T> FindByName(std::string_view folder, std::string_view name) {
    return detail::AssetAs<T>(FindByName(folder, name, AssetType::Of<T>()).Get());
  }
  /// Every asset of this class under a folder, in the order of their keys.
  template <class T>
  static std::vector<Shared<T>> LoadAll(std::string_view folder) {
    std::vector<Shared<T>> assets;
    for (const Shared<Object>& asset : LoadFolder(folder)) {
      if (Shared<T> wanted = detail::AssetAs<T>(asset.Get())) assets.push_back(wanted);
    }
    return assets;
  }

  /// Done in the next frame, or at once when someone else already holds the asset. A failure is logged.
  template <class T>
  static AssetHandleT<T> LoadAsync(std::string_view key) {
    return AssetHandleT<T>(LoadAsync(key, AssetType::Of<T>()));
  }

  /// Done now, and a failure thrown as `Load` throws it, leaving no claim. Empty while the asset is being built, as
  /// when it names itself.
  template <class T>
  static AssetHandleT<T> LoadNow(std::string_view key) {
    return AssetHandleT<T>(LoadNow(key, AssetType::Of<T>()));
  }

  /// A copy of a prefab, made in the next frame. Releasing the handle destroys it.
  static AssetHandleT<SceneObject> InstantiateAsync(std::string_view key, Ref<Transform> parent = nullptr);
  static AssetHandleT<SceneObject> InstantiateAsync(std::string_view key, const Vector3& position,
                                                    const Quaternion& rotation, Ref<Transform> parent = nullptr);
  /// Releases the handle that made this object. False if none did.
  static bool ReleaseInstance(Ref<SceneObject> instance);
  /// Ends the claims of copies that were destroyed without their handle being released, such as those of a scene
  /// that was unloaded, so that their templates can go. Loads do it too.
  static void ForgetDestroyedInstances();

  /// The keys that `content/labels.yaml` gives a label: each key that it names, and each key under each folder that it
  /// names. The content need not have the file, and without it no label has a key.
  static std::vector<std::string> KeysWithLabel(std::string_view label);

  static Shared<Object> Load(std::string_view key, AssetType type);
  static Shared<Object> TryLoad(std::string_view key, AssetType type);
  static AssetHandle LoadAsync(std::string_view key, AssetType type);
  static AssetHandle LoadNow(std::string_view key, AssetType type);
  static bool AddLoader(TypeId type, Shared<Object> (*load)(std::string_view key));

 private:
  static Shared<Object> FindByName(std::string_view folder, std::string_view name, AssetType type);
  static std::vector<Shared<Object>> LoadFolder(std::string_view folder);
};

}  // namespace engine
