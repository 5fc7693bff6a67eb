#pragma once

#include "engine/async/task.h"
#include "game/prelude.h"

namespace torvane {

class BaseGameObjectController;
class BaseScheduler;
class Entity;
class EntityManager;
class IGameSessionSystemRule;
class ISpawnWaveExecution;
class RotationalModeData;

/// Marks the service that owns the running mode.
class IRotationalModeService {
 public:
  virtual ~IRotationalModeService() = default;
};

/// The object of the running mode.
class IRotationalMode {
 public:
  virtual ~IRotationalMode() = default;
  /// The force rank of a room's enemies.
  virtual float CalculateForce(float enemyForce, int chapterIndex, int roomNumber,
                               Ref<RotationalModeData> modeData) = 0;
};

/// The base of the hooks that a mode may offer. Callers ask the service for one, and skip the step when there is none.
class IRotationalModeDecorator {
 public:
  virtual ~IRotationalModeDecorator() = default;
};

/// The mode's clock runs only between `Play` and `Pause`.
class IPausableRotationalMode : public virtual IRotationalModeDecorator {
 public:
  virtual void Play() = 0;
  virtual void Pause() = 0;
};

/// Awaited when the player takes a gate.
class IRotationalModeRoomFinish : public virtual IRotationalModeDecorator {
 public:
  virtual Task<> LoadNextRoomOrFinish(Ref<BaseGameObjectController> gate) = 0;
};

/// Called at the end of each room's build.
class IRotationalModeModifyRoomBeforeStart : public virtual IRotationalModeDecorator {
 public:
  virtual void ModifyRoomBeforeStart(Ref<EntityManager> entityManager) = 0;
};

/// Awaited on a room's first launch, before the battle.
class IRotationalModeShowAbilities : public virtual IRotationalModeDecorator {
 public:
  virtual Task<> ShowAbilitiesAtStartNewSession() = 0;
};

/// Grants the reward of a cleared room.
class IRotationalModeCheckReward : public virtual IRotationalModeDecorator {
 public:
  virtual void CheckReward() = 0;
};

/// Replaces the rule that says when a room is won; empty keeps the usual one.
class IRotationalModeGameSessionSystemRule : public virtual IRotationalModeDecorator {
 public:
  virtual Shared<IGameSessionSystemRule> GetGameRule() = 0;
};

/// Replaces the way that waves are spawned; empty keeps the usual one.
class IRotationalModeCustomSpawnWaveExecution : public virtual IRotationalModeDecorator {
 public:
  virtual Shared<ISpawnWaveExecution> CreateSpawnWaveExecution(Ref<Container> gameContainer,
                                                               Ref<EntityManager> entityManager,
                                                               Ref<BaseScheduler> gameScheduler) = 0;
};

/// Told when the hero has been placed in a room.
class IRotationalModePlayerSpawn : public virtual IRotationalModeDecorator {
 public:
  virtual void OnPlayerSpawn() = 0;
};

/// Told when the room's gate opens.
class IRotationalModeDoorOpen : public virtual IRotationalModeDecorator {
 public:
  virtual void OnDoorOpened() = 0;
};

/// Can keep the gate shut.
class IRotationalModeNeedCloseDoor : public virtual IRotationalModeDecorator {
 public:
  virtual bool NeedCloseDoor() = 0;
};

/// Can change each spawned entity.
class IRotationalModeModifyEntity : public virtual IRotationalModeDecorator {
 public:
  virtual void ModifyEntityAfterBuildComponents(Ref<Entity> entity) = 0;
};

/// Cleans up on the way back to the menu.
class IRotationalModeEnd : public virtual IRotationalModeDecorator {
 public:
  virtual void EndMode() = 0;
};

}  // namespace torvane
