/*
 * Reads the tournament artwork as a flat list and turns it into a map by key on the first lookup,
 * which the getters then share.
 */
#include "game/modes/tournament/event_tournament_config.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/serial/properties.h"

namespace torvane {

TORVANE_TYPE(EventTournamentConfig);

void EventTournamentConfig::Tournament::Describe(Archive& archive) {
  TORVANE_PROPERTIES(archive, Key, Background, BackgroundVFX, Icon);
}

void EventTournamentConfig::Describe(Archive& archive) { TORVANE_FIELDS(archive, _tournaments); }

const OrderedMap<std::string, EventTournamentConfig::Tournament>& EventTournamentConfig::TournamentsCashed() const {
  // An empty map also means "not built yet", so an asset without entries comes back to the loop
  // below each time and finds nothing to do.
  if (!_tournamentsCashed.empty()) return _tournamentsCashed;
  for (const Tournament& tournament : _tournaments) {
    if (!_tournamentsCashed.try_emplace(tournament.Key, tournament).second)
      LogError("EventTournament duplicate {}", tournament.Key);
  }
  return _tournamentsCashed;
}

}  // namespace torvane
