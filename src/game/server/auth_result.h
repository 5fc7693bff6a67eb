#pragma once

#include "engine/serial/enum_names.h"

namespace torvane {

/// How signing in ended. `Unauthorized` means banned, and `UpdateCheck` that the server wants a newer game.
enum class AuthResult { Success, Error, Unauthorized, UpdateCheck };
TORVANE_ENUM(AuthResult, Success, Error, Unauthorized, UpdateCheck);

}  // namespace torvane
