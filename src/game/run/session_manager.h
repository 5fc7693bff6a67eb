#pragma once

#include "game/prelude.h"

namespace torvane {

/// Takes the player from the menu into a run, from room to room, and back.
class SessionManager : public Object {
 public:
  Event<> OnMenuToGame;
  Event<> OnLoadedNextLevel;
  Event<> OnBackToMenu;
};

}  // namespace torvane
