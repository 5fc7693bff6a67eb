/*
 * Collects prewarm functions and runs them in a startup frame step, in the order in which they
 * were added.
 */
#include "game/core/object_caches.h"

#include "engine/app/frame.h"

namespace torvane {
namespace {

std::vector<void (*)()>& Prewarmers() {
  // Built on first use, so static initializers in other source files can add to it whatever order
  // they run in.
  static std::vector<void (*)()> prewarmers;
  return prewarmers;
}

}  // namespace

TORVANE_FRAME_STEP(FramePhase::Startup, 0, FillCacheT::FillCacheClass);

void FillCacheT::FillCacheClass() {
  for (const auto prewarm : Prewarmers()) prewarm();
}

bool FillCacheT::Add(void (*prewarm)()) {
  Prewarmers().push_back(prewarm);
  return true;
}

}  // namespace torvane
