#include "game/effects/shells/shards/shell_countdown.h"

#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/effects/base_effect_helper_links.h"

namespace torvane {

void ShowShellTimer(const BaseEffectHelperLinks& links, float seconds, Vector3 position) {
  links.ShowDamageFactory->CreateMessageDamage(position.WithY(0), std::to_string(std::lrint(seconds)), "Timer");
}

}  // namespace torvane
