/*
 * Joins the monster table to the sound manager: a lookup gives an event path, which is played
 * once, and an empty path plays nothing.
 */
#include "game/presentation/sound/monster_sounds_controller.h"

#include "game/presentation/sound/i_sound_manager.h"

namespace torvane {

void MonsterSoundsController::PlayStateSound(std::string_view monsterName, MonsterSoundStates state, int phaseId) {
  PlaySound(MonsterSoundsContainer->GetStateSoundName(monsterName, state, phaseId));
}

void MonsterSoundsController::PlaySound(std::string_view sound) { _soundManager->OneShotSound(sound); }

}  // namespace torvane
