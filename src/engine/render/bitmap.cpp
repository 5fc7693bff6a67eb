#include "engine/render/bitmap.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface Checked(SDL_Surface* surface, std::string_view what) {
  if (!surface) throw std::runtime_error(fmt::format("Cannot read {}: {}", what, SDL_GetError()));
  return {surface, SDL_FreeSurface};
}

Bitmap FromSurface(SDL_Surface* loaded, std::string_view what) {
  const Surface source = Checked(loaded, what);
  const Surface rgba = Checked(SDL_ConvertSurfaceFormat(source.get(), SDL_PIXELFORMAT_RGBA32, 0), what);
  Bitmap bitmap(rgba->w, rgba->h);
  for (int y = 0; y < bitmap.height; ++y) {
    std::memcpy(&bitmap.pixels[y * bitmap.width], static_cast<char*>(rgba->pixels) + y * rgba->pitch, bitmap.width * 4);
  }
  return bitmap;
}

}  // namespace

Bitmap::Bitmap(int width, int height, Color fill)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill.Packed()) {}

Bitmap Bitmap::Decode(std::string_view bytes) {
  SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return FromSurface(stream ? IMG_Load_RW(stream, /*freesrc=*/1) : nullptr, "a picture");
}

Bitmap Bitmap::FromSvg(std::string_view svg, int width, int height) {
  SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = stream ? IMG_LoadSizedSVG_RW(stream, width, height) : nullptr;
  if (stream) SDL_RWclose(stream);
  return FromSurface(surface, "an SVG picture");
}

void Bitmap::SavePng(const std::filesystem::path& path) const {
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
  return Color::FromBytes(pixel & 255, pixel >> 8 & 255, pixel >> 16 & 255, pixel >> 24);
}

void Bitmap::SetPixel(int x, int y, Color color) {
  if (x >= 0 && x < width && y >= 0 && y < height) pixels[y * width + x] = color.Packed();
}

void Bitmap::Paste(const Bitmap& source, int left, int top) {
  const int firstX = std::max(0, -left), count = std::min(source.width, width - left) - firstX;
  if (count <= 0) return;
  for (int y = std::max(0, -top); y < std::min(source.height, height - top); ++y) {
    std::copy_n(&source.pixels[y * source.width + firstX], count, &pixels[(y + top) * width + left + firstX]);
  }
}

Bitmap Bitmap::Resized(int newWidth, int newHeight) const {
  Bitmap result(newWidth, newHeight);
  for (int y = 0; y < newHeight; ++y) {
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
    const auto scaled = [&](int shift) { return ((pixel >> shift & 255) * alpha + 127) / 255 << shift; };
    pixel = scaled(0) | scaled(8) | scaled(16) | alpha << 24;
  }
}

void Bitmap::FlipVertically() {
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(pixels.begin() + y * width, pixels.begin() + (y + 1) * width, pixels.end() - (y + 1) * width);
  }
}

}  // namespace engine
