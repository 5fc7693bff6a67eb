/*
 * Finds the sound key for a monster, state and phase in a table read from data. The monster's id
 * is first reduced to its key without level difficulty, then its entries are searched for the
 * state. A miss at either step ends as an empty key, not an error.
 */
#include "game/presentation/sound/monster_sounds_container.h"

#include "engine/base/log.h"
#include "game/core/helpers/enemy_helpers.h"

namespace torvane {

void StateSound::Describe(Archive& archive) {
  TORVANE_FIELDS(archive, SoundState);
  TORVANE_KEYS(archive, "sound", SoundKey);
  TORVANE_FIELDS(archive, PhaseId);
}

const StateSound* MonsterSounds::GetByState(MonsterSoundStates state, int phaseId) const {
  // The wanted phase gets a full pass before the general one, so list order between them does not
  // matter. With entries for phases -1 and 2, phase 2 gets its own sound and phase 3 gets the one
  // at -1.
  for (const int phase : {phaseId, StateSound::kEveryPhase}) {
    for (const StateSound& sound : StateSounds) {
      if (sound.SoundState == state && sound.PhaseId == phase) return &sound;
    }
  }
  return nullptr;
}

TORVANE_TYPE(MonsterSoundsContainer);

void MonsterSoundsContainer::Describe(Archive& archive) { TORVANE_FIELDS(archive, _monsterSounds); }

const MonsterSounds* MonsterSoundsContainer::operator[](std::string_view monsterId) const {
  // A later entry replaces an earlier one.
  const auto found =
      std::ranges::find(_monsterSounds.rbegin(), _monsterSounds.rend(),
                        Helpers::GetEnemyKeyWithoutLevelDifficulty(monsterId), &MonsterSounds::MonsterName);
  // The pointer leads into the vector, so sorting the table can leave it on another monster.
  return found == _monsterSounds.rend() ? nullptr : &*found;
}

std::string MonsterSoundsContainer::GetStateSoundName(std::string_view monsterName, MonsterSoundStates state,
                                                      int phaseId) const {
  const MonsterSounds* monster = (*this)[monsterName];
  const StateSound* sound = monster ? monster->GetByState(state, phaseId) : nullptr;
  return sound ? sound->SoundKey : "";
}

void MonsterSoundsContainer::SortByMonsterName() {
  // The sort must be stable: entries of the same name keep their order, so the last of them still
  // wins the lookup.
  std::ranges::stable_sort(_monsterSounds, {}, &MonsterSounds::MonsterName);
}

void MonsterSoundsContainer::ShowUsedSounds() const {
  for (const MonsterSounds& monster : _monsterSounds) {
    std::string line = monster.MonsterName + " : ";
    for (const StateSound& sound : monster.StateSounds)
      line += fmt::format(" {} = {} ;", EnumName(sound.SoundState), sound.SoundKey);
    LogInfo("{}", line);
  }
}

}  // namespace torvane
