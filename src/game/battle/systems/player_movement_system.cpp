/*
 * Moves the hero once per fixed update, from the moment his entity exists and the room has loaded
 * until the stage starts to change. A step smooths the input into a direction and a speed, makes a
 * velocity of them, shifts him, and only then turns and animates him, as each part reads what the
 * one before it left. What must last between steps is kept in fields and in his movement
 * component. A separate helper turns a change of rotation into the animator's turn value.
 */
#include "game/battle/systems/player_movement_system.h"

#include "engine/animation/animator.h"
#include "engine/async/time.h"
#include "engine/async/waits.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/scene_object.h"
#include "game/analytics/analytics.h"
#include "game/analytics/watchers/watchers_collection.h"
#include "game/battle/characters/hero/player_view.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/characteristics_component.h"
#include "game/battle/components/movement_component.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/input/input_manager.h"
#include "game/battle/systems/enemy_game_counter_system.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/game_constants.h"
#include "game/core/vantoric_cheat.h"
#include "game/data/levels/level_model_db.h"
#include "game/data/local_data_base.h"
#include "game/effects/spells/spell_gun_component.h"
#include "game/run/room_model.h"

namespace torvane {
namespace {

namespace Names = CharacteristicsNames;

constexpr float kRunDampTime = 0.05f;
/// Below this speed his feet are planted.
constexpr float kFootLockSpeed = 0.5f;

float GetDeltaTime() { return Time::FixedDeltaTime() * Time::TimeScale(); }

Ref<Animator> AnimatorOf(const Ref<Entity>& player) {
  const auto view = player && player->GameObjectController ? player->GameObjectController.As<PlayerView>() : nullptr;
  return view ? view->GetAnimator() : nullptr;
}

}  // namespace

void PlayerMovementSystem::Start() { _cor = Scheduler->StartCoroutine(Run()); }

void PlayerMovementSystem::Stop() {
  _cor.Cancel();
  // Run sets _player only after its wait, and Stop may come before that, so the hero is taken from
  // the local data.
  if (const Ref<Animator> animator = AnimatorOf(_localDb->PlayerEntity)) {
    animator->SetFloat(AnimationTriggerNames::RunMultiplier, 0);
    animator->SetBool(AnimationTriggerNames::PointerDown, false);
  }
}

Task<> PlayerMovementSystem::Run() {
  const Ref<RoomModel> room = _localDb->RoomModel;
  co_await WaitUntil([&] { return _localDb->PlayerEntity && room->gameStage != GameStage::Loading; });
  _player = _localDb->PlayerEntity;
  _movement = _player->GetComponent<MovementComponent>();
  _lastPosition = _movement->data.transform->Position();
  _direction = Vector3::Zero;
  _speed = 0;

  while (room->gameStage != GameStage::StageChanging) {
    // A fallen hero's body lies where he fell: neither a current nor the ice carries it on.
    const bool moves = _movement->data.transform->GetSceneObject()->ActiveInHierarchy() &&
                       !_inputManager->BlockInput() && !_localDb->IsHeroFallen();
    if (moves) Step();
    // Counted even when he may not move, so that blocked input adds to his standing time.
    if (room->gameStage == GameStage::Battle) CountDistance();
    co_await WaitForFixedUpdate();
  }
}

void PlayerMovementSystem::Step() {
  MovementComponent::MovementData& movement = _movement->data;
  UpdateDirection();
  UpdateSpeed();
  if (movement.MovementTypeData.GetCurrent() == MovementEnumType::Gliding) {
    movement.SpeedPrev = Glide();
  } else {
    // Off the ice the stored impulse is dropped, or the next glide would begin with an old push.
    movement.ImpulsePrev = Vector3::Zero;
    movement.SpeedPrev = _direction * _speed;
  }
  // The direction is normalized, so this is 1 while he steers and 0 while he does not, however far
  // the stick is pushed.
  movement.LastInputMagnitude = _direction.Magnitude();
  // Additional movements shift him without entering SpeedPrev, so they do not speed up his run
  // animation.
  Move((movement.SpeedPrev + movement.AdditionalMovementCollection.Sum()) * GetDeltaTime());

  const auto view = _player->GameObjectController.As<PlayerView>();
  if (view) AnimateRun(*view, movement.SpeedPrev);
  Rotate();
  if (view) AnimateDirection(*view);
}

void PlayerMovementSystem::UpdateDirection() {
  const IVantoricCheat& settings = *VantoricCheat::Get();
  const Vector3 wanted = Vector2::ClampMagnitude(_inputManager->CurrentInput().inputVector, 1).ToXZ();
  const bool reverses = Vector3::Dot(wanted, _direction) < 0 && !settings.NotRemoveDirectionChangeLerp();
  const float turnRate = settings.JoystickLerpSpeed() > 0 ? settings.JoystickLerpSpeed() : JOYSTICK_LERP_SPEED;
  // A released stick or a turn of more than 90 degrees is taken at once, and a smaller turn is
  // blended. With a rate of 10 and a step of 0.02 the blend is 0.2: from (0, 0, 1) towards (1, 0,
  // 0) it gives (0.2, 0, 0.8), normalized to about (0.24, 0, 0.97). From rest the normalizing
  // makes even a small blend a full direction.
  const float blend = wanted == Vector3::Zero || reverses ? 1 : GetDeltaTime() * turnRate;
  _direction = Vector3::Lerp(_direction, wanted, blend).Normalized();
}

void PlayerMovementSystem::UpdateSpeed() {
  const float base = Params().FloatOr(Names::MovementSpeed);
  // Multipliers add up before they apply: 0.2 and 0.3 aim at 1.5 times the base speed.
  _speed =
      Lerp(_speed, base * (1 + _movement->data.MovementMultiplierCollection.Sum()), GetDeltaTime() * MaxValueLerpSpeed);
  // The floor keeps him moving under heavy slows, and the cap comes last, so it wins over the
  // floor.
  _speed = std::min(std::max(_speed, base * GameConstants::MinMovementMultiplier), MaxPlayerSpeed);
}

Vector3 PlayerMovementSystem::Glide() {
  const ParametersDataCollection& params = Params();
  const float dt = GetDeltaTime();
  Vector3& carried = _movement->data.ImpulsePrev;
  // This step glides on the faded old impulse, and the new push is stored for the next one. With 4
  // carried, a drag of 0.5, a push of 10 per second and a step of 0.02, he uses 3.96 and stores
  // 4.16 when he steers straight on.
  const Vector3 impulse = Vector3::ClampMagnitude(carried * (1 - params.FloatOr(Names::GlidingImpulseDrag) * dt),
                                                  params.FloatOr(Names::GlidingImpulseMax));
  carried = impulse + _direction * params.FloatOr(Names::GlidingImpulsePerSec) * dt;
  // The sum is held to his running speed. Without input only the impulse is left, and he slides
  // on.
  return Vector3::ClampMagnitude(impulse + _direction * _speed * params.FloatOr(Names::GlidingPlayerSpeedCoef), _speed);
}

void PlayerMovementSystem::Move(Vector3 displacement) {
  const Ref<NavMeshAgent>& agent = _movement->data.navMeshAgent;
  if (!agent) {
    // Without an agent nothing holds him to the navigation mesh. With a disabled one he is not
    // moved at all.
    _movement->data.transform->Translate(displacement, Space::World);
  } else if (agent->Enabled()) {
    agent->Move(displacement);
  }
}

void PlayerMovementSystem::Rotate() {
  Transform& transform = *_movement->data.transform;
  Vector3 facing = _direction;
  if (const auto aim = _player->GetComponent<AimComponent>()) {
    // Steering releases a locked aim, so he may face his target again in this same step.
    if (_direction != Vector3::Zero) aim->data.LockAim = false;
    if (aim->data.aimEnemyId >= 0 && !aim->data.LockAim && _enemyGameCounterSystem->EnemyExistsInRoom()) {
      const Ref<Entity> enemy = EntityManager->GetEntityById(aim->data.aimEnemyId);
      // A target that is gone, or has no movement, gives no facing: he keeps his rotation and does
      // not turn to where he runs.
      const auto enemyMovement = enemy ? enemy->GetComponent<MovementComponent>() : nullptr;
      // Level, or he would lean back to look at a flyer.
      facing =
          enemyMovement ? (enemyMovement->data.transform->Position() - transform.Position()).WithY(0) : Vector3::Zero;
    }
  }
  if (facing == Vector3::Zero) return;
  transform.SetRotation(Quaternion::Lerp(transform.Rotation(), Quaternion::LookRotation(facing),
                                         Params().FloatOr(Names::RotationSpeed) * GetDeltaTime()));
}

void PlayerMovementSystem::AnimateRun(PlayerView& view, Vector3 velocity) {
  const GameStage stage = _localDb->RoomModel->gameStage;
  const bool steering = _direction != Vector3::Zero;
  Animator& animator = *view.GetAnimator();
  // Measured against the unmultiplied speed, so 7.5 over a base of 5 plays the run at 1.5. Sliding
  // without input counts as standing.
  animator.SetFloat(AnimationTriggerNames::RunMultiplier,
                    steering ? velocity.Magnitude() / Params().FloatOr(Names::MovementSpeed) : 0, kRunDampTime,
                    Time::DeltaTime());
  animator.SetBool(AnimationTriggerNames::PointerDown, _inputManager->CurrentInput().pointerDown);
  animator.SetBool(AnimationTriggerNames::IsBattle, stage == GameStage::Battle);
  view.SetActiveFootLocker(!steering || velocity.Magnitude() < kFootLockSpeed);
  view.SetActiveAttackBoneRotator(stage == GameStage::Battle);

  const auto aim = _player->GetComponent<AimComponent>();
  const bool armsBusy = !aim || aim->data.aimEnemyId != AimComponent::kNobody ||
                        _player->GetComponent<SpellGunComponent>()->IsActiveSpellGun();
  view.SetActiveTopAnimatorLayer(armsBusy && stage != GameStage::AfterBattle && _localDb->LevelModel()->IsBattleRoom());
}

void PlayerMovementSystem::AnimateDirection(PlayerView& view) {
  // Facing his target while he backs away gives -1 here, and a pure sidestep to his right gives 1
  // on the X axis.
  view.GetAnimator()->SetFloat(AnimationTriggerNames::RunDirectionY,
                               Vector3::Dot(view.GetTransform()->Forward(), _direction));
  view.GetAnimator()->SetFloat(AnimationTriggerNames::RunDirectionX,
                               Vector3::Dot(view.GetTransform()->Right(), _direction));
}

void PlayerMovementSystem::CountDistance() {
  const Vector3 position = _movement->data.transform->Position();
  // The exchange stores the new position and hands back the old one. Any shift counts as running,
  // even one he did not steer.
  const float distance = Vector3::Distance(std::exchange(_lastPosition, position), position);
  BattleLevelEndData& totals = _analytics->GetWatchersCollection().BattleLevelEndData;
  totals.DistanceInRoom += distance;
  (distance > 0 ? totals.DurationRun : totals.DurationStand) += Time::FixedDeltaTime();
}

const ParametersDataCollection& PlayerMovementSystem::Params() const {
  return *CharacteristicsComponent::Of(_player)->MainParams;
}

void PlayerRotationToAnimation::ApplyPlayerRotationAnimation(const Ref<Entity>& player, Quaternion previous,
                                                             Quaternion current) {
  constexpr float MinDegreesToTurn = 5;
  constexpr float MaxDegreesToTurnBack = 3;
  constexpr float RotationSpeed = 0.1f;
  constexpr float TurnBackTickValue = 0.075f;

  const Ref<Animator> animator = AnimatorOf(player);
  if (!animator) return;
  const float angle = Quaternion::Angle(previous, current);
  float turn = animator->GetFloat(AnimationTriggerNames::Turn);
  // The angle has no sign, so the yaw gives the side. A clockwise change of 8 degrees adds 0.8,
  // and from 0.5 the turn stops at 1. Between 3 and 5 degrees the value is held, which keeps it
  // from flickering.
  if (angle > MinDegreesToTurn) {
    const bool clockwise = DeltaAngle(previous.EulerAngles().y, current.EulerAngles().y) >= 0;
    turn = std::clamp(turn + (clockwise ? angle : -angle) * RotationSpeed, -1.f, 1.f);
  } else if (angle < MaxDegreesToTurnBack) {
    // The way back is a fixed amount per call, not per second: from 1 it takes 14 calls.
    turn = MoveTowards(turn, 0, TurnBackTickValue);
  }
  animator->SetFloat(AnimationTriggerNames::Turn, turn);
}

}  // namespace torvane
