#pragma once

#include "engine/serial/enum_names.h"
#include "game/prelude.h"

namespace torvane {

enum class MonsterSoundStates {
  Death = 0,
  SpawnState = 1,
  DashState = 2,
  AttackState = 3,
  TakeDamage = 4,
  SelfSpawn = 6,
  Teleport = 9,
  BeforeAttackState = 10
};
TORVANE_ENUM(MonsterSoundStates, Death, SpawnState, DashState, AttackState, TakeDamage, SelfSpawn, Teleport,
             BeforeAttackState);

/// Gives the monsters their voices.
class MonsterSoundsController : public Object {
 public:
  /// Does nothing for a monster without a sound for that state and phase.
  void PlayStateSound(std::string_view monsterName, MonsterSoundStates state, int phaseId);
};

}  // namespace torvane
