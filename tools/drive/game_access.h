#pragma once

#include <string>
#include <vector>

#include "engine/serial/json.h"

/// All that the driver knows of the game. The rest of it sees only the engine.
namespace drive {

/// Starts the game in the current application, as the window does. `server` is what `--server` takes.
void BootGame(const std::string& server);

/// Makes the player one who is through the tutorial rooms and the prologue, so that the game opens on the menu.
/// Tells whether it could: only once the launch scene has loaded the save, and before the splash chain has chosen.
bool SkipTutorial();

/// The names of the open screens, from the back to the front.
std::vector<std::string> OpenScreens();

/// What the `state` command prints.
engine::Json GameState();

}  // namespace drive
