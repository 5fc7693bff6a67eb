/*
 * Gives the character states their shared footing: lifecycle, timers, movement, animation, sound
 * and ground effects. Init comes first and ends in the subclass's OnInit; Start then opens each
 * pass by restarting the condition and the clock that Tick advances. Timers live in the
 * character's parameters, where a time condition can read them. The helpers that steer the agent
 * first check that it is active.
 */
#include "game/battle/ai/states/base_ai_state.h"

#include "engine/animation/animator.h"
#include "game/battle/characters/views/enemy_view.h"
#include "game/battle/components/animation_trigger_names.h"
#include "game/battle/pools/game_pool.h"
#include "game/battle/pools/vfx_pool.h"
#include "game/core/game_constants.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/core/helpers/scene_helpers.h"
#include "game/data/local_data_base.h"
#include "game/effects/helpers/effects_helper.h"
#include "game/presentation/sound/monster_sounds_container.h"
#include "game/presentation/sound/monster_sounds_controller.h"
#include "game/run/room_model.h"

namespace torvane {

namespace Names = CharacteristicsNames;

void BaseAiState::Init(const Ref<BaseEffectHelperLinks>& helperLinks, const Ref<MonsterAI>& context,
                       const Ref<CharacteristicsComponent>& characteristics, Shared<IStateCondition> condition) {
  Condition = std::move(condition);
  _context = context;
  _links = helperLinks;
  _parameters = characteristics->data.Characteristics->MainParams;
  _levelBounds = LevelBounds::OfGrid(_links->LocalDataBase->RoomModel->GridSize);
  // Last, because an override may already read the parameters, the links and the level's bounds
  // set above.
  OnInit();
}

void BaseAiState::Start() {
  // A condition without a Start carries its count over from the last pass, as DelayCondition does.
  if (const auto startable = Condition.As<IStartStateCondition>()) startable->Start();
  _parametersDataCollection = ParametersDataCollectionReader::GetParametersDataCollection(_context->OwnerEntity());
  if (IsAgentActive()) Agent().isStopped = false;
  _timePassed = 0;
}

bool BaseAiState::IsFrozen() const {
  // _parametersDataCollection is tested for presence alone, being empty until Start fills it.
  constexpr int kFreezed = 2;
  // Not from the copy that a boss took at the start, which would never thaw.
  return _parametersDataCollection && Parameters().IntOr(_frozen) == kFreezed;
}

void BaseAiState::UpdateCooldown(float dt, std::string_view name) const { Parameters().AddToStoredFloat(name, dt); }

void BaseAiState::ResetCooldownToZero(std::string_view name) const {
  if (const auto timer = Parameters().GetFloat(name)) timer->Value = 0;
}

Ref<EnemyView> BaseAiState::GetEnemyView() const {
  return _context->MonsterController ? _context->MonsterController.As<EnemyView>() : nullptr;
}

void BaseAiState::MoveTo(Vector3 destination) const {
  if (IsAgentActive()) Agent().SetDestination(destination);
}

void BaseAiState::StopAgent() const {
  // Its own position as the destination halts it without touching isStopped, so a later MoveTo has
  // nothing to undo.
  if (IsAgentActive()) Agent().SetDestination(Position());
}

std::optional<NavMeshHit> BaseAiState::TraceTo(Vector3 point) const {
  return IsAgentActive() ? Agent().Raycast(point) : std::nullopt;
}

std::optional<NavMeshHit> BaseAiState::TraceAlong(Vector3 direction) const {
  constexpr float kBeyondAnyRoom = 1000;
  // `direction` should have length 1: from (2, 0, 3) along (1, 0, 0) the trace aims at (1002, 0,
  // 3).
  return TraceTo(Position() + direction * kBeyondAnyRoom);
}

bool BaseAiState::IsMovementEnded(float slack) const {
  // An agent that is off has not arrived, so a state that waits on this goes on waiting.
  if (!IsAgentActive()) return false;
  const NavMeshAgent& agent = Agent();
  // With a stopping distance of 0.5 and a slack of 0.2, up to 0.7 may remain, but the path must be
  // used up and the agent at rest.
  return !agent.HasPath() && agent.RemainingDistance() <= agent.stoppingDistance + slack &&
         agent.velocity == Vector3::Zero;
}

const Ref<Animator>& BaseAiState::ViewAnimator() const { return _context->GetViewAnimator(); }

void BaseAiState::SetAnimationTrigger(std::string_view name) const {
  Helpers::SetAnimatorTriggerAndResetOther(ViewAnimator(), name);
}

void BaseAiState::SetAnimationFloat(std::string_view name, float value) const {
  // An animator without the parameter ignores it.
  if (const Ref<Animator>& animator = ViewAnimator()) animator->SetFloat(name, value);
}

void BaseAiState::ChooseAttackAnimationAndRun() const {
  SetAnimationTrigger(Parameters().StringOr(Names::AttackAnimationTrigger, AnimationTriggerNames::AttackEnd));
}

std::string BaseAiState::MoveAnimationTrigger() const {
  return Parameters().StringOr(Names::MoveAnimationTrigger, AnimationTriggerNames::Run);
}

void BaseAiState::PlaySound(MonsterSoundStates state) const {
  const int phase = state == MonsterSoundStates::Teleport ? StateSound::kEveryPhase : _context->GetPhaseIndex();
  _links->MonsterSoundsController->PlayStateSound(_context->MonsterTypeName, state, phase);
}

void BaseAiState::ShowOnGround(std::string_view vfx, Vector3 position, float seconds) const {
  // The handle is dropped, so the caller cannot take this effect away early.
  ShowOnGroundFor(vfx, position, seconds);
}

TimedVfx BaseAiState::ShowOnGroundFor(std::string_view vfx, Vector3 position, float seconds) const {
  constexpr Vector3 kLift(0, 0.1f, 0);
  return _links->GamePool->VFXPool->ShowFor(vfx, seconds, position + kLift);
}

float BaseAiState::TakeOffTheGround(TimedVfx& mark) const {
  return mark.view ? _links->GamePool->VFXPool->TakeAwayEarly(mark) : 0;
}

void BaseAiState::SetTargetable(bool isTargetable) const {
  Parameters().SetInt(Names::TargetType,
                      isTargetable ? GameConstants::UnitIsTargetable : GameConstants::UnitIsNotTargetable);
  // This follows the write of the flag, so that an ally choosing anew reads the new value.
  if (!isTargetable) Helpers::ResetAllysTarget(_context->EntityMngr);
}

}  // namespace torvane
