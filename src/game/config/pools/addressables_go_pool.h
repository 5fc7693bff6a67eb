#pragma once

#include <unordered_set>

#include "engine/async/waits.h"
#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene_object.h"
#include "game/config/pools/pool_interfaces.h"
#include "game/core/assets/addressables_utils.h"
#include "game/core/logging/log_facade.h"

namespace torvane {

/// The part of a pool that depends on neither its element nor its key.
class GOPoolBase : public Object, public virtual IReleasePool {
 public:
  /// Grows with each room, so that a delayed despawn from an earlier one lapses.
  int AsyncCounter() const { return _asyncCounter; }
  virtual void SafetyLog(const std::string& log) { LogWarning("{}", log); }

 protected:
  using Handles = std::vector<AssetHandleT<SceneObject>>;

  explicit GOPoolBase(Ref<Transform> poolRoot) : _root(std::move(poolRoot)) {}

  /// Makes the copies. If any fails, it logs why, releases the rest and gives nothing.
  Task<std::optional<Handles>> InstantiateCopies(std::string key, AssetReference prewarmRef, int count,
                                                 bool inCameraView);
  static std::vector<Task<>> TryGetPrepareObjects(const Handles& handles);
  std::string PrewarmFailure(std::string_view key, const std::exception& error) const;
  /// Deactivates a copy that is given back during a room, under the root.
  virtual void PutAway(SceneObject& copy) const;
  /// Whether a failed spawn is worth a warning.
  static bool WarnsOfFailedSpawns();

  const Ref<Transform> _root;
  int _asyncCounter = -1;
};

/// Copies of prefabs by key, made while a room is built and handed out, by their component `T`, while it is played.
template <class T, class TKey>
class TAddressablesGOPool : public GOPoolBase, public virtual IPrewarmPool<TKey> {
 public:
  /// A stack that knows at once whether it holds an element.
  class HashStack {
   public:
    void Push(const Ref<T>& element) {
      if (_hash.insert(element.InstanceId()).second) _stack.push_back(element);
    }
    /// Takes the top element off; empty when there is none.
    Ref<T> PeekLast() {
      if (_stack.empty()) return nullptr;
      const Ref<T> top = _stack.back();
      _stack.pop_back();
      _hash.erase(top.InstanceId());
      return top;
    }
    int GetElementsCount() const { return Count(_stack); }
    bool Contains(const Ref<T>& element) const { return _hash.contains(element.InstanceId()); }
    void Clear() { *this = {}; }
    /// From the top down.
    std::vector<Ref<T>> GetElements() const { return {_stack.rbegin(), _stack.rend()}; }

   private:
    std::unordered_set<uint64_t> _hash;
    std::vector<Ref<T>> _stack;
  };

  explicit TAddressablesGOPool(Ref<Transform> poolRoot) : GOPoolBase(std::move(poolRoot)) {}
  ~TAddressablesGOPool() override;

  Task<> Prewarm(TKey key, AssetReference prewarmRef, int poolCount, bool spawnInCameraVisibility) override;
  /// Makes as many more copies as it takes for `freeCount` of the key's to wait in the pool, for something that comes
  /// in the middle of a room, when those made as it was built may all be out.
  Task<> PrewarmFree(TKey key, AssetReference prewarmRef, int freeCount, bool spawnInCameraVisibility);

  /// The element comes inactive and under the root: the caller places and activates it. Nothing is ever made here:
  /// the answer is empty when none of the key waits in the pool.
  virtual Ref<T> TrySpawn(const TKey& key);

  /// The elements of the key that wait in the pool.
  int FreeCount(const TKey& key) const {
    const Entry* entry = _preloadedPools.Find(key);
    return entry ? entry->free.GetElementsCount() : 0;
  }

  virtual bool CanSpawn(const TKey& key) const { return CanSpawn(key, 1); }
  virtual bool CanSpawn(const TKey& key, int count) const {
    const Entry* entry = _preloadedPools.Find(key);
    return entry && entry->free.GetElementsCount() >= count;
  }

  virtual void Despawn(const TKey& key, const Ref<T>& poolElement);
  virtual Task<> DespawnAsync(TKey key, Ref<T> poolElement, float delaySecs, bool realTime);

  /// 0 unless the key's copies were made from this very reference.
  int GetPrewarmPoolCount(const TKey& key, const AssetReference& prewarmRef) const {
    const Entry* entry = _preloadedPools.Find(key);
    return entry && entry->reference.IsSameAs(prewarmRef) ? Count(entry->handles) : 0;
  }

