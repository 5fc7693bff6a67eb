#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine {

Texture::Texture(Bitmap bitmap, TextureOptions options)
    : _bitmap(std::move(bitmap)), _options(options), _endChangedRow(_bitmap.height) {}

Texture::Texture(int width, int height, TextureOptions options) : _options(options) {
  _bitmap.width = width;
  _bitmap.height = height;
}

Texture::~Texture() {
  if (_name) glDeleteTextures(1, &_name);
}

void Texture::SetPixels(Bitmap bitmap) {
  _bitmap = std::move(bitmap);
  _resized = true;
  _firstChangedRow = 0;
  _endChangedRow = Height();
}

void Texture::Paste(const Bitmap& part, int left, int top) {
  const int first = Clamp(top, 0, Height()), end = Clamp(top + part.height, 0, Height());
  // A blank texture makes its rows as they are first pasted into; the others' are all there already.
  _bitmap.pixels.resize(std::max(_bitmap.pixels.size(), static_cast<size_t>(end) * Width()));
  _bitmap.Paste(part, left, top);
  _firstChangedRow = _endChangedRow > _firstChangedRow ? std::min(_firstChangedRow, first) : first;
  _endChangedRow = std::max(_endChangedRow, end);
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
    const bool whole = _firstChangedRow == 0 && _endChangedRow == Height();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 whole ? _bitmap.pixels.data() : nullptr);
    if (whole) _firstChangedRow = _endChangedRow = 0;
  }
  if (_endChangedRow > _firstChangedRow) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _firstChangedRow, Width(), _endChangedRow - _firstChangedRow, GL_RGBA,
                    GL_UNSIGNED_BYTE, &_bitmap.pixels[_firstChangedRow * Width()]);
  } else if (!_resized) {
    return;
  }
  if (_options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  _resized = false;
  _firstChangedRow = _endChangedRow = 0;
}

}  // namespace engine
