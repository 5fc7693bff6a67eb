#pragma once

#include "engine/base/gradient.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace engine {
class Camera;
class Material;
class Shader;
}  // namespace engine

namespace torvane {

class MapChapterScreenSceneReferences;

/// Gives what comes from the battle's content the map's own shaders.
class MapMaterialModifier : public Component {
 public:
  void Describe(Archive& archive) override;

  bool TryApplyNewShaderOnMaterial(const Ref<Material>& material) const;

 private:
  std::vector<std::pair<Shared<Shader>, Shared<Shader>>> _fromToShaders;
};

namespace MapSceneExtension {

int MapLayer();
void MoveGameObjectToMapLayer(SceneObject& object);
void ApplyNewShaderOnGameObject(const MapChapterScreenSceneReferences& sceneReferences, const SceneObject& object);

}  // namespace MapSceneExtension

/// Colours the fog, and the sky that it fades into, by where along the island the camera is.
class MapDynamicFog : public Component {
 public:
  void Describe(Archive& archive) override;

  /// From z = 0 to z = `length`.
  Gradient colours;
  float length = 1;

 private:
  void LateUpdate() override;

  Ref<Camera> _camera;
};

/// The aura that a monster wears on the map in hard mode.
class MapSceneEliteBoss : public Component {
 public:
  void Describe(Archive& archive) override;
  void SetElite(bool value);

 private:
  Ref<SceneObject> _eliteVfxView;
  bool _autoPosition = true;
  float _vfxScale = 1;
};

}  // namespace torvane
