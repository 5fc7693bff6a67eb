#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/scene/scene_object.h"

namespace engine {

/// A set of root objects that are loaded and unloaded together. It tests false once unloaded.
class Scene final : public Object {
 public:
  explicit Scene(std::string name);

  /// `Time::Now` when it was loaded.
  float LoadTime() const { return _loadTime; }

  /// The live list, in the order in which they became roots.
  const std::vector<Shared<SceneObject>>& RootObjects() const {
    if (_gaps > 0) CloseGaps();
    return _roots;
  }

  const std::string name;
  /// Raised when its objects have been disabled and destroyed.
  Event<> Unloaded;

 private:
  friend class Transform;

  /// A root that leaves leaves its place empty, and the places behind it are closed up only once half the list is
  /// gaps, or when the list is read: in a crowded room thousands of shells fly as roots, dozens of them end each step,
  /// and closing each one's place at once would move every root behind it.
  void LeaveRoots(size_t place);
  void CloseGaps() const;

  mutable std::vector<Shared<SceneObject>> _roots;
  mutable size_t _gaps = 0;
  float _loadTime;
};

enum class LoadSceneMode { Single, Additive };

/// A scene on its way in. It can be awaited.
struct SceneLoad {
  bool IsDone() const { return task.IsCompleted(); }
  /// A scene is built within one frame, so this is 0 or 1.
  float Progress() const { return IsDone() ? 1.0f : 0.0f; }
  auto operator co_await() const { return task.operator co_await(); }

  Task<Ref<Scene>> task;
};

/// The loaded scenes. The scene "Battle" is the prefab `scenes/Battle`, whose children become its roots.
class SceneManager {
 public:
  /// `Single` first unloads every other scene, even one of the same name, and makes the new one active.
  static Ref<Scene> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  /// The same, in the next frame.
  static SceneLoad LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Loads a copy of any tree as a scene.
  static Ref<Scene> LoadScene(std::string name, const Ref<SceneObject>& source, LoadSceneMode mode);
  static Ref<Scene> CreateScene(std::string name);

  static void UnloadScene(const Ref<Scene>& scene);
  /// Unloads at once, and ends when every `OnDestroy` has run.
  static Task<> UnloadSceneAsync(Ref<Scene> scene);
  /// The heap's free pages go back to the system as many frames from now as after an unload, or later if an unload
  /// follows: for a flow that frees much after its scene has gone, such as the screens that follow a run.
  static void ReturnFreeMemoryOnceSettled();

  /// Empty if it is not loaded.
  static Ref<Scene> GetSceneByName(std::string_view name);
  /// In order of loading. The first is the persistent scene.
  static std::vector<Ref<Scene>> Scenes();

  /// Where new objects go. With no other scene loaded, the persistent one.
  static Ref<Scene> GetActiveScene();
  static void SetActiveScene(const Ref<Scene>& scene);

  /// Makes the object a root of that scene, keeping its world pose.
  static void MoveToScene(const Ref<SceneObject>& object, const Ref<Scene>& scene);
  /// Moves the object to the persistent scene, which lasts as long as the application.
  static void DontDestroyOnLoad(const Ref<SceneObject>& object);

  static Event<Ref<Scene>>& SceneLoaded();

  /// Every component of a class or interface in the loaded scenes. It walks them all.
  template <class T>
  static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false) {
    std::vector<Ref<T>> found;
    for (const Ref<SceneObject>& root : AllRoots(includeInactive)) {
      for (Ref<T>& component : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(std::move(component));
    }
    return found;
  }
  /// `FindObjectsOfType` of each class, in one walk of them all.
  template <class... T>
  static std::tuple<std::vector<Ref<T>>...> FindObjectsOfTypes(bool includeInactive = false) {
    std::tuple<std::vector<Ref<T>>...> found;
    for (const Ref<SceneObject>& root : AllRoots(includeInactive))
      root->AddComponentsInChildren(found, includeInactive);
    return found;
  }
  template <class T>
  static Ref<T> FindObjectOfType(bool includeInactive = false) {
    for (const Ref<SceneObject>& root : AllRoots(includeInactive)) {
      if (Ref<T> component = root->GetComponentInChildren<T>(includeInactive)) return component;
    }
    return nullptr;
  }

  static std::vector<Ref<SceneObject>> AllRoots(bool includeInactive);
};

}  // namespace engine
