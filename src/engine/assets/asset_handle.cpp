#include "engine/assets/asset_handle.h"

#include <functional>
#include <map>

#include "engine/app/background_loading.h"
#include "engine/app/frame.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/asset_reference.h"
#include "engine/assets/content_check.h"
#include "engine/base/log.h"
#include "engine/base/per_app.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/clone.h"
#include "engine/serial/yaml.h"

namespace engine {

/// A load or an instantiation, shared by all the handles that claim it.
class detail::AssetOperation {
 public:
  /// A failure is logged, or else thrown to the caller.
  void Complete(bool logs = true) {
    if (status != AssetStatus::None || !work) return;
    try {
      result = std::exchange(work, nullptr)();
      status = AssetStatus::Succeeded;
    } catch (const std::exception& exception) {
      error = exception.what();
      status = AssetStatus::Failed;
      if (!logs) throw;
      LogError("Could not load '{}': {}", key, error);
    }
  }

  std::string key;
  std::function<Ref<Object>()> work;
  /// The library's template that this load or copy holds on to (`AssetLibrary::Claim`), if any.
  std::string claimed;
  bool isInstance = false;
  int claims = 0;
  AssetStatus status = AssetStatus::None;
  /// The library owns assets, and a scene owns instances.
  Ref<Object> result;
  std::string error;
};

namespace {

using Operation = std::shared_ptr<detail::AssetOperation>;

struct Operations {
  struct Load {
    Operation operation;
    /// Keeps what a module's loader made.
    Shared<Object> asset;
  };

  static constexpr uint64_t kUnread = ~uint64_t{0};

