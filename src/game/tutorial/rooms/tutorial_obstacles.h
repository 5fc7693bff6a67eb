#pragma once

#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "game/prelude.h"

namespace torvane {

class CollisionSystem;
class Entity;
class EntityManager;
class EquipSetManagerGame;
class TutorialSystem;

// The barriers of the tutorial rooms. Each stands in the way until the player has done what its room teaches, and then
// goes. A barrier is hidden, not destroyed, so that the pool can use it again.

/// Goes once the hero has met a neutral, such as the angel.
class DisableOnNpcInteractionObstacle : public Component {
 public:
  void OnInjected() override;

 private:
  void OnEnable() override;
  void Listen();
  void OnInteraction();

  Inject<CollisionSystem> _collisionSystem;
};

/// Goes once the hero has walked past it.
class DisableOnPlayerMovedPastObstacle : public Component {
 private:
  void Update() override;

  Inject<TutorialSystem> _tutorialSystem;
};

/// Goes once the hero's fast spell gun has hit an enemy.
class DisableOnSpellGunUsageObstacle : public Component {
 public:
  void OnInjected() override;

 private:
  void OnDestroy() override;
  void OnHit(Ref<Entity> hero, Ref<EntityManager> entities);

  Inject<EquipSetManagerGame> _equipSetManagerGame;
  /// It listens to the first hub that it is given.
  Ref<EquipSetManagerGame> _hub;
};

}  // namespace torvane
