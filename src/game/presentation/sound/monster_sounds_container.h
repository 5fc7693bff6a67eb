#pragma once

#include "engine/assets/asset.h"
#include "engine/serial/archive.h"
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

/// What a monster sounds like while it does one thing.
struct StateSound {
  static constexpr int kEveryPhase = -1;

  void Describe(Archive& archive);

  MonsterSoundStates SoundState = MonsterSoundStates::Death;
  std::string SoundKey;
  int PhaseId = kEveryPhase;
};

/// The sounds of one kind of monster.
struct MonsterSounds {
  void Describe(Archive& archive) { TORVANE_FIELDS(archive, MonsterName, StateSounds); }

  /// That phase's own sound, else the one for every phase, else null.
  const StateSound* GetByState(MonsterSoundStates state, int phaseId) const;

  std::string MonsterName;
  std::vector<StateSound> StateSounds;
};

/// The sounds of each monster.
class MonsterSoundsContainer : public Asset {
 public:
  void Describe(Archive& archive) override;

  /// Hard and elite forms share their monster's. Null when it has none.
  const MonsterSounds* operator[](std::string_view monsterId) const;
  /// Empty when the monster has none for that state.
  std::string GetStateSoundName(std::string_view monsterName, MonsterSoundStates state, int phaseId) const;

  void SortByMonsterName();
  /// Writes the whole table to the log.
  void ShowUsedSounds() const;

 private:
  std::vector<MonsterSounds> _monsterSounds;
};

}  // namespace torvane
