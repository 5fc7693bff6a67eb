#pragma once

#include <string_view>

#include "game/prelude.h"

namespace torvane {

/// Plays the game's sounds by event path.
class ISoundManager {
 public:
  virtual ~ISoundManager() = default;

  /// Answers whether the sound started.
  virtual bool OneShotSound(std::string_view eventName) = 0;
};

}  // namespace torvane
