/*
 * Warms up shaders ahead of drawing, either from an asset's list when a caller asks for it, or
 * from a component's own list when that component awakes.
 */
#include "game/presentation/environment/shader_warm_up.h"

#include "engine/render/shader.h"
#include "engine/scene/component.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(PreloadedShaderCollections);

void PreloadedShaderCollections::Describe(Archive& archive) { TORVANE_FIELDS(archive, _shaderCollections); }

void PreloadedShaderCollections::WarmUpAllShaders() const {
  // Entries are used without a null check, so the list must not hold an empty one.
  for (const Shared<Shader>& shader : _shaderCollections) shader->WarmUp();
}

/// Has some shaders compiled as soon as its object exists.
class ShaderPreloader : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _shadersToPrelaodOnAwake);
  }

 private:
  void Awake() override {
    // Runs in Awake, and so before the Start of the same object's components.
    for (const Shared<Shader>& shader : _shadersToPrelaodOnAwake) shader->WarmUp();
  }

  std::vector<Shared<Shader>> _shadersToPrelaodOnAwake;
};
TORVANE_TYPE(ShaderPreloader);

}  // namespace torvane
