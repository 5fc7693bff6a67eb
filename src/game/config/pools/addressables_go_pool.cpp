/*
 * Does the pool work that needs no element type: it makes copies of a prefab, gathers their
 * preparation tasks and puts returned copies away. The template's Prewarm first awaits
 * InstantiateCopies, then admits the copies to an entry, and only then awaits the tasks from
 * TryGetPrepareObjects.
 */
#include "game/config/pools/addressables_go_pool.h"

#include "engine/render/camera.h"
#include "game/core/helpers/log_helpers.h"

namespace torvane {
namespace {

constexpr char kLogPrefix[] = "[GAME POOL]";

constexpr float kDistanceFromCamera = 10;

Vector3 PrewarmPosition(bool inCameraView) {
  const Ref<Camera> camera = Camera::Main();
  // Without a main camera the copies start at the origin.
  if (!camera) return Vector3::Zero;
  const Ref<Transform>& eye = camera->GetTransform();
  return eye->Position() + eye->Forward() * (inCameraView ? kDistanceFromCamera : -kDistanceFromCamera);
}

}  // namespace

Task<std::optional<GOPoolBase::Handles>> GOPoolBase::InstantiateCopies(std::string key, AssetReference prewarmRef,
                                                                       int count, bool inCameraView) {
  // An empty reference with a count of 0 passes, and gives an empty list rather than nothing, so
  // Prewarm still makes an entry for the key.
  if (prewarmRef.IsEmpty() && count > 0) {
    LogError("{} Prewarm failed with instantiate in pool {} with key - {} : {}", kLogPrefix, TypeName(), key,
             "the asset reference is empty");
    co_return std::nullopt;
  }
  const Vector3 position = PrewarmPosition(inCameraView);
  Handles handles;
  // All copies are started before the first wait, so they load together; PrewarmActivePoolSync
  // instead completes them one at a time.
  for (int i = 0; i < count; ++i) handles.push_back(prewarmRef.InstantiateAsync(position, Quaternion(), _root));
  co_await WaitUntil([&] { return AddressablesUtils::IsCompletedHandles(handles); });
  co_await WaitForEndOfFrame();

  for (const AssetHandle& handle : handles) {
    if (handle.Status() == AssetStatus::Succeeded) continue;
    LogError("{} Prewarm failed with failed handle {} with key - {} : {}", kLogPrefix, TypeName(), key,
             handle.OperationException());
    AddressablesUtils::ReleaseHandles(handles);
    co_return std::nullopt;
  }
  co_return handles;
}

// Needs handles that have all succeeded, since each result is dereferenced. The tasks are handed
// back for the caller to await.
std::vector<Task<>> GOPoolBase::TryGetPrepareObjects(const Handles& handles) {
  std::vector<Task<>> tasks;
  for (const AssetHandleT<SceneObject>& handle : handles) {
    for (const Ref<IPrepareForGamePool>& part : handle.Result()->GetComponentsInChildren<IPrepareForGamePool>()) {
      tasks.push_back(part->PrepareFirstLoadingInstanceAssetForGamePool());
    }
  }
  return tasks;
}

// Only builds the text; each caller picks the log it goes to.
std::string GOPoolBase::PrewarmFailure(std::string_view key, const std::exception& error) const {
  return fmt::format("[Game Pool] Pool {} prewarm failed, Key: {}, reason: {}", TypeName(), key,
                     DescribeException(error));
}

// Reclaim calls this base version by name, so an override affects despawns during a room but not
// the reset between rooms.
void GOPoolBase::PutAway(SceneObject& copy) const {
  copy.GetTransform()->SetParent(_root);
  copy.SetActive(false);
}

bool GOPoolBase::WarnsOfFailedSpawns() { return Helpers::IsEnabledLogInEditor(); }

}  // namespace torvane
