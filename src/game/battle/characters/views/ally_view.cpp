#include "game/battle/characters/views/ally_view.h"

#include "engine/animation/animator.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/presentation/characters/animation/random_animations_trigger.h"
#include "game/presentation/characters/rendering/blob_shadow.h"

namespace torvane {
TORVANE_TYPE(AllyView);

void AllyView::Describe(Archive& archive) {
  AiCharacterView::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, _hideObjects, _hideWithDeath, _randomAnimationsTrigger, MenuPreviewRotationPoint,
                          InstantiateBlobShadowOnAwake);
}

void AllyView::Start() {
  // A pet keeps at the hero's side and crosses in front of him all the while: drawn after his silhouette, it hides him
  // as a body does, where his violet outline would flash over it.
  if (_skinnedMeshRenderer) _skinnedMeshRenderer->outlined = true;
  if (InstantiateBlobShadowOnAwake && _blobShadowInfo) _blobShadowInfo->InstantiateBlobShadow(GetTransform());
}

void AllyView::OnEnable() { Helpers::SetActive(_hideWithDeath, true); }

void AllyView::DeathStart() { Helpers::SetActive(_hideWithDeath, false); }

void AllyView::EnablePhysicalCollisions(bool value) {
  if (!_navMeshAgent) return;
  _navMeshAgent->SetEnabled(value);
  if (GetCollider()) GetCollider()->SetEnabled(value);
}

void AllyView::SetVisibility(bool value) {
  if (_animator) _animator->SetEnabled(value);
  if (_blobShadowInfo) _blobShadowInfo->SetVisibility(value);
  if (_skinnedMeshRenderer) _skinnedMeshRenderer->GetSceneObject()->SetActive(value);
  Helpers::SetActive(_hideObjects, value);
}

}  // namespace torvane
