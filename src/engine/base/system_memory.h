#pragma once

namespace engine {

/// Hands the pages that the heap holds free back to the system, so that the process's resident memory falls after a
/// large part of the game has gone. It takes a millisecond or two; nothing that is in use moves.
void ReturnFreeMemoryToSystem();

}  // namespace engine
