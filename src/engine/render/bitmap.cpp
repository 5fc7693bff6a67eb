/*
 * Turns encoded pictures and SVG text into arrays of 32-bit pixels, edits those arrays on the CPU
 * and writes them out as PNG. Each loader ends in `FromSurface`, which brings whatever SDL_image
 * decoded into one layout, so the editing methods handle only that one. `Decode` can first read
 * the declared size from the header bytes, before any memory is taken for pixels. Pixel (x, y)
 * lives at `y * width + x`.
 */
#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Checked(SDL_Surface* surface, std::string_view what) {
  if (!surface) throw std::runtime_error(fmt::format("Cannot read {}: {}", what, SDL_GetError()));
  return {surface, SDL_FreeSurface};
}

// Takes ownership of `loaded`, which may be null: `Checked` then throws with SDL's error text, so
// the loaders pass a failed result straight on.
Bitmap FromSurface(SDL_Surface* loaded, std::string_view what) {
  const Surface source = Checked(loaded, what);
  const Surface rgba = Checked(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0), what);
  Bitmap bitmap(rgba->w, rgba->h);
  for (int y = 0; y < bitmap.height; ++y) {
    // SDL may pad its rows, so `pitch` can exceed `width * 4`; one copy of the whole block would
    // then skew the picture.
    std::memcpy(&bitmap.pixels[y * bitmap.width], static_cast<char*>(rgba->pixels) + y * rgba->pitch, bitmap.width * 4);
  }
  return bitmap;
}

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
/// The signature and the first chunk's length come before that chunk's type, which must be IHDR, and its type before
/// the width and the height.
constexpr size_t kPngFirstChunkTypeOffset = 12;
constexpr size_t kPngSizeOffset = 16;

/// A big-endian number of `count` bytes at `offset`; the caller has checked that they are there.
uint32_t BigEndian(std::string_view bytes, size_t offset, int count) {
  uint32_t value = 0;
  // Without the cast a byte of 0x80 or more could be sign-extended and set all the higher bits.
  // The bytes 01 2c give 1 * 256 + 44 = 300.
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
  return value;
}

std::optional<Vector2Int> PngSize(std::string_view bytes) {
  if (!bytes.starts_with(kPngSignature) || bytes.size() < kPngSizeOffset + 8 ||
      bytes.substr(kPngFirstChunkTypeOffset, 4) != "IHDR") {
    return std::nullopt;
  }
  const uint32_t width = BigEndian(bytes, kPngSizeOffset, 4);
  const uint32_t height = BigEndian(bytes, kPngSizeOffset + 4, 4);
  // The format allows up to 2^31 - 1 on each side.
  if (width > INT32_MAX || height > INT32_MAX) return std::nullopt;
  return Vector2Int(static_cast<int>(width), static_cast<int>(height));
}

/// A frame header (SOF0 to SOF15, but for DHT, JPG and DAC, which share their range) holds the size.
bool IsJpegFrameHeader(unsigned char marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

/// Walks the segments up to the frame header. Each but the markers that stand alone gives its length.
std::optional<Vector2Int> JpegSize(std::string_view bytes) {
  if (!bytes.starts_with("\xff\xd8")) return std::nullopt;
  constexpr unsigned char kStartOfScan = 0xda;
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xff) return std::nullopt;
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    if (marker == 0xff) {  // fill
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
      at += 2;
      continue;
    }
    if (marker == kStartOfScan) return std::nullopt;
    const uint32_t length = BigEndian(bytes, at + 2, 2);
    // Counted from `at`: marker 2 bytes, length 2, precision 1, height 2, width 2. So 9 bytes must
    // be there, and the length covers at least 7 of them.
    if (IsJpegFrameHeader(marker)) {
      // Length, precision, height, width.
      if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
      return Vector2Int(static_cast<int>(BigEndian(bytes, at + 7, 2)), static_cast<int>(BigEndian(bytes, at + 5, 2)));
    }
    // The length counts its own two bytes but not the marker, so less than 2 is malformed. A
    // segment at 2 with length 16 leads to 2 + 2 + 16 = 20.
    if (length < 2) return std::nullopt;
    at += 2 + length;
  }
  return std::nullopt;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill.Packed()) {}

