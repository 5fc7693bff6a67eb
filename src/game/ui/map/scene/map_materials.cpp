/*
 * Fits battle prefabs to the map scene: objects move to the map's layer, and their mesh materials
 * get replacement shaders through the modifier that the scene references hold. The other two
 * components work on their own: one colours the fog and the camera's background from the camera's
 * z, the other switches a monster's aura and can centre it on the body.
 */
#include "game/ui/map/scene/map_materials.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/ui/map/scene/map_scene_references.h"

namespace torvane {

TORVANE_TYPE(MapMaterialModifier);
TORVANE_TYPE(MapDynamicFog);
TORVANE_TYPE(MapSceneEliteBoss);

void MapMaterialModifier::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _fromToShaders);
}

bool MapMaterialModifier::TryApplyNewShaderOnMaterial(const Ref<Material>& material) const {
  if (!material || !material->shader) return false;
  // The first pair that matches decides, and a pair without a target leaves the material alone and
  // gives false. With pairs A to B and B to C, one call turns A into B, and a second call on the
  // same material turns it into C.
  for (const auto& [from, to] : _fromToShaders) {
    if (from != material->shader) continue;
    if (to) material->shader = to;
    return static_cast<bool>(to);
  }
  return false;
}

int MapSceneExtension::MapLayer() { return LayerMask::NameToLayer("ChapterMapEnvironment"); }

void MapSceneExtension::MoveGameObjectToMapLayer(SceneObject& object) { object.SetLayerRecursively(MapLayer()); }

void MapSceneExtension::ApplyNewShaderOnGameObject(const MapChapterScreenSceneReferences& sceneReferences,
                                                   const SceneObject& object) {
  for (const Ref<Renderer>& renderer : object.GetComponentsInChildren<Renderer>()) {
    // Other kinds of renderer keep their shaders.
    if (renderer.Is<MeshRenderer>() || renderer.Is<SkinnedMeshRenderer>())
      sceneReferences.MaterialModifier->TryApplyNewShaderOnMaterial(renderer->GetMaterial());
  }
}

void MapDynamicFog::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _camera);
}

void MapDynamicFog::LateUpdate() {
  // With a length of 40, a camera at z = 10 reads the gradient at 0.25. The length divides here,
  // so it must not be zero.
  const Color colour = colours.Evaluate(_camera->GetTransform()->Position().z / length);
  RenderSettings::Of(GetSceneObject()->GetScene()).fogColor = colour;
  _camera->backgroundColor = colour;
}

void MapSceneEliteBoss::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _eliteVfxView, _autoPosition, _vfxScale);
}

void MapSceneEliteBoss::SetElite(bool value) {
  _eliteVfxView->SetActive(value);
  const Ref<SkinnedMeshRenderer> body = GetComponentInChildren<SkinnedMeshRenderer>();
  // Without a skinned body, or with automatic placing off, the aura keeps the position and scale
  // it already has.
  if (!value || !_autoPosition || !body) return;
  _eliteVfxView->GetTransform()->SetPosition(body->GetBounds().center);
  _eliteVfxView->GetTransform()->SetLocalScale(Vector3::One * _vfxScale);
}

}  // namespace torvane