  void DespawnAllOnSwitchLevel() override;
  void ReleaseAllPoolsOnExitGame() override;

  Event<TKey, Ref<T>> OnObjectSpawned;
  Event<TKey, Ref<T>> OnObjectDespawned;

 protected:
  struct Entry {
    void Add(const HashStack& fresh, const Handles& freshHandles) {
      const std::vector<Ref<T>> elements = fresh.GetElements();
      for (auto element = elements.rbegin(); element != elements.rend(); ++element) free.Push(*element);
      handles.insert(handles.begin(), freshHandles.begin(), freshHandles.end());
    }

    HashStack free;
    /// Of every copy, free or handed out.
    Handles handles;
    AssetReference reference;
  };

  virtual void AddedGameObject(const TKey& key, const Ref<T>& component) {}
  virtual void ReleasedGameObject(const Ref<SceneObject>& elem, const TKey& key) {}

  OrderedMap<TKey, Entry> _preloadedPools;

 private:
  /// Names and deactivates new copies. Throws when one has no `T`.
  HashStack Admit(const TKey& key, const Handles& handles);
  /// Adds the missing copies, and leaves those that are handed out where they are. On failure the key goes, and its
  /// copies with it: without an entry nothing could give them back.
  void PrewarmActivePoolSync(const TKey& key, Entry& entry, int poolCount);
  /// Gives up copies that joined no entry.
  void Discard(const TKey& key, const Handles& handles);
  void Reclaim(const TKey& key, Entry& entry, const Ref<SceneObject>& copy);
  void Release(const TKey& key);
};

// The members that do the work are defined out of the class, so that they are not inline: a pool that is made once
// for all (`extern template`, as the battle's are in view_pools.h) is then not made again by each file that uses it.

template <class T, class TKey>
TAddressablesGOPool<T, TKey>::~TAddressablesGOPool() = default;

template <class T, class TKey>
Task<> TAddressablesGOPool<T, TKey>::Prewarm(TKey key, AssetReference prewarmRef, int poolCount,
                                             bool spawnInCameraVisibility) {
  if (Entry* entry = _preloadedPools.Find(key); entry && entry->reference.IsSameAs(prewarmRef)) {
    PrewarmActivePoolSync(key, *entry, poolCount);
    co_return;
  }
  Release(key);
  const std::optional<Handles> handles =
      co_await InstantiateCopies(fmt::format("{}", key), prewarmRef, poolCount, spawnInCameraVisibility);
  if (!handles) co_return;
  // Another prewarm of this key may have finished meanwhile. Its copies may be in use, so these join them.
  bool joined = false;
  try {
    const HashStack fresh = Admit(key, *handles);
    Entry& entry = *_preloadedPools.try_emplace(key, Entry{.reference = prewarmRef}).first;
    entry.Add(fresh, *handles);
    joined = true;
    co_await WhenAll(TryGetPrepareObjects(*handles));
  } catch (const std::exception& error) {
    // Once they have joined the key, its release lets them go with the rest.
    if (!joined) Discard(key, *handles);
    Release(key);
    FirebaseAnalyticsWrapper::LogError(PrewarmFailure(fmt::format("{}", key), error));
  }
}

template <class T, class TKey>
Task<> TAddressablesGOPool<T, TKey>::PrewarmFree(TKey key, AssetReference prewarmRef, int freeCount,
                                                 bool spawnInCameraVisibility) {
  // A prewarm fills the key up to a whole count, the copies that are out counted; copies of another look go as it
  // starts the key again, so none of theirs waits for this one.
  const int held = GetPrewarmPoolCount(key, prewarmRef);
  const int free = held > 0 ? FreeCount(key) : 0;
  if (free >= freeCount) co_return;
  co_await Prewarm(std::move(key), std::move(prewarmRef), held + freeCount - free, spawnInCameraVisibility);
}

template <class T, class TKey>
Ref<T> TAddressablesGOPool<T, TKey>::TrySpawn(const TKey& key) {
  Entry* entry = _preloadedPools.Find(key);
  if (Ref<T> poolElement = entry ? entry->free.PeekLast() : nullptr) {
    OnObjectSpawned.Raise(key, poolElement);
    return poolElement;
  }
  if (WarnsOfFailedSpawns()) {
    SafetyLog(entry ? fmt::format("Out of preload Pool by key {} in pool {}", key, TypeName())
                    : fmt::format("POOL {} with key : {} haven't prewarm assets", TypeName(), key));
  }
  return nullptr;
}

template <class T, class TKey>
void TAddressablesGOPool<T, TKey>::Despawn(const TKey& key, const Ref<T>& poolElement) {
  if (!poolElement) return;
  OnObjectDespawned.Raise(key, poolElement);
  Entry* entry = _preloadedPools.Find(key);
  if (!entry) return;
  if (entry->free.Contains(poolElement)) {
    return SafetyLog(fmt::format("Despawn active element in pool {} : {}", TypeName(), key));
  }
  // Being disabled may clear the field that the caller passed.
  const Ref<T> element = poolElement;
  PutAway(*element->GetSceneObject());
  entry->free.Push(element);
}

template <class T, class TKey>
Task<> TAddressablesGOPool<T, TKey>::DespawnAsync(TKey key, Ref<T> poolElement, float delaySecs, bool realTime) {
  const int generation = _asyncCounter;
  co_await (realTime ? DelayRealtime(delaySecs) : Delay(delaySecs));
  if (generation == _asyncCounter && poolElement) Despawn(key, poolElement);
}

template <class T, class TKey>
void TAddressablesGOPool<T, TKey>::DespawnAllOnSwitchLevel() {
  ++_asyncCounter;
  for (auto& [key, entry] : _preloadedPools) {
    entry.free.Clear();
    for (const AssetHandleT<SceneObject>& handle : entry.handles) Reclaim(key, entry, handle.Result());
  }
}

template <class T, class TKey>
void TAddressablesGOPool<T, TKey>::ReleaseAllPoolsOnExitGame() {
  _asyncCounter = -1;
  for (const TKey& key : _preloadedPools.Keys()) Release(key);
}

template <class T, class TKey>
auto TAddressablesGOPool<T, TKey>::Admit(const TKey& key, const Handles& handles) -> HashStack {
  HashStack fresh;
  for (const AssetHandleT<SceneObject>& handle : handles) {
    const Ref<SceneObject> copy = handle.Result();
    copy->name += std::to_string(copy.InstanceId());
    const Ref<T> component = copy->GetComponent<T>();
    if (!component) {
      throw NullError(fmt::format("Pool with {} haven't target component {}", key, TypeOf<T>()->fullName));
    }
    copy->SetActive(false);
    fresh.Push(component);
  }
  for (const Ref<T>& element : fresh.GetElements()) AddedGameObject(key, element);
  return fresh;
}

template <class T, class TKey>
void TAddressablesGOPool<T, TKey>::PrewarmActivePoolSync(const TKey& key, Entry& entry, int poolCount) {
  Handles added;
  try {
    for (auto count = std::ssize(entry.handles); count < poolCount; ++count) {
      added.push_back(entry.reference.InstantiateAsync(_root));
      added.back().WaitForCompletion();
    }
    entry.Add(Admit(key, added), added);
  } catch (const std::exception& error) {
    WriteLog(LogLevel::Error, PrewarmFailure(fmt::format("{}", key), error));
    Discard(key, added);
    Release(key);
  }
}

template <class T, class TKey>
void TAddressablesGOPool<T, TKey>::Discard(const TKey& key, const Handles& handles) {
  for (const AssetHandleT<SceneObject>& handle : handles) {
    if (const Ref<SceneObject> copy = handle.Result()) ReleasedGameObject(copy, key);
  }
  AddressablesUtils::ReleaseHandles(handles);
}

template <class T, class TKey>
void TAddressablesGOPool<T, TKey>::Reclaim(const TKey& key, Entry& entry, const Ref<SceneObject>& copy) {
  if (!copy) {
    return FirebaseAnalyticsWrapper::LogError(
        fmt::format("POOL: {} have invalid handles. Pool type:{}", key, TypeOf<T>()->fullName));
  }
  // Under the root whatever the pool does with a copy during a room, for the next room's injection to reach it.
  GOPoolBase::PutAway(*copy);
  const Ref<T> element = copy->GetComponent<T>();
  if (entry.free.Contains(element)) {
    SafetyLog(fmt::format("Double push component in pool {} - {}", TypeName(), copy->name));
  }
  entry.free.Push(element);
}

template <class T, class TKey>
void TAddressablesGOPool<T, TKey>::Release(const TKey& key) {
  const Entry* entry = _preloadedPools.Find(key);
  if (!entry) return;
  for (const AssetHandleT<SceneObject>& handle : entry->handles) ReleasedGameObject(handle.Result(), key);
  AddressablesUtils::ReleaseHandles(entry->handles);
  _preloadedPools.erase(key);
}

}  // namespace torvane
