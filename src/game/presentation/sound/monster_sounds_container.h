#pragma once

#include <string>
#include <string_view>

#include "engine/assets/asset.h"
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

/// The sounds of each monster.
class MonsterSoundsContainer : public Asset {
 public:
  /// Empty when the monster has none for that state.
  std::string GetStateSoundName(std::string_view monsterName, MonsterSoundStates state, int phaseId) const;
};

}  // namespace torvane
