#pragma once

#include "engine/inject/inject.h"
#include "game/prelude.h"
#include "game/presentation/sound/monster_sounds_container.h"

namespace torvane {

class ISoundManager;

/// Gives the monsters their voices.
class MonsterSoundsController : public Object {
 public:
  /// Does nothing for a monster without a sound for that state and phase.
  void PlayStateSound(std::string_view monsterName, MonsterSoundStates state, int phaseId);
  void PlaySound(std::string_view sound);

  Inject<torvane::MonsterSoundsContainer> MonsterSoundsContainer;

 private:
  Inject<ISoundManager> _soundManager;
};

}  // namespace torvane
