#pragma once

#include "game/core/ecs/base_system.h"

namespace torvane {

class EnemyGameCounterSystem;
class Entity;
class IAnalytics;
class IInputManager;
class LocalDataBase;
class MovementComponent;
class ParametersDataCollection;
class PlayerView;

/// Moves, turns and animates the hero, once per physics step. He runs where the stick points and faces what he aims at.
class PlayerMovementSystem : public BaseSystem {
 public:
  static constexpr float MaxValueLerpSpeed = 12;
  static constexpr float MaxPlayerSpeed = 15;
  /// How fast his heading follows the stick, unless a debug setting sets it.
  static constexpr float JOYSTICK_LERP_SPEED = 500;

  void Start() override;
  void Stop() override;

 private:
  Task<> Run();
  void Step();
  void UpdateDirection();
  void UpdateSpeed();
  Vector3 Glide();
  void Move(Vector3 displacement);
  void Rotate();
  void AnimateRun(PlayerView& view, Vector3 velocity);
  void AnimateDirection(PlayerView& view);
  void CountDistance();
  const ParametersDataCollection& Params() const;

  Inject<IInputManager> _inputManager;
  Inject<LocalDataBase> _localDb;
  Inject<IAnalytics> _analytics;
  Inject<EnemyGameCounterSystem> _enemyGameCounterSystem;

  Task<> _cor;
  Ref<Entity> _player;
  Ref<MovementComponent> _movement;
  /// Of length 1 or 0: how far the stick leans never changes the speed.
  Vector3 _direction;
  float _speed = 0;
  Vector3 _lastPosition;
};

/// Leans the hero's animation into a turn, and lets it settle afterwards.
namespace PlayerRotationToAnimation {

void ApplyPlayerRotationAnimation(const Ref<Entity>& player, Quaternion previous, Quaternion current);

}  // namespace PlayerRotationToAnimation
}  // namespace torvane