  std::vector<Operation> pending;
  std::map<std::pair<std::string, std::string_view>, Load> loads;
  std::map<uint64_t, Operation> instances;
  /// `WatchedLifetimeChanges` of the copies as `instances` was last found alive whole, or `kUnread`: while it reads
  /// the same, none of them has been destroyed since.
  uint64_t instancesLastAlive = kUnread;
};

PerApp<Operations> operations;

Operation Begin(std::string_view key, std::function<Ref<Object>()> work) {
  auto operation = std::make_shared<detail::AssetOperation>();
  operation->key = key;
  operation->work = std::move(work);
  operations->pending.push_back(operation);
  BackgroundLoading::NoteWaitingLoad();
  return operation;
}

void CompletePendingLoads() {
  if (operations->pending.empty()) return;
  Assets::ForgetDestroyedInstances();
  for (const Operation& operation : std::exchange(operations->pending, {})) operation->Complete();
}

TORVANE_FRAME_STEP(FramePhase::Input, 100, CompletePendingLoads);

/// What `Assets::Load` gives, on the operation's claim.
Shared<Object> Claim(const std::string& key, AssetType type, detail::AssetOperation& operation) {
  auto [asset, claimed] = AssetLibrary::Claim(key, type);
  operation.claimed = std::move(claimed);
  if (!asset) throw ContentError(fmt::format("'{}' names no {} in content", key, type.id->Name()));
  return asset;
}

AssetHandleT<SceneObject> BeginInstance(std::string_view key, const Ref<Transform>& parent,
                                        std::function<Ref<SceneObject>(const Ref<SceneObject>&)> instantiate) {
  const Operation operation = Begin(key, nullptr);
  operation->isInstance = true;
  const AssetHandle handle(operation);
  operation->work = [=, key = std::string(key), weak = std::weak_ptr(operation)]() -> Ref<Object> {
    // A copy is never made outside the place asked for, and its holders hear of that as of any other failure.
    if (!parent.IsEmpty() && !parent) throw NullError("the parent for the copy has gone");
    const Operation self = weak.lock();
    const Shared<SceneObject> prefab =
        detail::AssetAs<SceneObject>(Claim(key, AssetType::Of<SceneObject>(), *self).Get());
    const Ref<SceneObject> instance = instantiate(prefab);
    operations->instances[instance.InstanceId()] = self;
    if (instance) {
      detail::WatchOwnLifetime(instance.GetControl(), detail::LifetimeWatch::Instances);
    } else {
      operations->instancesLastAlive = Operations::kUnread;  // gone already, as it woke
    }
    return instance;
  };
  return AssetHandleT<SceneObject>(handle);
}

/// Destroys a copy that has left `instances`. Where it alone of the copies dies, they stay as alive as last found.
void DestroyInstance(const Ref<Object>& instance) {
  const auto changes = [] { return detail::WatchedLifetimeChanges(detail::LifetimeWatch::Instances); };
  const uint64_t before = changes();
  const bool wasAlive = static_cast<bool>(instance);
  Destroy(instance);
  Operations* all = operations.Peek();
  if (all && wasAlive && !instance && all->instancesLastAlive == before && changes() == before + 1) {
    all->instancesLastAlive = changes();
  }
}

/// Ends the operation for all who claim it.
void Unload(detail::AssetOperation& operation) {
  operation.claims = 0;
  operation.work = nullptr;
  const Ref<Object> result = std::exchange(operation.result, nullptr);
  if (Operations* all = operations.Peek()) {
    if (operation.isInstance) {
      all->instances.erase(result.InstanceId());
    } else {
      std::erase_if(all->loads, [&](const auto& load) { return load.second.operation.get() == &operation; });
    }
  }
  if (operation.isInstance) DestroyInstance(result);
  if (!operation.claimed.empty()) AssetLibrary::Unclaim(std::exchange(operation.claimed, {}));
}

}  // namespace

struct AssetHandle::Claim {
  Operation operation;
  bool released = false;
};

AssetHandle::AssetHandle(Operation operation) : _claim(std::make_shared<Claim>(Claim{std::move(operation)})) {
  ++_claim->operation->claims;
}

bool AssetHandle::IsValid() const { return _claim && !_claim->released && _claim->operation->claims > 0; }

bool AssetHandle::IsDone() const { return !IsValid() || Status() != AssetStatus::None; }

AssetStatus AssetHandle::Status() const { return IsValid() ? _claim->operation->status : AssetStatus::None; }

Shared<Object> AssetHandle::Result() const { return IsValid() ? _claim->operation->result.Get() : nullptr; }

std::string AssetHandle::OperationException() const { return IsValid() ? _claim->operation->error : ""; }

std::string AssetHandle::DebugName() const { return IsValid() ? _claim->operation->key : "InvalidHandle"; }

Shared<Object> AssetHandle::WaitForCompletion() const {
  if (IsValid()) _claim->operation->Complete();
  return Result();
}

void AssetHandle::Release() const {
  if (!IsValid()) return;
  const Operation operation = _claim->operation;
  _claim->released = true;
  if (--operation->claims == 0) Unload(*operation);
}

AssetHandle Assets::LoadAsync(std::string_view key, AssetType type) {
  const std::pair id(std::string(key), type.id->fullName);
  Operation& operation = operations->loads[id].operation;
  if (!operation || operation->status == AssetStatus::Failed) {
    operation = Begin(key, nullptr);
    operation->work = [id, type, weak = std::weak_ptr(operation)]() -> Ref<Object> {
      return operations->loads[id].asset = Claim(id.first, type, *weak.lock());
    };
  }
  return AssetHandle(operation);
}

AssetHandle Assets::LoadNow(std::string_view key, AssetType type) {
  const AssetHandle handle = LoadAsync(key, type);
  try {
    handle._claim->operation->Complete(/*logs=*/false);
  } catch (...) {
    handle.Release();
    throw;
  }
  return handle;
}

AssetHandleT<SceneObject> Assets::InstantiateAsync(std::string_view key, Ref<Transform> parent) {
  return BeginInstance(key, parent, [=](const Ref<SceneObject>& prefab) { return Instantiate(prefab, parent); });
}

AssetHandleT<SceneObject> Assets::InstantiateAsync(std::string_view key, const Vector3& position,
                                                   const Quaternion& rotation, Ref<Transform> parent) {
  return BeginInstance(key, parent,
                       [=](const Ref<SceneObject>& prefab) { return Instantiate(prefab, position, rotation, parent); });
}

void Assets::ForgetDestroyedInstances() {
  Operations* all = operations.Peek();
  if (!all) return;
  // Without this, a copy that went with its scene would keep its template for the application's life. A frame that
  // completes a load asks it, and most find that no copy has gone since the last walk, which reads no copy.
  const uint64_t changes = detail::WatchedLifetimeChanges(detail::LifetimeWatch::Instances);
  if (all->instancesLastAlive == changes) return;
  // What dies during the walk moves the count again, and the next call walks again.
  all->instancesLastAlive = changes;
  std::vector<Operation> gone;
  std::erase_if(all->instances, [&](const auto& entry) {
    if (entry.second->result) return false;
    gone.push_back(entry.second);
    return true;
  });
  for (const Operation& operation : gone) Unload(*operation);
}

bool Assets::ReleaseInstance(Ref<SceneObject> instance) {
  const auto found = operations->instances.find(instance.InstanceId());
  const Operation operation = found == operations->instances.end() ? nullptr : found->second;
  if (!operation) return false;
  Unload(*operation);
  return true;
}

struct AssetReference::State {
  std::string key;
  AssetHandle latest;
};

AssetReference::AssetReference(std::string key) {
  if (!key.empty()) _state = std::make_shared<State>(State{std::move(key)});
}

const std::string& AssetReference::Key() const {
  static const std::string kEmpty;
  return _state ? _state->key : kEmpty;
}

AssetHandle AssetReference::OperationHandle() const { return _state ? _state->latest : AssetHandle(); }

bool AssetReference::IsLoaded() const {
  return _state && _state->latest._claim && _state->latest._claim->operation->result;
}

AssetHandle AssetReference::StartLoad(AssetType type) const {
  const AssetHandle handle = Assets::LoadAsync(Key(), type);
  if (_state) _state->latest = handle;
  return handle;
}

void AssetReference::DescribeAs(Archive& archive, AssetType type) {
  if (archive.Is(Dialect::Clone)) return CopyWhole(archive, *this);
  std::string key = Key();
  archive.Value(key);
  if (key != Key()) *this = AssetReference(key);

  ContentCheck* check = ContentCheck::Current();
  if (!check || !archive.Node() || key.empty()) return;
  check->Later(archive.Node()->Where(), [key, type] { Assets::Load(key, type); });
}

}  // namespace engine
