#pragma once

#include "game/battle/ai/ai_factory.h"
#include "game/battle/ai/ai_phase.h"
#include "game/core/ecs/entity.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace torvane {

class BaseAiState;
class BaseEffectHelperLinks;
class BossScenarioContainer;
class EntityManager;
class IStateCondition;
class MonsterAiBuilder;

/// Whether a new monster stands idle before its first state, and for how long.
struct StartDelayData {
  /// Whether the AI waits before its first state.
  bool IsNecessary = false;
  float Delay = 0;
};

/// Drives one monster or ally through its cycle of states.
class MonsterAI : public Object {
 public:
  explicit MonsterAI(Ref<CharacteristicsComponent> characteristics);

  void OnInjected() override { InitPhase(_characteristicsComponent); }
  void InitPhase(const Ref<CharacteristicsComponent>& characteristics);
  void InitOnStart(int ownerEntityId, Ref<EntityManager> entityManager, Ref<BaseGameObjectController> enemyCtrl,
                   Ref<NavMeshAgent> navMeshAgent, StartDelayData startDelayData,
                   Ref<BaseGameObjectController> playerBaseGameObjectController);
  /// These two replace the cycle, whose first state starts with the next tick.
  void InitStates(const Ref<CharacteristicsComponent>& characteristics);
  void SetPlayerFollowMovementStates();
  /// Has it wait out its start delay, if it has one.
  void InitStartState(const Ref<CharacteristicsComponent>& characteristics);
  /// Stops it for good.
  void Deinit();
  /// Ends the walk under way where the monster stands.
  void StopWalking();
  /// Empty while the view has none.
  const Ref<Animator>& GetViewAnimator();

  void Tick(float dt);
  /// A projectile has hit, and stuns for so many seconds.
  void TakeDamage(float repulsionTime);

  Shared<BaseAiState> CreateIdleState(float duration, const Ref<CharacteristicsComponent>& characteristics);
  /// Forces a state from outside the cycle.
  template <class T>
  void CreateState(float duration, const Ref<CharacteristicsComponent>& characteristics) {
    SwitchStateImmediately(AIFactory::CreateAi2State<T>(), duration, characteristics, nullptr);
  }
  /// Forces the first state of the cycle: for the duration, or else until its own condition holds.
  void CreateDefaultState(const Ref<CharacteristicsComponent>& characteristics, std::optional<float> duration = {});
  /// Without a condition, the state lasts for the duration.
  void SwitchStateImmediately(Shared<BaseAiState> state, float duration,
                              const Ref<CharacteristicsComponent>& characteristics, Shared<IStateCondition> condition);
  void SwitchState();
  static int GetNextStateIndex(int current, int max) { return current < max ? current + 1 : 0; }
  /// Makes the next switch start the cycle over.
  void SetMaxStateIndex() { _currentStateIndex = StateIndexMax(); }

  const std::vector<Shared<BaseAiState>>& AllStates() const { return _allStates; }
  const Shared<BaseAiState>& CurrentState() const { return _currentState; }
  /// Empty outside a boss phase.
  Ref<ParametersDataCollection> GetPhaseData() const;
  int GetPhaseIndex() const { return Phase->CurrentPhaseIndex(); }
  const Ref<CharacteristicsComponent>& GetCharacteristicsComponent() const { return _characteristicsComponent; }
  /// The character's own parameters, in which the states count their time.
  ParametersDataCollection& Parameters() const;
  /// The parameters as configured, which hold the durations.
  ParametersDataCollection& ConfiguredParameters() const;
  /// Empty once the character has been removed.
  Ref<Entity> OwnerEntity() const;

  // What every tick reads lies first, together, so that a crowd of monsters reads few lines of each: the rest of the
  // public fields follow the private ones.
  Ref<BaseGameObjectController> MonsterController;
  Ref<NavMeshAgent> NavAgent;
  Ref<BaseGameObjectController> PlayerBaseController;
  Ref<BaseGameObjectController> TargetBaseController;
  Shared<AiPhase> Phase;
  bool IsTargetRequested = false;

 private:
  /// The count of configured records put in another's place when `_configured` was taken, in the room that the flag
  /// above leaves before the next handle.
  mutable uint32_t _configuredAt = 0;
  /// The view's animator, once `GetViewAnimator()` has been asked for it: a view keeps its animator, and through the
  /// view's interface each tick's trigger and speed would read the view and write two counts.
  Ref<Animator> _viewAnimator;
  Shared<BaseAiState> _currentState;
  /// The parameters of the configured record of `_characteristicsComponent`, as `ConfiguredParameters()` last found
  /// them: the timed states read their limits there on every tick, which would otherwise read the component's line.
  mutable Ref<ParametersDataCollection> _configured;
  /// Those of `_characteristicsComponent`, which keeps them for life; `Parameters()` would otherwise read three more
  /// objects and their controls on every tick.
  Ref<ParametersDataCollection> _parameters;
  int _currentStateIndex = 0;

 public:
  /// The time of the phase under way, which `Phase` tells: counted here, among what every tick reads, rather than in
  /// an object of its own that a crowd's ticks would each read for it.
  float PhaseTimePassed = 0;

 private:
  /// Read by no tick of a state that goes on.
  Ref<CharacteristicsComponent> _characteristicsComponent;

 public:
  /// The id in the monster table.
  std::string MonsterTypeName;
  /// Its "Type" there.
  std::string MonsterType;
  bool IsBoss = false;

  int OwnerEntityId = -1;
  Ref<EntityManager> EntityMngr;
  StartDelayData StartDelay;

  /// Empty for all but bosses.
  Ref<BossScenario> PhaseCfg;
  torvane::SpawnPhasesRegistry SpawnPhasesRegistry;

  Event<Ref<BaseAiState>> OnSwitchState;

 private:
  int StateIndexMax() const { return static_cast<int>(_allStates.size()) - 1; }
  void ReplaceStates(std::vector<Shared<BaseAiState>> states);
  void StopCurrentState();
  void RestoreOwnCondition();
  void StartState(Shared<BaseAiState> state);
  bool IsPhaseOver() const;

  Inject<BaseEffectHelperLinks> _helperLinks;
  Inject<MonsterAiBuilder> _monsterAiBuilder;
  Inject<BossScenarioContainer> _bossScenarioConfigs;
  std::vector<Shared<BaseAiState>> _allStates;
  /// What ends the current state when it is not being forced.
  Shared<IStateCondition> _ownCondition;
};

/// Gives a monster's entity its brain.
class AIComponent : public BaseComponent {
 public:
  /// An entity's brain; empty for no entity, or one that has none.
  static Ref<MonsterAI> Of(const Ref<Entity>& entity) {
    const Ref<AIComponent> component = entity ? entity->GetComponent<AIComponent>() : nullptr;
    return component ? component->AI : nullptr;
  }

  Shared<MonsterAI> AI;
};

}  // namespace torvane
