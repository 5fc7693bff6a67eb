#pragma once

#include "game/prelude.h"

namespace torvane {

class VFXView;

/// An effect shown until a moment, as the ring that marks where a monster will come up, which whoever showed it may
/// take away before then (`VFXPool::TakeAwayEarly`).
struct TimedVfx {
  Ref<VFXView> view;
  std::string key;
  /// When it goes by itself, after which its view may be another's.
  float until = 0;
};

}  // namespace torvane
