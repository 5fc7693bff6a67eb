#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

Texture::Texture(Bitmap bitmap, TextureOptions options) : _bitmap(std::move(bitmap)), _options(options) {}

Texture::~Texture() {
  if (_name) glDeleteTextures(1, &_name);
}

void Texture::SetPixels(Bitmap bitmap) {
  _bitmap = std::move(bitmap);
  _resized = true;
}

void Texture::Paste(const Bitmap& part, int left, int top) {
  _bitmap.Paste(part, left, top);
  const int first = Clamp(top, 0, Height());
  _firstChangedRow = _endChangedRow > _firstChangedRow ? std::min(_firstChangedRow, first) : first;
  _endChangedRow = std::max(_endChangedRow, Clamp(top + part.height, 0, Height()));
}

void Texture::Bind(int unit) {
  if (!_name) glGenTextures(1, &_name);
  glActiveTexture(GL_TEXTURE0 + unit);
  glBindTexture(GL_TEXTURE_2D, _name);
  if (_resized) {
    const GLint filter = _options.smooth ? GL_LINEAR : GL_NEAREST;
    const GLint wrap = _options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, _bitmap.pixels.data());
  } else if (_endChangedRow > _firstChangedRow) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _firstChangedRow, Width(), _endChangedRow - _firstChangedRow, GL_RGBA,
                    GL_UNSIGNED_BYTE, &_bitmap.pixels[_firstChangedRow * Width()]);
  } else {
    return;
  }
  if (_options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  _resized = false;
  _firstChangedRow = _endChangedRow = 0;
}

}  // namespace engine
