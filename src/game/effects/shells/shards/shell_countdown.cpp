/*
 * Shows a shell's remaining seconds as a "Timer" message at the given position, with its height
 * set to zero.
 */
#include "game/effects/shells/shards/shell_countdown.h"

#include "engine/base/format.h"
#include "game/battle/characters/factories/show_damage_factory.h"
#include "game/effects/base_effect_helper_links.h"

namespace torvane {

void ShowShellTimer(const BaseEffectHelperLinks& links, float seconds, Vector3 position) {
  links.ShowDamageFactory->CreateMessageDamage(position.WithY(0), FormatNumber(seconds, "0"), "Timer");
}

}  // namespace torvane
