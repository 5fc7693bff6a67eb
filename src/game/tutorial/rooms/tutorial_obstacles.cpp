/*
 * Hides each barrier's own scene object once its condition is met: a neutral interaction begins,
 * the hero's z passes the barrier's, or a fast weapon hits an enemy. Two wait for events, and the
 * other compares positions in its update.
 */
#include "game/tutorial/rooms/tutorial_obstacles.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "game/battle/collisions/collision_system.h"
#include "game/effects/system/equip_set_manager_game.h"
#include "game/tutorial/rooms/tutorial_system.h"

namespace torvane {

TORVANE_TYPE(DisableOnNpcInteractionObstacle);
TORVANE_TYPE(DisableOnPlayerMovedPastObstacle);
TORVANE_TYPE(DisableOnSpellGunUsageObstacle);

void DisableOnNpcInteractionObstacle::OnInjected() { Listen(); }

// Taken from the pool for another room, it stands again until that room's meeting.
void DisableOnNpcInteractionObstacle::OnEnable() {
  // Enabled before injection, it has no system to listen to yet, and OnInjected subscribes
  // instead.
  if (_collisionSystem) Listen();
}

void DisableOnNpcInteractionObstacle::Listen() {
  // Injection and enabling both lead here, so the old subscription goes first, lest one meeting be
  // heard twice.
  _collisionSystem->OnNeutralInteractionStarted.UnsubscribeAll(this);
  _collisionSystem->OnNeutralInteractionStarted.Subscribe(this, &DisableOnNpcInteractionObstacle::OnInteraction);
}

void DisableOnNpcInteractionObstacle::OnInteraction() {
  _collisionSystem->OnNeutralInteractionStarted.UnsubscribeAll(this);
  GetSceneObject()->SetActive(false);
}

void DisableOnPlayerMovedPastObstacle::Update() {
  if (!_tutorialSystem || !_tutorialSystem->PlayerPosition) return;
  if (_tutorialSystem->PlayerPosition->z > GetTransform()->Position().z) GetSceneObject()->SetActive(false);
}

void DisableOnSpellGunUsageObstacle::OnInjected() {
  // A repeated injection keeps the first hub, so the subscription is not doubled and OnDestroy
  // removes it from the hub that holds it.
  if (_hub) return;
  _hub = _equipSetManagerGame;
  _hub->ActionOnPlayerHitEnemyWithFastWeapon.Subscribe(this, &DisableOnSpellGunUsageObstacle::OnHit);
}

void DisableOnSpellGunUsageObstacle::OnDestroy() {
  if (_hub) _hub->ActionOnPlayerHitEnemyWithFastWeapon.UnsubscribeAll(this);
}

void DisableOnSpellGunUsageObstacle::OnHit(Ref<Entity> /*hero*/, Ref<EntityManager> /*entities*/) {
  GetSceneObject()->SetActive(false);
}

}  // namespace torvane
