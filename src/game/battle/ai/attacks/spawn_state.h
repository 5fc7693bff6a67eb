#pragma once

#include "game/battle/ai/states/base_ai_state.h"

namespace torvane {

struct CellConfig;

/// A boss summons monsters at the room's spawn points, up to a limit for each phase.
class SpawnState : public BaseAiState {
 public:
  void Start() override;
  void Tick(float dt) override;
  bool IsSwitchable() const override;

  bool CanSpawnMonsters(int phaseIndex) const { return GetSpawnedMonstersCount(phaseIndex) < _maxSpawnQuantity; }
  /// Those still alive.
  int GetSpawnedMonstersCount(int phaseIndex) const;
  /// The keys of "SpawnID", in order.
  std::vector<std::string> GetMonstersToSpawn() const;

 private:
  void OnInit() override;
  /// Whether any was requested.
  bool RequestMonstersSpawn() const;
  void RequestMonster(const std::string& key, const CellConfig& point, int phaseIndex) const;

  /// The timer that it counts on every tick.
  KnownFloat _timeAttack{CharacteristicsNames::TimeAttack};
  int _maxSpawnQuantity = 0;
};

}  // namespace torvane
