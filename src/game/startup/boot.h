#pragma once

#include <string>

namespace torvane {

inline constexpr char kGameVersion[] = "0.1.0";

/// The scene that the game starts in, and that a restart within the process loads again.
inline constexpr char kLaunchScene[] = "LaunchScene";

/// Starts the game in the current application. The window, the driver and the tests all begin here. `server` is
/// "local", "off" or an address; anything else throws `std::invalid_argument`.
void Boot(const std::string& server);

/// Read once by the composition root: whether guilds are simulated on the device.
struct TestSocialNetwork {
  static inline bool UseTestSocialNetwork = false;
};

}  // namespace torvane
