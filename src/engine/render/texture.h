#pragma once

#include "engine/base/maths/vector.h"
#include "engine/base/ref.h"
#include "engine/render/bitmap.h"

namespace engine {

struct TextureOptions {
  bool smooth = true;
  bool repeat = false;
  bool mipmaps = false;
};

/// A picture for shaders. Its pixels stay in memory and go to the GPU when it is next bound, so making and changing one
/// needs no display. The bitmap's top row is at v = 0.
class Texture : public Object {
 public:
  explicit Texture(Bitmap bitmap = Bitmap(1, 1, Color::White), TextureOptions options = {});
  /// A clear picture that fills as an atlas does: only the rows pasted into are kept in memory, down to the lowest
  /// (`Pixels()` holds no others), and go to the GPU, whose copy holds only as many rows as the next power of two
  /// above them, and grows with them. Its other rows are left unset there, so nothing may sample them, nor make
  /// mipmaps of them, and a shader must scale its texture coordinates by `UvScale()`.
  Texture(int width, int height, TextureOptions options = {});
  Texture(const Texture&) = delete;
  ~Texture() override;

  int Width() const { return _bitmap.width; }
  int Height() const { return _bitmap.height; }
  const Bitmap& Pixels() const { return _bitmap; }
  void SetPixels(Bitmap bitmap);
  /// Replaces a part, as an atlas does when it gains an entry.
  void Paste(const Bitmap& part, int left, int top);
  /// True for render textures, whose top row is at v = 1.
  virtual bool IsBottomUp() const { return false; }
  /// What turns coordinates over the whole picture into coordinates over the GPU's copy, once bound: (1, 1) but for
  /// a picture that fills as an atlas does.
  Vector2 UvScale() const;

  /// Only while drawing.
  virtual void Bind(int unit = 0);

 private:
  /// Whether the GPU allows a copy as large as the one that the picture needs; says so once where it does not, and
  /// the picture stays blank.
  bool FitsTheGpu(int keptRows);
  /// Frees the GPU's copy, which then samples as blank.
  void DropGpuCopy();
  /// Makes the GPU's copy, or makes it again taller, with the pixels where they are all there.
  void MakeGpuCopy(int keptRows);
  void SendChangedRows() const;

  Bitmap _bitmap;
  TextureOptions _options;
  unsigned _name = 0;
  bool _resized = true;
  bool _toldTooLarge = false;
  /// The height of the GPU's copy: 0 before it is made.
  int _gpuRows = 0;
  /// The rows that the GPU's copy lacks.
  int _firstChangedRow = 0;
  int _endChangedRow = 0;
};

}  // namespace engine
