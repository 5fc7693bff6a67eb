#pragma once

#include "engine/render/gpu/gpu_target.h"
#include "engine/render/texture.h"

namespace engine {

/// What a camera draws into, to be shown elsewhere: a raw image in the UI, say. Its alpha is premultiplied.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height);

  bool IsBottomUp() const override { return true; }
  void Bind(int unit = 0) override { _target.BindTexture(unit); }
  /// Frees the GPU's copy. The texture is clear until a camera draws into it again.
  void Release() { _target.Release(); }
  GpuTarget& Target() { return _target; }

 private:
  GpuTarget _target;
};

}  // namespace engine
