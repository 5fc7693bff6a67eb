#pragma once

#include "game/prelude.h"

namespace torvane {

/// Scores the player's deeds in the event tournament. None is held yet.
class EventTournamentQuestManager : public Object {
 public:
  /// Raised for each score earned in a run.
  Event<> OnAddScoreInGame;
};

}  // namespace torvane
