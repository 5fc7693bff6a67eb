#include "game/battle/characters/views/character_view.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/presentation/characters/rendering/blob_shadow.h"
#include "game/presentation/vfx/vfx_grid.h"

namespace torvane {

void CharacterView::Describe(Archive& archive) {
  BaseGameObjectController::Describe(archive);
  TORVANE_FIELDS(archive, _skinnedMeshRenderer);
  TORVANE_OPTIONAL_FIELDS(archive, _animator, _navMeshAgent, _blobShadowInfo);
}

void CharacterView::Awake() {
  if (!_skinnedMeshRenderer) LogError("Need to set ref Mesh on {}", Name());
}

Ref<Transform> CharacterView::VFXGrid() {
  if (!_vfxGrid) {
    // Beside the view, so that it neither turns nor scales with it.
    const Ref<SceneObject> grid = SceneObject::Create("VfxPlayerGrid", GetTransform()->Parent());
    grid->AddComponent<torvane::VFXGrid>()->Init(GetTransform(), _skinnedMeshRenderer);
    _vfxGrid = grid->GetTransform();
  }
  _vfxGrid->GetSceneObject()->SetActive(true);
  return _vfxGrid;
}

void CharacterView::OnDestroy() {
  // It stands beside the view, under the pools' root, which lasts as long as the game: each run makes its views anew.
  if (_vfxGrid) Destroy(_vfxGrid->GetSceneObject());
}

void CharacterView::HideVFXGrid() const {
  if (_vfxGrid) _vfxGrid->GetSceneObject()->SetActive(false);
}

void AiCharacterView::Describe(Archive& archive) {
  CharacterView::Describe(archive);
  TORVANE_OPTIONAL_FIELDS(archive, attackDirections, _shellSpawnPoint, _shootingOffsets);
}

void AiCharacterView::Awake() {
  CharacterView::Awake();
  _collider = GetComponentInChildren<Collider>();
}

}  // namespace torvane
