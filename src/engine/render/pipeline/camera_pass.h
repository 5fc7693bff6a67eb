#pragma once

#include "engine/base/ref.h"

namespace engine {

class Camera;
class RenderTexture;

/// Notes that a camera has to fill a texture. Tests and the driver skip the drawing of most frames, so the debt stands
/// until a frame is drawn, even if the camera has been switched off by then.
void OweTexture(const Ref<Camera>& camera, const Ref<RenderTexture>& texture);

}  // namespace engine