Bitmap Bitmap::Decode(std::string_view bytes, std::optional<int> maxSide) {
  if (maxSide) {
    const std::optional<Vector2Int> size = DeclaredSize(bytes);
    if (!size) throw std::runtime_error("Cannot read a picture that is neither a PNG nor a JPEG");
    if (size->x > *maxSide || size->y > *maxSide) {
      throw std::runtime_error(
          fmt::format("A picture of {}x{} is larger than {} pixels on a side", size->x, size->y, *maxSide));
    }
  }
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return FromSurface(stream ? IMG_Load_RW(stream, /*freesrc=*/1) : nullptr, "a picture");
}

std::optional<Vector2Int> Bitmap::DeclaredSize(std::string_view bytes) {
  if (auto size = PngSize(bytes)) return size;
  return JpegSize(bytes);
}

Bitmap Bitmap::FromSvg(std::string_view svg, int width, int height) {
  SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr;
  // This loader leaves the stream open, unlike the call in `Decode`, and it must be closed before
  // `FromSurface`, which may throw.
  if (stream) SDL_RWclose(stream);
  return FromSurface(surface, "an SVG picture");
}

void Bitmap::SavePng(const std::filesystem::path& path) const {
  // The surface borrows `pixels` without a copy, so freeing it leaves them alone. Saving only
  // reads them, hence the `const_cast`.
  const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32),
                        SDL_FreeSurface);
  if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error(fmt::format("Cannot write {}: {}", path.native(), SDL_GetError()));
  }
}

Color Bitmap::GetPixel(int x, int y) const {
  if (pixels.empty()) return Color::Clear;
  const uint32_t pixel = pixels[Clamp(y, 0, height - 1) * width + Clamp(x, 0, width - 1)];
  return Color::FromPacked(pixel);
}

void Bitmap::SetPixel(int x, int y, Color color) {
  if (x >= 0 && x < width && y >= 0 && y < height) pixels[y * width + x] = color.Packed();
}

void Bitmap::Paste(const Bitmap& source, int left, int top) {
  // Clips the columns once for all rows. A source 10 wide pasted at left -3 into a picture 5 wide
  // gives firstX 3 and count min(10, 8) - 3 = 5, which fills columns 0 to 4.
  const int firstX = std::max(0, -left), count = std::min(source.width, width - left) - firstX;
  if (count <= 0) return;
  for (int y = std::max(0, -top); y < std::min(source.height, height - top); ++y) {
    std::copy_n(&source.pixels[y * source.width + firstX], count, &pixels[(y + top) * width + left + firstX]);
  }
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
  Bitmap result(newWidth, newHeight);
  for (int y = 0; y < newHeight; ++y) {
    // When shrinking, the integer bounds leave no gaps: 5 rows into 2 give rows 0 to 1 and 2 to 4.
    // When enlarging, `top + 1` keeps at least one row, so pixels repeat and the divisor below
    // isn't 0.
    const int top = y * height / newHeight, bottom = std::max(top + 1, (y + 1) * height / newHeight);
    for (int x = 0; x < newWidth; ++x) {
      const int left = x * width / newWidth, right = std::max(left + 1, (x + 1) * width / newWidth);
      Color sum = Color::Clear;
      for (int row = top; row < bottom; ++row) {
        for (int column = left; column < right; ++column) sum = sum + GetPixel(column, row);
      }
      result.SetPixel(x, y, sum * (1.0f / ((bottom - top) * (right - left))));
    }
  }
  return result;
}

void Bitmap::Premultiply() {
  for (uint32_t& pixel : pixels) {
    const uint32_t alpha = pixel >> 24;
    // Adding 127 rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. Nothing
    // marks the picture as done, so a second call would multiply the colours again.
    const auto scaled = [&](int shift) { return ((pixel >> shift & 255) * alpha + 127) / 255 << shift; };
    pixel = scaled(0) | scaled(8) | scaled(16) | alpha << 24;
  }
}

void Bitmap::FlipVertically() {
  // Stops halfway, or the rows would be swapped back; with an odd height the middle row stays.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + y * width, pixels.begin() + (y + 1) * width, pixels.end() - (y + 1) * width);
  }
}

}  // namespace engine
