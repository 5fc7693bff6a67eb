/*
 * Moves a boss through the steps of its scenario in a loop. Entering a phase takes the previous
 * phase's parameters off the character, lays the new ones over its main set and has the AI rebuild
 * its states from the result. `Tick` adds up the time that `CheckPhaseCompleteness` compares with
 * the phase's length, and `SwitchPhase` sets it back to zero. Without a scenario both indexes stay
 * at `kNone`, and only the states are built.
 */
#include "game/battle/ai/ai_phase.h"

#include "game/battle/ai/attacks/spawn_state.h"
#include "game/battle/components/characteristics_component.h"
#include "game/core/helpers/random_helpers.h"
#include "game/data/parameters/unit_characteristics.h"
#include "game/data/tables/boss_scenario_container.h"

namespace torvane {

namespace Names = CharacteristicsNames;

int SpawnPhasesRegistry::Get(int phaseIndex) const {
  // A lookup with `find` adds no entry for a phase that has not summoned yet.
  const auto found = PhaseIndexSpawnQuantities.find(phaseIndex);
  return found == PhaseIndexSpawnQuantities.end() ? 0 : found->second;
}

float AiPhase::GetAttackTime(const Ref<ParametersDataCollection>& parameters) {
  return parameters->FloatOr(Names::TimeBeforeAttack) + parameters->FloatOr(Names::TimeAttack) +
         parameters->GetRandomFromRange(Names::TimeAfterAttack);
}

int AiPhase::GetRepeatsAttackInPhase(const Ref<ParametersDataCollection>& parameters) {
  // An explicit count wins over a duration, and zero or less still gives one attack.
  if (const auto repeats = parameters->GetInt(Names::PhaseRepeatsCount)) return std::max(1, repeats->Value);
  const auto duration = parameters->GetFloat(Names::PhaseConditionValue);
  const float cycle = duration ? GetAttackTime(parameters) : 0;
  // Rounds up to whole cycles: a duration of 10 with a cycle of 3 gives 4 repeats. A missing
  // duration or a cycle of zero gives 1, which also avoids dividing by zero.
  return cycle > 0 ? std::max(1, CeilToInt(duration->Value / cycle)) : 1;
}

void AiPhase::TakeOffPrevCharacteristics(int phaseIndex, const Ref<CharacteristicsComponent>& characteristics) {
  const auto& data = characteristics->data;
  const Ref<ParametersDataCollection> phase = data.Characteristics->GetPhaseByIndex(phaseIndex);
  // Both sets are changed, here and in `ApplyCharacteristics`, so that they stay in step.
  for (const auto& unit : {data.Characteristics, data.CharacteristicsConfig}) {
    unit->MechParams->Remove(phaseIndex);
    unit->MainParams->ClearRangesCache();
    if (phase) unit->MainParams->RemoveParams(phase->Floats(), phase->Strings(), phase->Integers());
  }
}

void AiPhase::ApplyCharacteristics(int nextPhaseIndex, const Ref<CharacteristicsComponent>& characteristics) {
  const auto& data = characteristics->data;
  const Ref<ParametersDataCollection> phase = data.Characteristics->GetPhaseByIndex(nextPhaseIndex);
  if (!phase) return;
  for (const auto& unit : {data.Characteristics, data.CharacteristicsConfig}) {
    unit->MainParams->OverwriteParams(phase->Floats(), phase->Strings(), phase->Integers());
    // The configured set outlives the boss, and may remember the range of the phase that the last one died in.
    unit->MainParams->ClearRangesCache();
  }
}

void AiPhase::SwitchPhase(const Ref<CharacteristicsComponent>& characteristics, bool withStartState) {
  int stepsLeft = StepCount();
  // Each phase is entered before it is judged, because the check asks the states just built for
  // it. The count limits the search to one round: with 3 steps, starting from step 0, it tries 1,
  // 2 and 0, then stays there even if nothing can be summoned.
  do {
    EnterNextPhase(characteristics);
  } while (--stepsLeft > 0 && HasNothingToSummon());
  if (withStartState) _context->InitStartState(characteristics);
  _context->PhaseTimePassed = 0;
}

void AiPhase::Tick(float dt) { _context->PhaseTimePassed += dt; }

float AiPhase::TimePassed() const { return _context->PhaseTimePassed; }

void AiPhase::EnterNextPhase(const Ref<CharacteristicsComponent>& characteristics) {
  _currentScenarioIndex = GetNextScenarioIndex();
  const int previous = std::exchange(_currentPhaseIndex, SelectPhaseIndex(_currentScenarioIndex));
  if (_currentPhaseIndex >= 0) {
    // Taken off before the next is applied, or the removal would hit parameters that both phases
    // set.
    if (previous != kNone) TakeOffPrevCharacteristics(previous, characteristics);
    ApplyCharacteristics(_currentPhaseIndex, characteristics);
  }
  _context->InitStates(characteristics);
}

bool AiPhase::HasNothingToSummon() const {
  for (const Shared<BaseAiState>& state : _context->AllStates()) {
    // The first summoning state decides; a phase without one is never passed over.
    if (const auto spawn = state.As<SpawnState>()) return !spawn->CanSpawnMonsters(_currentPhaseIndex);
  }
  return false;
}

bool AiPhase::CheckPhaseCompleteness(const Ref<CharacteristicsComponent>& characteristics) const {
  constexpr float kTolerance = 0.05f;
  if (!_scenario) return false;
  const Ref<ParametersDataCollection> parameters = characteristics->data.Characteristics->MainParams;
  const float cycle = GetAttackTime(parameters);
  // With 4 repeats of a cycle of 3, the phase is complete from 11.95 on.
  return TimePassed() >= cycle * static_cast<float>(GetRepeatsAttackInPhase(parameters)) - kTolerance;
}

int AiPhase::StepCount() const { return _scenario ? static_cast<int>(_scenario->Scenarios.size()) : 0; }

int AiPhase::GetNextScenarioIndex() const {
  // Starting from `kNone`, which is -1, the first step is 0; after the last it wraps round to 0.
  return StepCount() > 0 ? (_currentScenarioIndex + 1) % StepCount() : kNone;
}

int AiPhase::SelectPhaseIndex(int scenarioIndex) const {
  if (StepCount() == 0) return kNone;
  const ScenarioItem& step = _scenario->Scenarios.at(scenarioIndex);
  const int count = static_cast<int>(step.PhaseIndexes.size());
  const bool draws = count > 1 && step.SelectionType == SelectionTypeEnum::Random;
  // Unless the step draws at random, its first phase is used, so a step must list at least one.
  return step.PhaseIndexes.at(draws ? Helpers::RandomRangeBetweenInt(0, count) : 0);
}

}  // namespace torvane
