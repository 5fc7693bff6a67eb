/*
 * Lays flat blob shadows under moving objects and keeps them there each frame. ShellBlobShadow
 * asks for a shadow when it is enabled and gives it up when disabled; both requests only join a
 * queue. While shadows are shown in the graphics settings, the Tick coroutine empties the queues,
 * adding before removing, and then moves each blob under its parent.
 */
#include "game/presentation/vfx/blob_shadow_from_shells_system.h"

#include "engine/async/waits.h"
#include "engine/base/checked.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/core/di_resolve.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"

namespace torvane {

namespace {

// A height in the world, not above the parent: the blob stays on this plane however high its
// parent flies.
constexpr float kShadowHeight = 0.01f;

}  // namespace

void BlobShadowFromShellsSystem::Start() {
  CustomGraphicsSetup::OnGraphicsSettingsChanged().Subscribe(
      this, &BlobShadowFromShellsSystem::CheckGraphicsAndPlayOrStopUpdateShadows);
  // Sets the state for the settings as they stand; the subscription above covers later changes.
  CheckGraphicsAndPlayOrStopUpdateShadows();
}

void BlobShadowFromShellsSystem::Stop() {
  CustomGraphicsSetup::OnGraphicsSettingsChanged().UnsubscribeAll(this);
  StopUpdateShadows();
  // The pool takes every blob back when the room ends.
  _currentParentsAndShadowsScale.clear();
  _newShadows.clear();
}

void BlobShadowFromShellsSystem::CheckGraphicsAndPlayOrStopUpdateShadows() {
  if (BlobShadow::AreShown()) {
    PlayUpdateShadows();
  } else {
    StopUpdateShadows();
  }
}

void BlobShadowFromShellsSystem::PlayUpdateShadows() {
  // A settings change can arrive while the loop runs, and two loops must not share the queues.
  StopUpdateShadows();
  _tick = Scheduler->StartCoroutine(Tick());
}

void BlobShadowFromShellsSystem::AddBlobShadow(const Ref<Transform>& shadowParent, Vector2 scale) {
  // A view that is reused within one frame keeps its shadow.
  std::erase(_removeShadows, shadowParent);
  if (BlobShadow::AreShown()) _newShadows.emplace_back(shadowParent, scale);
}

void BlobShadowFromShellsSystem::RemoveBlobShadow(const Ref<Transform>& shadowParent) {
  if (!Contains(_removeShadows, shadowParent)) _removeShadows.push_back(shadowParent);
}

Task<> BlobShadowFromShellsSystem::Tick() {
  while (true) {
    // Additions go first: a parent added and removed within one frame gets its blob here and loses
    // it in the next call. The other way round, the removal would find nothing and the shadow
    // would stay behind.
    AddQueued();
    RemoveQueued();
    PlaceShadows();
    co_await Yield(WaitPoint::LateUpdate);
  }
}

void BlobShadowFromShellsSystem::AddQueued() {
  for (const auto& [parent, scale] : std::exchange(_newShadows, {})) {
    // A parent has one shadow at most; one that is asked for again keeps its blob and its first
    // scale.
    if (_currentParentsAndShadowsScale.contains(parent)) continue;
    const Ref<BlobShadow> blob = _gamePool->BlobShadowForShellsPool->TrySpawn();
    // When the pool gives nothing the request is dropped, as the queue has already been emptied.
    if (!blob) continue;
    _currentParentsAndShadowsScale.Add(parent, {scale, blob});
    blob->GetSceneObject()->SetActive(true);
  }
}

void BlobShadowFromShellsSystem::RemoveQueued() {
  for (const Ref<Transform>& parent : std::exchange(_removeShadows, {})) {
    const Shadow* shadow = TryGet(_currentParentsAndShadowsScale, parent);
    if (!shadow) continue;
    // The blob goes back before the entry is erased, since `shadow` points into the map.
    if (shadow->blob) _gamePool->BlobShadowForShellsPool->Despawn(BlobShadowForShellsPool::BlobShadowKey, shadow->blob);
    _currentParentsAndShadowsScale.erase(parent);
  }
}

void BlobShadowFromShellsSystem::PlaceShadows() {
  for (const auto& [parent, shadow] : _currentParentsAndShadowsScale) {
    if (!parent || !shadow.blob) continue;
    const Vector3 position = parent->Position();
    const Vector3 forward = parent->Forward();
    Transform& blob = *shadow.blob->GetTransform();
    // The height is taken out of the direction, so a shell that dives with a forward of (0.6,
    // -0.8, 0) casts a level shadow along x.
    blob.SetPositionAndRotation({position.x, kShadowHeight, position.z},
                                Quaternion::LookRotation({forward.x, 0, forward.z}));
    blob.SetLocalScale({shadow.scale.x, 1, shadow.scale.y});
  }
}

/// Gives anything that flies the shadow of a shell.
class ShellBlobShadow : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _blobShadowScale, _forceResolveDI);
  }

 private:
  void OnEnable() override {
    if (_blobShadowFromShellsSystem) _system = &*_blobShadowFromShellsSystem;
    // The container is asked directly only where injection brought nothing and the flag allows it;
    // without a system the object simply has no shadow.
    if (!_system && _forceResolveDI) _system = DiResolve::ResolveDependency<BlobShadowFromShellsSystem>();
    if (_system) _system->AddBlobShadow(GetTransform(), _blobShadowScale);
  }

  void OnDisable() override {
    if (_system) _system->RemoveBlobShadow(GetTransform());
  }

  Vector2 _blobShadowScale = Vector2::One;
  bool _forceResolveDI = false;
  InjectOptional<BlobShadowFromShellsSystem> _blobShadowFromShellsSystem;
  Ref<BlobShadowFromShellsSystem> _system;
};
TORVANE_TYPE(ShellBlobShadow);

}  // namespace torvane
