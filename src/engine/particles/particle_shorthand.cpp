#include "engine/assets/prefabs.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

/// One emitter, or a list: the first is the object's own, and each of the others gets a child.
void ApplyParticles(SceneObject& object, const YamlNode& value) {
  const std::vector<YamlNode> emitters = value.IsList() ? value.Items() : std::vector{value};
  for (size_t i = 0; i < emitters.size(); ++i) {
    Shared<SceneObject> holder = &object;
    if (i > 0) {
      holder = New<SceneObject>(fmt::format("particles{}", i + 1));
      holder->SetLayer(object.Layer());
      holder->GetTransform()->SetParent(object.GetTransform(), false);
    }
    emitters[i].Read(*holder->GetOrAddComponent<ParticleSystem>());
  }
}

}  // namespace

TORVANE_SHORTHAND({.key = "particles", .apply = ApplyParticles});

}  // namespace engine
