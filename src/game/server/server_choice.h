#pragma once

#include "game/prelude.h"

namespace torvane {

class NakamaConnectionSettings;

/// Which game server this application talks to: what `--server` says, by default the one inside the process.
class ServerChoice {
 public:
  /// "local", "off" or `http[s]://host[:port]`. Call it before the game boots. Throws `std::invalid_argument`.
  static void Select(std::string_view server);
  /// Throws `std::invalid_argument` for what `Select` would refuse, so that a bad address is told before any window.
  static void Check(std::string_view server);
  /// Points the settings at the chosen server. The local one starts now, and runs until the application ends.
  static void ApplyTo(NakamaConnectionSettings& settings);
};

}  // namespace torvane
