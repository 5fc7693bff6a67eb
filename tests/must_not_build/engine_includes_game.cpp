// The engine knows nothing of the game, and cannot find its headers.
// error: 'game/prelude.h' file not found
#include "game/prelude.h"
