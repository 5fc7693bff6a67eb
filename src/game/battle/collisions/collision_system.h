#pragma once

#include "game/battle/collisions/collision_data.h"
#include "game/core/ecs/base_system.h"

namespace torvane {

class AbilitiesPoolManager;
class CameraController;
class IEventManager;
class ISoundManager;
class LocalDataBase;
class NeutralsApplier;
class RoomFinisher;
class RotationalModeService;
class ScreenManager;
class TrapsApplySystem;

/// Acts on each contact by the kinds that met: touch damage, encounters, traps and the gate.
class CollisionSystem : public BaseSystem {
 public:
  void Start() override;
  void Stop() override {}

  void ApplyCollision(const CollisionDataRaw& collisionItem);
  /// Leaves a cleared room as if the hero had reached its gate.
  void TouchRoomGate();

  /// While set, the gate only raises its event.
  bool TouchRoomGateTestMode = false;
  Event<> OnPlayerTouchRoomGate;
  Event<> OnNeutralInteractionStarted;
  /// A pet, and the enemy that it has begun to touch.
  Event<Ref<Entity>, Ref<Entity>> OnAllyTouchToEnemy;

 private:
  void ApplyCharacterContact(const CollisionDataRaw& contact);
  void ApplyTrapContact(const CollisionDataRaw& contact);
  void EnemyTouchesPlayer(const Ref<Entity>& enemy, const Ref<Entity>& player, bool entered);
  void EnemyTouchesAlly(const Ref<Entity>& enemy, const Ref<Entity>& ally, bool entered);
  void MeetNeutral(const Ref<Entity>& player, const Ref<Entity>& npc);
  void CountMeeting(std::string_view counter);

  Inject<LocalDataBase> _localDataBase;
  Inject<RotationalModeService> _rotationalModeService;
  Inject<ScreenManager> _screenManager;
  Inject<TrapsApplySystem> _trapsApplySystem;
  Inject<IEventManager> _eventManager;
  Inject<CameraController> _cameraController;
  Inject<ISoundManager> _soundManager;
  Inject<AbilitiesPoolManager> _abilitiesPoolManager;
  InjectLazy<NeutralsApplier> _neutralsApplier;
  InjectLazy<RoomFinisher> _roomFinisher;
};

}  // namespace torvane
