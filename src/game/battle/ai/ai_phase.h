#pragma once

#include <map>

#include "game/prelude.h"

namespace torvane {

class BossScenario;
class CharacteristicsComponent;
class MonsterAI;
class ParametersDataCollection;

/// How many times a boss has summoned in each of its phases.
class SpawnPhasesRegistry {
 public:
  void Increment(int phaseIndex) { ++PhaseIndexSpawnQuantities[phaseIndex]; }
  int Get(int phaseIndex) const;

  std::map<int, int> PhaseIndexSpawnQuantities;
};

/// Walks a boss round its scenario, swapping the parameters of each phase in and out. Anyone else has no scenario, and
/// switches only once, which builds its cycle.
class AiPhase : public Object {
 public:
  static constexpr int kNone = -1;

  AiPhase(Ref<MonsterAI> context, Ref<BossScenario> scenario)
      : _context(std::move(context)), _scenario(std::move(scenario)) {}

  /// At least 1.
  static int GetRepeatsAttackInPhase(const Ref<ParametersDataCollection>& parameters);
  /// The length of one cycle, with a fresh draw for its movement.
  static float GetAttackTime(const Ref<ParametersDataCollection>& parameters);
  static void TakeOffPrevCharacteristics(int phaseIndex, const Ref<CharacteristicsComponent>& characteristics);
  static void ApplyCharacteristics(int nextPhaseIndex, const Ref<CharacteristicsComponent>& characteristics);

  /// Passes over summoning phases whose summons are all still alive.
  void SwitchPhase(const Ref<CharacteristicsComponent>& characteristics, bool withStartState);
  bool CheckPhaseCompleteness(const Ref<CharacteristicsComponent>& characteristics) const;
  /// The AI counts the phase's time on its own ticks; these tell it, and add to it.
  void Tick(float dt);

  int GetNextScenarioIndex() const;
  int SelectPhaseIndex(int scenarioIndex) const;
  float TimePassed() const;
  int CurrentPhaseIndex() const { return _currentPhaseIndex; }

 private:
  int StepCount() const;
  void EnterNextPhase(const Ref<CharacteristicsComponent>& characteristics);
  bool HasNothingToSummon() const;

  Ref<MonsterAI> _context;
  Ref<BossScenario> _scenario;
  int _currentScenarioIndex = kNone;
  int _currentPhaseIndex = kNone;
};

}  // namespace torvane
