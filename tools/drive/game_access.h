#pragma once

#include <string>
#include <vector>

#include "engine/serial/json.h"

/// All that the driver knows of the game. The rest of it sees only the engine.
namespace drive {

/// Starts the game in the current application, as the window does. `server` is what `--server` takes.
void BootGame(const std::string& server);

/// The names of the open screens, from the back to the front.
std::vector<std::string> OpenScreens();

/// What the `state` command prints.
engine::Json GameState();

}  // namespace drive
