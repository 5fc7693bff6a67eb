#include "engine/render/bitmap.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using namespace std::string_literals;

/// A segment of a JPEG file: its marker and what follows its length.
std::string Segment(char marker, const std::string& content) {
  const size_t length = content.size() + 2;
  return "\xff"s + marker + static_cast<char>(length >> 8) + static_cast<char>(length & 0xff) + content;
}

/// A frame header for a picture of one channel: precision, height, width, then the channel.
std::string Frame(char marker, int width, int height) {
  const auto twoBytes = [](int value) { return std::string{static_cast<char>(value >> 8), static_cast<char>(value)}; };
  return Segment(marker, "\x08"s + twoBytes(height) + twoBytes(width) + "\x01\x01\x11\x00"s);
}

const std::string kJpegStart = "\xff\xd8"s;
const std::string kApp0 = Segment('\xe0', "JFIF\0\x01\x02\0\0\x01\0\x01\0\0"s);
const std::string kHuffmanTable = Segment('\xc4', std::string(20, '\x01'));
const std::string kPngHeader = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x0f\xa0\0\0\x0b\xb8\x08\x06\0\0\0"s;

TEST(BitmapTest, ThePictureSizeIsReadFromAPngOrAJpegHeaderAlone) {
  const struct {
    const char* what;
    std::string bytes;
    std::optional<Vector2Int> size;
  } cases[] = {
      {"PNG", kPngHeader, Vector2Int(4000, 3000)},
      {"PNG cut short", kPngHeader.substr(0, 20), std::nullopt},
      {"baseline JPEG", kJpegStart + kApp0 + Frame('\xc0', 60000, 50000), Vector2Int(60000, 50000)},
      // The Huffman table's marker lies among the frame headers' and holds no size.
      {"progressive JPEG", kJpegStart + kHuffmanTable + Frame('\xc2', 640, 480), Vector2Int(640, 480)},
      {"fill before a marker", kJpegStart + "\xff\xff"s + Frame('\xc0', 3, 2), Vector2Int(3, 2)},
      {"JPEG cut short", kJpegStart + kApp0 + Frame('\xc0', 3, 2).substr(0, 6), std::nullopt},
      {"JPEG with no frame before its scan", kJpegStart + kApp0 + Segment('\xda', "\x01"s), std::nullopt},
      {"JPEG whose segment lies about its length", kJpegStart + "\xff\xe0\0\x01"s + Frame('\xc0', 3, 2), std::nullopt},
      {"GIF", "GIF89a\x10\0\x10\0"s, std::nullopt},
      {"nothing", "", std::nullopt},
  };
  for (const auto& [what, bytes, size] : cases) EXPECT_EQ(Bitmap::DeclaredSize(bytes), size) << what;
}

}  // namespace
}  // namespace engine
