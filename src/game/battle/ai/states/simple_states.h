#pragma once

#include "game/battle/ai/states/base_ai_state.h"

namespace torvane {

/// Does nothing, and is over at once.
class EmptyState : public BaseAiState {
 public:
  EmptyState() { Condition = New<CompleteStateCondition>(); }

  void Start() override {}
  void Stop() override {}
};

/// Stands still, counting the time in one parameter.
class StandingState : public BaseAiState {
 public:
  void Start() override;
  void Tick(float dt) override;

 protected:
  explicit StandingState(std::string_view timer) : _timer(timer) {}

 private:
  std::string_view _timer;
};

/// Stands in place of moving.
class IdleState : public StandingState {
 public:
  IdleState() : StandingState(CharacteristicsNames::TimeAfterAttack) {}
};

/// Stands in place of a telegraph or an attack.
class NonAttackState : public StandingState {
 public:
  NonAttackState() : StandingState(CharacteristicsNames::TimeAttack) {}
};

}  // namespace torvane
