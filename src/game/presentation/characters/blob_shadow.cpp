/*
 * Makes one shadow from a prefab on the first request, and then only toggles it.
 */
#include "game/presentation/characters/blob_shadow.h"

#include "engine/assets/assets.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"

namespace torvane {

TORVANE_TYPE(BlobShadow);
TORVANE_TYPE(BlobShadowInfo);

void BlobShadowInfo::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _size, _offset);
}

void BlobShadowInfo::InstantiateBlobShadow(const Ref<Transform>& parent) {
  // Later calls keep the first shadow and its parent, whatever they pass. A size of 0 or less
  // makes none.
  if (!_blobShadow && _size > 0) {
    _blobShadow = Instantiate(Assets::Load<BlobShadow>("prefabs/characters/P_Circle_BlobShadow_NPC"), parent);
    _blobShadow->GetTransform()->SetLocalPosition({0, _offset, 0});
    _blobShadow->GetTransform()->SetLocalScale({_size, 1, _size});
  }
  // Also brings back a shadow that was hidden earlier.
  SetVisibility(true);
}

void BlobShadowInfo::SetVisibility(bool visible) {
  if (_blobShadow) _blobShadow->GetSceneObject()->SetActive(visible);
}

}  // namespace torvane
