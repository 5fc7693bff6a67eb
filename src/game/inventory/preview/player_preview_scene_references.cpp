/*
 * Works out which part of a screen picture a backdrop must show, and lets previews change the
 * light and the field of view of their scene and put them back. The light's defaults are taken
 * once in Awake, so a reset returns to the state the scene was loaded with.
 */
#include "game/inventory/preview/player_preview_scene_references.h"

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/archive.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/camera/horizontal_to_vertical_fov.h"

namespace torvane {

TORVANE_TYPE(PlayerPreviewSceneReferences);

Rect CaptureScreenBG::RectTransformToScreenSpace(const RectTransform& rect) {
  const Vector3 scale = rect.LossyScale();
  const float width = rect.GetRect().width * scale.x;
  const float height = rect.GetRect().height * scale.y;
  // The position is that of the pivot, so the pivot's share of the size leads back to the corner.
  // A width of 200 at scale 0.5 is 100; with the pivot at 0.5 and x at 300, the rectangle starts
  // at 250.
  return {rect.Position().x - width * rect.Pivot().x, rect.Position().y - height * rect.Pivot().y, width, height};
}

Vector4 CaptureScreenBG::GetOffsetForBGWithTextureCapture(const RectTransform& rect) {
  const Rect image = RectTransformToScreenSpace(rect);
  const auto width = static_cast<float>(Screen::Width());
  const auto height = static_cast<float>(Screen::Height());
  // The negative scale mirrors the picture, and the offset starts it from the far edge. On a
  // screen 1000 wide, an image at 250 with width 100 gives scale -0.1 and offset 0.35, so 0 to 1
  // runs from 0.35 back to 0.25.
  return {-image.width / width, -image.height / height, (image.x + image.width) / width,
          (image.y + image.height) / height};
}

void CaptureScreenBG::Describe(Archive& archive) { TORVANE_OPTIONAL_FIELDS(archive, _bgObject); }

void CaptureScreenBG::SetActiveBg(bool isActive) const {
  if (_bgObject) _bgObject->GetSceneObject()->SetActive(isActive);
}

// Needs a backdrop, unlike SetActiveBg. The offset holds for the screen size and the image's place
// at this moment, so a change of either calls for applying it again.
void CaptureScreenBG::ApplyTextureToBG(const Shared<Texture>& texture, const RectTransform& targetImage) const {
  const Shared<Material> material = _bgObject->GetMaterial();
  material->SetTexture("_MainTex", texture);
  material->SetVector("_MainTexOffset", GetOffsetForBGWithTextureCapture(targetImage));
}

void PlayerPreviewSceneReferences::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, DirectionalLight, AdditionalLight, PreviewCamera, CaptureScreenBg, _fovConverter);
}

void PlayerPreviewSceneReferences::Awake() {
  // Must run before any preview alters the light, or the altered light would become the default.
  _defaultLightPreset = DirectionalLightPreset::GetPresetFromLight(DirectionalLight);
}

void PlayerPreviewSceneReferences::ResetLightToDefault() const {
  _defaultLightPreset.ApplyPresetToLight(DirectionalLight);
}

// The converter stays enabled until ResetToDefaultFOV.
void PlayerPreviewSceneReferences::SetCustomHToVFOV(float fov) const {
  _fovConverter->SetEnabled(true);
  _fovConverter->SetFOV(fov);
}

void PlayerPreviewSceneReferences::ResetToDefaultFOV() const {
  _fovConverter->SetEnabled(false);
  _fovConverter->RestoreFOV();
}

}  // namespace torvane
