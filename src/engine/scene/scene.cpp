#include "engine/scene/scene.h"

#include <ranges>

#include "engine/app/background_loading.h"
#include "engine/app/frame.h"
#include "engine/assets/asset_library.h"
#include "engine/assets/assets.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/base/checked.h"
#include "engine/base/per_app.h"
#include "engine/base/scope_guard.h"
#include "engine/base/system_memory.h"
#include "engine/inject/container.h"
#include "engine/inject/scene_context.h"
#include "engine/scene/scene_lifecycle.h"

namespace engine {
namespace {

struct World {
  const Shared<Scene> persistent = New<Scene>("DontDestroyOnLoad");
  std::vector<Shared<Scene>> scenes = {persistent};
  Ref<Scene> active;
  Event<Ref<Scene>> loaded;
};

PerApp<World> world;

/// What leaving a scene frees goes over a few frames (its screens and pools follow it), and the heap keeps what was
/// freed. So this many frames after the last unload, the free memory goes back to the system.
constexpr int kFramesToSettle = 30;
PerApp<int> framesToReturnMemory;

void ReturnMemoryAfterUnload() {
  int& frames = *framesToReturnMemory;
  if (frames <= 0) return;
  // The scene's objects are gone by now, and the templates that only their copies held can follow them.
  if (frames == kFramesToSettle) Assets::ForgetDestroyedInstances();
  if (--frames == 0) ReturnFreeMemoryToSystem();
}

TORVANE_FRAME_STEP(FramePhase::Input, 200, ReturnMemoryAfterUnload);

void DestroyRoots(const Scene& scene) {
  // What is destroyed may make more on its way out. One that is being destroyed already leaves by itself.
  std::vector<Shared<SceneObject>> roots;
  while (roots != scene.RootObjects()) {
    roots = scene.RootObjects();
    for (const Shared<SceneObject>& root : roots) Destroy(root);
  }
}

void UnloadAllButPersistent() {
  for (const auto scenes = SceneManager::Scenes(); const Ref<Scene>& scene : scenes | std::views::reverse) {
    SceneManager::UnloadScene(scene);
  }
}

/// The top's children become the roots. The top itself is one more, if it carries anything.
void PlaceRoots(const Shared<SceneObject>& top, const Ref<Scene>& scene) {
  if (top->Components().size() > 1) SceneLifecycle::PlaceAsleep(*top, nullptr, scene, false);
  for (const Ref<Transform>& child : top->GetTransform()->Children()) {
    SceneLifecycle::PlaceAsleep(*child->GetSceneObject(), nullptr, scene, false);
  }
}

Ref<SceneContext> FindContext(const Scene& scene) {
  for (const Shared<SceneObject>& root : scene.RootObjects()) {
    if (Ref<SceneContext> context = root->GetComponentInChildren<SceneContext>()) return context;
  }
  return nullptr;
}

Task<Ref<Scene>> LoadNextFrame(std::string name, LoadSceneMode mode) {
  BackgroundLoading::NoteWaitingLoad();
  co_await NextFrame();
  co_return SceneManager::LoadScene(name, mode);
}

}  // namespace

Scene::Scene(std::string name) : name(std::move(name)), _loadTime(Time::Now()) {}

Ref<Scene> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
  // The copy needs nothing of its template, which goes once the copy is made and is built again for the next load:
  // the environments of the chapters played leave nothing behind in the menu.
  const std::string key = "scenes/" + std::string(name);
  AssetLibrary::Claimed claimed = AssetLibrary::Claim(key, AssetType::Of<SceneObject>());
  Shared<SceneObject> source = claimed.asset.As<SceneObject>();
  ScopeGuard letGo([&] {
    source = nullptr;
    claimed.asset = nullptr;
    AssetLibrary::Unclaim(claimed.key);
  });
  if (!source) throw ContentError(fmt::format("'{}' names no scene in content", key));
  return LoadScene(std::string(name), source, mode);
}

SceneLoad SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
  return {LoadNextFrame(std::move(name), mode)};
}

