/*
 * Fits a cloak's cloth simulations to its wearer. Equipping gives each one the wearer's colliders
 * and the settings for menu or battle, then moves the cloak onto the body and clears the motion
 * that the move caused. OnItemFirstFrame has the same clearing follow each load of new clothes in
 * the inventory preview. In the menu, the simulations also stand in the wearer's PlayerCloaks
 * until OnItemDestroyed takes them out.
 */
#include "game/battle/characters/wear/cloak_actions.h"

#include "engine/render/cloth.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/serial/archive.h"
#include "game/battle/characters/hero/menu_player_view.h"
#include "game/core/di_resolve.h"
#include "game/inventory/preview/visual_inventory.h"

namespace torvane {

TORVANE_TYPE(CloakColliderWatcherActions);

void ClothCustomSettings::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, StretchingStiffness, BendingStiffness, UseTethers, UseGravity, Damping, ExternalAcceleration,
                 RandomAcceleration, WorldVelocityScale, WorldAccelerationScale, Friction, CollisionMassScale,
                 UseContinuousCollision, SolverFrequency, SleepThreshold);
}

void ClothCustomSettings::ApplySettingsToCloth(Cloth& cloth) const {
  cloth.stretchingStiffness = StretchingStiffness;
  cloth.bendingStiffness = BendingStiffness;
  cloth.useTethers = UseTethers;
  cloth.useGravity = UseGravity;
  cloth.damping = Damping;
  cloth.externalAcceleration = ExternalAcceleration;
  cloth.randomAcceleration = RandomAcceleration;
  cloth.worldVelocityScale = WorldVelocityScale;
  cloth.worldAccelerationScale = WorldAccelerationScale;
  cloth.friction = Friction;
  cloth.collisionMassScale = CollisionMassScale;
  cloth.useContinuousCollision = UseContinuousCollision;
  cloth.solverFrequency = SolverFrequency;
  cloth.sleepThreshold = SleepThreshold;
}

void CloakColliderWatcherActions::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, _cloths, _menuClothSettings, _gameplayClothSettings);
}

void CloakColliderWatcherActions::OnPlayerEquipWearItem(const Ref<WearCloth>& cloth,
                                                        const Ref<IPlayerView>& playerView) {
  // Null for any other kind of view, which selects the gameplay settings below and leaves
  // OnItemDestroyed nothing to undo.
  _menuPlayer = playerView.As<MenuPlayerView>();
  for (const Ref<Cloth>& simulation : _cloths) {
    if (_menuPlayer) _menuPlayer->PlayerCloaks.push_back(simulation);
    simulation->colliders = playerView->ClothCapsuleColliders();
    (_menuPlayer ? _menuClothSettings : _gameplayClothSettings).ApplySettingsToCloth(*simulation);
  }

  Transform& cloak = *cloth->GetTransform();
  const Ref<Transform> wearer = playerView->GameObject()->GetTransform();
  // Off until the cloak has its final parent, scale and place, so that no step in between shows.
  cloth->GetSceneObject()->SetActive(false);
  AttachAtOrigin(cloak, wearer);
  SetWorldScale(cloak, wearer->LocalScale());
  cloak.SetParent(playerView->CloakParent());
  // Relative to the parent, so it comes after SetParent has put the cloak under its final one.
  cloak.SetLocalPosition(Vector3::Zero);
  cloth->GetSceneObject()->SetActive(true);
  // Comes last: cleared before the move, the cloth could still take the jump to the wearer as
  // motion of its own.
  ResetCloths();
}

void CloakColliderWatcherActions::OnItemFirstFrame() {
  if (const auto inventory = DiResolve::ResolveDependency<VisualInventory>()) {
    inventory->OnAfterLoadNewCloths.Subscribe(this, &CloakColliderWatcherActions::ResetCloths);
  }
}

void CloakColliderWatcherActions::OnItemDestroyed() {
  if (!_menuPlayer) return;
  // Takes out one entry for each simulation, to match the one that equipping added.
  for (const Ref<Cloth>& simulation : _cloths) RemoveFirst(_menuPlayer->PlayerCloaks, simulation);
}

void CloakColliderWatcherActions::ResetCloths() {
  for (const Ref<Cloth>& simulation : _cloths) {
    // The inventory's event can call this long after equipping, when a simulation may be gone.
    if (simulation) simulation->ClearTransformMotion();
  }
}

}  // namespace torvane
