/*
 * Keeps an off-screen framebuffer with colour and depth that can be drawn into, sampled, copied or
 * read back. Configure only notes the size and samples and drops what no longer matches; Bind,
 * BindTexture and the copies allocate on demand. Without samples the colour is a texture, with
 * samples a renderbuffer, and the unused one of the two names stays 0.
 */
#include "engine/render/gpu/gpu_target.h"

#include <GLES3/gl3.h>

#include "engine/base/log.h"
#include "engine/render/gpu/gpu.h"

namespace engine {
namespace {

GLuint AttachBuffer(GLenum attachment, GLenum format, Vector2Int size, int samples) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  // With 0 samples this is ordinary storage, so one call serves both kinds. Colour and depth must
  // have the same sample count for the framebuffer to be complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
  return buffer;
}

GLuint AttachTexture(Vector2Int size) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // Sampling at the border must not blend in the opposite edge, as the default repeat would with
  // linear filtering.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  return texture;
}

}  // namespace

void GpuTarget::Configure(Vector2Int size, int samples) {
  // Clamped before the comparison, so that a size of 0x0 counts as 1x1 and does not drop the
  // picture at every call.
  size = {std::max(size.x, 1), std::max(size.y, 1)};
  if (size == _size && samples == _samples) return;
  Release();
  _size = size;
  _samples = samples;
}

void GpuTarget::Release() {
  // The framebuffer's name stands for all four: with none, no GL call is made. Below, GL ignores
  // the names that are 0.
  if (!_framebuffer) return;
  glDeleteFramebuffers(1, &_framebuffer);
  glDeleteTextures(1, &_texture);
  glDeleteRenderbuffers(1, &_color);
  glDeleteRenderbuffers(1, &_depth);
  _framebuffer = _texture = _color = _depth = 0;
}

void GpuTarget::Allocate() {
  if (_framebuffer) return;
  GLint previous = 0;
  // Allocation can happen in the middle of drawing elsewhere, as when this picture is first
  // sampled, so the binding found here is put back at the end.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  if (_samples > 0) {
    _color = AttachBuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, _size, _samples);
  } else {
    _texture = AttachTexture(_size);
  }
  _depth = AttachBuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, _size, _samples);
  // Told once: what is drawn here is lost until the size changes.
  if (const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER); status != GL_FRAMEBUFFER_COMPLETE) {
    LogError("The GPU cannot draw into a picture of {}x{} with {} samples (framebuffer status {:#x})", _size.x, _size.y,
             _samples, status);
  }
  Gpu::Clear(Color::Clear);
  glBindFramebuffer(GL_FRAMEBUFFER, previous);
}

void GpuTarget::Bind() {
  Allocate();
  glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
  glViewport(0, 0, _size.x, _size.y);
}

void GpuTarget::BindTexture(int unit) {
  // The unit is chosen before allocating, since a new texture is bound to the active unit and
  // would otherwise push out another unit's texture.
  glActiveTexture(GL_TEXTURE0 + unit);
  Allocate();
  glBindTexture(GL_TEXTURE_2D, _texture);
}

void GpuTarget::CopyTo(GpuTarget& target) {
  // Until it is allocated, the target's framebuffer is 0, which GL takes for the window.
  target.Allocate();
  CopyTo(target._framebuffer, target._size);
}

void GpuTarget::CopyToWindow(Vector2Int windowSize) { CopyTo(0, windowSize); }

void GpuTarget::CopyTo(unsigned framebuffer, Vector2Int size) {
  // Binds this picture for reading and drawing; the next line then redirects only the drawing.
  // Afterwards the destination stays bound for drawing, with this picture's viewport. Only colour
  // is copied.
  Bind();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  glBlitFramebuffer(0, 0, _size.x, _size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT,
                    size == _size ? GL_NEAREST : GL_LINEAR);
}

Bitmap GpuTarget::ReadPixels() {
  Bind();
  Bitmap bitmap(_size.x, _size.y);
  glReadPixels(0, 0, _size.x, _size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  // GL gives the bottom row first.
  bitmap.FlipVertically();
  return bitmap;
}

}  // namespace engine
