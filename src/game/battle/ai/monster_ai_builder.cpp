/*
 * Builds the list of states that a `MonsterAI` cycles through, from the monster's parameters. Text
 * keys for movement and attack are looked up in constant tables that give a function making the
 * state, with a fallback for keys not listed. A new state is then initialised with the condition
 * that ends it, so the timing of the cycle is decided here and the behaviour in the state classes.
 * The usual cycle is movement, a pause before the attack, and the attack; following the player is
 * a cycle of one.
 */
#include "game/battle/ai/monster_ai_builder.h"

#include "game/battle/ai/attack_types.h"
#include "game/battle/ai/attacks/attack_state.h"
#include "game/battle/ai/attacks/before_attack_state.h"
#include "game/battle/ai/attacks/dash_states.h"
#include "game/battle/ai/attacks/jump_attack_state.h"
#include "game/battle/ai/attacks/spawn_state.h"
#include "game/battle/ai/movement/bouncing_movement_state.h"
#include "game/battle/ai/movement/erratic_movement_states.h"
#include "game/battle/ai/movement/player_follow_movement_state.h"
#include "game/battle/ai/movement/pursuit_movement_states.h"
#include "game/battle/ai/movement/runner_movement_states.h"
#include "game/battle/ai/movement/teleport_movement_states.h"
#include "game/battle/ai/states/simple_states.h"
#include "game/core/helpers/enemy_helpers.h"
#include "game/data/formulas/damage_formulas.h"
#include "game/data/local_data_base.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/modes/rotational_mode_service.h"

