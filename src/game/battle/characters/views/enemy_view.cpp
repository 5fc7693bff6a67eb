/*
 * Runs a monster's body from its spawn to its dissolve. Awake hands the renderers to the damage
 * display and listens for the start of the dissolve, and OnEnable brings a reused view back to a
 * fresh state. ActivateDeath fires the death clip, starts the dissolve and lets a raised body
 * sink. The shadow goes only when the dissolver reports its start, not with the clip.
 */
#include "game/battle/characters/views/enemy_view.h"

#include "engine/animation/animator.h"
#include "engine/async/waits.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/data/damage_type.h"
#include "game/presentation/characters/damage/death_dissolver.h"
#include "game/presentation/characters/damage/move_on_death.h"
#include "game/presentation/characters/damage/visual_damage.h"
#include "game/presentation/characters/rendering/blob_shadow.h"

namespace torvane {
namespace {

/// A body this near the ground has nowhere to fall.
constexpr float kShortestFall = 0.01f;

}  // namespace

TORVANE_TYPE(EnemyTypeComponent);
TORVANE_TYPE(EnemyView);

void EnemyView::Describe(Archive& archive) {
  AiCharacterView::Describe(archive);
  TORVANE_FIELDS(archive, _deathDissolver, _visualDamage, _moveOnDeath, _eliteBlend, CanBeTarget);
  TORVANE_OPTIONAL_FIELDS(archive, _additionalRenderers, HitScanPoint, vfxTransformRoot, _stopOnStartDissolve);
}

void EnemyView::Awake() {
  AiCharacterView::Awake();
  // The list is put together at this moment, so additional renderers that are to show damage must
  // be in place before Awake.
  _visualDamage->Init(AllRenderers(), _animator ? _animator->GetTransform() : GetTransform());
  _deathDissolver->ApplyDissolveParams();
  _deathDissolver->OnDissolveStart.Subscribe(this, &EnemyView::OnDissolveStart);
  if (_blobShadowInfo) _blobShadowInfo->InstantiateBlobShadow(GetTransform());
}

void EnemyView::OnEnable() {
  // Brings back the shadow that OnDissolveStart hid in an earlier life of the view.
  if (_blobShadowInfo) _blobShadowInfo->SetVisibility(true);
  // A view from the pool may have fallen with a chill on it, which slowed it and no longer will.
  if (_animator) {
    _animator->SetEnabled(true);
    _animator->speed = 1;
  }
  _visualDamage->ClearDamage();
}

void EnemyView::OnDisable() {
  // A view may be disabled in the middle of its fall.
  _moveOnDeath->Stop();
  AiCharacterView::OnDisable();
}

std::vector<Ref<Renderer>> EnemyView::AllRenderers() const {
  std::vector<Ref<Renderer>> renderers{_skinnedMeshRenderer};
  renderers.insert(renderers.end(), _additionalRenderers.begin(), _additionalRenderers.end());
  // Unset references are dropped, so callers such as SetElite can use each entry without a null
  // check.
  std::erase(renderers, nullptr);
  return renderers;
}

void EnemyView::PushAllRenderers() {
  _additionalRenderers.clear();
  for (const auto& renderer : GetComponentsInChildren<MeshRenderer>()) _additionalRenderers.emplace_back(renderer);
  for (const auto& renderer : GetComponentsInChildren<SkinnedMeshRenderer>())
    _additionalRenderers.emplace_back(renderer);
}

void EnemyView::SetElite(bool value) {
  for (const Ref<Renderer>& renderer : AllRenderers()) {
    for (const Shared<Material>& material : renderer->Materials()) {
      // With the default blend of 0.4, true writes 0.4 and false writes 0, so a reused view loses
      // the elite look by a call with false.
      if (material) material->SetFloat("_EliteBlend", value ? _eliteBlend : 0);
    }
  }
}

void EnemyView::EnableNavMeshAndSetActiveTarget(bool value) {
  if (!_navMeshAgent) return;
  _navMeshAgent->SetEnabled(value);
  CanBeTarget = value;
}

void EnemyView::ActivateDeath() {
  FireTrigger(AnimationTriggerNames::Death);
  _deathDissolver->AsyncDissolveActivation();
  MoveDown();
}

void EnemyView::MoveDown() {
  // The fall moves the animator's transform in a coroutine of this view, so it needs both an
  // animator and an enabled view.
  if (!_animator || !IsActiveAndEnabled()) return;
  // A distance of 0.005 is below the limit of 0.01 and starts nothing; one of 0.5 starts the
  // delayed fall.
  if (_moveOnDeath->MoveDownDistance(_animator->GetTransform()) > kShortestFall) StartCoroutine(MoveDownAfterDelay());
}

Task<> EnemyView::MoveDownAfterDelay() {
  co_await Delay(_moveOnDeath->DelayToStartMove());
  _moveOnDeath->StartMove(_animator->GetTransform());
}

void EnemyView::OnDissolveStart() {
  if (_blobShadowInfo) _blobShadowInfo->SetVisibility(false);
  if (_stopOnStartDissolve) _stopOnStartDissolve->Stop();
}

void EnemyView::ShowFrozen(bool frozen) {
  _visualDamage->GetVisualDamageColor()->SetActiveVisualDamage(DamageType::ice, frozen);
}

}  // namespace torvane
