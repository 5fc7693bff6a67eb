#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/base/ref.h"
#include "engine/serial/enum_names.h"

namespace engine {

/// The class that a load is to give. It may be only declared.
struct AssetType {
  TypeId id;
  const std::type_info* pointerType;

  template <class T>
  static AssetType Of() {
    return {TypeOf<T>(), &typeid(T*)};
  }
};

namespace detail {

class AssetOperation;

void* CastAsset(Object* object, AssetType type);

template <class T>
Shared<T> AssetAs(Object* object) {
  T* pointer = static_cast<T*>(CastAsset(object, AssetType::Of<T>()));
  return {pointer, pointer ? ControlOf(object) : nullptr};
}

}  // namespace detail

enum class AssetStatus { None = 0, Succeeded = 1, Failed = 2 };
TORVANE_ENUM(AssetStatus, None, Succeeded, Failed);

struct DownloadStatus {
  int64_t TotalBytes = 0;
  int64_t DownloadedBytes = 0;
  bool IsDone = false;
  float Percent = 0;
};

/// One claim on a load or an instantiation. Its copies are the same claim. A handle that was never started, or has
/// been released, is not valid: it counts as done, with no status and no result.
class AssetHandle {
 public:
  AssetHandle() = default;
  explicit AssetHandle(std::shared_ptr<detail::AssetOperation> operation);

  bool IsValid() const;
  bool IsDone() const;
  AssetStatus Status() const;
  float PercentComplete() const { return IsValid() && IsDone() ? 1.0f : 0.0f; }
  /// Empty until the operation has succeeded.
  Shared<Object> Result() const;
  /// Why it failed.
  std::string OperationException() const;
  std::string DebugName() const;
  /// All content ships with the game, so there is never a byte to fetch.
  DownloadStatus GetDownloadStatus() const { return {.IsDone = IsDone(), .Percent = PercentComplete()}; }

  /// Does the work now, not in the next frame.
  Shared<Object> WaitForCompletion() const;
  /// Gives up the claim; a second time is harmless. The last claim unloads the asset or destroys the instance.
  void Release() const;

  bool operator==(const AssetHandle&) const = default;

 private:
  friend class AssetReference;
  friend class Assets;
  struct Claim;

  std::shared_ptr<Claim> _claim;
};

/// A handle whose result is a `T`.
template <class T>
class AssetHandleT : public AssetHandle {
 public:
  AssetHandleT() = default;
  explicit AssetHandleT(AssetHandle handle) : AssetHandle(std::move(handle)) {}

  Shared<T> Result() const { return detail::AssetAs<T>(AssetHandle::Result().Get()); }
  Shared<T> WaitForCompletion() const { return detail::AssetAs<T>(AssetHandle::WaitForCompletion().Get()); }
};

}  // namespace engine