namespace torvane {

namespace Names = CharacteristicsNames;

namespace {

using StateMaker = Shared<BaseAiState> (*)();
// A pointer to the factory function for `T`. It lets the tables be constant, makes no state until
// called, and can be compared to tell which class a row stands for.
template <class T>
constexpr StateMaker kState = &AIFactory::CreateAi2State<T>;

// One line of a lookup table. The key is a view, so its text must outlive the table, as a literal
// does.
struct StateRow {
  std::string_view key;
  StateMaker make;
  /// Takes its place for a monster that is "InBurrow".
  StateMaker makeInBurrow = nullptr;
};

// Named because the table and `BuildPlayerFollowMovement()` must use the same key; if they
// differed, the lookup would fall back to `IdleState`.
constexpr char kPlayerFollow[] = "AI_PlayerFollow";

// Several keys may share a state class. The search takes the first row that matches, so a repeated
// key further down would have no effect.
constexpr StateRow kMovementAIStringToType[] = {
    {"AI_eHaoticRun", kState<HaoticMovementState>},
    {"AI_eHaoticRunLite", kState<HaoticLiteMovementState>},
    {"AI_eHunter", kState<HunterMovementState>},
    {"AI_eGuardHaotic", kState<GuardHaoticMovementState>},
    {"AI_eRushRunner", kState<RushRunnerMovementState>},
    {"AI_eDashRunner", kState<DashRunnerMovementState>, kState<DashRunnerInBurrowMovementState>},
    {"AI_eStayAway", kState<StayAwayMovementState>},
    {"AI_eHaoticTeleport", kState<HaoticTeleportMovementState>},
    {"AI_eTargetTeleport", kState<TargetTeleportMovementState>},
    {"AI_eNinjaHaotic", kState<NinjaHaoticMovementState>},
    {"AI_eNinjaHunter", kState<NinjaHunterMovementState>},
    {"AI_eUnstoppable", kState<BouncingMovementState>},
    {MonsterAiBuilder::WarriorMovement, kState<AllyGuardHunterMovementState>},
    {"AI_pBodyguard", kState<AllyGuardHunterMovementState>},
    {"AI_pGunner", kState<AllyGuardHaoticMovementState>},
    {kPlayerFollow, kState<PlayerFollowMovementState>}};

// The empty key stands for a monster without an attack type, which gets `NonAttackState`. Attacks
// that are not listed, such as those in `kReachOfAttack`, become a plain `AttackState`.
// `IsJumpAttack()` reads this table too.
constexpr StateRow kAttackAIStringToType[] = {{"", kState<NonAttackState>},
                                              {AttackTypes::NonAtt, kState<NonAttackState>},
                                              {AttackTypes::JumpHaoticAtt, kState<JumpAttackState>},
                                              {AttackTypes::JumpAreaAtt, kState<JumpAttackState>},
                                              {AttackTypes::SpawnAtt, kState<SpawnState>},
                                              {AttackTypes::DashAtt, kState<DashState>, kState<DashStateInBurrow>},
                                              {AttackTypes::DashFixedAtt, kState<DashState>, kState<DashStateInBurrow>},
                                              {AttackTypes::DashFixedSizeChangeAtt, kState<DashChangeSizeState>}};

/// The attacks that need their target close, and the parameter that says how close.
constexpr std::pair<std::string_view, const char*> kReachOfAttack[] = {
    {AttackTypes::AreaAtt, Names::DmgAreaMeters},
    {AttackTypes::SquareAreaMeleeAtt, Names::DmgAreaLength},
    {AttackTypes::MeleeAtt, Names::ShellRange}};
// Used when the monster lacks the parameter named in the row.
constexpr float kDefaultReach = 2;

Shared<BaseAiState> MakeState(std::span<const StateRow> table, std::string_view key, StateMaker fallback,
                              const MonsterAI& ai) {
  const auto row = std::ranges::find(table, key, &StateRow::key);
  if (row == table.end()) return fallback();
  // The burrow variant needs both a row that has one and a positive "InBurrow". With the value 1,
  // `DashAtt` makes `DashStateInBurrow`, while `SpawnAtt` still makes `SpawnState`.
  return row->makeInBurrow && ai.Parameters().IntOr(Names::InBurrow) > 0 ? row->makeInBurrow() : row->make();
}

}  // namespace

// Reads the monster's parameters and returns its three states, already initialised but not
// started; `MonsterAI` starts the first on its next tick.
MonsterAiBuilder::States MonsterAiBuilder::Build(const Ref<MonsterAI>& context,
                                                 const Characteristics& characteristics) const {
  const Ref<UnitCharacteristics> unit = characteristics->data.Characteristics;
  ParametersDataCollection& parameters = *unit->MainParams;
  // The movement's condition is built on this parameter, so a monster without it gets an explicit
  // 0. This has to happen before `CreateMovement()` is called below.
  if (!parameters.GetFloat(Names::TimeAfterAttack)) parameters.SetFloat(Names::TimeAfterAttack, 0);

  const std::string attackType = parameters.StringOr(Names::AttackType);
  States states = {CreateMovement(parameters.StringOr(Names::TypeAI), attackType, context, characteristics),
                   CreateBeforeAttack(context, characteristics), CreateAttack(attackType, context, characteristics)};
  // Moves the movement to the end: movement, pause, attack becomes pause, attack, movement. The
  // order within the cycle stays the same and just its starting point shifts, which is why the
  // pause still comes right before the attack.
  if (parameters.IntOr(Names::AttackAtStart) > 0) std::ranges::rotate(states, states.begin() + 1);

  DamageFormulas::SetEnemyTouchBaseDamage(unit, _localDb, _rotationalModeService);
  DamageFormulas::SetEnemyNormalBaseDamage(unit, _localDb, _rotationalModeService);
  Helpers::CheckBossDamageInDungeon(_localDb, unit, _rotationalModeService);
  return states;
}

// Compares the row's maker instead of listing names, so a new row that makes `JumpAttackState` is
// recognised without a change here. A type that is not in the table gives false.
bool MonsterAiBuilder::IsJumpAttack(std::string_view attackType) {
  const auto row = std::ranges::find(kAttackAIStringToType, attackType, &StateRow::key);
  return row != std::end(kAttackAIStringToType) && row->make == kState<JumpAttackState>;
}

MonsterAiBuilder::States MonsterAiBuilder::BuildPlayerFollowMovement(const Ref<MonsterAI>& context,
                                                                     const Characteristics& characteristics) const {
  // With one state the highest index is 0, so a switch stops this state and starts it again. The
  // empty attack type has no reach, so the wait alone ends it.
  return {CreateMovement(kPlayerFollow, {}, context, characteristics)};
}

Shared<BaseAiState> MonsterAiBuilder::CreateMovement(std::string_view movementType, std::string_view attackType,
                                                     const Ref<MonsterAI>& context,
                                                     const Characteristics& characteristics) const {
  // An unknown movement key leaves the monster idle, but with the same condition as a moving one,
  // so it still goes on to attack.
  const Shared<BaseAiState> state = MakeState(kMovementAIStringToType, movementType, kState<IdleState>, *context);
  state->Init(_helperLinks, context, characteristics, CreateMovementCondition(attackType, context, characteristics));
  return state;
}

// Decides when the monster stops moving and goes on to the next state. A ranged or other attack
// without a listed reach needs just the wait; for the listed ones the distance to the target
// counts as well.
Shared<IStateCondition> MonsterAiBuilder::CreateMovementCondition(std::string_view attackType,
                                                                  const Ref<MonsterAI>& context,
                                                                  const Characteristics& characteristics) {
  const auto wait = New<TimeRandomRangeCondition>(context, Names::TimeAfterAttack);
  const auto reach = std::ranges::find(kReachOfAttack, attackType, [](const auto& row) { return row.first; });
  if (reach == std::end(kReachOfAttack)) return wait;

  // The reach comes from the parameter that the attack itself is measured by: for `MeleeAtt` a
  // `ShellRange` of 3 gives 3, and a missing one gives 2.
  const auto inReach = New<DistanceCondition>(context, context->Parameters().FloatOr(reach->second, kDefaultReach));
  using Conditions = MultiStateCondition::Conditions;
  // Tells a boss by its phases, not by its type. A monster without phases must have waited and be
  // in reach, so it keeps chasing past its wait until it gets close.
  if (characteristics->data.Characteristics->PhasesParamsCollection.empty()) {
    return New<MultiStateCondition>(Conditions{wait, inReach}, ConditionType::AND);
  }
  // A boss gives up a chase that has lasted for its whole phase.
  const auto giveUp = New<TimeWithPhaseCondition>(context, wait, Names::PhaseRepeatsCount);
  // For a boss either part is enough: being in reach ends the chase at once, even if the wait is
  // not over.
  return New<MultiStateCondition>(Conditions{giveUp, inReach}, ConditionType::OR);
}

Shared<BaseAiState> MonsterAiBuilder::CreateBeforeAttack(const Ref<MonsterAI>& context,
                                                         const Characteristics& characteristics) const {
  // Without a pause configured, a `NonAttackState` that completes by its condition takes the slot.
  // The cycle keeps its three places, so the rotation in `Build()` works the same for both kinds
  // of monster.
  if (!context->Parameters().GetFloat(Names::TimeBeforeAttack)) {
    const Shared<BaseAiState> state = kState<NonAttackState>();
    state->Init(_helperLinks, context, characteristics, New<CompleteStateCondition>());
    return state;
  }
  const Shared<BaseAiState> state = kState<BeforeAttackState>();
  // The condition is given the parameter's name, not its value, so the length of the pause is not
  // fixed here.
  state->Init(_helperLinks, context, characteristics, New<TimeCondition>(context, Names::TimeBeforeAttack));
  return state;
}

// The duration is `TimeAttack` whichever class is made, so a monster that does not attack also
// spends that time in this slot before it moves again.
Shared<BaseAiState> MonsterAiBuilder::CreateAttack(std::string_view attackType, const Ref<MonsterAI>& context,
                                                   const Characteristics& characteristics) const {
  const Shared<BaseAiState> state = MakeState(kAttackAIStringToType, attackType, kState<AttackState>, *context);
  state->Init(_helperLinks, context, characteristics, New<TimeCondition>(context, Names::TimeAttack));
  return state;
}

}  // namespace torvane
