#pragma once

#include "game/prelude.h"

/// Turns a resolution scale into the size at which the world is drawn. The window itself is never resized.
namespace torvane::ResolutionResizer {

void ApplyResolution(float scaleMul);
/// For devices that scale their render buffers: never more than 80% of the display.
void ChangeRenderResolution(float scaleMul);
void ChangeDisplayResolution(float scaleMul);
/// That share of the display, raised until the shorter side has the safe resolution.
Vector2Int GetDisplayRenderResolution(float screenPercentsResolution);

}  // namespace torvane::ResolutionResizer
