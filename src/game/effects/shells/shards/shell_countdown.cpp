#include "game/effects/shells/shards/shell_countdown.h"

#include "?BaseEffectHelperLinks ShowDamageFactory"

namespace torvane {

void ShowShellTimer(const BaseEffectHelperLinks& links, float seconds, Vector3 position) {
  links.ShowDamageFactory->CreateMessageDamage(position.WithY(0), std::to_string(std::lrint(seconds)), "Timer");
}

}  // namespace torvane
