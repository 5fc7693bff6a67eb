/*
 * Answers where things are in the map's scene, shows or hides its scenery, and puts copies of
 * prefabs into it. ActivateObjects hands the player's progress to each rule in turn, and the rules
 * switch their own objects.
 */
#include "game/ui/map/scene/map_scene_references.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "game/presentation/camera/horizontal_to_vertical_fov.h"
#include "game/presentation/environment/global_shader_values.h"
#include "game/ui/map/scene/map_materials.h"
#include "game/ui/widgets/visuals/swap_render_texture_camera.h"

namespace torvane {

bool ChapterData::VillageStandsLeftIn(const Transform& view) const {
  if (!TowerSpawnVFXPoint) return false;
  // The dot product measures how far the village lies along the view's right: with the view at x
  // 10 facing so that right is +x, a village at x 4 gives -6, which is left. Straight ahead gives
  // 0 and counts as not left.
  return Vector3::Dot(TowerSpawnVFXPoint->Position() - view.Position(), view.Right()) < 0;
}

TORVANE_TYPE(ActivateObjectOnLevelIndex);
TORVANE_TYPE(DisableObjectsOnChaptersWithPrevious);
TORVANE_TYPE(MapChapterScreenSceneReferences);

void RotationalModeMapData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, RotationalModeType, Marker, LookChapter, EnterChapter, PlayerPoint);
}

void CameraLookParams::Describe(Archive& archive) { TORVANE_FIELDS(archive, SaturationValue, FOV); }

void ActivateObjectOnLevelIndex::Describe(Archive& archive) { TORVANE_FIELDS(archive, _levelIndex, _activationObject); }

void ActivateObjectOnLevelIndex::ActivateObjects(bool /*isChapter*/, int chapterIndex) {
  // The index alone decides, so a prologue and a chapter with the same index give the same result.
  _activationObject->SetActive(chapterIndex >= _levelIndex);
}

void DisableObjectsOnChaptersWithPrevious::ActivationData::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, ChapterIndexes, DisableObject);
}

void DisableObjectsOnChaptersWithPrevious::Describe(Archive& archive) { TORVANE_FIELDS(archive, DisableObjects); }

void DisableObjectsOnChaptersWithPrevious::ActivateObjects(bool isChapter, int chapterIndex) {
  const auto setActive = [](const ActivationData& entry, bool isActive) {
    for (const Ref<SceneObject>& object : entry.DisableObject) object->SetActive(isActive);
  };
  // Everything is shown before anything is hidden, so an object listed in two entries stays hidden
  // if either applies. It also brings objects back when the index drops or the map is a
  // prologue's.
  for (const ActivationData& entry : DisableObjects) setActive(entry, true);
  if (!isChapter) return;
  for (const ActivationData& entry : DisableObjects) {
    // One listed index at or below the current one is enough: with 3 and 5 listed, chapter 4 hides
    // the objects. An empty list hides nothing.
    if (std::ranges::any_of(entry.ChapterIndexes, [&](int index) { return chapterIndex >= index; }))
      setActive(entry, false);
  }
}

void MapChapterScreenSceneReferences::Describe(Archive& archive) {
  Component::Describe(archive);
  // The chapters, prologues and border are not read here, so they are empty until code fills them
  // in.
  TORVANE_FIELDS(archive, _modeMapDatas, LookParams, EnterParams, _activationObjects, CameraHeight,
                 SwapRenderTextureCamera, MaterialModifier, Camera, CameraFOV, GlobalShaderSetter,
                 DefaultCameraPosition, PlayModeParent);
}

void MapChapterScreenSceneReferences::ActivateObjects(bool isChapter, int chapterIndex) {
  // Rules run in the order they were added, so the last one wins where two switch the same object.
  for (const Shared<IActivationObjects>& rule : _activationObjects) rule->ActivateObjects(isChapter, chapterIndex);
}

void MapChapterScreenSceneReferences::RenderInRealtime() {
  SwapRenderTextureCamera->SetRealtimeRender(RealtimeRenderType::Realtime);
}

Ref<SceneObject> MapChapterScreenSceneReferences::Spawn(const Ref<SceneObject>& prefab, const Transform& point) const {
  // The copy takes the point's place and rotation but hangs under PlayModeParent, so it does not
  // follow the point afterwards.
  const Ref<SceneObject> copy = Instantiate(prefab, point.Position(), point.Rotation(), PlayModeParent);
  MapSceneExtension::MoveGameObjectToMapLayer(*copy);
  return copy;
}

}  // namespace torvane
