/*
 * Builds a container for a scene and finds it again by the scene's name. Install makes the
 * container, then has it take the bindings, make its objects and inject the scene's components, in
 * that order. Until Install has run there is no container, and Of passes such a context over.
 */
#include "engine/inject/scene_context.h"

#include "engine/inject/container.h"
#include "engine/scene/scene.h"

namespace engine {

Ref<SceneContext> SceneContext::Of(std::string_view sceneName) {
  const Ref<Scene> scene = SceneManager::GetSceneByName(sceneName);
  if (!scene) return nullptr;
  for (const Shared<SceneObject>& root : scene->RootObjects()) {
    const Ref<SceneContext> context = root->GetComponentInChildren<SceneContext>();
    if (context && context->_container) return context;
  }
  return nullptr;
}

Ref<Container> SceneContext::ContainerOf(std::string_view sceneName) {
  const Ref<SceneContext> context = Of(sceneName);
  return context ? context->GetContainer() : nullptr;
}

void SceneContext::Install() {
  const Ref<Scene> scene = GetSceneObject()->GetScene();
  _container = New<Container>(ParentContainer());
  scene->Unloaded.Subscribe(_container, &Container::Dispose);

  // Copied before the bindings run, so a root object that they add to the scene is not in the walk
  // below.
  const std::vector<Shared<SceneObject>> roots = scene->RootObjects();
  InstallBindings(*_container);
  _container->ResolveRoots();
  for (const Shared<SceneObject>& root : roots) _container->InjectTree(root);
}

Ref<Container> SceneContext::ParentContainer() const { return Container::Root(); }

}  // namespace engine
