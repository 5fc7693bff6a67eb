#pragma once

#include <string_view>

#include "engine/scene/component.h"

namespace engine {

class Container;

/// Gives its scene a container. When the scene loads, the bindings are installed, the non-lazy objects made and the
/// scene's components injected, all before anything wakes; the container is then started, and disposed with the scene.
class SceneContext : public Component {
 public:
  Ref<Container> GetContainer() const { return _container; }

  /// The context of a loaded scene, and its container; empty if there is none.
  static Ref<SceneContext> Of(std::string_view sceneName);
  static Ref<Container> ContainerOf(std::string_view sceneName);

  /// Called by the scene's loader while the scene is still asleep.
  void Install();

 protected:
  virtual void InstallBindings(Container& container) = 0;
  /// The root container, unless overridden: `return ContainerOf("Root");`.
  virtual Ref<Container> ParentContainer() const;

 private:
  Shared<Container> _container;
};

}  // namespace engine
