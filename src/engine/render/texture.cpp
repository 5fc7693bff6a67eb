#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/display.h"

namespace engine {
namespace {

/// The fewest rows that the GPU's copy of a filling picture holds: the splash's text fits.
constexpr int kFewestGpuRows = 256;

/// The height of the GPU's copy of a picture of `height` rows that keeps only its first `keptRows`: whole when it
/// keeps them all, else the next power of two. Powers of two keep `UvScale` exact, so the picture stays to the pixel.
int GpuRows(int keptRows, int height) {
  if (keptRows >= height) return height;
  const int enough = static_cast<int>(std::bit_ceil(static_cast<unsigned>(keptRows)));
  return std::min(height, std::max(kFewestGpuRows, enough));
}

void SetSampling(const TextureOptions& options) {
  const GLint filter = options.smooth ? GL_LINEAR : GL_NEAREST;
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, options.mipmaps ? GL_LINEAR_MIPMAP_NEAREST : filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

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
  const int keptRows = static_cast<int>(_bitmap.pixels.size() / std::max(Width(), 1));
  if (_resized || keptRows > _gpuRows) {
    if (!FitsTheGpu(keptRows)) return DropGpuCopy();
    if (_resized) SetSampling(_options);
    MakeGpuCopy(keptRows);
  }
  const bool changed = _endChangedRow > _firstChangedRow;
  if (changed) SendChangedRows();
  if (!changed && !_resized) return;
  if (_options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  _resized = false;
  _firstChangedRow = _endChangedRow = 0;
}

bool Texture::FitsTheGpu(int keptRows) {
  const int largest = Display::Info().maxTextureSize;
  if (largest <= 0 || (Width() <= largest && GpuRows(keptRows, Height()) <= largest)) return true;
  // The driver would refuse it without a word, and every model or icon that samples it would show as black.
  if (!std::exchange(_toldTooLarge, true)) {
    LogError("The GPU cannot hold a picture of {}x{}: it allows {} pixels on a side", Width(), Height(), largest);
  }
  return false;
}

void Texture::DropGpuCopy() {
  // Blank until it fits, as one made too large is, rather than showing the picture it had before it grew.
  if (_gpuRows > 0) glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  _gpuRows = 0;
}

void Texture::MakeGpuCopy(int keptRows) {
  // A filling picture's copy grows as it does: the driver clears all that it makes, 16 MB for a whole atlas.
  _gpuRows = GpuRows(keptRows, Height());
  const bool whole = keptRows == _gpuRows && _firstChangedRow == 0 && _endChangedRow == Height();
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Width(), _gpuRows, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               whole ? _bitmap.pixels.data() : nullptr);
  _firstChangedRow = 0;
  _endChangedRow = whole ? 0 : keptRows;
}

void Texture::SendChangedRows() const {
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, _firstChangedRow, Width(), _endChangedRow - _firstChangedRow, GL_RGBA,
                  GL_UNSIGNED_BYTE, &_bitmap.pixels[_firstChangedRow * Width()]);
}

Vector2 Texture::UvScale() const {
  return {1, _gpuRows > 0 ? static_cast<float>(Height()) / static_cast<float>(_gpuRows) : 1.0f};
}

}  // namespace engine
