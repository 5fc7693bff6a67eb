#pragma once

#include <exception>
#include <string>

namespace torvane {

inline constexpr char kGameVersion[] = "0.1.0";

/// The scene that the game starts in, and that a restart within the process loads again.
inline constexpr char kLaunchScene[] = "LaunchScene";

/// Starts the game in the current application. The window, the driver and the tests all begin here. `server` is
/// "local", "off" or an address; anything else throws `std::invalid_argument`.
void Boot(const std::string& server);

/// Ends the game with "The game could not start: " and the reason, where a scene of the start-up cannot be built (a
/// content file that it needs is missing or broken): without it the game would wait on its splash or its loading bar
/// for ever.
void FailToStart(const std::exception& failure);

/// Whether guilds would be simulated on the device. Nothing sets it, and there is no simulated social network to bind
/// instead of the real one, so nothing reads it yet.
struct TestSocialNetwork {
  static inline bool UseTestSocialNetwork = false;
};

}  // namespace torvane
