/*
 * Winds up an attack: the attack's type decides whether the aim locks, whether the monster turns
 * and which spots are marked. Starting stores the impacts and spray sectors in the owner's
 * component and builds the view that draws them. From then on Tick counts the time, while fixed
 * updates turn the monster and move the marks. Stopping locks the aim and passes the marks of a
 * finished wind-up to a state that takes them, or puts them away. Init must come before OnInit and
 * Start, which read the links and parameters that it stores.
 */
#include "game/battle/ai/attacks/before_attack_state.h"

#include "game/battle/ai/aims/aim_state_view.h"
#include "game/battle/ai/aims/attack_aims.h"
#include "game/battle/ai/attack_types.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/components/shooting_components.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/view_pools.h"
#include "game/battle/room/levels/level_points_placer.h"
#include "game/core/ecs/base_scheduler.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/parsing_helpers.h"
#include "game/core/helpers/stage_helpers.h"
#include "game/core/vantoric_cheat.h"
#include "game/effects/effect_roles.h"
#include "game/effects/shells/shooting_params.h"
#include "game/effects/system/effect_components.h"
#include "game/presentation/sound/monster_sounds_container.h"

namespace torvane {

namespace Names = CharacteristicsNames;

namespace {

/// The telegraph stays where it was first aimed.
constexpr std::string_view LockAimAttackTypes[] = {AttackTypes::AreaAtt,
                                                   AttackTypes::DisAreaAtt,
                                                   AttackTypes::DisRandomAreaAtt,
                                                   AttackTypes::PeriodicDisAreaAtt,
                                                   AttackTypes::SquareAreaMeleeAtt,
                                                   AttackTypes::MeleeAtt,
                                                   AttackTypes::RootAreaAtt,
                                                   AttackTypes::DashFixedAtt,
                                                   AttackTypes::DashFixedSizeChangeAtt,
                                                   AttackTypes::SquareAreaRoomAtt,
                                                   AttackTypes::SineWaveRoomAtt};
// Their points are drawn once, as the wind-up starts. The second type does not lock its aim, yet
// its stored points stay where they were drawn.
constexpr std::string_view kRandomAreaAttackTypes[] = {AttackTypes::DisRandomAreaAtt,
                                                       AttackTypes::DisRandomAreaSlowdownPeriodicAtt};
constexpr std::string_view kRoomAttackTypes[] = {AttackTypes::SquareAreaRoomAtt, AttackTypes::SineWaveRoomAtt};
/// The monster does not turn while it telegraphs.
constexpr std::string_view IsNoRotateMonster[] = {AttackTypes::SquareAreaRoomAtt, AttackTypes::SineWaveRoomAtt,
                                                  AttackTypes::FixedBouncingAtt};
/// The aim is always down the room.
constexpr std::string_view IsDownOnlyAimDirection[] = {AttackTypes::FixedBouncingAtt};

}  // namespace

void BeforeAttackState::Init(const Ref<BaseEffectHelperLinks>& helperLinks,
                             Shared<ParametersDataCollection> parameters) {
  _links = helperLinks;
  _parametersDataCollection = std::move(parameters);
}

void BeforeAttackState::OnInit() {
  _scheduler = _links->BaseScheduler.Value();
  _rotationAngleSpeed = Parameters().FloatOr(Names::RotationSpeed);
}

void BeforeAttackState::Start() {
  // Without a target nothing is set up: no timer, marks or fixed updates.
  if (IsEnemyOrTargetEmpty() || !HasTarget()) return;
  // A hit or a forced state leaves the running value short of the telegraph's length.
  _timeBeforeAttackMaxParam = _context->ConfiguredParameters().FloatOr(Names::TimeBeforeAttack);
  // Kept for the end of the wind-up, when marks that no state takes over wait this long before
  // they go.
  _timeAttackDelay = _context->ConfiguredParameters().FloatOr(Names::TimeAttackDelay);
  BaseAiState::Start();
  ResetCooldownToZero(Names::TimeBeforeAttack);

  const std::string attackType = _parametersDataCollection->StringOr(Names::AttackType);
  _isAimLock = Contains(LockAimAttackTypes, attackType);
  _isOnlyDownAttack = Contains(IsDownOnlyAimDirection, attackType);
  _noRotateMonster = Contains(IsNoRotateMonster, attackType);
  // The point is stored for a free aim too, but fixed updates then read the target's live position
  // instead. The lock flag has to be worked out first.
  UpdateAimData(_isAimLock);

  if (_context->EntityMngr->GetEntityById(_context->TargetBaseController->EntityId)) {
    const auto telegraph = _context->OwnerEntity()->GetComponent<BeforeAttackStateDataComponent>();
    // A reference into the component, so the assignment below replaces the impacts of the last
    // wind-up in place.
    auto& impacts = telegraph->SpawnVisualIndicatorData;
    impacts = CreateBeforeAttackStateIndicators(TargetPosition(), Body().Forward());
    // Drawn anew on every wind-up. An attack that is no spray gets an empty list, which clears
    // what an earlier spray left.
    telegraph->SpraySectors = DrawSpraySectors();
    CreateIndicatorInstances(static_cast<int>(impacts.size()),
                             _parametersDataCollection->StringOr(Names::AttackFeedback));
    SetAnimationTrigger(AnimationTriggerNames::AttackStart);
  }
  _scheduler->AddUpdatable(Ref<IFixedUpdate>(this));
  PlaySound(MonsterSoundStates::BeforeAttackState);
}

Ref<AimComponent> BeforeAttackState::GetOrCreateAimComponent(const Ref<Entity>& shooterEntity) {
  return shooterEntity->HasComponent<AimComponent>() ? shooterEntity->GetComponent<AimComponent>()
                                                     : shooterEntity->AddComponent<AimComponent>();
}

// Without an owner or a target it returns early, and the last stored point, target id and lock
// stay as they were.
void BeforeAttackState::UpdateAimData(bool isAimLock) {
  const Ref<Entity> owner = _context->OwnerEntity();
  if (!owner) return;
  _aimComponent = GetOrCreateAimComponent(owner);
  const Ref<Entity> target =
      HasTarget() ? _context->EntityMngr->GetEntityById(_context->TargetBaseController->EntityId) : nullptr;
  if (!target) return;
  _aimComponent->data.SpellAimPos = TargetPosition();
  _aimComponent->data.aimEnemyId = target->Id;
  _aimComponent->data.LockAim = isAimLock;
}

// Gives one entry for each impact to be marked, and an empty list for types that need none, such
// as MeleeAtt. Random areas are placed about areaCheckPosition and direction; the other kinds use
// neither.
std::vector<SpawnVisualIndicatorData> BeforeAttackState::CreateBeforeAttackStateIndicators(Vector3 areaCheckPosition,
                                                                                           Vector3 direction) const {
  constexpr int kPlacementTries = 10;
  const auto& attack = *_parametersDataCollection;
  const std::string type = attack.StringOr(Names::AttackType);
  const float range = attack.FloatOr(Names::DmgAreaMeters);
  std::vector<SpawnVisualIndicatorData> impacts;
  if (Contains(kRandomAreaAttackTypes, type)) {
    // Each area gets a point of its own and the same range: a quantity of 4 gives four entries,
    // and 0 gives none.
    for (int i = 0; i < attack.IntOr(Names::AttAreaQuantity); ++i) {
      impacts.push_back({range, _links->LevelPointsPlacer->GetPointOnLevel(
                                    attack.FloatOr(Names::AttAreaMeters), attack.FloatOr(Names::AttAreaDegrees),
                                    areaCheckPosition, direction, kPlacementTries)});
    }
  } else if (Contains(kRoomAttackTypes, type)) {
    for (const Vector3 point : Helpers::GetVectors3FromStr(attack.StringOr(Names::DmgAreaSpawnPoints))) {
      // The points are parsed as floats, so they are rounded to whole cells: 2.9999 becomes 3,
      // where a plain cast would give 2.
      const Vector3Int cell{RoundToInt(point.x), RoundToInt(point.y), RoundToInt(point.z)};
      impacts.push_back({range, Helpers::CalculatePositionByCellWithOffset(cell)});
    }
  } else if (type == AttackTypes::FixedBouncingAtt && attack.IntOr(Names::ShellQuantity) > 1) {
    // Only the number of entries counts here, as LineBouncingAim shows one view for each: three
    // shells give three lines. A single shell leaves the list empty.
    impacts.resize(attack.IntOr(Names::ShellQuantity));
  } else if (Contains(AttackTypes::Lobs, type) && attack.IntOr(Names::ShellQuantity) > 1) {
    // A circle where each shell of the volley comes down, placed as the aim moves.
    impacts.resize(attack.IntOr(Names::ShellQuantity), {.Range = range});
  }
  return impacts;
}

std::vector<float> BeforeAttackState::DrawSpraySectors() const {
  // A spray's shells are scattered now, from the same draw that will throw them, so that each can be marked.
  const std::string type = _parametersDataCollection->StringOr(Names::AttackType);
  if (!Contains(AttackTypes::LobSprays, type) && !Contains(AttackTypes::Sprays, type)) return {};
  return ShellSpawnScatter::DrawSectors(ShellSpawnStandart::ReadShellsSpawnData(_parametersDataCollection));
}

// Null means that no telegraph is drawn: for an empty name, one whose type the pool does not give,
// or the Empty type. The wind-up still runs its time and animation.
Shared<AimViewBase> BeforeAttackState::CreateAimViewBase(const std::string& indicatorType) const {
  if (indicatorType.empty()) return nullptr;
  switch (_links->GamePool->AimStateViewPool->GetAimType(indicatorType).value_or(EnemyAimType::Empty)) {
    case EnemyAimType::Line:
      return New<LineAim>();
    case EnemyAimType::Circle:
      return New<CircleAim>();
    case EnemyAimType::LineBouncing:
      return New<LineBouncingAim>();
    case EnemyAimType::LineDash:
      return New<LineDashAim>();
    case EnemyAimType::Square:
      return New<SquareAim>();
    case EnemyAimType::CircleZone:
      return New<CircleZoneAim>();
    case EnemyAimType::Empty:
      break;
  }
  return nullptr;
}

void BeforeAttackState::CreateIndicatorInstances(int indicatorsCount, const std::string& indicatorType) {
  _currentAimViewBase = CreateAimViewBase(indicatorType);
  if (!_currentAimViewBase) return;
  _currentAimViewBase->Init(_context->OwnerEntity(), _parametersDataCollection);
  // Takes the configured length, since the running timer has already been set back to zero by now.
  _currentAimViewBase->CreateIndicatorInstances(_links->GamePool->AimStateViewPool, indicatorsCount, indicatorType,
                                                _timeBeforeAttackMaxParam);
}

void BeforeAttackState::Tick(float dt) {
  BaseAiState::Tick(dt);
  // The wind-up stands still while a knock-back lasts. With 0.05 left and steps of 0.02, the delay
  // goes to 0.03, 0.01 and 0, and the third tick starts the wind-up again.
  _timeOfRepulsionDelay = std::max(0.0f, _timeOfRepulsionDelay - dt);
  if (_timeOfRepulsionDelay > 0) return;
  // The exchange makes the restart happen once for each knock-back. The timer goes back to zero
  // before this tick's own dt is counted.
  if (std::exchange(_haveRepulsion, false)) {
    SetAnimationTrigger(AnimationTriggerNames::AttackStart);
    ResetCooldownToZero(Names::TimeBeforeAttack);
  }
  UpdateCooldown(dt, _timeBeforeAttack);
}

// A hit starts the wind-up over. Its repulsion time replaces what is left of an earlier one and is
// not added to it: 0.1 left and a new 0.5 make 0.5.
void BeforeAttackState::OnTakeDamage(float repulsionTime) {
  if (IgnoresRepulsion()) return;
  ResetCooldownToZero(Names::TimeBeforeAttack);
  _timeOfRepulsionDelay = repulsionTime;
  _haveRepulsion = true;
  // Even a locked aim moves to where the target stands now. The impact points stored at the start
  // are not drawn again.
  UpdateAimData(_isAimLock);
  SetAnimationTrigger(AnimationTriggerNames::Idle);
}

bool BeforeAttackState::IgnoresRepulsion() const {
  const MechParamsCollection& mechanics = *_context->GetCharacteristicsComponent()->data.Characteristics->MechParams;
  // Having a mechanic whose name holds that part is enough; its value is not looked at.
  return _context->IsBoss || !mechanics.GetByNamePart(Names::AddIgnoreRepulsion).empty();
}

void BeforeAttackState::OnFixedUpdate(float dt, float timeScale) {
  if (!_context || IsFrozen()) return;
  // The marks go for good here: no later step of this wind-up builds new ones, though the state
  // itself runs on.
  if (IsEnemyOrTargetEmpty()) return ReleaseAimIndicators();
  if (!HasTarget()) return;

  // A locked aim keeps the stored point, while a free one follows the target on every step.
  const Vector3 aimed =
      _aimComponent && _aimComponent->data.LockAim ? _aimComponent->data.SpellAimPos : TargetPosition();
  const Vector3 direction = (aimed - Position()).Normalized().WithY(0);
  if (!_noRotateMonster) RotateMonster(direction, dt * timeScale);
  // The setting skips only the update of the marks; the monster still turns.
  if (!VantoricCheat::Get()->HideEnemyIndicators()) UpdateVisualEnemyIndicators(aimed, direction);
}

void BeforeAttackState::UpdateVisualEnemyIndicators(Vector3 aimed, Vector3 direction) const {
  if (!_currentAimViewBase) return;
  // End follows the live target even under a locked aim, while SpellAimPos holds the locked point.
  // The last argument is false for as long as a knock-back lasts.
  _currentAimViewBase->UpdateAims({.Start = Position(),
                                   .End = TargetPosition(),
                                   .DirToTarget = _isOnlyDownAttack ? Vector3::Back : direction,
                                   .EnemyTarget = _context->MonsterController->GetTransform(),
                                   .SpellAimPos = aimed},
                                  _timeOfRepulsionDelay <= 0);
}

void BeforeAttackState::RotateMonster(Vector3 direction, float dt) const {
  constexpr float kSlowestTurn = 0.1f;
  if (_rotationAngleSpeed <= kSlowestTurn || direction == Vector3::Zero) return;
  // Turns at twice the configured speed in degrees per second: at a speed of 90 a step of 0.02
  // turns at most 3.6 degrees. A zero direction has returned above, as it gives no way to face.
  Body().SetForward(Vector3::RotateTowards(Body().Forward(), direction, 2 * _rotationAngleSpeed * Deg2Rad * dt, 0));
}

void BeforeAttackState::Stop() {
  StopAgent();
  if (_scheduler) _scheduler->RemoveUpdatable(Ref<IFixedUpdate>(this));
  // A free aim is fixed on the target's present place before the marks are handed over, as fixed
  // updates no longer follow it.
  if (_aimComponent && !_aimComponent->data.LockAim) UpdateAimData(true);
  if (_currentAimViewBase) HandOverIndicators();
  // The view is remembered after the handover, so that a later death can still release its marks.
  _createdAimViewBase = std::exchange(_currentAimViewBase, nullptr);
  // The shells that a telegraph cut short marked are thrown by no volley.
  const Ref<Entity> owner = _context ? _context->OwnerEntity() : nullptr;
  const auto telegraph = owner ? owner->GetComponent<BeforeAttackStateDataComponent>() : nullptr;
  if (telegraph && !IsFinishedState()) telegraph->SpraySectors.clear();
}

void BeforeAttackState::HandOverIndicators() const {
  // Only a finished telegraph leads to an attack; one that was cut short would leave its marks on the ground.
  if (!IsFinishedState()) return _currentAimViewBase->ReleaseIndicators();
  // The first state that both takes marks and can be switched to gets them. AttackState, for one,
  // is switchable only while it has a target.
  for (const Shared<BaseAiState>& state : _context->AllStates()) {
    const auto attack = state.As<ITransferAimViewBase>();
    if (attack && state->IsSwitchable()) return attack->TransferAimViewBase(_currentAimViewBase);
  }
  // No state took the marks, so they go by themselves once the delay before the blow is over.
  _currentAimViewBase->ReleaseIndicatorsAsync(_timeAttackDelay);
}

void BeforeAttackState::StopWithDeath() {
  // Has to come before Stop, which then finds no current view and cannot pass the marks of a dead
  // monster on to an attack.
  ReleaseAimIndicators();
  Stop();
}

void BeforeAttackState::ReleaseAimIndicators() {
  // Covers the view of the running wind-up and the one already handed over. Both fields are
  // emptied first, so a second call releases nothing again.
  for (const auto& aim : {std::exchange(_currentAimViewBase, nullptr), std::exchange(_createdAimViewBase, nullptr)}) {
    if (aim) aim->ReleaseIndicators();
  }
}

}  // namespace torvane
