#pragma once

#include <algorithm>
#include <functional>

#include "engine/assets/asset_reference.h"
#include "engine/async/task.h"
#include "game/config/addressables_mono_resource_handler.h"
#include "game/prelude.h"

/// Loading through asset references, waiting for handles, and releasing them without ever throwing.
namespace torvane::AddressablesUtils {

/// Leaves alone a handle that has failed or is still running.
void ReleaseHandle(const AssetHandle& handle);

template <class Handles>
void ReleaseHandles(const Handles& source) {
  for (const AssetHandle& handle : source) ReleaseHandle(handle);
}

template <class Source, class Selector>
  requires std::is_invocable_r_v<AssetHandle, Selector, const typename Source::value_type&>
bool IsCompletedHandles(const Source& source, Selector predicate) {
  return std::ranges::all_of(source, [&](const auto& item) { return std::invoke(predicate, item).IsDone(); });
}

template <class Handles>
bool IsCompletedHandles(const Handles& source) {
  return std::ranges::all_of(source, [](const AssetHandle& handle) { return handle.IsDone(); });
}

/// The reported fraction never reaches 1: n finished handles report n / (n + 1).
template <class Handles>
bool IsCompletedHandles(const Handles& source, const Action<float>& onLoadingPercents) {
  float sum = 0;
  for (const AssetHandle& handle : source) sum += handle.PercentComplete();
  onLoadingPercents(sum / static_cast<float>(std::size(source) + 1));
  return IsCompletedHandles(source);
}

/// A claim on the reference's asset, loaded or loading, which the caller releases.
inline AssetHandle GetLoadingHandle(const AssetReference& assetRef) { return assetRef.LoadAssetAsync(); }
inline bool IsLoaded(const AssetReference& assetRef) { return assetRef.IsLoaded(); }
inline bool IsNullAssetRef(const AssetReference& assetRef) { return assetRef.IsEmpty(); }

/// Empty for a valid handle.
std::string LogAboutInvalidHandle(const AssetHandle& handle);
void DebugHandleStatus(const AssetHandle& handle, std::string_view logPrefix);

/// Checks once a frame, telling the callback the fraction loaded. A handle that is not valid ends it at once.
Task<> SafeAwait(AssetHandle handle, Action<float> onEachTick = {});

/// As above, with the result: empty when the load has failed.
template <class T>
Task<Shared<T>> SafeAwait(AssetHandleT<T> handle, Action<float> onEachTick = {}) {
  co_await SafeAwait(AssetHandle(handle), onEachTick);
  co_return handle.Result();
}

/// Calls back, at once if the asset is loaded, with the asset and a claim that is the callback's to release.
template <class T>
Task<> ActionOnAssetRefObj(AssetReferenceT<T> assetRef,
                           std::type_identity_t<Action<Shared<T>, AssetHandle>> actionOnLoad) {
  if (assetRef.IsEmpty()) co_return;
  const AssetHandleT<T> handle = assetRef.LoadAssetAsync();
  if (!handle.IsDone()) co_await SafeAwait(handle);
  if (actionOnLoad) {
    actionOnLoad(handle.Result(), handle);
  } else {
    handle.Release();
  }
}

/// The handler keeps the asset loaded for as long as its object lives. If that goes first, nothing is called.
template <class T>
Task<> LoadAddressableAsync(AssetReferenceT<T> assetRef, Ref<AddressablesMonoResourceHandler> resourceHandler,
                            std::type_identity_t<Action<Shared<T>>> actionOnLoad = {}) {
  if (assetRef.IsEmpty()) co_return;
  if (resourceHandler.IsEmpty()) throw NullError("A load needs a resource handler");
  const Action<Shared<T>, AssetHandle> keep(resourceHandler, [&](const Shared<T>& asset, const AssetHandle& handle) {
    resourceHandler->AddHandle(handle);
    actionOnLoad(asset);
  });
  co_await ActionOnAssetRefObj(assetRef, keep);
}

template <class T>
Shared<T> LoadSync(const AssetReferenceT<T>& assetRef, const Ref<AddressablesMonoResourceHandler>& resourceHandler) {
  const AssetHandleT<T> handle = assetRef.LoadAssetAsync();
  resourceHandler->AddHandle(handle);
  return handle.WaitForCompletion();
}

/// Tasks that have been started, under the name by which the log calls them.
using TaskGroup = std::pair<std::string, std::vector<Task<>>>;

/// Waits for groups of tasks until they have all ended or the time is up; the tasks run on either way. Gives one text
/// with a line for each group that finished, and one with a line for each failure.
Task<std::pair<std::string, std::string>> WaitTaskTypesWithCTSAsync(std::vector<TaskGroup> tasks, float timeOutSecs,
                                                                    std::string logPrefix,
                                                                    Action<float> onPercentsComplete = {});

}  // namespace torvane::AddressablesUtils
