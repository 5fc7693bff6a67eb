#include "engine/render/render_texture.h"

#include <algorithm>

namespace engine {
namespace {

/// A size with no pixels behind it: those exist only on the GPU.
Bitmap SizeOnly(int width, int height) {
  Bitmap bitmap;
  bitmap.width = std::max(width, 1);
  bitmap.height = std::max(height, 1);
  return bitmap;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height) : Texture(SizeOnly(width, height)) {
  _target.Configure({Width(), Height()});
}

}  // namespace engine
