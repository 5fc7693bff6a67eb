#pragma once

#include "game/prelude.h"

namespace torvane {

/// Whether the game offers Facebook as a way of signing in.
class FacebookAbConfiguration : public Object {
 public:
  bool FacebookEnabled() const { return _facebookEnabled; }

 private:
  bool _facebookEnabled = true;
};

}  // namespace torvane
