#pragma once

#include <memory>
#include <string>

#include "engine/assets/assets.h"

namespace engine {

/// Names an asset without loading it. Stored as its key. Copies of a reference are the same reference.
class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string key);

  const std::string& Key() const;
  bool IsEmpty() const { return !_state; }
  /// Whether this is a copy of the other, not merely a reference with the same key.
  bool IsSameAs(const AssetReference& other) const { return _state == other._state; }
  bool operator==(const AssetReference& other) const { return Key() == other.Key(); }

  /// A new claim on the asset, which its taker releases.
  template <class T = Object>
  AssetHandleT<T> LoadAssetAsync() const {
    return AssetHandleT<T>(StartLoad(AssetType::Of<T>()));
  }
  /// The handle of the latest load through this reference.
  AssetHandle OperationHandle() const;
  void ReleaseAsset() const { OperationHandle().Release(); }
  /// Whether a load through this reference has succeeded, and someone still holds the asset.
  bool IsLoaded() const;

  AssetHandleT<SceneObject> InstantiateAsync(Ref<Transform> parent = nullptr) const {
    return Assets::InstantiateAsync(Key(), parent);
  }
  AssetHandleT<SceneObject> InstantiateAsync(const Vector3& position, const Quaternion& rotation,
                                             Ref<Transform> parent = nullptr) const {
    return Assets::InstantiateAsync(Key(), position, rotation, parent);
  }

  void Describe(Archive& archive) { DescribeAs(archive, AssetType::Of<Object>()); }

 protected:
  void DescribeAs(Archive& archive, AssetType type);

 private:
  struct State;

  AssetHandle StartLoad(AssetType type) const;

  std::shared_ptr<State> _state;
};

/// A reference to an asset of one class.
template <class T>
class AssetReferenceT : public AssetReference {
 public:
  using AssetReference::AssetReference;
  AssetReferenceT() = default;
  explicit AssetReferenceT(const AssetReference& untyped) : AssetReference(untyped) {}

  AssetHandleT<T> LoadAssetAsync() const { return AssetReference::LoadAssetAsync<T>(); }
  /// The asset, now and without a handle; empty for an empty reference.
  Shared<T> Load() const { return IsEmpty() ? nullptr : Assets::Load<T>(Key()); }

  void Describe(Archive& archive) { DescribeAs(archive, AssetType::Of<T>()); }
};

using AssetReferenceGameObject = AssetReferenceT<SceneObject>;

}  // namespace engine
