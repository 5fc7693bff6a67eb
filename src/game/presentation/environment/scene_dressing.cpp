/*
 * Keeps one shared water sheet sized to the room grid, picks which decoration an object shows, and
 * hands a scene's lightmaps to the renderer. The water's state lives per app and not in a
 * component, so the static methods can reach whichever sheet is in use. The grid size and the
 * sheet may arrive in either order, as both paths end in the same placement step.
 */
#include "game/presentation/environment/scene_dressing.h"

#include "engine/base/checked.h"
#include "engine/base/random.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/stage_helpers.h"

namespace torvane {

namespace {

/// One sheet of water for every scene: the one in use, and the room grid that it spans, in cells.
struct ChasmWater {
  // Empty until a sheet is enabled; a size set before then is kept here and applied when one
  // claims the slot.
  Ref<ChasmWaterGlobalInstance> _waterMeshInstance;
  Vector2Int _gridScale{1, 1};
};
PerApp<ChasmWater> water;

}  // namespace

TORVANE_TYPE(ChasmWaterGlobalInstance);

void ChasmWaterGlobalInstance::SetGlobalScaleWithGrid(Vector2Int scale) {
  water->_gridScale = scale;
  UpdateInstanceTransform();
}

void ChasmWaterGlobalInstance::UpdateInstanceTransform() {
  if (!water->_waterMeshInstance) return;
  Transform& sheet = *water->_waterMeshInstance->GetTransform();
  const Vector2 grid = water->_gridScale.ToVector2();
  const Vector3 offset = Helpers::EnvironmentSceneOffset();
  // The sheet's height is left as it was. Turned 90 degrees about x, its local y runs along the
  // room's z, which is why the y scale takes grid.y: a grid of 11 by 7 puts the centre at offset +
  // (11, 7) with scale 22 by 14.
  sheet.SetPositionAndRotation({offset.x + grid.x, sheet.Position().y, offset.z + grid.y}, Quaternion::Euler(90, 0, 0));
  sheet.SetLocalScale({2 * grid.x, 2 * grid.y, 1});
}

void ChasmWaterGlobalInstance::OnEnable() {
  // This must come before the slot is claimed, since the renderer is switched on only when the
  // slot is still empty.
  GetComponent<MeshRenderer>()->SetEnabled(!water->_waterMeshInstance);
  if (water->_waterMeshInstance) return;
  water->_waterMeshInstance = this;
  UpdateInstanceTransform();
}

void ChasmWaterGlobalInstance::OnDisable() {
  // A hidden sheet leaves the slot alone when it goes, so the one in use stays registered.
  if (water->_waterMeshInstance.Get() == this) water->_waterMeshInstance = nullptr;
}

TORVANE_TYPE(RandomObjectActivation);

void RandomObjectActivation::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _addNothingActivationToRandom);
  TORVANE_OPTIONAL_FIELDS(archive, _objects);
}

void RandomObjectActivation::OnEnable() {
  constexpr int kNone = -1;
  // No index equals -1, so that draw shows nothing; the flag adds it to the draw by lowering the
  // bound from 0.
  const int picked = Global->EnabledRandomObjectsActivation
                         ? Random::RangeInt(_addNothingActivationToRandom ? kNone : 0, Count(_objects))
                         : kNone;
  // Visits the whole list, so that the choice of an earlier enabling is switched off again. If an
  // empty entry is picked, nothing is shown.
  for (int i = 0; i < Count(_objects); ++i) {
    if (_objects[i]) _objects[i]->SetActive(i == picked);
  }
}

/// Gives the renderer its scene's lightmaps, for as long as it exists.
class LightmapsInject : public Component {
 public:
  void Describe(Archive& archive) override {
    Component::Describe(archive);
    TORVANE_FIELDS(archive, _colorLightmaps);
  }

 private:
  void Awake() override { RenderSettings::Current().lightmaps = _colorLightmaps; }
  void OnDestroy() override { RenderSettings::Current().lightmaps.clear(); }

  std::vector<Shared<Texture>> _colorLightmaps;
};
TORVANE_TYPE(LightmapsInject);

}  // namespace torvane
