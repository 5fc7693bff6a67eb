/*
 * Keeps blob shadows in step with the graphics settings and the room's light. A blob collects its
 * child renderers on waking and enables or disables them at each settings change. An oriented blob
 * also subscribes to a shared light event, raised by a static setter, and adjusts its tint and
 * position from the light it receives. A separate component creates a character's blob on demand
 * and afterwards only toggles it.
 */
#include "game/presentation/characters/rendering/blob_shadow.h"

#include "engine/assets/assets.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/ui/settings/graphics/custom_graphics_setup.h"

namespace torvane {

TORVANE_TYPE(BlobShadow);

bool BlobShadow::AreShown() { return CustomGraphicsSetup::GetCurrentCustomGraphics().UseBlobShadow; }

void BlobShadow::Awake() {
  _meshRenderers = GetComponentsInChildren<MeshRenderer>();
  CustomGraphicsSetup::OnGraphicsSettingsChanged().Subscribe(this, &BlobShadow::SetBlobMeshActiveOnGraphicsSettings);
  SetBlobMeshActiveOnGraphicsSettings();
}

void BlobShadow::SetBlobMeshActiveOnGraphicsSettings() {
  // Until a user setup exists, the renderers keep the state they have.
  if (!CustomGraphicsSetup::GetCurrentGraphicsUserSetup()) return;
  for (const Ref<MeshRenderer>& mesh : _meshRenderers) {
    if (mesh) mesh->SetEnabled(AreShown());
  }
}

TORVANE_TYPE(OrientedBlobShadow);

void OrientedBlobShadow::Describe(Archive& archive) {
  BlobShadow::Describe(archive);
  TORVANE_FIELDS(archive, _shadowOffset);
}

void OrientedBlobShadow::Awake() {
  // The base must run first: it gathers the renderers that UpdateDirLight walks through.
  BlobShadow::Awake();
  OnDirLightChanged->Subscribe(this, &OrientedBlobShadow::UpdateDirLight);
  GetTransform()->Translate(Vector3::Up * SHADOW_HEIGHT_OFFSET, Space::World);
}

void OrientedBlobShadow::SetAndUpdateDirectionalLightOnBlobs(const Ref<Light>& directionalLight) {
  if (!directionalLight) return;
  *LastDirectionalLight = directionalLight;
  OnDirLightChanged->Raise(directionalLight);
}

void OrientedBlobShadow::UpdateDirLight(const Ref<Light>& light) {
  const float opacity = Lerp(0, MAXIMUM_SHADOW_INTENSITY, light->shadowStrength / 2);
  for (const Ref<MeshRenderer>& mesh : _meshRenderers) {
    // Missing or disabled renderers and materials without this tint are passed over. For the rest
    // only the alpha changes.
    const Shared<Material> material = mesh && mesh->Enabled() ? mesh->SharedMaterial() : nullptr;
    if (const Vector4* tint = material ? material->FindVector("_TintColor") : nullptr)
      material->SetColor("_TintColor", Color(tint->x, tint->y, tint->z, opacity));
  }
  const Vector3 rays = light->GetTransform()->Forward();
  if (const Ref<Transform> parent = GetTransform()->Parent()) {
    // Computed afresh from the parent, so repeated light changes do not add up. With the parent at
    // (2, 0, 3), rays (0.6, -0.8, 0) and offset (1, 0, 1), the blob lands at (2.6, 0.01, 3).
    GetTransform()->SetPosition(parent->Position() +
                                Vector3{rays.x * _shadowOffset.x, SHADOW_HEIGHT_OFFSET, rays.z * _shadowOffset.z});
  }
}

TORVANE_TYPE(BlobShadowInfo);

void BlobShadowInfo::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _size, _offset);
  TORVANE_OPTIONAL_FIELDS(archive, _customParent);
}

void BlobShadowInfo::InstantiateBlobShadow(const Ref<Transform>& parent) {
  // A later call with another parent does not move an existing blob, it only shows it again.
  if (!_blobShadow && _size > 0) {
    // The position comes from the given parent even when the custom parent is the one that holds
    // the blob.
    _blobShadow = Instantiate(Assets::Load<BlobShadow>("prefabs/characters/P_Circle_BlobShadow_NPC"),
                              parent->Position() + Vector3::Up * _offset, Quaternion::Identity,
                              _customParent ? _customParent : parent);
    _blobShadow->GetTransform()->SetLocalScale({_size, 1, _size});
  }
  SetVisibility(true);
}

void BlobShadowInfo::SetVisibility(bool visible) {
  // Remembered even when there is no blob, so Visibility can be true with nothing drawn.
  _visibility = visible;
  if (_blobShadow) _blobShadow->GetSceneObject()->SetActive(visible);
}

}  // namespace torvane
