/*
 * Gathers the contexts of the loaded scenes for lookups, and lets a waking component inject its
 * own object tree through them.
 */
#include "game/core/di_resolve.h"

namespace torvane {

TORVANE_TYPE(VantoricRootZenAutoInjecter);

std::vector<Ref<SceneContext>> DiResolve::GetVantoricDISceneContexts() {
  std::vector<Ref<SceneContext>> contexts;
  // The order decides which scene wins when several bind the same type.
  for (const std::string_view scene : {kGameScene, kUiScene, kRootScene, kLevelEditorScene}) {
    if (const Ref<SceneContext> context = GetSceneContext(scene)) contexts.push_back(context);
  }
  return contexts;
}

void VantoricRootZenAutoInjecter::Awake() {
  _hasInjected = true;
  if (const Ref<Container> container = GetContainerFromRootScene()) container->InjectTree(GetSceneObject());
}

}  // namespace torvane
