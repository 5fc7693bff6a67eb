/*
 * Runs a monster's cycle of states: a tick advances the current state and its condition, and once
 * that state is finished either the next one starts or the boss phase changes. Outside code can
 * force a state in between, under a temporary condition; the state's own condition is set aside in
 * `_ownCondition` and put back before the state is stopped. Replacing the cycle leaves no current
 * state, and the next tick starts the first one. `InitOnStart()` has to come before ticking, since
 * it supplies the controller, the agent and the target.
 */
#include "game/battle/ai/monster_ai.h"

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/scene/transform.h"
#include "game/battle/ai/monster_ai_builder.h"
#include "game/battle/ai/states/simple_states.h"
#include "game/battle/characters/views/character_interfaces.h"
#include "game/battle/components/characteristics_component.h"
#include "game/core/ecs/base_game_object_controller.h"
#include "game/core/ecs/entity_manager.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/parameters/parameters_data_collection.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/boss_scenario_container.h"

namespace torvane {

namespace Names = CharacteristicsNames;

namespace {

constexpr float kAgentAngularSpeed = 720;
constexpr float kAgentAcceleration = 200;

}  // namespace

// The header declares `_parameters` before `_characteristicsComponent`, and members are
// initialised in that order, so the argument is read before it is moved from. Swapping the
// declarations would read an emptied handle.
MonsterAI::MonsterAI(Ref<CharacteristicsComponent> characteristics)
    : _parameters(characteristics->data.Characteristics->MainParams),
      _characteristicsComponent(std::move(characteristics)) {
  MonsterTypeName = _characteristicsComponent->data.Characteristics->Id;
  MonsterType = Parameters().StringOr(Names::MonsterType);
  IsBoss = MonsterType == Helpers::EnemyBossType;
}

// Runs from `OnInjected()` rather than the constructor because it needs the injected scenario
// container. Another call replaces the phase object and restarts its clock.
void MonsterAI::InitPhase(const Ref<CharacteristicsComponent>& characteristics) {
  PhaseCfg = _bossScenarioConfigs->Get(characteristics->data.Characteristics->Id);
  Phase = New<AiPhase>(Ref<MonsterAI>(this), PhaseCfg);
  PhaseTimePassed = 0;
}

void MonsterAI::InitOnStart(int ownerEntityId, Ref<EntityManager> entityManager,
                            Ref<BaseGameObjectController> enemyCtrl, Ref<NavMeshAgent> navMeshAgent,
                            StartDelayData startDelayData,
                            Ref<BaseGameObjectController> playerBaseGameObjectController) {
  OwnerEntityId = ownerEntityId;
  EntityMngr = std::move(entityManager);
  MonsterController = std::move(enemyCtrl);
  // The cached animator belongs to the view of the former controller; clearing it makes
  // `GetViewAnimator()` ask the new one.
  _viewAnimator = nullptr;
  NavAgent = std::move(navMeshAgent);
  PlayerBaseController = std::move(playerBaseGameObjectController);
  TargetBaseController = PlayerBaseController;
  StartDelay = startDelayData;
  NavAgent->angularSpeed = kAgentAngularSpeed;
  NavAgent->acceleration = kAgentAcceleration;
}

void MonsterAI::InitStates(const Ref<CharacteristicsComponent>& characteristics) {
  ReplaceStates(_monsterAiBuilder->Build(this, characteristics));
}

void MonsterAI::SetPlayerFollowMovementStates() {
  ReplaceStates(_monsterAiBuilder->BuildPlayerFollowMovement(this, _characteristicsComponent));
}

// The old current state may have been in the replaced list, but `_currentState` still holds it, so
// it lives until its `Stop()` has returned.
void MonsterAI::ReplaceStates(std::vector<Shared<BaseAiState>> states) {
  _allStates = std::move(states);
  StopCurrentState();
  _currentState = nullptr;
}

// Call this after `InitOnStart()`, which sets the delay, and after `InitStates()`, which would
// drop the idle state again.
void MonsterAI::InitStartState(const Ref<CharacteristicsComponent>& characteristics) {
  if (!StartDelay.IsNecessary) return;
  _currentState = CreateIdleState(StartDelay.Delay, characteristics);
  // One before the start, so that the first switch moves on to index 0 rather than skipping it.
  _currentStateIndex = -1;
}

void MonsterAI::Deinit() {
  StopWalking();
  // Walks a copy, so a state that changes the cycle from within `StopWithDeath()` does not upset
  // the loop.
  for (const Shared<BaseAiState>& state : std::vector(_allStates)) state->StopWithDeath();
}

void MonsterAI::StopWalking() {
  if (NavAgent && NavAgent->IsActiveAndEnabled())
    NavAgent->SetDestination(MonsterController->GetTransform()->Position());
}

const Ref<Animator>& MonsterAI::GetViewAnimator() {
  if (!_viewAnimator) {
    // A missing animator is not remembered: the view is asked again on the next call, until it has
    // one.
    const auto view = MonsterController.As<IAnimator>();
    _viewAnimator = view ? view->GetAnimator() : nullptr;
  }
  return _viewAnimator;
}

void MonsterAI::Tick(float dt) {
  // The cycle must hold at least one state by now, as `at(0)` throws on an empty one.
  // `OnSwitchState` is not raised for this start.
  if (!_currentState) {
    _currentStateIndex = 0;
    _currentState = _allStates.at(0);
    _currentState->Start();
  }
  // Comes before the frozen check, so a frozen monster still asks for a new target. This class
  // raises the flag but does not clear it.
  if (!TargetBaseController || TargetBaseController->state == BaseGameObjectController::State::dead) {
    IsTargetRequested = true;
  }
  // While frozen, the state, its condition and the phase time all stand still.
  if (_currentState->IsFrozen()) return;

  // Whatever the state sets off may force another in its place, so the current one is looked up afresh each time.
  _currentState->Tick(dt);
  if (!_currentState) return;
  if (const auto ticking = _currentState->Condition.As<ITickStateCondition>()) ticking->Tick(dt);
  PhaseTimePassed += dt;
  if (!_currentState->IsFinishedState()) return;
  // The phase is checked once a state has finished, so a phase that runs out in the middle of an
  // attack lets the attack end first.
  if (!IsPhaseOver()) return SwitchState();

  _currentState->StopWithSwitchPhase();
  Phase->SwitchPhase(_characteristicsComponent, false);
}

bool MonsterAI::IsPhaseOver() const {
  if (Phase->CheckPhaseCompleteness(_characteristicsComponent)) return true;
  const auto condition = _currentState->Condition.As<ICompletePhaseStateCondition>();
  return condition && condition->IsCompletePhase();
}

void MonsterAI::TakeDamage(float repulsionTime) {
  if (_currentState) _currentState->OnTakeDamage(repulsionTime);
}

Shared<BaseAiState> MonsterAI::CreateIdleState(float duration, const Ref<CharacteristicsComponent>& characteristics) {
  const Shared<BaseAiState> state = AIFactory::CreateAi2State<IdleState>();
  state->Init(_helperLinks, this, characteristics, New<DelayCondition>(duration));
  return state;
}

void MonsterAI::CreateDefaultState(const Ref<CharacteristicsComponent>& characteristics,
                                   std::optional<float> duration) {
  // `first` may be the very state now being forced; without this, its temporary condition would be
  // read below as its own.
  RestoreOwnCondition();
  const Shared<BaseAiState> first = _allStates.at(0);
  // The cycle's index stays put: if it was 1, the switch after the forced state goes on to 2.
  SwitchStateImmediately(first, duration.value_or(0), characteristics, duration ? nullptr : first->Condition);
}

void MonsterAI::SwitchStateImmediately(Shared<BaseAiState> state, float duration,
                                       const Ref<CharacteristicsComponent>& characteristics,
                                       Shared<IStateCondition> condition) {
  // Has to come first: it gives the old state its condition back from `_ownCondition`, which is
  // overwritten below.
  StopCurrentState();
  if (!condition) condition = New<DelayCondition>(duration);
  // Saved before `Init()` puts the temporary condition in its place. A newly made state without a
  // condition leaves nothing to restore.
  _ownCondition = state->Condition;
  state->Init(_helperLinks, this, characteristics, std::move(condition));
  StartState(std::move(state));
}

void MonsterAI::SwitchState() {
  StopCurrentState();
  _currentStateIndex = GetNextStateIndex(_currentStateIndex, StateIndexMax());
  // Skips one state at most. In a cycle of three, a switch from index 2 wraps to 0, and to 1 if
  // state 0 declines; state 1 is then started without being asked.
  if (!_allStates.at(_currentStateIndex)->IsSwitchable()) {
    _currentStateIndex = GetNextStateIndex(_currentStateIndex, StateIndexMax());
  }
  StartState(_allStates.at(_currentStateIndex));
}

void MonsterAI::StartState(Shared<BaseAiState> state) {
  // Set before `Start()`, so that whatever the start sets off finds this state as the current one.
  // The parameter keeps it alive if it is replaced meanwhile.
  _currentState = state;
  state->Start();
  OnSwitchState.Raise(state);
}

void MonsterAI::StopCurrentState() {
  RestoreOwnCondition();
  if (_currentState) _currentState->Stop();
}

void MonsterAI::RestoreOwnCondition() {
  // The exchange empties `_ownCondition`, so a second call does nothing; `CreateDefaultState()`
  // relies on this, as it restores once itself and again through `StopCurrentState()`.
  if (_ownCondition) _currentState->Condition = std::exchange(_ownCondition, nullptr);
}

Ref<ParametersDataCollection> MonsterAI::GetPhaseData() const {
  if (!PhaseCfg || GetPhaseIndex() < 0) return nullptr;
  return _characteristicsComponent->data.Characteristics->GetPhaseByIndex(GetPhaseIndex());
}

ParametersDataCollection& MonsterAI::Parameters() const { return *_parameters; }

// The count is shared by all characters, so a record replaced for another one also causes a fresh
// lookup here, which costs little and finds the same parameters.
ParametersDataCollection& MonsterAI::ConfiguredParameters() const {
  // A record's parameters are its own for life, so only a record put in place of the character's moves them.
  if (_configured.IsEmpty() || _configuredAt != CharacteristicsComponent::ConfigReplacements()) {
    _configured = _characteristicsComponent->data.CharacteristicsConfig->MainParams;
    _configuredAt = CharacteristicsComponent::ConfigReplacements();
  }
  return *_configured;
}

// Before `InitOnStart()` there is no entity manager, and the result is empty.
Ref<Entity> MonsterAI::OwnerEntity() const { return EntityMngr ? EntityMngr->GetEntityById(OwnerEntityId) : nullptr; }

}  // namespace torvane
