/*
 * Turns a shell's trigger contacts into OnCollision events, and switches its trails, particles and
 * blob shadow as it is taken into use and put away. Awake gathers the trails and particle systems
 * into ShellViewVfx, and the switching methods work on those lists, so it has to run before them.
 * Enabling adds the shadow, and disabling removes it and wipes the trails.
 */
#include "game/effects/shells/shell_view.h"

#include "engine/base/type_registry.h"
#include "engine/particles/particle_system.h"
#include "engine/render/line_renderer.h"
#include "engine/serial/archive.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/game_constants.h"
#include "game/effects/loadout/shield_controller.h"
#include "game/presentation/vfx/blob_shadow_from_shells_system.h"
#include "game/presentation/vfx/vfx_view.h"

namespace torvane {

TORVANE_TYPE(ShellView);

void ShellView::Describe(Archive& archive) {
  Component::Describe(archive);
  TORVANE_FIELDS(archive, _blobShadowScale, _keepActivePs);
  archive.Field("_shellViewVfx", ShellViewVfx);
}

void ShellView::Awake() {
  _collider = GetComponent<Collider>();
  ShellViewVfx.TrailRenderers = GetComponentsInChildren<TrailRenderer>(true);
  ShellViewVfx.ParticleSystems = GetComponentsInChildren<ParticleSystem>(true);
}

void ShellView::OnEnable() {
  // The shadow system is optional. It knows the shadow by the shell's transform, which OnDisable
  // must pass again to remove it.
  if (_blobShadowFromShellsSystem) _blobShadowFromShellsSystem->AddBlobShadow(GetTransform(), _blobShadowScale);
}

void ShellView::OnDisable() {
  if (_blobShadowFromShellsSystem) _blobShadowFromShellsSystem->RemoveBlobShadow(GetTransform());
  DisableTrailRender();
}

void ShellView::OnTriggerEnter(Ref<Collider> other) {
  // Looked up once, at the first contact, and then shared by all shells.
  static const LayerMask kCharacters = GameConstants::GetCharacterLayerMask();
  static const int kShields = LayerMask::NameToLayer("AddMechObstacle");
  static const int kWalls = LayerMask::NameToLayer("Wall");
  static const int kObstacles = LayerMask::NameToLayer("NavMesh");

  const int layer = other->GetSceneObject()->Layer();
  // The first match wins, and a contact on any other layer raises nothing.
  if (kCharacters.Contains(layer)) {
    OnCollision.Raise(other, this, EnterCollisionType::Enemy);
  } else if (layer == kWalls) {
    OnCollision.Raise(other, this, EnterCollisionType::Wall);
  } else if (layer == kObstacles) {
    OnCollision.Raise(other, this, EnterCollisionType::Obstacle);
  } else if (layer == kShields) {
    const Ref<ShieldController> shield = ShieldController::TryGetCached(other->GetSceneObject());
    // A shield is reported only if it protects against the shell's present position; otherwise the
    // contact passes without an event.
    if (shield && shield->IsProtection(Position())) OnCollision.Raise(other, this, EnterCollisionType::Shield);
  }
}

void ShellView::SetColliderGroup(int group) {
  if (_collider) _collider->SetGroup(group);
}

void ShellView::DisableTrailRender() {
  for (const Ref<TrailRenderer>& trail : ShellViewVfx.TrailRenderers) {
    if (!trail) continue;
    // Stopping alone would leave the points already laid, and a reused shell would show its last
    // flight.
    trail->SetEmitting(false);
    trail->Clear();
  }
}

void ShellView::DisableAllEmmiters() {
  // The flag holds only for switching off. The trails are not touched here.
  if (!_keepActivePs) SetEmitting(false);
}

void ShellView::EnableAllEmmitersAndTrailRenders() {
  SetEmitting(true);
  for (const Ref<TrailRenderer>& trail : ShellViewVfx.TrailRenderers) {
    if (!trail) continue;
    // Set before emission starts, so that no segment joins the old place to the new one.
    trail->SetPositions(std::array{trail->GetTransform()->Position()});
    trail->SetEmitting(true);
    trail->SetAutodestruct(false);
  }
}

void ShellView::WearAdditiveVFX(VFXPool& pool, std::string_view key) {
  const Ref<VFXView> vfx = pool.TrySpawn(key, Position(), Rotation(), GetTransform());
  if (!vfx) return;
  vfx->GetTransform()->SetLocalScale(Vector3::One);
  // It goes back under the key it was spawned with, once the shot effect's LifeTime is over.
  pool.DespawnAsync(key, vfx, ShellViewVfx.ShotVfx.LifeTime);
}

void ShellView::SetEmitting(bool emitting) {
  for (const Ref<ParticleSystem>& particles : ShellViewVfx.ParticleSystems) {
    if (particles) particles->settings.emissionEnabled = emitting;
  }
}

}  // namespace torvane