Ref<Scene> SceneManager::LoadScene(std::string name, const Ref<SceneObject>& source, LoadSceneMode mode) {
  const Shared<SceneObject> top = CloneTree(source);
  if (mode == LoadSceneMode::Single) UnloadAllButPersistent();
  const Ref<Scene> scene = CreateScene(std::move(name));
  if (mode == LoadSceneMode::Single) SetActiveScene(scene);
  PlaceRoots(top, scene);

  ScopeGuard discard([&] { UnloadScene(scene); });
  const Ref<SceneContext> context = FindContext(*scene);
  if (context) context->Install();
  discard.Dismiss();

  for (const Shared<SceneObject>& root : std::vector(scene->RootObjects())) SceneLifecycle::Wake(*root);
  if (context) context->GetContainer()->Start();
  world->loaded.Raise(scene);
  return scene;
}

Ref<Scene> SceneManager::CreateScene(std::string name) {
  return world->scenes.emplace_back(New<Scene>(std::move(name)));
}

void SceneManager::UnloadScene(const Ref<Scene>& scene) {
  const Shared<Scene> leaving = scene;
  if (leaving == world->persistent || !RemoveFirst(world->scenes, leaving)) return;
  if (world->active == leaving) world->active = nullptr;
  DestroyRoots(*leaving);
  leaving->MarkDestroyed();
  ReturnFreeMemoryOnceSettled();
  leaving->Unloaded.Raise();
}

void SceneManager::ReturnFreeMemoryOnceSettled() { *framesToReturnMemory = kFramesToSettle; }

Task<> SceneManager::UnloadSceneAsync(Ref<Scene> scene) {
  UnloadScene(scene);
  co_await WaitForEndOfFrame();
  co_await NextFrame();
}

void SceneLifecycle::UnloadEverything() {
  UnloadAllButPersistent();
  DestroyRoots(*world->persistent);
}

Ref<Scene> SceneManager::GetSceneByName(std::string_view name) {
  for (const Shared<Scene>& scene : world->scenes) {
    if (scene->name == name) return scene;
  }
  return nullptr;
}

std::vector<Ref<Scene>> SceneManager::Scenes() { return {world->scenes.begin(), world->scenes.end()}; }

Ref<Scene> SceneManager::GetActiveScene() {
  if (world->active) return world->active;
  return world->scenes.size() > 1 ? world->scenes[1] : world->persistent;
}

void SceneManager::SetActiveScene(const Ref<Scene>& scene) { world->active = scene; }

void SceneManager::MoveToScene(const Ref<SceneObject>& object, const Ref<Scene>& scene) {
  if (!scene) throw NullError("The scene to move '" + object->name + "' to is not loaded");
  SceneLifecycle::MoveToScene(*object, scene);
}

void SceneManager::DontDestroyOnLoad(const Ref<SceneObject>& object) { MoveToScene(object, world->persistent); }

Event<Ref<Scene>>& SceneManager::SceneLoaded() { return world->loaded; }

void Scene::LeaveRoots(size_t place) {
  _roots[place] = nullptr;
  ++_gaps;
  while (!_roots.empty() && _roots.back().IsEmpty()) {
    _roots.pop_back();
    --_gaps;
  }
  if (2 * _gaps > _roots.size()) CloseGaps();
}

void Scene::CloseGaps() const {
  size_t kept = 0;
  for (size_t place = 0; place < _roots.size(); ++place) {
    if (_roots[place].IsEmpty()) continue;
    if (kept != place) {
      _roots[kept] = std::move(_roots[place]);
      // Where it is now, for the next search for it: each gap in front of it would otherwise be a step back.
      _roots[kept]->GetTransform()->_siblingHint = kept;
    }
    ++kept;
  }
  _roots.resize(kept);
  _gaps = 0;
}

std::vector<Ref<SceneObject>> SceneManager::AllRoots(bool includeInactive) {
  std::vector<Ref<SceneObject>> roots;
  for (const Shared<Scene>& scene : world->scenes) {
    for (const Shared<SceneObject>& root : scene->RootObjects()) {
      if (includeInactive || root->ActiveInHierarchy()) roots.emplace_back(root);
    }
  }
  return roots;
}

}  // namespace engine
