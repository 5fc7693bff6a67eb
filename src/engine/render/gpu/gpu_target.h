#pragma once

#include "engine/render/bitmap.h"

namespace engine {

/// An off-screen picture with a depth buffer, allocated when it is first used.
class GpuTarget {
 public:
  GpuTarget() = default;
  GpuTarget(const GpuTarget&) = delete;
  ~GpuTarget() { Release(); }

  /// A change drops the picture. A multisampled target can only be drawn into and copied from.
  void Configure(Vector2Int size, int samples = 0);
  Vector2Int Size() const { return _size; }
  void Release();

  /// Sends the next draw calls here.
  void Bind();
  void BindTexture(int unit);
  /// Stretches the picture over another target. A multisampled one needs a target of its own size.
  void CopyTo(GpuTarget& target);
  void CopyToWindow(Vector2Int windowSize);
  Bitmap ReadPixels();

 private:
  void Allocate();
  void CopyTo(unsigned framebuffer, Vector2Int size);

  Vector2Int _size{1, 1};
  int _samples = 0;
  unsigned _framebuffer = 0;
  unsigned _texture = 0;
  unsigned _color = 0;
  unsigned _depth = 0;
};

}  // namespace engine
