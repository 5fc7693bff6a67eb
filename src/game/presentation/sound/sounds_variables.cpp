/*
 * Matches the hero's type exactly against a short table, so "elf" and "kitsune" share one death
 * event, while an unlisted, empty or differently cased type gets the general one.
 */
#include "game/presentation/sound/sounds_variables.h"

#include <utility>

namespace torvane::SoundsVariables {

std::string_view GetPlayerDeathSoundKey(std::string_view characterType) {
  constexpr std::pair<std::string_view, std::string_view> kPlayerDeathKeys[] = {
      {"elf", "event:/Game/PlayerDeathElven"},
      {"kitsune", "event:/Game/PlayerDeathElven"},
      {"dwarf", "event:/Game/PlayerDeathDwarf"},
  };
  for (const auto& [type, path] : kPlayerDeathKeys) {
    if (type == characterType) return path;
  }
  return "event:/Game/PlayerDeath";
}

}  // namespace torvane::SoundsVariables
